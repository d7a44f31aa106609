/*
 * Both keys optional: absent ones keep type 0 and platform 1 on a fresh Source.
 */
#include "jsonserializer/source.h"

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonrecord.h"

namespace ns {

DORVAN_JSON_RECORD(Source,
    rec::opt(g_jType, &Source::type),
    rec::opt(g_jPlatform, &Source::platform))

}  // namespace ns
