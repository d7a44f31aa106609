/* A logged-in terminal's system functions: synchronous play, reboots, wiping
 * user data, clearing media, OTG/USB mode, output resolution and HDMI output.
 *
 * Every call takes {"sn", ...} and answers the terminal's reply as it came
 * (code 0 and its JSON, or the terminal's code). Common codes: 16 malformed
 * JSON or a missing/mistyped required key (nothing is sent), 65350 not logged
 * in on the link the request needs, 65349 link not connected, 65535
 * "CALLBACK TIMEOUT" when no answer comes within 60 s. The calls whose
 * parameter keys are all optional send to the empty serial number when "sn"
 * is missing, which the login check refuses with 65350. */
#ifndef DORVAN_SYSTEM_H
#define DORVAN_SYSTEM_H

#include "dorvan_export.h"

DORVAN_EXTERN_C_BEGIN

/* Synchronous play: {"sn", "enable"} (optional keys); getSyncPlay {"sn"}. */
DORVAN_API void setSyncPlay(const char *json, DorvanCallback callback);
DORVAN_API void getSyncPlay(const char *json, DorvanCallback callback);

/* Reboots and wipes user data: {"sn", "setInfo": {"reason"}}. The terminal
 * may drop its link instead of answering: after 5 s, or at once when the link
 * drops, the call answers 553 "SET_RE_BOOT_WIPE_USER_DATA_CALLBACK_TIMEOUT". */
DORVAN_API void setReBootWipeUserData(const char *json, DorvanCallback callback);

/* Deletes all media: {"sn"}. */
DORVAN_API void clearAllMedias(const char *json, DorvanCallback callback);

/* OTG/USB mode on the system-settings link (log in with loginType 1):
 * getOTGUSBMode {"sn"}, setOTGUSBMode {"sn", "modeInfo": {"value"}}. */
DORVAN_API void getOTGUSBMode(const char *json, DorvanCallback callback);
DORVAN_API void setOTGUSBMode(const char *json, DorvanCallback callback);

/* Output resolution: setCurrentResolutio {"sn", "resolutionInfo":
 * {"displayMode", "resolutionValue"}}; getCurrentResolution and
 * getSupportedResolution {"sn", "requestInfo": {"displayMode"}}. */
DORVAN_API void setCurrentResolutio(const char *json, DorvanCallback callback);
DORVAN_API void getCurrentResolution(const char *json, DorvanCallback callback);
DORVAN_API void getSupportedResolution(const char *json, DorvanCallback callback);

/* Reboot tasks: GetReBootTask {"sn"} (required); SetReBootTask {"sn",
 * "taskInfo": {"type", "source", "executionType", "reason", "conditions":
 * [{"cron", "enable"}]}} (both required), sent on the system-settings link
 * when "executionType" is exactly "IMMEDIATELY", else on the main link. */
DORVAN_API void GetReBootTask(const char *json, DorvanCallback callback);
DORVAN_API void SetReBootTask(const char *json, DorvanCallback callback);

DORVAN_EXTERN_C_END

#ifdef __cplusplus
/* Reboots now: {"sn", "rebootInfo": {...as SetReBootTask's "taskInfo"}}, on
 * the main link. Exported under its C++ name only, so that it never stands in
 * for the C library's reboot(). */
DORVAN_API void reboot(const char *json, DorvanCallback callback);

extern "C" {
/* HDMI output status: get {"sn"}, set {"sn", "info": {"value"}}. */
DORVAN_API void getHdmiOutputStatus(const char *json, DorvanCompletion callback);
DORVAN_API void setHdmiOutputStatus(const char *json, DorvanCompletion callback);
/* Custom resolution: {"sn", "info": {"displayMode", "width", "height"}}, all
 * required. */
DORVAN_API void setCustomResolution(const char *json, DorvanCompletion callback);
}
#endif

#endif
