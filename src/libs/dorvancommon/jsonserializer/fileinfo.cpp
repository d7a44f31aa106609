/*
 * Binds FileInfo both ways; both keys are optional, and size is read as a 64-bit number.
 */
#include "jsonserializer/fileinfo.h"

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonrecord.h"

namespace ns {

DORVAN_JSON_RECORD(FileInfo,
    rec::opt(g_jName, &FileInfo::name),
    rec::opt<rec::I64>(g_jSize, &FileInfo::size))

}  // namespace ns
