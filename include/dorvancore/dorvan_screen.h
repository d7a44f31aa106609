/* A logged-in terminal's clock and network time, screenshots, rotation,
 * screen attributes and receiving-card files, splicing, memory collection,
 * play-log path, and the built-in time-zone list.
 *
 * Every function blocks the calling thread until the answer (the callback
 * runs on that thread before the call returns) or its time limit: 60 s,
 * 120 s for downLoadScreenshot; no answer in time gives 65535
 * "CALLBACK TIMEOUT". A null callback still runs the operation. Common codes:
 * 16 malformed JSON or a missing key (the JSON library's message), 65350 the
 * terminal is not logged in on the main link, otherwise the terminal's own
 * code and text. */
#ifndef DORVAN_SCREEN_H
#define DORVAN_SCREEN_H

#include "dorvan_export.h"

DORVAN_EXTERN_C_BEGIN

/* {"sn"}: the terminal's time and time zone, its reply unchanged. */
DORVAN_API void getCurrentTimeAndZone(const char *json, DorvanCallback callback);

/* Sets the clock: {"sn", "currentTime": "yyyy-MM-dd hh:mm:ss" (UTC),
 * "timeZoneInfo": {"utcTimeMillis", "timeZone", "gmt", "isTimeOffsetEnable",
 * "beginTime", "endTime", "timeOffsetValue"}}; "utcTimeMillis" is replaced by
 * the milliseconds of "currentTime". An unreadable "currentTime" answers 16
 * and sends nothing. The reply unchanged. */
DORVAN_API void calibrateTime(const char *json, DorvanCallback callback);

/* {"sn", "isUseDayLightTimeData": {"timeZone", "gmt"}}: the reply unchanged. */
DORVAN_API void getIsUseDayLightTime(const char *json, DorvanCallback callback);

/* {"sn", "taskInfo": {the seven keys of "timeZoneInfo", all required}}: the
 * terminal's task result code with an empty text; 65379 for an empty task
 * list. */
DORVAN_API void setTimeAndZone(const char *json, DorvanCallback callback);

/* {"sn"}: the time synchronisation as a task-array text ({"source",
 * "taskArray": [{"type": "NTP_CONFIG"|"LORA_SYNC", "action", "status",
 * "errorCode", "data"}]}); for firmware older than 1.4.1 it is converted from
 * the older reply, a failed read then carries "status" 2 and the code. */
DORVAN_API void getNetTimingInfo(const char *json, DorvanCallback callback);

/* {"sn", "TimingInfo": {"source", "taskArray": [{"type", "action", "data"}]}}:
 * sent as it is, or folded into the older form for firmware before 1.4.1.
 * The reply unchanged. */
DORVAN_API void setNetTimingInfo(const char *json, DorvanCallback callback);

/* Takes a screenshot and fetches it over FTP: {"sn", "width", "height",
 * "downLoadDirectoryPath", "pictureName", "pictureType" (0 PNG, else JPG)}.
 * The picture lands at the folder joined with the name by one "/". 0
 * "Success" once the file is there; 65317 for an empty name, ".", "..", or a
 * name holding "/" or "\" (nothing sent); the terminal's code and text when
 * it fails; 16 for a reply without an absolute "path"; FTP failures as
 * 2020 + the transfer library's code, 2105 for a local file that cannot be
 * written. Waits up to 120 s. */
DORVAN_API void downLoadScreenshot(const char *json, DorvanCallback callback);

/* Has the terminal upload a screenshot itself: {"sn", "taskInfo":
 * {"uploadOssInfo": {"accessid", "host", "policy", "signature", "expire",
 * "callback", "dir"}, "sessionID"}} (all texts). The task result code with an
 * empty text. "policy" and "signature" are masked in the log. */
DORVAN_API void setScreenShot(const char *json, DorvanCallback callback);

/* {"sn", "taskInfo": {"rotationValue"}}: the task result code. */
DORVAN_API void setRotation(const char *json, DorvanCallback callback);

/* {"sn"}: the task result code and {"rotationValue": n}; 65379 for an empty
 * task list; 16 for a reply that does not fit. */
DORVAN_API void getRotation(const char *json, DorvanCallback callback);

/* {"sn"}: the task result code and the terminal's whole reply ({"currentTime",
 * "taskArray": [{"data": {"width", "height", "rotation"}, ...}]}). */
DORVAN_API void getDisplayInfo(const char *json, DorvanCallback callback);

/* {"sn"}: the screen attributes, the reply unchanged. */
DORVAN_API void getScreenAttribute(const char *json, DorvanCallback callback);

/* {"sn", "screenAttribute": {"screenAttributes": [{"id", "screenSource",
 * "screenType", "xCount", "yCount", "xOffset", "yOffset", "portNumber",
 * "orders", "scanInfos": [{"width", "height", "x", "y", "xInPort", "yInPort",
 * "portIndex", "connectIndex"}]}]}}: sends "screenAttribute"; the reply
 * unchanged. */
DORVAN_API void setScreenAttribute(const char *json, DorvanCallback callback);

/* Installs a receiving-card file: {"sn", "filePath" (local), "fileName"}.
 * Asks the terminal for its folder ("uri"), uploads the file there over FTP
 * and has the terminal apply it: the apply reply unchanged. An empty "uri"
 * (or a failed folder query) answers that reply; a failed upload its FTP code
 * (2105 local file missing, 2020 + the transfer library's code). */
DORVAN_API void SetRecvCardFile(const char *json, DorvanCallback callback);

/* {"sn"}: the manual splice settings, the reply unchanged. */
DORVAN_API void GetSpliceInfo(const char *json, DorvanCallback callback);

/* {"sn", "SpliceInfo": {"order", "width", "height", "offsetX", "offsetY",
 * "videoSource", "isScale", "orderNum"}}: sends "SpliceInfo"; the order and
 * video source are kept in the terminal's record first, whatever the
 * terminal answers. The reply unchanged. */
DORVAN_API void SetSpliceInfo(const char *json, DorvanCallback callback);

/* {"sn"}: the automatic splice setting; code 36 comes with an empty text. */
DORVAN_API void getAutoSpliceInfo(const char *json, DorvanCallback callback);

/* {"sn", "data": {"enable", "info": {"direction", "totalLength", "mode"}}}
 * (absent members are sent as false and 0): 38 "visit hardware error", 36 and
 * 3 with an empty text, otherwise the reply unchanged. */
DORVAN_API void setAutoSpliceInfo(const char *json, DorvanCallback callback);

/* {"sn"}: the terminal's free-memory reading, its reply unchanged. */
DORVAN_API void startGetAvailableMemoryData(const char *json, DorvanCallback callback);

/* {"sn", "type"}: ends that data collection ({"type": [type]} is sent); the
 * reply unchanged. */
DORVAN_API void finishData(const char *json, DorvanCallback callback);

/* Any text: 0 and the built-in time-zone list, one JSON object of 83 zones
 * in a fixed order ({"Pacific/Midway": "... (UTC-11:00)", ...}). Never
 * contacts a terminal. */
DORVAN_API void getTimeZone(const char *json, DorvanCallback callback);

/* {"sn"}: where the terminal keeps its play log, its reply unchanged. */
DORVAN_API void getPlaylogPath(const char *json, DorvanCallback callback);

/* {"sn"}: the terminal's receiving cards, LoRa radio, sensors and mobile
 * module in one answer, always code 0: {"getLoraInfo", "getMobileInfo",
 * "getSensorInfo", "receiveCardMonitorInfo", "receiveCardinfo"}, each
 * {"status", "data"}. A part's "status" is 0 when read, 1 when not asked (its
 * stored firmware is too old or of the "QX" model; monitoring and sensors are
 * never asked), 16 for a reply it cannot read, 65535 when unanswered within
 * 50 s, else the code its request ended with (65350 not logged in); its
 * "data" is then empty. 16 for a malformed parameter or stored firmware. */
DORVAN_API void getScreenDeviceInfo(const char *json, DorvanCallback callback);

/* {"sn"}: the terminal's fonts, {"supportFonts": [{"name", "src"}]}. */
DORVAN_API void getTerminalFont(const char *json, DorvanCallback callback);

/* {"sn", "taskInfo": {"fonts": [{"name"}]}}: deletes those fonts; the reply
 * unchanged. */
DORVAN_API void deleteFont(const char *json, DorvanCallback callback);

/* Installs fonts: {"sn", "localFontPath" (local folder), "taskInfo": {"fonts":
 * [{"name", "style": [...], "file": [file names in localFontPath]}]}}. Asks
 * the terminal for its font folder, uploads the files there over FTP, then
 * sends the font list: the terminal's reply to that. 65314 "Path not exist"
 * when the terminal names no folder; 65317 when a file name is not a plain
 * name (nothing sent); a failed upload answers its FTP code (2105 local file
 * missing, 2062 aborted, 2020 + the transfer library's code) and sends no
 * font list. */
DORVAN_API void updateFont(const char *json, DorvanCallback callback);

DORVAN_EXTERN_C_END

#endif
