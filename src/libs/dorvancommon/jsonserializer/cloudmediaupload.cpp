/*
 * Gives each upload record its JSON key table: one DORVAN_JSON_RECORD per type, each entry pairing
 * a key constant with a member. Nested members such as mediaList, resources, data and edition are
 * lists or objects of other records here, so they are read through those records' own tables. The
 * per-file records UploadMediaData and UploadMediaVectorData use rec::req for sn, fileName and
 * filePath; every other entry uses rec::opt. The upload-policy reply names rec::I64Strict for its
 * expire value and for each entry of its status list.
 */
#include "jsonserializer/cloudmediaupload.h"

#include "dorvansettings.h"
#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonrecord.h"

namespace ns {

// Reads the setting afresh on each call. It is the default member initializer of
// GetUploadMediaPalmo::qeltoToken, so each construction of that struct calls
// dorvan::Settings::get() and takes the token held at that moment. A later change to the setting
// reaches only structs built afterwards. When the incoming JSON carries g_jQeltoToken, reading it
// replaces this default.
std::string defaultMediaUploadToken() {
    return dorvan::Settings::get().mediaUploadToken;
}

// size is a float member read with no named codec. Its sibling GetUploadMediaPalmoSize holds a
// float list under the same g_jSize key.
DORVAN_JSON_RECORD(GetUploadMediaPalmoMediaList,
    rec::opt(g_jName, &GetUploadMediaPalmoMediaList::name),
    rec::opt(g_jSrc, &GetUploadMediaPalmoMediaList::src),
    rec::opt(g_jType, &GetUploadMediaPalmoMediaList::type),
    rec::opt(g_jUploadType, &GetUploadMediaPalmoMediaList::uploadType),
    rec::opt(g_jSize, &GetUploadMediaPalmoMediaList::size))

DORVAN_JSON_RECORD(GetUploadMediaPalmo,
    rec::opt(g_jQeltoToken, &GetUploadMediaPalmo::qeltoToken),
    rec::opt(g_jNode, &GetUploadMediaPalmo::node),
    rec::opt(g_jLang, &GetUploadMediaPalmo::lang),
    rec::opt(g_jMediaType, &GetUploadMediaPalmo::mediaType),
    rec::opt(g_jMediaList, &GetUploadMediaPalmo::mediaList))

DORVAN_JSON_RECORD(GetUploadMediaList,
    rec::opt(g_jMediaList, &GetUploadMediaList::mediaList))

DORVAN_JSON_RECORD(GetUploadMediaPalmoSize,
    rec::opt(g_jSize, &GetUploadMediaPalmoSize::size))

DORVAN_JSON_RECORD(ResponseUploadMediaSizeThan3G,
    rec::opt(g_jSrcList, &ResponseUploadMediaSizeThan3G::srcList))

DORVAN_JSON_RECORD(CancelTaskPalmo,
    rec::opt(g_jType, &CancelTaskPalmo::type))

DORVAN_JSON_RECORD(UploadMediaName,
    rec::opt(g_jMediaName, &UploadMediaName::mediaName),
    rec::opt(g_jPlatform, &UploadMediaName::platform))

DORVAN_JSON_RECORD(UploadMediaQeltoData,
    rec::opt(g_jOrnMedia, &UploadMediaQeltoData::ornMedia),
    rec::opt(g_jVelaMedia, &UploadMediaQeltoData::velaMedia))

DORVAN_JSON_RECORD(UploadMediaQeltoResponse,
    rec::opt(g_jHttp_code, &UploadMediaQeltoResponse::http_code),
    rec::opt(g_jStatus, &UploadMediaQeltoResponse::status),
    rec::opt(g_jData, &UploadMediaQeltoResponse::data))

DORVAN_JSON_RECORD(GetUploadMediaQeltoResources,
    rec::opt(g_jName, &GetUploadMediaQeltoResources::name),
    rec::opt(g_jMediaType, &GetUploadMediaQeltoResources::mediaType),
    rec::opt(g_jSize, &GetUploadMediaQeltoResources::size))

DORVAN_JSON_RECORD(GetUploadMediaQelto,
    rec::opt(g_jType, &GetUploadMediaQelto::type),
    rec::opt(g_jResources, &GetUploadMediaQelto::resources),
    rec::opt(g_jPlatform, &GetUploadMediaQelto::platform))

DORVAN_JSON_RECORD(GetUploadMediaQeltoOnlyResources,
    rec::opt(g_jResources, &GetUploadMediaQeltoOnlyResources::resources))

DORVAN_JSON_RECORD(GetUploadMediaQeltoResponseEdition,
    rec::opt(g_jName, &GetUploadMediaQeltoResponseEdition::name),
    rec::opt(g_jVersion, &GetUploadMediaQeltoResponseEdition::version))

DORVAN_JSON_RECORD(GetUploadMediaQeltoResponseData,
    rec::opt(g_jAccessid, &GetUploadMediaQeltoResponseData::accessid),
    rec::opt(g_jHost, &GetUploadMediaQeltoResponseData::host),
    rec::opt(g_jPolicy, &GetUploadMediaQeltoResponseData::policy),
    rec::opt(g_jConflictMedia, &GetUploadMediaQeltoResponseData::conflictMedia),
    rec::opt(g_jMediaFormatStatus, &GetUploadMediaQeltoResponseData::mediaFormatStatus),
    rec::opt(g_jStatus, &GetUploadMediaQeltoResponseData::status),
    rec::opt(g_jSignature, &GetUploadMediaQeltoResponseData::signature),
    rec::opt<rec::I64Strict>(g_jExpire, &GetUploadMediaQeltoResponseData::expire),
    rec::opt(g_jCallback, &GetUploadMediaQeltoResponseData::callback),
    rec::opt(g_jDir, &GetUploadMediaQeltoResponseData::dir),
    rec::opt(g_jEdition, &GetUploadMediaQeltoResponseData::edition))

DORVAN_JSON_RECORD(GetUploadMediaQeltoResponse,
    rec::opt(g_jHttp_code, &GetUploadMediaQeltoResponse::http_code),
    rec::opt<rec::List<rec::I64Strict>>(g_jStatus, &GetUploadMediaQeltoResponse::status),
    rec::opt(g_jData, &GetUploadMediaQeltoResponse::data))

DORVAN_JSON_RECORD(UploadMediaData,
    rec::req(g_jSn, &UploadMediaData::sn),
    rec::req(g_jFileName, &UploadMediaData::fileName),
    rec::req(g_jFilePath, &UploadMediaData::filePath),
    rec::opt(g_jSplicingNames, &UploadMediaData::splicingNames))

DORVAN_JSON_RECORD(UploadMediaVectorData,
    rec::req(g_jSn, &UploadMediaVectorData::sn),
    rec::req(g_jFileName, &UploadMediaVectorData::fileName),
    rec::req(g_jFilePath, &UploadMediaVectorData::filePath))

DORVAN_JSON_RECORD(UploadMediaTotalNameData,
    rec::opt(g_jUploadMediaData, &UploadMediaTotalNameData::uploadMediaData))

}  // namespace ns
