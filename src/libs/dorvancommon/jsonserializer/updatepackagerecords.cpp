/*
 * Gives every package-installation record a table in which all keys are opt, so a missing key
 * leaves that member as it was instead of failing the read. Only two fields use converters other
 * than the default. Size and totalSize go through I64OrDecimalText, and startupAfterInstalled goes
 * through FlagOrTrueText. Nested lists such as packages are converted element by element through
 * the package tables defined here. The Tarvine tables mirror the plain ones entry for entry,
 * except that TarvineDorvanPackage has no isUpgradeAppAfterOS entry, so that key is neither
 * written nor read for those packages.
 */
#include "jsonserializer/updatepackagerecords.h"

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonrecord.h"

namespace ns {

// Each key is read on its own, so nothing here checks that both vectors have the same length; a
// caller indexing one by the other must. If only zipFilePaths arrives, dFileNames keeps whatever
// it held before, which is empty on a fresh object.
DORVAN_JSON_RECORD(UnzipJsonContentData,
    rec::opt(g_jZipFilePaths, &UnzipJsonContentData::zipFilePaths),
    rec::opt(g_jDFileNames, &UnzipJsonContentData::dFileNames))

DORVAN_JSON_RECORD(ReadZipFileContent,
    rec::opt(g_jZipFilePaths, &ReadZipFileContent::zipFilePaths),
    rec::opt(g_jZipFileContents, &ReadZipFileContent::zipFileContents))

DORVAN_JSON_RECORD(DorvanUpdateInfo,
    rec::opt(g_jSn, &DorvanUpdateInfo::sn),
    rec::opt(g_jFilePath, &DorvanUpdateInfo::filePath))

DORVAN_JSON_RECORD(DorvanPackage,
    rec::opt(g_jType, &DorvanPackage::type),
    rec::opt(g_jVersion, &DorvanPackage::version),
    rec::opt(g_jName, &DorvanPackage::name),
    rec::opt(g_jIdentifier, &DorvanPackage::identifier),
    rec::opt<rec::I64OrDecimalText>(g_jSize, &DorvanPackage::size),
    rec::opt<rec::FlagOrTrueText>(g_jStartupAfterInstalled, &DorvanPackage::startupAfterInstalled),
    rec::opt(g_jIsUpgradeAppAfterOS, &DorvanPackage::isUpgradeAppAfterOS),
    rec::opt(g_jSupportedProducts, &DorvanPackage::supportedProducts),
    rec::opt(g_jSupportedPlatforms, &DorvanPackage::supportedPlatforms))

DORVAN_JSON_RECORD(VerifyInfo,
    rec::opt(g_jVersion, &VerifyInfo::version),
    rec::opt<rec::I64OrDecimalText>(g_jTotalSize, &VerifyInfo::totalSize),
    rec::opt(g_jDescription, &VerifyInfo::description),
    rec::opt(g_jPacketType, &VerifyInfo::packetType),
    rec::opt(g_jExecutionType, &VerifyInfo::executionType),
    rec::opt(g_jCreatedDate, &VerifyInfo::createdDate),
    rec::opt(g_jPackages, &VerifyInfo::packages))

DORVAN_JSON_RECORD(UpdateVerifyData,
    rec::opt(g_jSn, &UpdateVerifyData::sn),
    rec::opt(g_jVerifyInfo, &UpdateVerifyData::verifyInfo))

DORVAN_JSON_RECORD(TarvineDorvanPackage,
    rec::opt(g_jType, &TarvineDorvanPackage::type),
    rec::opt(g_jVersion, &TarvineDorvanPackage::version),
    rec::opt(g_jName, &TarvineDorvanPackage::name),
    rec::opt(g_jIdentifier, &TarvineDorvanPackage::identifier),
    rec::opt<rec::I64OrDecimalText>(g_jSize, &TarvineDorvanPackage::size),
    rec::opt<rec::FlagOrTrueText>(g_jStartupAfterInstalled, &TarvineDorvanPackage::startupAfterInstalled),
    rec::opt(g_jSupportedProducts, &TarvineDorvanPackage::supportedProducts),
    rec::opt(g_jSupportedPlatforms, &TarvineDorvanPackage::supportedPlatforms))

DORVAN_JSON_RECORD(TarvineVerifyInfo,
    rec::opt(g_jVersion, &TarvineVerifyInfo::version),
    rec::opt<rec::I64OrDecimalText>(g_jTotalSize, &TarvineVerifyInfo::totalSize),
    rec::opt(g_jDescription, &TarvineVerifyInfo::description),
    rec::opt(g_jPacketType, &TarvineVerifyInfo::packetType),
    rec::opt(g_jExecutionType, &TarvineVerifyInfo::executionType),
    rec::opt(g_jCreatedDate, &TarvineVerifyInfo::createdDate),
    rec::opt(g_jPackages, &TarvineVerifyInfo::packages))

DORVAN_JSON_RECORD(TarvineUpdateVerifyData,
    rec::opt(g_jSn, &TarvineUpdateVerifyData::sn),
    rec::opt(g_jVerifyInfo, &TarvineUpdateVerifyData::verifyInfo))

DORVAN_JSON_RECORD(FilePath,
    rec::opt(g_jFilePath, &FilePath::filePath))

DORVAN_JSON_RECORD(StopUpdateInfo,
    rec::opt(g_jSn, &StopUpdateInfo::sn))

DORVAN_JSON_RECORD(UpdatePackageDescription,
    rec::opt(g_jDescription, &UpdatePackageDescription::description),
    rec::opt(g_jVersion, &UpdatePackageDescription::version),
    rec::opt(g_jVersionCode, &UpdatePackageDescription::versionCode))

}  // namespace ns
