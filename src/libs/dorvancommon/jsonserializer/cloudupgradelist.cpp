/*
 * Binds the upgrade-package list request and its two reply shapes to JSON keys through
 * DORVAN_JSON_RECORD, each member optional when read. The file-local alias UpgradeListNumber,
 * rec::StrictNumber<int32_t>, is applied to the list's http_code and to downloadCompleted in both
 * the list entry and the package record. Those three keys share one number rule, so changing the
 * alias changes all of them. The package-and-model reply nests package under model and
 * productName, and reads totalUpgradePackageSize through rec::StrictFloat.
 */
#include "jsonserializer/cloudupgradelist.h"

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonrecord.h"

namespace ns {

namespace {
using UpgradeListNumber = rec::StrictNumber<int32_t>;
}  // namespace

// The request binds only lang, node and path. The product, platform and platform-system records
// bind the same four keys, g_jTupid, g_jAttribute_id, g_jAttribute_type and g_jName, to members
// tupid, attribute_id, Attribute_type and name. The data record binds them under product, platform
// and platformSystem. That data record binds twenty-one keys, and only downloadCompleted names a
// converter.
DORVAN_JSON_RECORD(GetsCloudUpgradePackageListRequest,
    rec::opt(g_jLang, &GetsCloudUpgradePackageListRequest::lang),
    rec::opt(g_jNode, &GetsCloudUpgradePackageListRequest::node),
    rec::opt(g_jPath, &GetsCloudUpgradePackageListRequest::path))

DORVAN_JSON_RECORD(GetsCloudUpgradePackageListProduct,
    rec::opt(g_jTupid, &GetsCloudUpgradePackageListProduct::tupid),
    rec::opt(g_jAttribute_id, &GetsCloudUpgradePackageListProduct::attribute_id),
    rec::opt(g_jAttribute_type, &GetsCloudUpgradePackageListProduct::Attribute_type),
    rec::opt(g_jName, &GetsCloudUpgradePackageListProduct::name))

DORVAN_JSON_RECORD(GetsCloudUpgradePackageListPlatform,
    rec::opt(g_jTupid, &GetsCloudUpgradePackageListPlatform::tupid),
    rec::opt(g_jAttribute_id, &GetsCloudUpgradePackageListPlatform::attribute_id),
    rec::opt(g_jAttribute_type, &GetsCloudUpgradePackageListPlatform::Attribute_type),
    rec::opt(g_jName, &GetsCloudUpgradePackageListPlatform::name))

DORVAN_JSON_RECORD(GetsCloudUpgradePackageListPlatformSystem,
    rec::opt(g_jTupid, &GetsCloudUpgradePackageListPlatformSystem::tupid),
    rec::opt(g_jAttribute_id, &GetsCloudUpgradePackageListPlatformSystem::attribute_id),
    rec::opt(g_jAttribute_type, &GetsCloudUpgradePackageListPlatformSystem::Attribute_type),
    rec::opt(g_jName, &GetsCloudUpgradePackageListPlatformSystem::name))

DORVAN_JSON_RECORD(GetsCloudUpgradePackageListData,
    rec::opt(g_jTupid, &GetsCloudUpgradePackageListData::tupid),
    rec::opt(g_jMd5, &GetsCloudUpgradePackageListData::md5),
    rec::opt(g_jSize, &GetsCloudUpgradePackageListData::size),
    rec::opt(g_jPackageName, &GetsCloudUpgradePackageListData::packageName),
    rec::opt(g_jPackageVersion, &GetsCloudUpgradePackageListData::packageVersion),
    rec::opt(g_jPackageType, &GetsCloudUpgradePackageListData::packageType),
    rec::opt(g_jTerminalVersion, &GetsCloudUpgradePackageListData::terminalVersion),
    rec::opt(g_jTerminalType, &GetsCloudUpgradePackageListData::terminalType),
    rec::opt(g_jIsUsed, &GetsCloudUpgradePackageListData::isUsed),
    rec::opt(g_jIsTest, &GetsCloudUpgradePackageListData::isTest),
    rec::opt(g_jIsLast, &GetsCloudUpgradePackageListData::isLast),
    rec::opt(g_jOssDir, &GetsCloudUpgradePackageListData::ossDir),
    rec::opt(g_jUploadStatus, &GetsCloudUpgradePackageListData::uploadStatus),
    rec::opt(g_jRemark, &GetsCloudUpgradePackageListData::remark),
    rec::opt(g_jCreateTime, &GetsCloudUpgradePackageListData::createTime),
    rec::opt(g_jUpdateTime, &GetsCloudUpgradePackageListData::updateTime),
    rec::opt(g_jDownloadAddress, &GetsCloudUpgradePackageListData::downloadAddress),
    rec::opt<UpgradeListNumber>(g_jDownloadCompleted, &GetsCloudUpgradePackageListData::downloadCompleted),
    rec::opt(g_jProduct, &GetsCloudUpgradePackageListData::product),
    rec::opt(g_jPlatform, &GetsCloudUpgradePackageListData::platform),
    rec::opt(g_jPlatformSystem, &GetsCloudUpgradePackageListData::platformSystem))

// The cloud may send a code or a package list the kit cannot read; the reply
// still counts, so those two keys fall back to empty instead of failing.
DORVAN_JSON_RECORD(GetsCloudUpgradePackageList,
    rec::opt<rec::Tolerant<UpgradeListNumber>>(g_jHttp_code, &GetsCloudUpgradePackageList::http_code),
    rec::opt<rec::Tolerant<rec::List<rec::Record<GetsCloudUpgradePackageListData>>>>(
        g_jData, &GetsCloudUpgradePackageList::data),
    rec::opt<rec::List<rec::I64Strict>>(g_jStatus, &GetsCloudUpgradePackageList::status))

DORVAN_JSON_RECORD(GetsCloudUpgradePackageListPackage,
    rec::opt(g_jPackageVersion, &GetsCloudUpgradePackageListPackage::packageVersion),
    rec::opt(g_jDownloadProgress, &GetsCloudUpgradePackageListPackage::downloadProgress),
    rec::opt(g_jTransitionVersion, &GetsCloudUpgradePackageListPackage::transitionVersion),
    rec::opt(g_jDownloadAddress, &GetsCloudUpgradePackageListPackage::downloadAddress),
    rec::opt<rec::StrictFloat>(g_jTotalUpgradePackageSize, &GetsCloudUpgradePackageListPackage::totalUpgradePackageSize),
    rec::opt(g_jFirmwareMD5, &GetsCloudUpgradePackageListPackage::firmwareMD5),
    rec::opt<UpgradeListNumber>(g_jDownloadCompleted, &GetsCloudUpgradePackageListPackage::downloadCompleted))

DORVAN_JSON_RECORD(GetsCloudUpgradePackageListPackageAndModel,
    rec::opt(g_jModel, &GetsCloudUpgradePackageListPackageAndModel::model),
    rec::opt(g_jProductName, &GetsCloudUpgradePackageListPackageAndModel::productName),
    rec::opt(g_jPackage, &GetsCloudUpgradePackageListPackageAndModel::package))

DORVAN_JSON_RECORD(GetsCloudUpgradePackageListResponse,
    rec::opt(g_jPackageAndModel, &GetsCloudUpgradePackageListResponse::packageAndModel))

}  // namespace ns
