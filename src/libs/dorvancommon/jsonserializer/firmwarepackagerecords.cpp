/*
 * Binds the downloaded-package list and the package deletion request to JSON in both directions,
 * with each key read only when present.
 */
#include "jsonserializer/firmwarepackagerecords.h"

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonrecord.h"

namespace ns {

// downloadCompleted and downloading go through rec::StrictNumber<int32_t> rather than the default
// reader. The response nests its entries under the key constant named after the operation.
DORVAN_JSON_RECORD(GetDownloadedFirmwarePackagesList,
    rec::opt(g_jPackageVersion, &GetDownloadedFirmwarePackagesList::packageVersion),
    rec::opt(g_jModel, &GetDownloadedFirmwarePackagesList::model),
    rec::opt(g_jPackageName, &GetDownloadedFirmwarePackagesList::packageName))

DORVAN_JSON_RECORD(GetDownloadedFirmwarePackagesListResponse,
    rec::opt(g_jGetDownloadedFirmwarePackagesList,
             &GetDownloadedFirmwarePackagesListResponse::getDownloadedFirmwarePackagesList))

DORVAN_JSON_RECORD(DeleteFirmwareUpgradePackageData,
    rec::opt(g_jPackageName, &DeleteFirmwareUpgradePackageData::packageName),
    rec::opt<rec::StrictNumber<int32_t>>(g_jDownloadCompleted, &DeleteFirmwareUpgradePackageData::downloadCompleted),
    rec::opt<rec::StrictNumber<int32_t>>(g_jDownloading, &DeleteFirmwareUpgradePackageData::downloading))

DORVAN_JSON_RECORD(DeleteFirmwareUpgradePackage,
    rec::opt(g_jPath, &DeleteFirmwareUpgradePackage::path),
    rec::opt(g_jData, &DeleteFirmwareUpgradePackage::data))

}  // namespace ns
