/*
 * Binds the motion records to JSON with every key optional, so an absent key leaves the default
 * set in the header or by the ScrollEffect constructor.
 */
#include "jsonserializer/motionrecords.h"

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonrecord.h"

namespace ns {

// Sets the text defaults, so an object without animation or headTailSpacing keeps MARQUEE_LEFT and
// "0".
ScrollEffect::ScrollEffect() : animation("MARQUEE_LEFT"), headTailSpacing("0") {}

// duration goes through rec::I64 to fill its 64-bit field.
DORVAN_JSON_RECORD(Animation,
    rec::opt(g_jType, &Animation::type),
    rec::opt<rec::I64>(g_jDuration, &Animation::duration))

DORVAN_JSON_RECORD(ScrollEffect,
    rec::opt(g_jSpeed, &ScrollEffect::speed),
    rec::opt(g_jAnimation, &ScrollEffect::animation),
    rec::opt(g_jHeadTailSpacing, &ScrollEffect::headTailSpacing),
    rec::opt(g_jIsHeadTail, &ScrollEffect::isHeadTail),
    rec::opt(g_jSpeedByPixelEnable, &ScrollEffect::speedByPixelEnable))

DORVAN_JSON_RECORD(ScrollAttributes,
    rec::opt(g_jEffects, &ScrollAttributes::effects))

DORVAN_JSON_RECORD(PageSwitchAttributes,
    rec::opt(g_jInAnimation, &PageSwitchAttributes::inAnimation),
    rec::opt(g_jRemainDuration, &PageSwitchAttributes::remainDuration))

DORVAN_JSON_RECORD(TextOffset,
    rec::opt(g_jX, &TextOffset::x),
    rec::opt(g_jY, &TextOffset::y))

}  // namespace ns
