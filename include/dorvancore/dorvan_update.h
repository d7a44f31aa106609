/* Upgrades, terminal logs and feedback.
 *
 * Progress functions call the callback several times on the calling thread:
 * progress reports first, then exactly one final answer, after which the
 * call returns. The others answer once (time limit 60000 ms unless said
 * otherwise; 65535 "CALLBACK TIMEOUT" when no answer came in time).
 * 16 answers malformed JSON or a missing key; 65416 answers a call before
 * init. See README "Status codes". */
#ifndef DORVAN_UPDATE_H
#define DORVAN_UPDATE_H

#include "dorvan_export.h"

DORVAN_EXTERN_C_BEGIN

/* ---- upgrade packages on this host ---- */

/* {"paths":[folder],"types":[pattern]}: 0 and {"files":[path]}, the matching
 * files below the folders (subfolders first). Answers before returning. */
DORVAN_API void queryUpdateFileByType(const char *json, DorvanCallback callback);
/* {"zipFilePaths":[zip],"dFileNames":[member]}: 0 and {"zipFileContents",
 * "zipFilePaths"} of the archives that yielded their member; when none did,
 * 65314 (no file), 65315 (unreadable) or 65316 (empty member). Archives are
 * read in place; answers before returning. */
DORVAN_API void readFileContentFromZipFile(const char *json, DorvanCallback callback);
/* {"url","address","md5"}: downloads into address (".nuzip" -> ".temp" while
 * running, resumed on a later call) and keeps the file only when its MD5 is
 * md5. Progress 65369 {"m_curBytes","m_totalBytes"}; final: 0 "Success"
 * (also at once when address already matches), 65375 digest mismatch (the
 * file is deleted), 65376 no network, 65371 stopped, 65372 failed, 65317
 * md5 not 32 hex digits (nothing fetched or stored), 65416 a download is
 * already running (it goes on). */
DORVAN_API void downloadUpgradeFile(const char *json, DorvanCallback callback);
/* Stops the running download (which ends with 65371); 0 "Success". */
DORVAN_API void stopDownloadUpgradeFile(const char *json, DorvanCallback callback);
/* 0 and {"getDownloadedFirmwarePackagesList":[{"model","packageName",
 * "packageVersion"}]} of the downloaded, digest-matched packages; 65438 when
 * the store holds no list. */
DORVAN_API void getDownloadedFirmwarePackagesList(const char *json, DorvanCallback callback);
/* {"path","data":[{"packageName","downloadCompleted"}]}: removes the package
 * files below path (the ".temp" file for downloadCompleted 1) and their
 * download records; 0 "Success"; 16 malformed; 65317 when a packageName is
 * not a plain file name (nothing removed). */
DORVAN_API void deleteSpecifiedFirmwarePackage(const char *json, DorvanCallback callback);

/* ---- cloud lists ---- */

/* {"lang","node","path"}: the cloud's upgrade packages, recorded with their
 * download state on this host: 0 and {"packageAndModel":[...]}; 65414 the
 * cloud login expired; 65437 and the stored list (states refreshed) when the
 * cloud cannot be reached or answers no JSON; 16 or 1 when none is stored. */
DORVAN_API void getsCloudUpgradePackageList(const char *json, DorvanCallback callback);
/* {"productName"}: 0 and {"onlineUpdatePackageInfos":[{"md5","size","type",
 * "url","version"}]} (type "NEWEST", "STABLE"); 65370 none found (also: no
 * description host set), 65376 no network. Time limit 30000 ms. */
DORVAN_API void getOnlineUpgradeFile(const char *json, DorvanCallback callback);

/* ---- installation on a terminal ---- */

/* {"sn","filePath"}: installs an application (updateApp) or OS (updateOS)
 * package: the terminal verifies it first (firmware 1.4.0 and later, not the
 * QX line), the file goes up over FTP, then the terminal gets the update
 * command. Progress 65320 {"bytesSent","bytesTotal","status"} (0 start, 1
 * sending, 2 sent) and 65321 {"packageName","packageType","status","time",
 * "version"}; final: the terminal's answer to the update command, 0 "stop
 * update" after stopCurrentUpdateTask, 65363 link lost, 65344 empty package,
 * 65314/65315/65316 no description, 65350 not logged in, the terminal's
 * refusal of the package, an FTP code, 65416 one of this kind is running.
 * Nothing is ever run on this host. */
DORVAN_API void updateApp(const char *json, DorvanCallback callback);
DORVAN_API void updateOS(const char *json, DorvanCallback callback);
/* {"sn","packageName","apkFile","startAfterInstall"}: another application's
 * package, uploaded and installed like updateApp without verification
 * (shares updateApp's one-at-a-time). */
DORVAN_API void startUploadApk(const char *json, DorvanCallback callback);
/* {"sn","verifyInfo"}: the terminal's verdict on a package description;
 * 65350 not logged in, 65365 firmware too old to verify. */
DORVAN_API void updateVerify(const char *json, DorvanCallback callback);
/* Stops the running package uploads of this kit; 0 "Success". */
DORVAN_API void stopCurrentUpdateTask(const char *json, DorvanCallback callback);

/* ---- feedback ---- */

/* {"sn","description","contact","attacheds":[{"dir"}]}: the feedback and
 * its attachment files, through the upload gateway. With attachments,
 * progress 0 {"m_curBytes","m_totalBytes","status"} (6 start, 7 sending).
 * Final: 0 and the gateway's record {"data","logid","status":8}; 65376 no
 * network (also: no gateway or feedback credentials set); 2107 time-out;
 * 2042 refused (the gateway's message or reply); 2062 stopped; a transfer
 * code with "upload failed picture:<path>"; 16, 1, 2106. */
DORVAN_API void uploadFeedbackInfo(const char *json, DorvanCallback callback);
/* Stops the running feedback upload (it ends with 2062); 0 "Success". */
DORVAN_API void uploadFeedBackFileState(const char *json, DorvanCallback callback);

/* ---- terminal logs ---- */

/* {"sn","fileName","filePath"}: the terminal's five log folders over FTP into
 * filePath/fileName, zipped to filePath/fileName.zip. Progress: 0 with
 * {"m_curBytes","m_totalBytes","status"} (0 start, 1 files, 2 files done,
 * 3 zipping, 5 zip written). Final: 65381 done (name and size stored for
 * getScreenLogInfo); 65380 cancelled after zipping (zip deleted); 2062
 * cancelled during the files; 65350 not logged in or link lost; 65388 folder
 * not made; 65317 fileName not a plain file name; 1 zip failed; an FTP code
 * ("ftp connect failed": no connection; 2027 when none could be started). */
DORVAN_API void downloadTerminalLog(const char *json, DorvanCallback callback);
/* {"sn","fileName","filePath"}: the file filePath uploaded as object
 * fileName through the upload gateway. Progress: 0 with status 7 (sending)
 * and 8 (sent), then 0 with {"status":8,"url"} (the day-long share link, also
 * stored). Final: 65387 done; 65382 no token (also: no gateway or log
 * credentials set); 65383 no authorisation; 65384 cancelled; 65385 no link
 * (nothing stored); 65317 fileName not a plain file name; a transfer code. */
DORVAN_API void uploadTerminalLog(const char *json, DorvanCallback callback);
/* {"sn","type"}: type "downLoadTerminalLog" or "upLoadTeminalLog" cancels
 * that running transfer of this kit (never another module's); always 0. */
DORVAN_API void cancelFunction(const char *json, DorvanCallback callback);
/* Plain text "1": name lookup of the internet-check host, 0 "success" or
 * 1111 "error"; any other text: the upload gateway over HTTPS, 0
 * "http success" or 222 "http error". Pauses 1 s first. */
DORVAN_API void checkNetwork(const char *text, DorvanCallback callback);
/* {"sn"}: 0 and {"screenLogFileName","screenLogFileSize","screenLogTime",
 * "screenLogUrl"} of the terminal's last collected log. */
DORVAN_API void getScreenLogInfo(const char *json, DorvanCallback callback);

DORVAN_EXTERN_C_END

#endif
