/* The cloud account and the screens and media kept with it: login, account
 * requests, player and screen binding, screen lists and status, control
 * plans and cloud media.
 *
 * Call after init. Cloud hosts come from the stored node table, chosen by
 * the request's "lang" ("en" picks the English list, anything else the
 * other) and "node" (the region key); requests that do not name them use
 * those of the last cloud login. A malformed parameter answers 16 "json
 * error"; a token that holds a line break or NUL is refused the same way,
 * unsent. Waiting calls block up to 60 s unless noted and answer 65535
 * "CALLBACK TIMEOUT" when nothing came. */
#ifndef DORVAN_CLOUD_H
#define DORVAN_CLOUD_H

#include "dorvan_export.h"

DORVAN_EXTERN_C_BEGIN

/* ---- account ---------------------------------------------------------- */

/* The logged-in user's settings: {"node", "lang"}. 0 and {"username",
 * "qeltoToken", "routineToken", "email", "phone"} (name, mail and phone are
 * stored); 2027 without internet; 1 transfer failed; 16 a reply that is not
 * JSON; 65412 a reply without status or user; 501 the cloud could not read
 * them; 502 the token expired (the stored login is forgotten); 503 nobody is
 * logged in; the cloud's HTTP status with "http error"; another cloud number
 * its mapped code with "error". */
DORVAN_API void getQeltoUserInfo(const char *json, DorvanCallback callback);

/* Forgets the stored cloud login; json is not read (null allowed). 0
 * {"code":0,"data":"Success"}, or 500 {"code":500,"data":"Exit parameter
 * abnormal"} when nobody was logged in. Answers before it returns. */
DORVAN_API void logoutQelto(const char *json, DorvanCallback callback);

/* ---- player binding --------------------------------------------------- */

/* The cloud player binding kept on a logged-in terminal: {"sn"}. The
 * terminal's answer as it came; 65350 when its main link is not logged in. */
DORVAN_API void getBindPlayer(const char *json, DorvanCallback callback);

/* Binding-service queries, each a POST to the "baseUrl" of the parameter
 * ("https://" is put in front unless it starts with "http"); 0 and the
 * service's reply as it came, 65301 "request error" when the transfer
 * failed, 65301 and an empty text when it brought no reply.
 * isCommonCloud: {"baseUrl"}, sent to "/Rest/bindUrl" as it is.
 * getToken: {"baseUrl", "data": {"username", "password"}} to "/Rest/Token". */
DORVAN_API void isCommonCloud(const char *json, DorvanCallback callback);
DORVAN_API void getToken(const char *json, DorvanCallback callback);

/* ---- cloud media ------------------------------------------------------ */

/* One page of the account's cloud media: {"offset", "limit", "type"
 * ("picture", else the other media), "node", "lang"}, with the stored
 * token. 0 and {"mediaList": [{"name", "mediaId", "mediaAddress",
 * "thumbnailAddress", "bigThumbnailAddress", "usageOssDir", "duration_time",
 * "unique", "size", "width", "height", "workgroup"}], "count"}; a non-empty
 * page is also kept for the program editor. 2027 without internet; the
 * transfer's code with "error"; 65414 token expired; 1 other refusals. */
DORVAN_API void getQeltoMediaList(const char *json, DorvanCallback callback);

/* Deletes cloud media: {"type": "qelto", "mediaList": [{"name", "mediaId"}],
 * "node", "lang"}. 0 and the cloud's reply; 2 when "type" is not "qelto"
 * (nothing sent); 2027 without internet; the transfer's code with "error";
 * 65418 a medium does not exist; 65414 token expired. */
DORVAN_API void deleteMedia(const char *json, DorvanCallback callback);

/* Logs in to the cloud: {"type" ("userName" for a password login; "phone"
 * or "email" name the channel of a code login), "userName", "password",
 * "verifyCode", "countryCode" (code logins), "node", "lang", "distinctId"}.
 * 0 and {"qeltoToken", "routineToken", "uName", "mail", "phoneNumber",
 * "userType" (0 administrator, 1 user), "isTestUser", "authUserName",
 * "authPassword", "isSupportAuthManage", "authInfo" (the functions the user
 * may use), "uid", "oid"}; the login is kept (never the password) for the
 * calls that follow. 65376 the cloud cannot be reached; 2 a missing name,
 * password, code or country code; the transfer's code; 65412 an empty reply;
 * the cloud's HTTP status with "http error"; a refusal's mapped code (65390
 * to 65411) with "error"; 65417 the player authorisation failed; 65433 a
 * user without platform token; 16 a reply that is not JSON. */
DORVAN_API void loginQelto(const char *json, DorvanCallback callback);

/* Sends a verification code: {"type" ("phone" or "email"), "userName",
 * "countryCode", "node", "lang"}. 0 and ""; 222 the cloud cannot be reached;
 * the transfer's code or the HTTP status with "http error"; 65412 an empty
 * reply; a refusal's mapped code with "error". */
DORVAN_API void getVerifyCode(const char *json, DorvanCallback callback);

/* Registers an account: {"type" ("phone", else e-mail), "userName",
 * "countryCode", "verifyCode", "password", "name", "node", "lang"}. 0 and
 * the account the cloud registered; 2 a missing number, country code, code,
 * address or mail code; 222, 65412 and refusals as getVerifyCode. */
DORVAN_API void registerQelto(const char *json, DorvanCallback callback);

/* Writes a cloud player binding to a logged-in terminal: {"sn",
 * "playerInfo": {"baseUrl", "isNewQelto", "username", "password", "data":
 * {"token", "playerList": [{"identifier", "isUsed", "name",
 * "playerIdentifier"}]}}}; the first player's identifier is sent as
 * identifier + "##" + its name percent-encoded. The terminal's answer;
 * 65377 empty user name, 65378 empty password (nothing sent); 65350 the
 * terminal is not logged in. */
DORVAN_API void setBindPlayer(const char *json, DorvanCallback callback);

/* More binding-service queries (answers as isCommonCloud):
 * getPlayerIdentifer: {"baseUrl", "data": {"number", "token"}} to
 * "/Rest/playerIdentifier"; isExistPlayerName: {"baseUrl", "data":
 * {"playerName", "token"}} to "/Rest/playerExist"; newSetBindPlayer:
 * {"baseUrl", "token", "data": the player} to "/Rest/playerBinding";
 * getCloudPlayerList: {"host", "data": {"username", "password",
 * "playerType"}} to "/Rest/Players". */
DORVAN_API void getPlayerIdentifer(const char *json, DorvanCallback callback);
DORVAN_API void isExistPlayerName(const char *json, DorvanCallback callback);
DORVAN_API void newSetBindPlayer(const char *json, DorvanCallback callback);
DORVAN_API void getCloudPlayerList(const char *json, DorvanCallback callback);

/* ---- screens ---------------------------------------------------------- */

/* Binds screens: {"type" (1 one screen, else a batch), "routineToken",
 * "node", "lang", "screenList": [{"sn", "width", "height", "version",
 * "userName", "password", "screenName"}]}. Screens newer than 2.3.0.0.0 go
 * to the routine service with their serial number encrypted
 * (DORVAN_BIND_PUBLIC_KEY), older ones through the binding service and then
 * the terminal (which must be logged in). One screen: 0 and {"data": [{"sn",
 * "status": 0}]}, else the failed step's code and text (a failed older
 * binding is remembered for getBindingScreenList), 2 without a screen. A
 * batch: 0 and every screen's entry, "status" 0 bound, 1 refused, else the
 * code that ended it. Blocks up to 20 s; one batch at a time. */
DORVAN_API void bindScreen(const char *json, DorvanCallback callback);

/* Where screens stand: {"sn": [...], "routineToken", "node", "lang"}. 0 and
 * {"data": [{"sn", "status"}]}: 1 being bound, 2 binding failed, 3 online,
 * 4 offline, 0 unknown (a screen may be listed more than once). 2 without
 * serial numbers. Blocks up to 20 s; one check at a time. */
DORVAN_API void checkScreenStatus(const char *json, DorvanCallback callback);

/* Screens being bound or failed: {"routineToken", "limit", "offset",
 * "node", "lang"}. 0 and {"list": [{"sn", "status" (1 or 2), "screenName",
 * "version", "width", "height", "isUpgrade", "errorStatus",
 * "errorMessage"}]}: the kept ones first, then the routine service's. */
DORVAN_API void getBindingScreenList(const char *json, DorvanCallback callback);

/* Players bound to the account: {"qeltoToken", "node", "lang"}. 0 and
 * {"list": [{"status" (3 online, 4 offline), "width", "height",
 * "screenName", "version", "sn", "remainSpace", "programName",
 * "heartbeatTime", "player_id", "screen_state"}]}; their kept binding rows
 * are dropped. 1 transfer failed; 501, 502 token expired, 506, 507 no
 * right; 65412 no status. */
DORVAN_API void getBindedScreenList(const char *json, DorvanCallback callback);

/* Unbinds screens: {"routineToken", "type" (1 being bound, 2 failed, 3 or 4
 * bound), "sn": [...], "node", "lang"}. 0 "Success", per request sent;
 * screens only kept here are forgotten here. 2 no screen or another type;
 * 65301 transfer failed; 503 not logged in; 504 the service failed; another
 * status with "error".
 * updateScreenName: {"routineToken", "sn", "screenName", "node", "lang"};
 * answers the same, and 505 when the name is taken. */
DORVAN_API void deleteScreen(const char *json, DorvanCallback callback);
DORVAN_API void updateScreenName(const char *json, DorvanCallback callback);

/* Posts a control plan (any text, sent as it is) to the logged-in user's
 * command path. 0 and the cloud's reply; 65376 unreachable; 16 a reply that
 * is not JSON; 1 no status; 502, 506, 507 refusals. */
DORVAN_API void setQeltoControlPlan(const char *json, DorvanCallback callback);

/* Uploads local media to the account's library: {"qeltoToken", "node",
 * "lang", "mediaType", "mediaList": [{"name", "src", "uploadType"}]}. A
 * "[(_N)]" marker in a name is dropped. Reports 65362 with {"m_curBytes",
 * "m_totalBytes", "status"} (KiB; 6 starting, 7 uploading, 8 all sent), then
 * ends with 0 and {"successCount", "failCount", "ornMedia", "velaMedia"}
 * (media the cloud already had are skipped, not failed), or with a failure:
 * 65435 a file is missing, 65434 files of 3 GiB + 1 KiB or more (listed in
 * "srcList"), 2027 no internet, 16, 501, 502, 506, 507, 509, 510, 511, 2048,
 * 2062, a transfer code, or 2106 when cancelTask stopped it. The first
 * report may take up to an hour; after it the call waits as long as the
 * upload runs. */
DORVAN_API void uploadMedia(const char *json, DorvanCallback callback);

/* {"type": "upload"} stops the running upload (0 "Success"); any other type
 * answers 0 "download" and stops nothing. */
DORVAN_API void cancelTask(const char *json, DorvanCallback callback);

/* What the last media upload did, for hosts that read it by name. Every
 * upload keeps its own counts; these mirror the upload that wrote last (two
 * at once leave a mix), so read them once the upload has ended. The kit
 * never reads them back: a host global of the same name changes nothing the
 * upload does. Where the process resolves a name to a host's object (the
 * copy a host linked against the library gets, or a global of its own), the
 * kit writes the value there as well, but only into an object at least as
 * large as the counter; a smaller one is left alone.
 * StartMediaCount: media in the request, set at the size check.
 * successCount: files the storage accepted; 0 when an upload starts.
 * GetVelaMediaCount, GetOrnMediaCount: lengths of the cloud's "velaMedia"
 * and "ornMedia" lists, and GetEndUploadCount: versions the cloud gave,
 * each set once the registration succeeded.
 * fileCount: index of the last media whose file was started.
 * fileCountKey: -1 from the start of an upload on. */
DORVAN_API extern int StartMediaCount;
DORVAN_API extern float successCount;
DORVAN_API extern int GetVelaMediaCount;
DORVAN_API extern int GetOrnMediaCount;
DORVAN_API extern int GetEndUploadCount;
DORVAN_API extern int fileCount;
DORVAN_API extern int fileCountKey;

/* ---- cloud programs --------------------------------------------------- */

/* One page of the account's cloud programs: {"qeltoToken", "node", "lang",
 * "offset", "limit", "sort", "sortType", "programType"}. 0 and {"list":
 * [{"thumbnailAddress", "workgroup", "name", "width", "height", "id",
 * "isReleasable", "programSize", "sourceFrom"}]}, the first "count" programs
 * the cloud lists ("programSize" 0 when the cloud's is no number). 2027
 * without internet; 1 "httpGet error" transfer failed; 65414 token expired;
 * 1 a count, workgroup, width or height that is no number. */
DORVAN_API void getQeltoProgramList(const char *json, DorvanCallback callback);

/* Deletes cloud programs: {"qeltoToken", "node", "lang", "id": [...]}, sent
 * to the node's binding host. 0 "success"; 512 none of the ids exists; 513
 * another refusal; the transfer's code and text when it failed. */
DORVAN_API void deleteQeltoProgram(const char *json, DorvanCallback callback);

/* Deletes downloaded cloud media and thumbnails (below the root's
 * "qelto_media") that no stored program uses; json is not read. 0 "Success";
 * 16 when the stored programs cannot be read (nothing deleted). */
DORVAN_API void clearLocalQeltoMedia(const char *json, DorvanCallback callback);

/* Sends a cloud program to players: {"node", "lang", "id", "sn": [...]}; of
 * the serial numbers only those the cloud lists online (first 1000) get it.
 * 0 "Success"; 65421 none of them is online; 2027 "http error" no player
 * online or the cloud's HTTP status not 200; 2027 or 2048 the plan request
 * failed or timed out; 500 a reply without status; 65420 the cloud refused;
 * 16 a reply that is not JSON. */
DORVAN_API void sendQeltoProgram(const char *json, DorvanCallback callback);

/* Follows the players' downloads: {"node", "lang"}. Every 5 s a reading: 0
 * and {"list": [{"status", "id", "name", "program_name", "program_type",
 * "HeartbeatStatus": {"isHeartbeatOverdue", "heartbeatTime", "code"},
 * "progress", "total", "download"}]} is passed on and the call goes on. Any
 * other code ends the call and its poll: 2027 the cloud's HTTP status not
 * 200, 65414 token expired, 65430 the cloud has no status, 16 a reply that
 * is not JSON, and 65429 about 5 s after stopQeltoSendStatus. Each wait for
 * the next reading is bounded by an hour. */
DORVAN_API void getQeltoSendStatus(const char *json, DorvanCallback callback);

/* Stops every getQeltoSendStatus running now (a later one runs on); json is
 * not read. 0 "Success". */
DORVAN_API void stopQeltoSendStatus(const char *json, DorvanCallback callback);

/* Creates an empty cloud program: {"programName", "programWidth",
 * "programHeight", "programCreateType" (default 1), "programType" (default
 * 1), "operateType", "node", "lang"}. 0 and the cloud's reply as it came; 222
 * no network (nothing sent); 65422 the name is taken; 2027 transfer failed;
 * 16 a reply that is not JSON or refused as such; 65432 any other status. */
DORVAN_API void createNewQeltoProgram(const char *json, DorvanCallback callback);

/* Writes a cloud program document: {"data": the document, "node", "lang"};
 * the program is the document's "id". The cloud's reply as it came; 222 no
 * network (nothing sent); 65301 "request error" transfer failed, 65301 and
 * "" no reply body. */
DORVAN_API void editQeltoProgram(const char *json, DorvanCallback callback);

/* Publishes a stored local program to the cloud: {"id" (local program id),
 * "node", "lang", "operateType", "type", "mobile", "ignoreMobileUpload",
 * "programInfo", "programWidth", "programHeight"}. "programInfo" is "{}" to
 * publish the stored program ("type" "upload") or a setPageParam text whose
 * page is stored first ("type" "saveAndUpload"). The stored cloud token is
 * used; a "qeltoToken" holding CR, LF or NUL is refused (16). Checks first
 * (skipped but for the size check when "operateType" is "replace" or
 * "saveAll"): 65434 {"srcList"} media of 3 GiB + 1 KiB or more (nothing is
 * stored), 65423 program name or 65426 media name taken in the public
 * library, 65425 media name taken, 65414 token expired, 501, 502, 2027;
 * with "mobile" and no "ignoreMobileUpload", 65428 {"size"} (bytes to send)
 * instead of publishing. Then reports 65362 (the page stored
 * {"m_curBytes","m_totalBytes","status":2,"type":"qelto"}, the page's cloud
 * media download, the media upload's reports, {"status":8} without media)
 * and ends with 0 and the cloud's reply to the document write, or: 65422
 * program name in use, 65432 no program created, 65431 a medium not
 * uploaded, 16 a page, play list or program that cannot be read or
 * converted, 2062 stopped by stopUploadProgram, the page save's or media
 * upload's code, 65301 the write failed. The first report may take up to an
 * hour; after it the call waits as long as the publication runs. */
DORVAN_API void uploadProgram(const char *json, DorvanCallback callback);

/* {"node", "lang"}: stops the running publication (its uploadProgram call
 * ends with 2062, no document is written, only its own transfers stop) and
 * deletes the cloud program it created; a program whose publication ended
 * with 0 stays. Answers (0, "Success") once the cloud answered the deletion,
 * 16 for a malformed text; at most 60000 ms. */
DORVAN_API void stopUploadProgram(const char *json, DorvanCallback callback);

DORVAN_EXTERN_C_END

#ifdef __cplusplus
#include <mutex>
#include <string>

DORVAN_EXTERN_C_BEGIN

/* Two texts kept for hosts that link against them: empty when the library is
 * loaded; no operation reads or changes them. */
DORVAN_API extern std::string uploadType;
DORVAN_API extern std::string size;

/* The process-wide lock of the media uploads' file replies: each reply is
 * handled under it, so a host that locks m holds every upload's replies back
 * until it lets go. The kit locks the object the process resolves "m" to
 * when that object is at least the size of a std::mutex: the host's copy in
 * a host linked against the library, the library's own otherwise. An object
 * named m that is smaller is left alone, and the kit then locks its own. */
DORVAN_API extern std::mutex m;

DORVAN_EXTERN_C_END
#endif

#endif
