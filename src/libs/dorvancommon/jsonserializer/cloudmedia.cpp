/*
 * Gives each cloud-media record its JSON key table: one DORVAN_JSON_RECORD per type, where each
 * rec::opt entry pairs a key constant from jsonkeys.h with a member. The aliases only shorten the
 * member pointers, and each macro's first argument still spells out the full type name. Nested
 * members (filters, media_entity, workgroup, data, mediaList, properties, buriedPoint) are other
 * records of this file, so a list reply is read table by table down to each single media. Only two
 * tables name a codec, rec::I64, and both use it for a 64-bit size: the host media and the
 * download info.
 */
#include "jsonserializer/cloudmedia.h"

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonrecord.h"

namespace ns {

// Field tables list the keys in reading order; the writer's order does not
// show in the sorted text.

using MediaListQuery = GetQeltoMediaListRequest4Qelto;
using MediaEntity = GetQeltoMediaListResponse4QeltoDataMedialistInfo;
using MediaWorkgroup = GetQeltoMediaListResponse4QeltoDataMedialistWorkgroup;
using CloudMedia = GetQeltoMediaListResponse4QeltoDataMedialist;
using CloudMediaList = GetQeltoMediaListResponse4QeltoData;
using HostMedia = GetQeltoMediaListResponse4PalmoData;

// A cloud list query carries this record under g_jFilters, so its number list sits one level below
// offset, limit, search and isComplex. The host query instead keeps its type as a top-level text.
// One key constant can map different member types from table to table. g_jType maps a number list
// here but a text in the host query, the delete request and the analytics event. g_jSize maps a
// text in the cloud media entity but a 64-bit number in the host media and the download info.
// g_jWorkgroup maps a nested record in the cloud media but an int32_t in the host media.
DORVAN_JSON_RECORD(GetQeltoMediaListRequest4QeltoType,
    rec::opt(g_jType, &GetQeltoMediaListRequest4QeltoType::type))

DORVAN_JSON_RECORD(GetQeltoMediaListRequest4Qelto,
    rec::opt(g_jOffset, &MediaListQuery::offset),
    rec::opt(g_jLimit, &MediaListQuery::limit),
    rec::opt(g_jSearch, &MediaListQuery::search),
    rec::opt(g_jIsComplex, &MediaListQuery::isComplex),
    rec::opt(g_jFilters, &MediaListQuery::filters))

DORVAN_JSON_RECORD(GetQeltoMediaListRequest4Palmo,
    rec::opt(g_jType, &GetQeltoMediaListRequest4Palmo::type),
    rec::opt(g_jOffset, &GetQeltoMediaListRequest4Palmo::offset),
    rec::opt(g_jLimit, &GetQeltoMediaListRequest4Palmo::limit),
    rec::opt(g_jNode, &GetQeltoMediaListRequest4Palmo::node),
    rec::opt(g_jLang, &GetQeltoMediaListRequest4Palmo::lang))

DORVAN_JSON_RECORD(GetQeltoMediaListResponse4QeltoDataMedialistInfo,
    rec::opt(g_jSize, &MediaEntity::size),
    rec::opt(g_jHeight, &MediaEntity::height),
    rec::opt(g_jWidth, &MediaEntity::width),
    rec::opt(g_jUnique, &MediaEntity::unique),
    rec::opt(g_jDuration_time, &MediaEntity::duration_time))

DORVAN_JSON_RECORD(GetQeltoMediaListResponse4QeltoDataMedialistWorkgroup,
    rec::opt(g_jIs_public, &MediaWorkgroup::is_public))

DORVAN_JSON_RECORD(GetQeltoMediaListResponse4QeltoDataMedialist,
    rec::opt(g_jMid, &CloudMedia::mid),
    rec::opt(g_jMediaName, &CloudMedia::mediaName),
    rec::opt(g_jMedia_entity, &CloudMedia::media_entity),
    rec::opt(g_jPictureAddress, &CloudMedia::pictureAddress),
    rec::opt(g_jBigPictureAddress, &CloudMedia::bigPictureAddress),
    rec::opt(g_jOssDir, &CloudMedia::ossDir),
    rec::opt(g_jPictureDafaultAddress, &CloudMedia::pictureDafaultAddress),
    rec::opt(g_jUsageOssDir, &CloudMedia::usageOssDir),
    rec::opt(g_jWorkgroup, &CloudMedia::workgroup))

DORVAN_JSON_RECORD(GetQeltoMediaListResponse4QeltoData,
    rec::opt(g_jMediaList, &CloudMediaList::mediaList),
    rec::opt(g_jCount, &CloudMediaList::count))

DORVAN_JSON_RECORD(GetQeltoMediaListResponse4Qelto,
    rec::opt(g_jHttp_code, &GetQeltoMediaListResponse4Qelto::http_code),
    rec::opt(g_jStatus, &GetQeltoMediaListResponse4Qelto::status),
    rec::opt(g_jData, &GetQeltoMediaListResponse4Qelto::data))

DORVAN_JSON_RECORD(GetQeltoMediaListResponse4PalmoData,
    rec::opt(g_jMediaId, &HostMedia::mediaId),
    rec::opt(g_jBigThumbnailAddress, &HostMedia::bigThumbnailAddress),
    rec::opt(g_jName, &HostMedia::name),
    rec::opt(g_jMediaAddress, &HostMedia::mediaAddress),
    rec::opt(g_jThumbnailAddress, &HostMedia::thumbnailAddress),
    rec::opt(g_jUsageOssDir, &HostMedia::usageOssDir),
    rec::opt(g_jDuration_time, &HostMedia::duration_time),
    rec::opt<rec::I64>(g_jSize, &HostMedia::size),
    rec::opt(g_jHeight, &HostMedia::height),
    rec::opt(g_jWidth, &HostMedia::width),
    rec::opt(g_jUnique, &HostMedia::unique),
    rec::opt(g_jWorkgroup, &HostMedia::workgroup))

DORVAN_JSON_RECORD(GetQeltoMediaListResponse4Palmo,
    rec::opt(g_jMediaList, &GetQeltoMediaListResponse4Palmo::mediaList),
    rec::opt(g_jCount, &GetQeltoMediaListResponse4Palmo::count))

DORVAN_JSON_RECORD(DeleteQeltoMedia4PalmoData,
    rec::opt(g_jName, &DeleteQeltoMedia4PalmoData::name),
    rec::opt(g_jMediaId, &DeleteQeltoMedia4PalmoData::mediaId))

DORVAN_JSON_RECORD(DeleteQeltoMedia4Palmo,
    rec::opt(g_jMediaList, &DeleteQeltoMedia4Palmo::mediaList),
    rec::opt(g_jNode, &DeleteQeltoMedia4Palmo::node),
    rec::opt(g_jType, &DeleteQeltoMedia4Palmo::type),
    rec::opt(g_jLang, &DeleteQeltoMedia4Palmo::lang))

DORVAN_JSON_RECORD(DeleteQeltoMediaResponse4Qelto,
    rec::opt(g_jHttp_code, &DeleteQeltoMediaResponse4Qelto::http_code),
    rec::opt(g_jStatus, &DeleteQeltoMediaResponse4Qelto::status))

DORVAN_JSON_RECORD(DownloadQeltoMediaInfo,
    rec::opt(g_jUrl, &DownloadQeltoMediaInfo::url),
    rec::opt(g_jPath, &DownloadQeltoMediaInfo::path),
    rec::opt<rec::I64>(g_jSize, &DownloadQeltoMediaInfo::size),
    rec::opt(g_jThumbnailAddress, &DownloadQeltoMediaInfo::thumbnailAddress),
    rec::opt(g_jThumbnailPath, &DownloadQeltoMediaInfo::thumbnailPath),
    rec::opt(g_jMediaType_var, &DownloadQeltoMediaInfo::mediaType_var))

DORVAN_JSON_RECORD(DownloadQeltoMedia,
    rec::opt(g_jData, &DownloadQeltoMedia::data))

DORVAN_JSON_RECORD(DownloadQeltoMediaBuriedPointData,
    rec::opt(g_jIs_test_var, &DownloadQeltoMediaBuriedPointData::is_test_var),
    rec::opt(g_jMediaType_var, &DownloadQeltoMediaBuriedPointData::mediaType_var),
    rec::opt(g_jNode_var, &DownloadQeltoMediaBuriedPointData::node_var),
    rec::opt(g_jUsername_var, &DownloadQeltoMediaBuriedPointData::username_var),
    rec::opt(g_jPalmo_meida_size_var, &DownloadQeltoMediaBuriedPointData::palmo_meida_size_var),
    rec::opt(g_jApp_name, &DownloadQeltoMediaBuriedPointData::app_name),
    rec::opt(g_jPlatform_type, &DownloadQeltoMediaBuriedPointData::platform_type))

DORVAN_JSON_RECORD(DownloadQeltoMediaBuriedPoint,
    rec::opt(g_jProperties, &DownloadQeltoMediaBuriedPoint::properties),
    rec::opt(g_jDistinct_id, &DownloadQeltoMediaBuriedPoint::distinct_id),
    rec::opt(g_jTime, &DownloadQeltoMediaBuriedPoint::time),
    rec::opt(g_jType, &DownloadQeltoMediaBuriedPoint::type),
    rec::opt(g_jEvent, &DownloadQeltoMediaBuriedPoint::event))

DORVAN_JSON_RECORD(DownloadQeltoMediaBuriedPointVector,
    rec::opt(g_jBuriedPoint, &DownloadQeltoMediaBuriedPointVector::buriedPoint))

}  // namespace ns
