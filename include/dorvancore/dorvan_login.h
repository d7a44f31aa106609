/* Login to a terminal, the life of its link, its password and its resources.
 *
 * Call after init. A terminal can be logged into once its record is stored
 * (by a search, or by setTerminalInfo): the link goes to its stored "ip" and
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

#ifdef __cplusplus
/* As above, with a callback object. getMonitorInfoByReceiverIndex takes
 * {"sn", "info": {"receiveCardRegionInfo": [{"connectedIndex", "portIndex"}]}}. */
DORVAN_API void getSendCardMonitorInfo(const char *json, DorvanCompletion callback);
DORVAN_API void getReceiverCountAndInfo(const char *json, DorvanCompletion callback);
DORVAN_API void getMonitorInfoByReceiverIndex(const char *json, DorvanCompletion callback);
#endif

DORVAN_EXTERN_C_END

#endif
