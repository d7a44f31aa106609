/*
 * Gives the placement records their non-empty defaults and binds them to JSON keys, with every key
 * going through rec::opt. nlohmann's get<T>() default-constructs the record before calling
 * from_json, so a key absent from the input keeps the constructor's value. A WidgetLayout read
 * from {} therefore keeps the four g_strLayout constants, and a Constraint keeps its all-week cron
 * list. Layout and ScrollAttribute have no constructor here, so Layout keeps zeros.
 */
#include "jsonserializer/placementrecords.h"

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonrecord.h"

namespace ns {

// Each coordinate starts from a g_strLayout constant rather than an empty string.
WidgetLayout::WidgetLayout() : x(g_strLayoutX), y(g_strLayoutY), width(g_strLayoutWidth), height(g_strLayoutHeight) {}

// cron is a one-element list whose day-of-week field names days 1 through 7. The start and end
// times come from the g_strConstraint constants.
Constraint::Constraint()
    : startTime(g_strConstraintStart), cron{"0 0 0 ? * 1,2,3,4,5,6,7"}, endTime(g_strConstraintEnd) {}

// The remaining members keep their in-class values, so speedByPixelEnable starts true.
EffectsofBorder::EffectsofBorder() : animation("CLOCK_WISE") {}

// effects is default-constructed too, so a fresh SDKBorder animates CLOCK_WISE.
SDKBorder::SDKBorder()
    : name("border"), borderThickness("2px,3px,5%,6"), cornerRadius("2%"), backgroundColor("#ff000000") {}

// width and both style fields stay 0, while effects starts with CLOCK_WISE.
Border::Border() : foregroundColor("#FF008000"), backgroundColor("#FF000000") {}

// A 400 by 400 rectangle at the origin, held as texts.
DisplayRect::DisplayRect() : x("0"), y("0"), width("400"), height("400") {}

// WidgetLayout and Layout read the same four keys, but WidgetLayout holds them as strings and
// Layout as int32_t. A string value such as "100%" therefore suits only WidgetLayout.
DORVAN_JSON_RECORD(WidgetLayout,
    rec::opt(g_jX, &WidgetLayout::x),
    rec::opt(g_jY, &WidgetLayout::y),
    rec::opt(g_jWidth, &WidgetLayout::width),
    rec::opt(g_jHeight, &WidgetLayout::height))

DORVAN_JSON_RECORD(Constraint,
    rec::opt(g_jStartTime, &Constraint::startTime),
    rec::opt(g_jEndTime, &Constraint::endTime),
    rec::opt(g_jCron, &Constraint::cron))

DORVAN_JSON_RECORD(EffectsofBorder,
    rec::opt(g_jAnimation, &EffectsofBorder::animation),
    rec::opt(g_jIsHeadTail, &EffectsofBorder::isHeadTail),
    rec::opt(g_jSpeed, &EffectsofBorder::speed),
    rec::opt(g_jHeadTailSpacing, &EffectsofBorder::headTailSpacing),
    rec::opt(g_jSpeedByPixelEnable, &EffectsofBorder::speedByPixelEnable))

DORVAN_JSON_RECORD(SDKBorder,
    rec::opt(g_jBackgroundColor, &SDKBorder::backgroundColor),
    rec::opt(g_jBorderThickness, &SDKBorder::borderThickness),
    rec::opt(g_jCornerRadius, &SDKBorder::cornerRadius),
    rec::opt(g_jEffects, &SDKBorder::effects),
    rec::opt(g_jName, &SDKBorder::name),
    rec::opt(g_jStyle, &SDKBorder::style))

DORVAN_JSON_RECORD(ScrollAttribute,
    rec::opt(g_jScrollAttributes, &ScrollAttribute::scrollAttributes))

DORVAN_JSON_RECORD(Border,
    rec::opt(g_jBackgroundColor, &Border::backgroundColor),
    rec::opt(g_jBorderSource, &Border::borderSource),
    rec::opt(g_jEffects, &Border::effects),
    rec::opt(g_jForegroundColor, &Border::foregroundColor),
    rec::opt(g_jOriginalBorderSource, &Border::originalBorderSource),
    rec::opt(g_jStyle, &Border::style),
    rec::opt(g_jStyleForLintora, &Border::styleForLintora),
    rec::opt(g_jTempBorderBackgroud, &Border::TempBorderBackgroud),
    rec::opt(g_jWidth, &Border::width))

DORVAN_JSON_RECORD(Layout,
    rec::opt(g_jX, &Layout::x),
    rec::opt(g_jY, &Layout::y),
    rec::opt(g_jWidth, &Layout::width),
    rec::opt(g_jHeight, &Layout::height))

DORVAN_JSON_RECORD(DisplayRect,
    rec::opt(g_jX, &DisplayRect::x),
    rec::opt(g_jY, &DisplayRect::y),
    rec::opt(g_jWidth, &DisplayRect::width),
    rec::opt(g_jHeight, &DisplayRect::height))

}  // namespace ns
