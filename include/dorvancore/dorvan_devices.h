/* Power and peripheral devices of a logged-in terminal: the multifunction
 * card's power switch, the function, relay and solid-state power
 * controllers, sensors, the LoRa radio and data collectors.
 *
 * Unless stated otherwise each call blocks up to 60 s for the terminal's
 * answer and calls back once on the calling thread: 65350 at once when the
 * terminal is not logged in on the main link, 16 for malformed JSON, 65535
 * "CALLBACK TIMEOUT" when nothing came in time. "{"sn"}" is a text holding
 * the terminal's serial number only. */
#ifndef DORVAN_DEVICES_H
#define DORVAN_DEVICES_H

#include "dorvan_export.h"

DORVAN_EXTERN_C_BEGIN

/* Multifunction-card power switch (command 66); the terminal's answer as it
 * came. setTimingPowerSwitchStatus: {"sn", "taskInfo": {"type", "source",
 * "data": [{"enable", "portIndex", "connectIndex", "commands": [{"conditions":
 * [{"cron", "action", "type", "startTime", "endTime", "enable", "powerIndex"?,
 * "flag"?, "status"?}]}]}]}}. setManualPowerSwitchStatus: {"sn", "data":
 * {"type", "source", "data": [{"portIndex", "connectIndex", "conditions":
 * [{"action", "type", "powerIndex"}]}]}}, every key optional. The reads take
 * {"sn"}. */
DORVAN_API void setTimingPowerSwitchStatus(const char *json, DorvanCallback callback);
DORVAN_API void getTimingPowerSwitchStatus(const char *json, DorvanCallback callback);
DORVAN_API void getRealtimePowerSwitchStatus(const char *json, DorvanCallback callback);
DORVAN_API void setManualPowerSwitchStatus(const char *json, DorvanCallback callback);
DORVAN_API void getManualPowerSwitchStatus(const char *json, DorvanCallback callback);

/* The collectors attached to a terminal, {"sn"}: the terminal's answer. */
DORVAN_API void getPickerReceiver(const char *json, DorvanCallback callback);

/* Sensors. getSupportSensorInfo: {"sn", "taskInfo"?: {"isUpgradeSensorProgram",
 * "sensorInfos": text}}; answers 0 and {"sensorInfos": [sensors]}, the
 * terminal's non-zero "errorCode" with an empty text, 65379 when the reply
 * holds no task, 16 when it is no sensor reply. setSupportSensorInfo: {"sn",
 * "taskInfo": {"sensorInfos": [sensors], "isUpgradeSensorProgram"?}}; answers
 * the terminal's "errorCode" with an empty text. */
DORVAN_API void getSupportSensorInfo(const char *json, DorvanCallback callback);
DORVAN_API void setSupportSensorInfo(const char *json, DorvanCallback callback);

/* Relay power controller (task array). Settings: {"sn", "taskInfo": [relay
 * entries]} ({"relayStatus": [...]} for setRelayPowerStatus); answer the
 * terminal's "errorCode" with an empty text, 65379 when the reply holds no
 * task. Queries take {"sn"} and answer the terminal's "errorCode" with the
 * task's data: {"relayPolicyTask": [...], "source"} or {"relayStatus": [...],
 * "source"}; 16 when the reply cannot be read. */
DORVAN_API void setRelayPowerManual(const char *json, DorvanCallback callback);
DORVAN_API void setRelayPowerPolicy(const char *json, DorvanCallback callback);
DORVAN_API void getRelayPowerPolicy(const char *json, DorvanCallback callback);
DORVAN_API void getRelayPowerStatus(const char *json, DorvanCallback callback);
DORVAN_API void setRelayPowerStatus(const char *json, DorvanCallback callback);

#ifdef __cplusplus
/* LoRa radio state, {"sn"}: the terminal's answer (command 70). */
DORVAN_API void getLoraInfo(const char *json, DorvanCompletion callback);

/* Function power controller and power mode (task array), answered as the
 * relay controller's operations. setPowerInfoManual: {"sn", "taskInfo":
 * [{"portIndex", "connectIndex", "conditions": [{"action", "type",
 * "powerIndex"}]}]}; setPowerInfoPolicy: {"sn", "taskInfo": [{"portIndex",
 * "connectIndex", "enable", "conditions": [timed conditions]}]}; setPowerMode:
 * {"sn", "taskInfo": {"mode": text}}. getPowerMode answers {"mode": number}
 * with "source" only when the terminal gave one. */
DORVAN_API void setPowerInfoManual(const char *json, DorvanCompletion callback);
DORVAN_API void setPowerInfoPolicy(const char *json, DorvanCompletion callback);
DORVAN_API void getPowerInfoPolicy(const char *json, DorvanCompletion callback);
DORVAN_API void getPowerInfoStatus(const char *json, DorvanCompletion callback);
DORVAN_API void setPowerMode(const char *json, DorvanCompletion callback);
DORVAN_API void getPowerMode(const char *json, DorvanCompletion callback);

/* Adds data collectors: {"sn", "info": {"pickers": [{"type", "pickType",
 * "period", "receivers"?: [{"outputDestination", "persistent"}]}]}}, a picker
 * also as its JSON text. Blocks the calling thread and calls back once per
 * answer, in order: 0 and the terminal's text for each collected answer; the
 * call returns after the first one unless the first picker's "pickType" is
 * exactly "PERIOD", in which case it goes on until a non-zero code (the
 * terminal's, 65350 not logged in, 65300 the link was lost) or an hour
 * without an answer (65535: "CALLBACK TIMEOUT" in the first wait, an empty
 * text in a later one). 16 and the reason when the text is no collector
 * request; returns at once, without a callback, when it names no picker. */
DORVAN_API void addCollector(const char *json, DorvanCompletion callback);

/* The wait loop behind addCollector, for any operation that answers
 * repeatedly: runs operation(json, inner callback) and delivers its answers
 * as described there. The callback runs with no lock of the call held. */
DORVAN_API void exportCollectorCallBack(std::function<void(const char *, DorvanCompletion)> operation,
                                        const char *json, DorvanCompletion callback);

/* Removes collectors: {"sn", "info": {"type": [kinds]}}; the terminal's
 * answer. Ends the routing of an earlier addCollector's answers. */
DORVAN_API void deleteCollector(const char *json, DorvanCompletion callback);
#endif

DORVAN_EXTERN_C_END

#endif
