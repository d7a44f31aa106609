/*
 * Maps the screen-device records to JSON keys with DORVAN_JSON_RECORD. Every field uses rec::opt
 * except receiveCardMonitorInfo, which goes through rec::writeOnly. The LoRa, sensor and mobile
 * parts each nest a data record under g_jData beside a status key. The card, monitor and sensor
 * data types are declared in the included headers.
 */
#include "jsonserializer/screendevicerecords.h"

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonrecord.h"

namespace ns {

// Every LoRa field is optional, so a body holding only exist, or nothing, leaves the other members
// at false or zero.
DORVAN_JSON_RECORD(GetLoraInfos,
    rec::opt(g_jExist, &GetLoraInfos::exist),
    rec::opt(g_jFrequency, &GetLoraInfos::frequency),
    rec::opt(g_jPower, &GetLoraInfos::power),
    rec::opt(g_jVersion, &GetLoraInfos::version),
    rec::opt(g_jChannel, &GetLoraInfos::channel),
    rec::opt(g_jBaudRate, &GetLoraInfos::baudRate),
    rec::opt(g_jTransSpeed, &GetLoraInfos::transSpeed),
    rec::opt(g_jWorkState, &GetLoraInfos::workState),
    rec::opt(g_jModelNum, &GetLoraInfos::modelNum))

DORVAN_JSON_RECORD(GetLoraInfo,
    rec::opt(g_jStatus, &GetLoraInfo::status),
    rec::opt(g_jData, &GetLoraInfo::data))

DORVAN_JSON_RECORD(GetSensorInfo,
    rec::opt(g_jStatus, &GetSensorInfo::status),
    rec::opt(g_jData, &GetSensorInfo::data))

DORVAN_JSON_RECORD(Existed,
    rec::opt(g_jExisted, &Existed::existed))

DORVAN_JSON_RECORD(GetMobileInfo,
    rec::opt(g_jStatus, &GetMobileInfo::status),
    rec::opt(g_jData, &GetMobileInfo::data))

DORVAN_JSON_RECORD(GetScreenDeviceInfo,
    rec::opt(g_jReceiveCardinfo, &GetScreenDeviceInfo::receiveCardinfo),
    rec::writeOnly(g_jReceiveCardMonitorInfo, &GetScreenDeviceInfo::receiveCardMonitorInfo),
    rec::opt(g_jGetLoraInfo, &GetScreenDeviceInfo::getLoraInfo),
    rec::opt(g_jGetSensorInfo, &GetScreenDeviceInfo::getSensorInfo),
    rec::opt(g_jGetMobileInfo, &GetScreenDeviceInfo::getMobileInfo))

}  // namespace ns
