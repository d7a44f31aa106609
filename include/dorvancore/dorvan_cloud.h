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

DORVAN_EXTERN_C_END

#ifdef __cplusplus
#include <string>

DORVAN_EXTERN_C_BEGIN

/* Two texts kept for hosts that link against them: empty when the library is
 * loaded; no operation reads or changes them. */
DORVAN_API extern std::string uploadType;
DORVAN_API extern std::string size;

DORVAN_EXTERN_C_END
#endif

#endif
