/* What a logged-in terminal shows and plays: brightness, screen power,
 * colour and unit temperature, video source and EDID, volume.
 *
 * Each call takes its parameter JSON (below; "{sn}" is {"sn": serial number}
 * alone), blocks the calling thread up to 60 s and calls back once on it.
 * Reads and classic sets answer the terminal's code and reply text as they
 * came; the task-array forms (names ending in 0x99) answer the first task's
 * "errorCode" (a number outside 0..65534 gives 1 with the number in the text)
 * and, for reads, that task's "data" as JSON. Common codes: 16 malformed JSON
 * or a missing key (nothing sent), 65350 not logged in, 65379 a task-array
 * reply without tasks, 65535 "CALLBACK TIMEOUT". */
#ifndef DORVAN_DISPLAY_H
#define DORVAN_DISPLAY_H

#include "dorvan_export.h"

DORVAN_EXTERN_C_BEGIN

/* Brightness adjust mode: {"sn", "brightnessAdjustModeInfo": {"mode"}}; get: {sn}. */
DORVAN_API void setBrightnessAdjustMode(const char *json, DorvanCallback callback);
DORVAN_API void getBrightnessAdjustMode(const char *json, DorvanCallback callback);
/* Brightness in percent: {"sn", "screenBrightnessInfo": {"ratio"}}; a ratio
 * whose whole part is outside 0..100 answers 65288 at once; get: {sn}. */
DORVAN_API void setScreenBrightness(const char *json, DorvanCallback callback);
DORVAN_API void getScreenBrightness(const char *json, DorvanCallback callback);
/* Timed brightness policy. get: {"sn", "brightnessPolicyInfo":
 * {"isSupportCompleteCron"}}. set: {"sn", "taskInfo": {"type", "source",
 * "enable", "conditions": [{"type", "enable", "cron", "startTime",
 * "endTime", "args", "segments", "opticalFailureInfo"}], "segmentConfig":
 * {"args", "segments", "opticalFailureInfo"}, "timeStamp"}}; sent with whole
 * numbers and without the segment table where the terminal's stored
 * capabilities and firmware call for it. */
DORVAN_API void getBrightnessPolicy(const char *json, DorvanCallback callback);
DORVAN_API void setBrightnessPolicy(const char *json, DorvanCallback callback);
/* Ambient brightness reading: {sn}. */
DORVAN_API void getEnvironmentBrightness(const char *json, DorvanCallback callback);

/* Screen power: state {"sn", "taskInfo": {"state"}}, mode {"sn", "taskInfo":
 * {"mode"}}, timed policy {"sn", "taskInfo": {"enable", "conditions":
 * [{"cron": [...], "action", "enable"}]}}; the gets take {sn}. */
DORVAN_API void setScreenPowerMode(const char *json, DorvanCallback callback);
DORVAN_API void getScreenPowerMode(const char *json, DorvanCallback callback);
DORVAN_API void setScreenPowerState(const char *json, DorvanCallback callback);
DORVAN_API void getScreenPowerState(const char *json, DorvanCallback callback);
DORVAN_API void getScreenPowerPolicy(const char *json, DorvanCallback callback);
DORVAN_API void setScreenPowerPolicy(const char *json, DorvanCallback callback);
/* The same as task-array tasks: sets take the parameters above ("taskInfo"
 * {"state"} or {"enable", "conditions"}); reads take {sn} and answer
 * {"state"} or {"conditions", "enable", "source"}. */
DORVAN_API void setScreenPowerManual0x99(const char *json, DorvanCallback callback);
DORVAN_API void setScreenPowerPolicy0x99(const char *json, DorvanCallback callback);
DORVAN_API void GetScreenPowerManual0x99(const char *json, DorvanCallback callback);
DORVAN_API void GetScreenPowerPolicyFor0x99(const char *json, DorvanCallback callback);

/* Colour temperature: {"sn", "colorTemperatureInfo": {"colorTemperature"}};
 * get: {sn}. Screen-unit temperature: {sn}. */
DORVAN_API void getColorTemperature(const char *json, DorvanCallback callback);
DORVAN_API void setColorTemperature(const char *json, DorvanCallback callback);
DORVAN_API void getScreenUnitTemp(const char *json, DorvanCallback callback);

/* Video source control: {"sn", "videdSourceInfo": {"type", "source",
 * "videoMode", "videoSource", "isScale", "offsetX", "offsetY", "conditions":
 * [{"cron", "source", "enable"} or its JSON text]}}, members left out sent as
 * 0/false/empty; get: {sn}. EDID: {"sn", "taskInfo": {"width", "height"}},
 * sent with "fieldRate" 60; get: {sn}. */
DORVAN_API void getVideoControlInfo(const char *json, DorvanCallback callback);
DORVAN_API void setVideoControlInfo(const char *json, DorvanCallback callback);
DORVAN_API void setVideoEDID(const char *json, DorvanCallback callback);
DORVAN_API void getVideoEDID(const char *json, DorvanCallback callback);

/* Volume in percent: {"sn", "volumeInfo": {"ratio"}}; outside 0..100
 * answers 65288 at once; get: {sn}. */
DORVAN_API void getVolume(const char *json, DorvanCallback callback);
DORVAN_API void setVolume(const char *json, DorvanCallback callback);

DORVAN_EXTERN_C_END

#ifdef __cplusplus
/* Exported under their C++ names only. Brightness as tasks: {"sn", "data":
 * {"ratio"}} (no range check) and {"sn", "taskInfo": {"enable", "conditions",
 * "segmentConfig", "timeStamp"}}. Video source as tasks: set {"sn", "data":
 * {"videoSource"}} and {"sn", "data": {"enable", "conditions": [{"cron",
 * "source", "enable"}]}}; reads take {sn} and answer {"enable", "isScale",
 * "offsetX", "offsetY", "orderId", "videoMode", "videoSource"}, the policy
 * read with its "conditions". */
DORVAN_API void setManualBrightnessFor0x99(const char *json, DorvanCallback callback);
DORVAN_API void setPolicyBrightnessFor0x99(const char *json, DorvanCallback callback);
DORVAN_API void getVideoSourceManualFor0x99(const char *json, DorvanCallback callback);
DORVAN_API void setVideoSourceManualFor0x99(const char *json, DorvanCallback callback);
DORVAN_API void getVideoSourcePolicyFor0x99(const char *json, DorvanCallback callback);
DORVAN_API void setVideoSourcePolicyFor0x99(const char *json, DorvanCallback callback);
#endif

#endif
