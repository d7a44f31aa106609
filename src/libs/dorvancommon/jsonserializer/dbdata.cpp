/*
 * Binds the legacy dump's program rows and templates, both through rec::req.
 */
#include "jsonserializer/dbdata.h"

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonrecord.h"

namespace ns {

DORVAN_JSON_RECORD(DBData,
    rec::req(g_jProgram, &DBData::program),
    rec::req(g_jTemplates, &DBData::templates))

}  // namespace ns
