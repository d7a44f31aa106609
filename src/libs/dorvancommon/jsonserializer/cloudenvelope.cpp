/*
 * Reads and writes a progress report's "status" only when present.
 */
#include "jsonserializer/cloudenvelope.h"

namespace ns {

DORVAN_JSON_RECORD(Status,
    rec::opt(g_jStatus, &Status::status))

}  // namespace ns
