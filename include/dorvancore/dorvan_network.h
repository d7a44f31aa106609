/* A logged-in terminal's networking (Wi-Fi, access point, mobile network and
 * APNs, flight mode, Ethernet, ping), its VPN and its Android packages.
 *
 * Every call takes {"sn", ...} and answers the terminal's reply as it came
 * (code 0 and its JSON, or the terminal's code), except getNetworkPing. Common
 * codes: 16 malformed JSON or a missing/mistyped required key (nothing is
 * sent), 65350 not logged in on the link the request needs, 65349 link not
 * connected, 65535 "CALLBACK TIMEOUT" when no answer comes within 60 s.
 * Passwords and shared keys reach the terminal but never a log line. */
#ifndef DORVAN_NETWORK_H
#define DORVAN_NETWORK_H

#include "dorvan_export.h"

DORVAN_EXTERN_C_BEGIN

/* Wi-Fi station. Reads take {"sn"}. connectWifiNetwork {"sn", "taskInfo":
 * {"ssid", "password"}}; the terminal may drop its link instead of answering:
 * after 5 s, or at once when the link drops, the call answers 553
 * "SET_RE_BOOT_WIPE_USER_DATA_CALLBACK_TIMEOUT". disconnectWifiNetwork and
 * sendForgetWifiCommand {"sn", "taskInfo": {"ssid"}}; setWifiEnabled {"sn",
 * "taskInfo": {"state"}}. */
DORVAN_API void getWifiList(const char *json, DorvanCallback callback);
DORVAN_API void connectWifiNetwork(const char *json, DorvanCallback callback);
DORVAN_API void disconnectWifiNetwork(const char *json, DorvanCallback callback);
DORVAN_API void getWifiEnabled(const char *json, DorvanCallback callback);
DORVAN_API void setWifiEnabled(const char *json, DorvanCallback callback);
DORVAN_API void sendForgetWifiCommand(const char *json, DorvanCallback callback);

/* Access-point/station mode: getWifiCurrentStatus {"sn"} answers the
 * terminal's task-array reply as it came; setWifiApStationSwitch {"sn",
 * "taskInfo": {"state", "ssid", "password", "security", "hiddenSSID"}} (the
 * last two optional) answers like connectWifiNetwork (553 within 5 s). */
DORVAN_API void getWifiCurrentStatus(const char *json, DorvanCallback callback);
DORVAN_API void setWifiApStationSwitch(const char *json, DorvanCallback callback);

/* The terminal's own access point, optional keys: getAPNetwork {"sn"};
 * setAPNetwork {"sn", "aliasName", "suffix", "password", "channelId"}
 * (channel 6 when none is given). */
DORVAN_API void getAPNetwork(const char *json, DorvanCallback callback);
DORVAN_API void setAPNetwork(const char *json, DorvanCallback callback);

/* Mobile network. Reads take {"sn"}. setMobileNetwork {"sn", "mobileData":
 * {"basicConfigs": {"mobileData", "dataRoaming", "enable4G"}, "advanced":
 * {"networkType", "APN": {"providerName"}}}}, all required; setAPNInfo {"sn",
 * "APNs": [entry or its JSON text, ...]} (optional keys). */
DORVAN_API void getMobileNetwork(const char *json, DorvanCallback callback);
DORVAN_API void setMobileNetwork(const char *json, DorvanCallback callback);
DORVAN_API void isMobileModuleExisted(const char *json, DorvanCallback callback);
DORVAN_API void getAPNInfo(const char *json, DorvanCallback callback);
DORVAN_API void setAPNInfo(const char *json, DorvanCallback callback);

/* Wired network: get {"sn"}; set {"sn", "taskInfo": {"ethernets": [{"scopeId",
 * "name", "dhcp", "ip", "mask", "gateWay", "dns"}]}}. */
DORVAN_API void getEthernetInfo(const char *json, DorvanCallback callback);
DORVAN_API void setEthernetInfo(const char *json, DorvanCallback callback);

/* Has the terminal ping and judges it: {"sn"}. 0 and the pinged host when it
 * is one of the known hosts (DORVAN_PING_KNOWN_HOSTS), 554 and the host when
 * it is not, 555 "ping failed" when the ping failed or the reply does not
 * say; a terminal error passes through. */
DORVAN_API void getNetworkPing(const char *json, DorvanCallback callback);

/* Android packages, on the system-settings link (log in with loginType 1):
 * lists {"sn"}; forceStopApp {"sn", "requestInfo": {"packageName"}};
 * uninstallPackage {"sn", "packageName"} and startUploadApkCore {"sn",
 * "packageName", "apkFile", "startAfterInstall"}, whose text is sent to the
 * terminal as given (startUploadApkCore transfers no file). */
DORVAN_API void getInstalledPackageInfo(const char *json, DorvanCallback callback);
DORVAN_API void getRunningPackageInfo(const char *json, DorvanCallback callback);
DORVAN_API void forceStopApp(const char *json, DorvanCallback callback);
DORVAN_API void uninstallPackage(const char *json, DorvanCallback callback);
DORVAN_API void startUploadApkCore(const char *json, DorvanCallback callback);

/* VPN, on the system-settings link: get {"sn"}; set {"sn", "taskInfo":
 * {"guid", "taskAction", "source", "vpnInfo": {"name", "address",
 * "protocolType", "username", "password", "sharedSecretKey", "redialNumber",
 * "redialInterval", "sessionTimeout", "isReconnect"}}}, all required; the kit
 * sends its own request source. */
DORVAN_API void kmGetVPNConnectInfo(const char *json, DorvanCallback callback);
DORVAN_API void kmSetVPNConnectInfo(const char *json, DorvanCallback callback);

#ifdef __cplusplus
/* As above, with a callback object. Access point open: get {"sn"}, set
 * {"sn", "enable"} (optional keys). Flight mode: set {"sn", "enable"}
 * (optional keys; the text is sent as given), get {"sn"}. Mobile-network
 * status: {"sn"}. */
DORVAN_API void getAPNetworkOpenStatus(const char *json, DorvanCompletion callback);
DORVAN_API void setAPNetworkOpenStatus(const char *json, DorvanCompletion callback);
DORVAN_API void setFlightMode(const char *json, DorvanCompletion callback);
DORVAN_API void getFlightMode(const char *json, DorvanCompletion callback);
DORVAN_API void get4GNetworkStatus(const char *json, DorvanCompletion callback);
#endif

DORVAN_EXTERN_C_END

#endif
