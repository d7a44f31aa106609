/*
 * Binds the batch answers, the screen attributes and the program-list records to JSON keys, and
 * every key in them is required.
 */
#include "jsonserializer/batchrecords.h"

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonrecord.h"

namespace ns {

// ScreenAttributeInfos requires the whole "orders" array, even though only its first entry picks
// the wiring pattern. ProgramInfos binds an integer "source" under the same g_jSource constant
// that other records use for a Source.
DORVAN_JSON_RECORD(BatchLoginResponse,
    rec::req(g_jSn, &BatchLoginResponse::sn),
    rec::req(g_jErrorCode, &BatchLoginResponse::errorCode))

DORVAN_JSON_RECORD(BatchLoginResponseInfo,
    rec::req(g_jData, &BatchLoginResponseInfo::data))

DORVAN_JSON_RECORD(ScreenAttributeInfos,
    rec::req(g_jSn, &ScreenAttributeInfos::sn),
    rec::req(g_jWidth, &ScreenAttributeInfos::width),
    rec::req(g_jHeight, &ScreenAttributeInfos::height),
    rec::req(g_jXCount, &ScreenAttributeInfos::xCount),
    rec::req(g_jYCount, &ScreenAttributeInfos::yCount),
    rec::req(g_jOrders, &ScreenAttributeInfos::orders),
    rec::req(g_jPortNumber, &ScreenAttributeInfos::portNumber))

DORVAN_JSON_RECORD(ProgramInfos,
    rec::req(g_jStatusCode, &ProgramInfos::statusCode),
    rec::req(g_jIsSupportMd5Checkout, &ProgramInfos::isSupportMd5Checkout),
    rec::req(g_jThumbnailUrl, &ProgramInfos::thumbnailUrl),
    rec::req(g_jIdentifier, &ProgramInfos::identifier),
    rec::req(g_jName, &ProgramInfos::name),
    rec::req(g_jSource, &ProgramInfos::source))

DORVAN_JSON_RECORD(GetProgramInfos,
    rec::req(g_jProgramInfos, &GetProgramInfos::programInfos))

}  // namespace ns
