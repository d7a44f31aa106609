// The store's field vocabulary. Each field's name is the column it is stored
// in, letter for letter: the names are in existing database files, so they
// never change (misspellings included), and new fields only go at the end.
#pragma once

#include <cstdint>

// X(name) once per field, in value order from 0.
#define DORVAN_FIELD_NAMES(X) \
    X(TIMING_SERVERS_QELTO) /* 0 */ \
    X(TIMING_SERVERS_CUSTOM) /* 1 */ \
    X(NODE_SERVERS_QELTO) /* 2 */ \
    X(NODE_SERVERS_CUSTOM) /* 3 */ \
    X(LANGUAGE) /* 4 */ \
    X(PLAN) /* 5 */ \
    X(PLAYSOLUTION) /* 6 */ \
    X(PLAYLIST) /* 7 */ \
    X(PLAYSOLUTIONRELATION) /* 8 */ \
    X(SCHEDULECONSTRAINT) /* 9 */ \
    X(RESOLUTIONRATIO) /* 10 */ \
    X(PROGRAMTEMPLATE) /* 11 */ \
    X(FILEPATH) /* 12 */ \
    X(NODE_LIST_QELTO) /* 13 */ \
    X(QELTO_PICTURE_LIST) /* 14 */ \
    X(QELTO_VIDEO_LIST) /* 15 */ \
    X(MODIFY_TIME) /* 16 */ \
    X(HOST_PLATFORM) /* 17 */ \
    X(sn) /* 18 */ \
    X(productName) /* 19 */ \
    X(width) /* 20 */ \
    X(height) /* 21 */ \
    X(rotation) /* 22 */ \
    X(aliasName) /* 23 */ \
    X(loginedbyothers) /* 24 */ \
    X(username) /* 25 */ \
    X(tcpPort) /* 26 */ \
    X(ftpPort) /* 27 */ \
    X(syssetFtpPort) /* 28 */ \
    X(syssetTcpPort) /* 29 */ \
    X(key) /* 30 */ \
    X(platform) /* 31 */ \
    X(privacy) /* 32 */ \
    X(ip) /* 33 */ \
    X(password) /* 34 */ \
    X(validition) /* 35 */ \
    X(logined) /* 36 */ \
    X(loginedUsernames) /* 37 */ \
    X(encrypt) /* 38 */ \
    X(ignoreTime) /* 39 */ \
    X(rememberPwd) /* 40 */ \
    X(passWordFtp) /* 41 */ \
    X(ftpLocalPath) /* 42 */ \
    X(configInfo) /* 43 */ \
    X(installedPackageVersions) /* 44 */ \
    X(firmwareInfo) /* 45 */ \
    X(productInfo) /* 46 */ \
    X(version) /* 47 */ \
    X(screenMosaicInfo) /* 48 */ \
    X(mosaicSize) /* 49 */ \
    X(SDKRootDir) /* 50 */ \
    X(MEDIA_PATH) /* 51 */ \
    X(MEDIA_MD5) /* 52 */ \
    X(screenLogUrl) /* 53 */ \
    X(screenLogTime) /* 54 */ \
    X(screenLogFileName) /* 55 */ \
    X(screenLogFileSize) /* 56 */ \
    X(CloudUserName) /* 57 */ \
    X(CloudPassWord) /* 58 */ \
    X(CloudPhone) /* 59 */ \
    X(CloudEmail) /* 60 */ \
    X(CloudQeltoToken) /* 61 */ \
    X(CloudRoutineToken) /* 62 */ \
    X(CloudNode) /* 63 */ \
    X(CloudMemoryValue) /* 64 */ \
    X(AuthUserName) /* 65 */ \
    X(AuthPassword) /* 66 */ \
    X(IsUpgrade) /* 67 */ \
    X(UserType) /* 68 */ \
    X(PlatformToken) /* 69 */ \
    X(UserPermision) /* 70 */ \
    X(UserPermisionTime) /* 71 */ \
    X(PlatformLang) /* 72 */ \
    X(PlatformUid) /* 73 */ \
    X(IsTestUser) /* 74 */ \
    X(Distinct_id) /* 75 */ \
    X(CloudUpgradePackageList) /* 76 */ \
    X(PackageVersion) /* 77 */ \
    X(TransitionVersion) /* 78 */ \
    X(UploadProgress) /* 79 */ \
    X(FirstModelName) /* 80 */ \
    X(TotalUpgradePackageSize) /* 81 */ \
    X(SpecifiedModelSort) /* 82 */ \
    X(DownloadAddress) /* 83 */ \
    X(DownloadCompleted) /* 84 */ \
    X(PackageName) /* 85 */ \
    X(FirmwareMD5) /* 86 */ \
    X(OriginalProductName) /* 87 */ \
    X(MEDIA_SIZE) /* 88 */ \
    X(MEDIA_MODIFY_TIME) /* 89 */

// Enumerators are generated from DORVAN_FIELD_NAMES in list order, so each value is its position:
// TIMING_SERVERS_QELTO is 0, sn is 18, MEDIA_MODIFY_TIME is 89. The same list builds DataManager's
// field-to-column map, so every entry is both an enumerator and a column of the same spelling.
// Inserting an entry anywhere but the end would shift the value of every later field. The int16_t
// base holds far more values than the ninety listed.
enum class DorvanFieldName : int16_t {
// Each X(name) becomes "name," so the list turns directly into the enumerator sequence, with the
// trailing comma allowed after the last one. The helper macro is undefined right after its one
// use, so files that include this header never see it, and DataManager's matching entry macro can
// be defined the same way without a clash. The per-entry number comments in the list are only a
// guide for readers: the compiler numbers the enumerators by position alone.
#define DORVAN_FIELD_ENUMERATOR(name) name,
    DORVAN_FIELD_NAMES(DORVAN_FIELD_ENUMERATOR)
#undef DORVAN_FIELD_ENUMERATOR
};
