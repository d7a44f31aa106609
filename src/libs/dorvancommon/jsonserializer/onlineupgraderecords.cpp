/*
 * Binds the online upgrade records to JSON keys, with every field going through rec::opt so each
 * key is read only when present. Most fields use the default conversion for their member type, and
 * a few name a converter in angle brackets. OnlineUpdatePackageInfo reads size through I64Strict.
 * OnlinePackage and OnlineFileDescription read size through I64OrDecimalText, which takes an
 * integer or a decimal text. productType and productTypeUnique go through TextOrNullWord. Nested
 * records (packages inside AnnexesDescription, and both descriptions inside OnlineFileDescription)
 * reuse their own converter pairs, so a missing nested key leaves that whole member
 * default-constructed.
 */
#include "jsonserializer/onlineupgraderecords.h"

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonrecord.h"

namespace ns {

// Because the key is optional, an empty object reads as an empty productName rather than failing.
// UpgradeDescription below maps its zh_cn member through g_jZh, so the member name and the key
// differ. Two records read size with different converters: OnlineUpdatePackageInfo with I64Strict,
// and the catalogue records with I64OrDecimalText. A size sent as the text "1024" therefore suits
// the latter.
DORVAN_JSON_RECORD(GetOnlineUpdatePackage,
    rec::opt(g_jProductName, &GetOnlineUpdatePackage::productName))

DORVAN_JSON_RECORD(OnlineUpdatePackageInfo,
    rec::opt(g_jType, &OnlineUpdatePackageInfo::type),
    rec::opt(g_jUrl, &OnlineUpdatePackageInfo::url),
    rec::opt(g_jVersion, &OnlineUpdatePackageInfo::version),
    rec::opt<rec::I64Strict>(g_jSize, &OnlineUpdatePackageInfo::size),
    rec::opt(g_jMd5, &OnlineUpdatePackageInfo::md5))

DORVAN_JSON_RECORD(OnlineUpdatePackageData,
    rec::opt(g_jOnlineUpdatePackageInfos, &OnlineUpdatePackageData::onlineUpdatePackageInfos))

DORVAN_JSON_RECORD(UpgradeDescription,
    rec::opt(g_jZh, &UpgradeDescription::zh_cn),
    rec::opt(g_jJp, &UpgradeDescription::jp),
    rec::opt(g_jEs, &UpgradeDescription::es),
    rec::opt(g_jKp, &UpgradeDescription::kp),
    rec::opt(g_jFr, &UpgradeDescription::fr))

DORVAN_JSON_RECORD(OnlinePackage,
    rec::opt(g_jName, &OnlinePackage::name),
    rec::opt<rec::I64OrDecimalText>(g_jSize, &OnlinePackage::size),
    rec::opt(g_jType, &OnlinePackage::type),
    rec::opt(g_jVersion, &OnlinePackage::version),
    rec::opt(g_jIdentifier, &OnlinePackage::identifier),
    rec::opt(g_jSupportedProducts, &OnlinePackage::supportedProducts),
    rec::opt(g_jSupportedPlatforms, &OnlinePackage::supportedPlatforms),
    rec::opt(g_jIsUpgradeAppAfterOS, &OnlinePackage::isUpgradeAppAfterOS),
    rec::opt(g_jStartupAfterInstalled, &OnlinePackage::startupAfterInstalled))

DORVAN_JSON_RECORD(AnnexesDescription,
    rec::opt(g_jVersion, &AnnexesDescription::version),
    rec::opt(g_jPackages, &AnnexesDescription::packages),
    rec::opt(g_jTotalSize, &AnnexesDescription::totalSize),
    rec::opt(g_jPacketType, &AnnexesDescription::packetType),
    rec::opt(g_jCreatedDate, &AnnexesDescription::createdDate),
    rec::opt(g_jDescription, &AnnexesDescription::description),
    rec::opt(g_jExecutionType, &AnnexesDescription::executionType),
    rec::opt(g_jCommonSupportedProducts, &AnnexesDescription::commonSupportedProducts))

DORVAN_JSON_RECORD(OnlineFileDescription,
    rec::opt(g_jMd5, &OnlineFileDescription::md5),
    rec::opt<rec::I64OrDecimalText>(g_jSize, &OnlineFileDescription::size),
    rec::opt<rec::TextOrNullWord>(g_jProductType, &OnlineFileDescription::productType),
    rec::opt(g_jProductModel, &OnlineFileDescription::productModel),
    rec::opt(g_jProductUnique, &OnlineFileDescription::productUnique),
    rec::opt(g_jProductVersion, &OnlineFileDescription::productVersion),
    rec::opt(g_jDownloadAddress, &OnlineFileDescription::downloadAddress),
    rec::opt<rec::TextOrNullWord>(g_jProductTypeUnique, &OnlineFileDescription::productTypeUnique),
    rec::opt(g_jAnnexesDescription, &OnlineFileDescription::annexesDescription),
    rec::opt(g_jUpgradeDescription, &OnlineFileDescription::upgradeDescription))

DORVAN_JSON_RECORD(DownloadOnlineFileData,
    rec::opt(g_jUrl, &DownloadOnlineFileData::url),
    rec::opt(g_jAddress, &DownloadOnlineFileData::address),
    rec::opt(g_jMd5, &DownloadOnlineFileData::md5))

}  // namespace ns
