/* Login to a terminal, the life of its link, its password and its resources;
 * what the terminal is (firmware, capability, product, packages), its
 * monitoring-cloud settings and screen user information; the host's local
 * terminal records and the settings document with the cloud login state.
 *
 * Call after init. A terminal can be logged into once its record is stored
 * (by a search, or by setScreenInfo): the link goes to its stored "ip" and
 * "tcpPort" ("syssetTcpPort" for the system-settings link, loginType 1). */
#ifndef DORVAN_LOGIN_H
#define DORVAN_LOGIN_H

#include "dorvan_export.h"

DORVAN_EXTERN_C_BEGIN

/* Logs in: {"sn", "username", "password", "loginType" (0 main link, 1
 * system-settings link), "rememberPwd"}. Calls back on the calling thread with
 * the login result (0 and the terminal's reply; "logined"/"validition" in it
 * tell a login held by another client or a wrong password apart; 65351 when a
 * remembered password was wrong and is cleared), then with every later status
 * of the link (65300 closed by the terminal, 65304 silent), and keeps the
 * thread until disconnectFromTerminal closes the link. Returns at once after a
 * status that nothing can follow: 65313 unknown or empty serial number, 65353
 * already logged in, 65304 the link could not be made, 16 malformed JSON or a
 * "loginType" other than 0 or 1, 1 other failure, 65346 "DisConnectSuccess"
 * when a later login for the same link replaced this call. No status within
 * 20 s gives 65304 and the wait goes on. */
DORVAN_API void loginTerminal(const char *json, DorvanCallback callback);

/* Closes a link: {"sn", "loginType"}. Does not wait: 0 "DisConnectSuccess"
 * (the running loginTerminal call then returns), 0 "Success" when that link
 * was already closed, 65349 when the terminal was never logged into. A null
 * callback still closes the link. */
DORVAN_API void disconnectFromTerminal(const char *json, DorvanCallback callback);

/* Changes the login password on the main link: {"sn", "reSetInfo":
 * {"username", "password" (current), "newPassword"}}. 0 "changepassword
 * success " (log in again with the new one), 65317 a missing field, 65343
 * wrong current password, 65350 not logged in, or the terminal's code with
 * "changepassword fail," and its reply. Blocks up to 60 s. */
DORVAN_API void changePassWord(const char *json, DorvanCallback callback);

/* Resource reads of a logged-in terminal, parameter {"sn"}: the terminal's
 * reply as it came (65350 when not logged in). Each blocks up to 60 s; no
 * answer gives 65535 "CALLBACK TIMEOUT". */
DORVAN_API void getAvailableStorageData(const char *json, DorvanCallback callback);
DORVAN_API void getCPUUsage(const char *json, DorvanCallback callback);
DORVAN_API void getCPUTemp(const char *json, DorvanCallback callback);
DORVAN_API void getAvailableMemory(const char *json, DorvanCallback callback);

/* What a logged-in terminal is, parameter {"sn"}, main link; each answer is
 * also kept in the terminal's stored record. Each blocks up to 60 s (65535
 * "CALLBACK TIMEOUT"); 65350 when not logged in; 16 for malformed JSON or a
 * reply that does not parse; otherwise the terminal's code and text.
 * getFirmwareInfos: the firmware description, with "upgradeStatus" 1 (newer
 * than the stored version), 2 (older) or 0; ask it first, since the next two
 * choose by the stored version.
 * getconfiguration: the capability document; getProductInfo: the product
 * document. Both answer 65361 before a firmware version is stored, and answer
 * a built-in document without asking terminals with older firmware.
 * getInstalledPackageVersions: {"sn", "packageInfo": {"packageName": [...]}}. */
DORVAN_API void getFirmwareInfos(const char *json, DorvanCallback callback);
DORVAN_API void getconfiguration(const char *json, DorvanCallback callback);
DORVAN_API void getProductInfo(const char *json, DorvanCallback callback);
DORVAN_API void getInstalledPackageVersions(const char *json, DorvanCallback callback);

/* The terminal's monitoring-cloud settings, the terminal's reply as it came.
 * Read: {"sn", "requestInfo": {"language"}}, blocks up to 15 s. Write: {"sn",
 * "requestInfo": {"state" (boolean), "url", "username"}}, up to 60 s. 16 for
 * malformed JSON or a missing key, 65350 when not logged in. */
DORVAN_API void getOculoConfigInfo(const char *json, DorvanCallback callback);
DORVAN_API void setOculoConfigInfo(const char *json, DorvanCallback callback);

/* The screen's user information on the terminal. Set: {"sn", "userInfo":
 * {"aliasName", "registerAddress": {"country", "province", "city", "county",
 * "address"}}} (every key required); on success the alias is also stored for
 * the terminal and its cloud-bound record. Get: {"sn"}. The terminal's reply
 * as it came; 16, 65350 as above; blocks up to 60 s. */
DORVAN_API void setUserInfo(const char *json, DorvanCallback callback);
DORVAN_API void getUserInfo(const char *json, DorvanCallback callback);

/* Local records and settings: no terminal, no wait; each calls back once on
 * the calling thread before it returns (a null callback is allowed).
 * setTerminalInfo: {"sn", "type": "setIgnoreTime", "value"}: 0 "Success",
 * 12 (empty text) for another type, 65347 "insert data fail".
 * setScreenInfo: an array of terminals as the search answers them (sn,
 * productName, width, height, aliasName, ports, ip, password,
 * screenMosaicInfo): each stored; 0 "Success" or 65347.
 * delTerminalInfo: {"sn", "type"}: "clearPassWord" forgets the stored
 * password; "deleteTerminal" closes the main link and removes the record
 * (65317 without an "sn"); 12 for another type, 65348 "delete data fail".
 * setSystemInfo: any of "mosaicWidth", "mosaicHeight", "mosaicNum", "lang",
 * "demo", "userType", merged into the stored settings; 0 or 65347.
 * getTerminalInfo: {"type": "getSystemInfo"}: 0 and the settings with the
 * cloud login, the cloud node list of "lang" and "authInfo" (the user's
 * permissions, fetched again from the cloud when a day old); 12 for another
 * type, 16 "json error" for unreadable stored data. Takes at least 1 s. */
DORVAN_API void setTerminalInfo(const char *json, DorvanCallback callback);
DORVAN_API void setScreenInfo(const char *json, DorvanCallback callback);
DORVAN_API void delTerminalInfo(const char *json, DorvanCallback callback);
DORVAN_API void setSystemInfo(const char *json, DorvanCallback callback);
DORVAN_API void getTerminalInfo(const char *json, DorvanCallback callback);

#ifdef __cplusplus
/* As above, with a callback object. getMonitorInfoByReceiverIndex takes
 * {"sn", "info": {"receiveCardRegionInfo": [{"connectedIndex", "portIndex"}]}}. */
DORVAN_API void getSendCardMonitorInfo(const char *json, DorvanCompletion callback);
DORVAN_API void getReceiverCountAndInfo(const char *json, DorvanCompletion callback);
DORVAN_API void getMonitorInfoByReceiverIndex(const char *json, DorvanCompletion callback);
#endif

DORVAN_EXTERN_C_END

#endif
