/* A logged-in terminal's play lists, and the kit's local programs and page
 * templates.
 *
 * Each function blocks the calling thread until the terminal's answer (the
 * callback runs on that thread before the call returns): 16 malformed JSON or
 * a missing key, 65350 not logged in on the main link, otherwise the
 * terminal's code and text unchanged. A null callback still runs the
 * operation. */
#ifndef DORVAN_PROGRAM_H
#define DORVAN_PROGRAM_H

#include "dorvan_export.h"

DORVAN_EXTERN_C_BEGIN

/* {"sn"}: the terminal's play lists. Waits up to 60 s (65535). */
DORVAN_API void getProgramInfo(const char *json, DorvanCallback callback);

/* {"sn", "identifier"}: starts, pauses or resumes that play list. Each waits
 * up to 60 s (65535). */
DORVAN_API void startPlay(const char *json, DorvanCallback callback);
DORVAN_API void pausePlay(const char *json, DorvanCallback callback);
DORVAN_API void resumePlay(const char *json, DorvanCallback callback);

/* {"sn", "taskInfo": {"solutions": [{"identifier", "name"}]}}: deletes those
 * play lists. One answer; none within 30 s gives 65535 "CALLBACK TIMEOUT" and
 * a later reply is dropped. */
DORVAN_API void deletePlayList(const char *json, DorvanCallback callback);

/* Fetches files from the terminal's FTP service: {"sn",
 * "downLoadDirectoryPath" (an existing local folder), "remotePathsAndFileNames":
 * {"path/on/terminal": "local file name"}, "fileType"}. Files are fetched one
 * by one in path order; the answer lists each: {"data": [{"path",
 * "isDownloadSuccess"}]}, with 0 when all arrived, else the code of the last
 * one that failed (65317 for a local name that is not a plain file name: that
 * file is not fetched; 2098 missing remote file; 2105 local file not
 * writable). Waits up to 60 s (65535). */
DORVAN_API void downLoadFiles(const char *json, DorvanCallback callback);

/* Local files: {"paths": [folder], "types": ["*.mp4", ...]} (both optional):
 * 0 and {"files": [path]}, the matches of each folder in turn (a missing
 * folder adds none). */
DORVAN_API void queryFileByType(const char *json, DorvanCallback callback);

/* Local programs, kept in the kit's store. Each call answers once on the
 * calling thread: 16 malformed JSON or a missing key; none within 60 s gives
 * 65535. */

/* {"name", "width", "height", "tplID" (0: one window from "winInfo"),
 * "winInfo": {"width", "height", "left", "top" (fractions), "zindex",
 * "index"}}: a new program whose first page has the template's windows.
 * 0 {"onSuccess": {"programID": id}}; 551 the name is in use; 65285 no
 * template list, or the template is missing or has no windows (nothing
 * stored); 65340 the store gives no id. */
DORVAN_API void createProgram(const char *json, DorvanCallback callback);

/* {"isResetMediaUrl"} (optional; true moves media paths of programs made
 * under another root directory under this one): 0 {"programList": [{"name",
 * "programID", "width", "height", "page": [pages]}]}, last changed first. */
DORVAN_API void getProgram(const char *json, DorvanCallback callback);

/* {"programID": [ids], "path": [directories]}: deletes those programs and
 * their written files, and removes the directories (absolute ones only; "/"
 * and the kit's root directory or above are skipped). 0 "Success". */
DORVAN_API void deleteProgram(const char *json, DorvanCallback callback);

/* {"id" (as text), "name"}: renames a program. 0 "Success"; 551 some program
 * already has that name (its own included); 16 no such program. */
DORVAN_API void updateProgramName(const char *json, DorvanCallback callback);

/* {"outPutPath" (an absolute folder), "programID", "mediasPath": [{"oldPath",
 * "newPath"}] (media files moved on this machine)}: writes the files a
 * terminal plays the program from into outPutPath/program<id> (and a
 * picture-group form into outPutPath/program<id>_pictureGroup), brings the
 * stored program up to date and ends a stop left by stopProgramTransfer.
 * 0 "Success"; 65328 "outPutPath" empty or relative (nothing written) or a
 * folder that cannot be made; 65338 a file could not be written; 2062 a
 * transfer stop came in meanwhile (the files are written); 1 a text picture
 * whose id is no number. */
DORVAN_API void makeProgram(const char *json, DorvanCallback callback);

/* {"filePath", "useCacheType" (optional, true: a computed digest is kept
 * for the path)}: 0 and the file's MD5 as 32 lower-case hexadecimal
 * characters, or "" when the path is empty or the file cannot be read. */
DORVAN_API void getFileMD5(const char *json, DorvanCallback callback);

/* {"programID", "pageID", "pageInfo": {"id", "name", "widgetGroups",
 * "widgets", "widgetContainers": [windows with "layout" {"x", "y", "width",
 * "height"} as fractions and "contents" {"widgets"}]}}: stores the whole page
 * in place of the program's first page, which must have that "pageID"
 * (window layouts become percentages). Cloud media widgets ("Qelto_Picture",
 * "Qelto_Gif", "Qelto_Vedio") are fetched into the root directory's
 * "qelto_media" folders unless a current copy is there; while they download
 * the callback hears 65362 with {"m_curBytes", "m_totalBytes", "status" (0
 * first, 1 running, 2 last), "type": "qelto"} any number of times. Then one
 * final code: 0 {"type": "local"} (nothing fetched) or {"type": "qelto"};
 * 65285 no such program or first page; 16 malformed JSON or a stored play
 * list that does not parse; 65317 a media name that is no plain file name;
 * 2062 cancelled (cancelSetProgram; nothing stored); 2027 the cloud stopped
 * sending or timed out, or another transfer code ("download file error";
 * nothing stored). A second save waits for the first. Blocks until the
 * final code; 65535 when none comes within an hour of the last report. */
DORVAN_API void setPageParam(const char *json, DorvanCallback callback);

/* Cancels the running page save's media download (the parameter is not
 * read): that save ends with 2062 and stores nothing. Answers (0, "Success")
 * after about half a second. */
DORVAN_API void cancelSetProgram(const char *json, DorvanCallback callback);

/* Page templates: window lists placed by fractions of the page (windows
 * {"width", "height", "left", "top", "zindex", "index"}), kept in the kit's
 * store. Start-up stores six system templates (ids 1 to 6, 400 x 400) when
 * none are stored. Each call answers once on the calling thread: 16
 * malformed JSON or a "size" without "height" or "width", 65342 no template
 * list stored; none within 60 s gives 65535. */

/* {"data": [{"data": [windows]}, ...]}: replaces every stored template with
 * these, as system templates numbered from 1. 0 "Success". */
DORVAN_API void setSystemTplInfo(const char *json, DorvanCallback callback);

/* {"data": [{"data": [windows]}], "size": {"height", "width"}} (size 400 x
 * 400 when absent): adds the first window list as a user template after the
 * last one. 0 {"tplID": id} (one past the last template's id); 1 when "data"
 * is empty. */
DORVAN_API void addTpl(const char *json, DorvanCallback callback);

/* {"tplID", "data": [windows], "size"}: replaces that template's windows and
 * size. 0 "Success"; 65345 no such template. */
DORVAN_API void editTpl(const char *json, DorvanCallback callback);

/* {"tplID": [ids]}: removes those templates (unknown ids are skipped). 0
 * "Success". */
DORVAN_API void deleteTpl(const char *json, DorvanCallback callback);

/* The user templates (the parameter is not read): 0 {"templates": [{"tplID",
 * "data", "size", "isSystemTpl": false}]}. */
DORVAN_API void getCustomerTpl(const char *json, DorvanCallback callback);

/* Imports a legacy program dump: {"program": [{"ID", "PLAYLIST", "Width",
 * "Height"} (all texts; "Width" and "Height" optional)], "templates":
 * [{"data": [{"data": [windows]}], "size"}]}. Each row becomes (or replaces)
 * the program numbered by its "ID" with that page document and size; each
 * template's first window list is added as a user template. Nothing is
 * stored unless the whole dump imports. 0 "Success"; 65352 both lists empty;
 * 16 malformed JSON, a missing key, a non-text row value or a "PLAYLIST" that
 * is no page document; 1 a row without "ID" or "PLAYLIST", an "ID" that is
 * no number from 1 to 2147483647, or a template with an empty "data"; 65342
 * templates given but no template list stored. Waits up to 60 s (65535). */
DORVAN_API void dataBaseMigration(const char *json, DorvanCallback callback);

/* {"sn", "programName", "deviceIdentifier", "iconPath", "iconName",
 * "localFontPath", "fonts": [{"name", "file", "style"}],
 * "sendProgramFilePaths": {"programPath", "mediasPath": {local path: name}}}:
 * sends a program written by makeProgram, its fonts, icon and the media the
 * terminal lacks, then asks the terminal to play it. The callback first hears
 * code 0 with {"m_curBytes", "m_totalBytes"} (at most twice a second), then
 * one final code: 65362 "all media update finish"; 2062 not logged in,
 * stopped, or a lost link; 2027 another upload failure; 65367 / 65368 no
 * storage can take the media; the terminal's code with
 * "getTransferProgramUrl error" or with its end reply; 16 malformed JSON or a
 * reply that does not parse; 65304 the terminal did not answer the start or
 * end request within 60 s; 65317 an "iconName" that is no plain file name;
 * 1 another transfer is running. Blocks until the final code (up to an hour
 * for the first report, then without bound). */
DORVAN_API void startTransferProgram(const char *json, DorvanCallback callback);

/* {"sn", "programName"} (both optional): stops the running transfer, which
 * then ends with 2062, and every later one until the next makeProgram.
 * Answers (0, "Success") at once, whether a transfer runs or not. */
DORVAN_API void stopProgramTransfer(const char *json, DorvanCallback callback);


DORVAN_EXTERN_C_END

#endif
