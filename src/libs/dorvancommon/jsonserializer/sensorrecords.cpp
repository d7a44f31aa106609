/*
 * Gives the sensor records their key tables, using the shared task-array macros for envelopes,
 * items and requests. The query item SensorTaskArray has its own table of type, action and data
 * with no orderId, while the setting item SetSensorTaskArray goes through DORVAN_JSON_TASK_ITEM,
 * which handles orderId through rec::I64. The key sensorInfos maps to a string in
 * SensorRequestData but to a list of SensorData in SensorResponseData and SensorDataDetail.
 */
#include "jsonserializer/sensorrecords.h"

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonrecord.h"

namespace ns {

// All eight keys use rec::opt, so a sensor entry with only some keys present still reads, the rest
// keeping their prior values.
DORVAN_JSON_RECORD(SensorData,
    rec::opt(g_jFunctionId, &SensorData::functionId),
    rec::opt(g_jVendor, &SensorData::vendor),
    rec::opt(g_jSensorId, &SensorData::sensorId),
    rec::opt(g_jBaudRate, &SensorData::baudRate),
    rec::opt(g_jConnected, &SensorData::connected),
    rec::opt(g_jVendorAliasName, &SensorData::vendorAliasName),
    rec::opt(g_jPreviewValue, &SensorData::previewValue),
    rec::opt(g_jPreviewUnit, &SensorData::previewUnit))

DORVAN_JSON_RECORD(SensorRequestData,
    rec::req(g_jIsUpgradeSensorProgram, &SensorRequestData::isUpgradeSensorProgram),
    rec::req(g_jSensorInfos, &SensorRequestData::sensorInfos))

DORVAN_JSON_RECORD(SensorDataInfo,
    rec::req(g_jSn, &SensorDataInfo::sn),
    rec::opt(g_jTaskInfo, &SensorDataInfo::taskInfo))

DORVAN_JSON_RECORD(SensorTaskArray,
    rec::req(g_jType, &SensorTaskArray::type),
    rec::req(g_jAction, &SensorTaskArray::action),
    rec::req(g_jData, &SensorTaskArray::data))

DORVAN_JSON_TASK_REQUEST(SensorRequest)

DORVAN_JSON_RECORD(SensorResponseData,
    rec::opt(g_jSensorInfos, &SensorResponseData::sensorInfos))

DORVAN_JSON_RECORD(SensorResponseArray,
    rec::opt(g_jAction, &SensorResponseArray::action),
    rec::opt(g_jErrorCode, &SensorResponseArray::errorCode),
    rec::opt(g_jStatus, &SensorResponseArray::status),
    rec::opt(g_jType, &SensorResponseArray::type),
    rec::opt(g_jData, &SensorResponseArray::data))

DORVAN_JSON_RECORD(SensorResponse,
    rec::opt(g_jTaskArray, &SensorResponse::taskArray))

DORVAN_JSON_RECORD(SensorDataDetail,
    rec::req(g_jSensorInfos, &SensorDataDetail::sensorInfos),
    rec::opt(g_jIsUpgradeSensorProgram, &SensorDataDetail::isUpgradeSensorProgram))

DORVAN_JSON_TASK_INFO_ENVELOPE(SetSensorDataInfo)

DORVAN_JSON_TASK_ITEM(SetSensorTaskArray)

DORVAN_JSON_TASK_REQUEST(SetSensorRequest)

}  // namespace ns
