/*
 * Binds the package and service requests to JSON keys. The stop, uninstall and install requests
 * require every key, including startAfterInstall and the packageName nested in requestInfo.
 * ServiceName and SerciveData read each key only when present.
 */
#include "jsonserializer/apprecords.h"

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonrecord.h"

namespace ns {

DORVAN_JSON_RECORD(ForceStopAppRequestInfo,
    rec::req(g_jPackageName, &ForceStopAppRequestInfo::packageName))

DORVAN_JSON_RECORD(ForceStopAppInfo,
    rec::req(g_jSn, &ForceStopAppInfo::sn),
    rec::req(g_jRequestInfo, &ForceStopAppInfo::requestInfo))

DORVAN_JSON_RECORD(UninstalllAppInfo,
    rec::req(g_jSn, &UninstalllAppInfo::sn),
    rec::req(g_jPackageName, &UninstalllAppInfo::packageName))

DORVAN_JSON_RECORD(InstalllAppInfo,
    rec::req(g_jSn, &InstalllAppInfo::sn),
    rec::req(g_jPackageName, &InstalllAppInfo::packageName),
    rec::req(g_ApkFile, &InstalllAppInfo::apkFile),
    rec::req(g_jStartAfterInstall, &InstalllAppInfo::startAfterInstall))

DORVAN_JSON_RECORD(ServiceName,
    rec::opt(g_jServiceName, &ServiceName::serviceName))

DORVAN_JSON_RECORD(SerciveData,
    rec::opt(g_jSn, &SerciveData::sn),
    rec::opt(g_jTaskInfo, &SerciveData::taskInfo))

}  // namespace ns
