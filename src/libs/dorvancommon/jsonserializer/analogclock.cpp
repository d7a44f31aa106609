/*
 * Gives the clock records their non-empty defaults and binds every member to an optional key. A
 * clock read from partial JSON keeps these defaults for each key the input leaves out.
 */
#include "jsonserializer/analogclock.h"

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonrecord.h"

namespace ns {

// hourScale and minuteScale both start from these values, plus the width and height of 6 set in
// the header.
Scale::Scale() : shape("RECTANGLE"), color("#ff00ff00") {}

Background::Background() : color("#000000") {}

// Seven Chinese weekday names, Sunday to Saturday, in that order. A clock read without
// "weekTemplates" keeps them.
Date::Date()
    : regular("$dd/$MM/$yyyy\n$E"),
      weekTemplates{"星期日", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"} {}

// Only gmt gets a default here; zone stays empty unless the input sets it.
AnalogClock::AnalogClock() : gmt("UTC+08:00") {}

// textAttributes of Scale, Date and Text is written and read through TextProperty's own binding,
// not through keys listed here.
DORVAN_JSON_RECORD(Scale,
    rec::opt(g_jEnable, &Scale::enable),
    rec::opt(g_jShape, &Scale::shape),
    rec::opt(g_jWidth, &Scale::width),
    rec::opt(g_jHeight, &Scale::height),
    rec::opt(g_jColor, &Scale::color),
    rec::opt(g_jTextAttributes, &Scale::textAttributes))

DORVAN_JSON_RECORD(Hand,
    rec::opt(g_jEnable, &Hand::enable),
    rec::opt(g_jColor, &Hand::color))

DORVAN_JSON_RECORD(Background,
    rec::opt(g_jColor, &Background::color))

DORVAN_JSON_RECORD(Date,
    rec::opt(g_jEnable, &Date::enable),
    rec::opt(g_jRegular, &Date::regular),
    rec::opt(g_jWeekTemplates, &Date::weekTemplates),
    rec::opt(g_jTextAttributes, &Date::textAttributes))

DORVAN_JSON_RECORD(Text,
    rec::opt(g_jEnable, &Text::enable),
    rec::opt(g_jText, &Text::text),
    rec::opt(g_jTextAttributes, &Text::textAttributes))

DORVAN_JSON_RECORD(AnalogClock,
    rec::opt(g_jZone, &AnalogClock::zone),
    rec::opt(g_jGmt, &AnalogClock::gmt),
    rec::opt(g_jHourScale, &AnalogClock::hourScale),
    rec::opt(g_jMinuteScale, &AnalogClock::minuteScale),
    rec::opt(g_jHourHand, &AnalogClock::hourHand),
    rec::opt(g_jMinuteHand, &AnalogClock::minuteHand),
    rec::opt(g_jSecondHand, &AnalogClock::secondHand),
    rec::opt(g_jBackground, &AnalogClock::background),
    rec::opt(g_jDate, &AnalogClock::date),
    rec::opt(g_jText, &AnalogClock::text))

}  // namespace ns
