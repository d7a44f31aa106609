/*
 * Connects firmware, package-version, product-configuration and mosaic records to their JSON keys
 * with DORVAN_JSON_RECORD, which gives both directions. The package-description records use
 * DORVAN_JSON_READER, matching the from_json-only declarations for Package and Description.
 * ConfigInfo reads through ConfigInfo_productInfo and ConfigInfo_configInfo, and the latter in
 * turn reads a list of ConfigInfo_portConfig.
 */
#include "jsonserializer/terminalversion.h"

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonrecord.h"

namespace ns {

// A Version4CS read from a document without the upgrade-status key keeps upgradeStatus at -1,
// which sets it apart from a reported 0. Each Description element passes through Package's
// from_json before being appended, so reading into a Description that already holds two packages
// yields those two followed by the new ones.
DORVAN_JSON_RECORD(Version4CS,
    rec::opt(g_jFpga, &Version4CS::fpga),
    rec::opt(g_jModel, &Version4CS::model),
    rec::opt(g_jMainVersion, &Version4CS::mainVersion),
    rec::opt(g_jProductName, &Version4CS::productName),
    rec::opt(g_jAliasName, &Version4CS::aliasName),
    rec::opt(g_jMac, &Version4CS::mac),
    rec::opt(g_jRegisterAddress, &Version4CS::registerAddress),
    rec::opt(g_jUpgradeStatus, &Version4CS::upgradeStatus))

DORVAN_JSON_RECORD(Version4CSResult,
    rec::opt(g_jPackageName, &Version4CSResult::packageName),
    rec::opt(g_jVersionName, &Version4CSResult::versionName),
    rec::opt(g_jVersionCode, &Version4CSResult::versionCode))

DORVAN_JSON_RECORD(InstalledPackageVersions,
    rec::opt(g_jResult, &InstalledPackageVersions::result))

DORVAN_JSON_RECORD(ConfigInfo_productInfo,
    rec::opt(g_jProductName, &ConfigInfo_productInfo::productName),
    rec::opt(g_jModelID, &ConfigInfo_productInfo::modelId))

DORVAN_JSON_RECORD(ConfigInfo_portConfig,
    rec::opt(g_jIsMainPort, &ConfigInfo_portConfig::isMainPort),
    rec::opt(g_jPortNO, &ConfigInfo_portConfig::portNO),
    rec::opt(g_jBelongMainPort, &ConfigInfo_portConfig::belongMainPort))

DORVAN_JSON_RECORD(ConfigInfo_configInfo,
    rec::opt(g_jVideoSwitch, &ConfigInfo_configInfo::videoSwitch),
    rec::opt(g_jDisplayDevice, &ConfigInfo_configInfo::displayDevice),
    rec::opt(g_jPortConfig, &ConfigInfo_configInfo::portConfig))

DORVAN_JSON_RECORD(ConfigInfo,
    rec::opt(g_jProductInfo, &ConfigInfo::productInfo),
    rec::opt(g_jConfigInfo, &ConfigInfo::configInfo))

DORVAN_JSON_RECORD(ScreenMosaicInfo,
    rec::opt(g_jOrder, &ScreenMosaicInfo::order),
    rec::opt(g_jVideoSource, &ScreenMosaicInfo::videoSource))

DORVAN_JSON_READER(Package,
    rec::opt(g_jidentifier, &Package::identifier))

DORVAN_JSON_READER(Description,
    rec::opt<rec::AppendParsedList<Package>>(g_jPackages, &Description::packages))

}  // namespace ns
