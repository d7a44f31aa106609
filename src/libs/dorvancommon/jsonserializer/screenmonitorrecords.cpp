/*
 * Binds each receiving-card and monitor-card struct declared in screenmonitorrecords.h to its JSON
 * keys, one DORVAN_JSON_RECORD per struct, and these records supply the to_json/from_json pairs
 * the header declares. Every field in this file is bound with rec::opt. Nested structs convert
 * through each other's functions: ReceiveCardInfo reaches ReceiveCardRegionInfoData through
 * ReceiveCardRegionInfo, and ReceiveCardMonitorInfos reaches the card states through
 * ScreenMonitorData and ScreenMonitorDataInfo. std::map fields go through rec::IndexMap, the
 * int64_t work time through rec::I64 and the cable type through rec::BoolFromInt. Keys are the g_j
 * constants from jsonkeys.h, so a peer's spelling is changed there and not here.
 */
#include "jsonserializer/screenmonitorrecords.h"

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonrecord.h"

namespace ns {

using RC = ReceiveCardRegionInfoData;
// RC only shortens the member pointers. The constants g_jXX, g_jYY, g_jXXInPort and g_jYYInPort
// are bound to the capitalised members X, Y, XInPort and YInPort, so renaming those members means
// editing this list too. Every key is optional, so an object holding only senderIndex and width
// still reads. The other nine fields keep what they held, which is 0 on a freshly built object.
// For MonitorCardMonitorInfo further down, only deviceWorkState is listed, and that is why its
// eight groups never reach the wire.
DORVAN_JSON_RECORD(ReceiveCardRegionInfoData,
    rec::opt(g_jSenderIndex, &RC::senderIndex),
    rec::opt(g_jPortIndex, &RC::portIndex),
    rec::opt(g_jConnectIndex, &RC::connectIndex),
    rec::opt(g_jXX, &RC::X),
    rec::opt(g_jYY, &RC::Y),
    rec::opt(g_jXXInPort, &RC::XInPort),
    rec::opt(g_jYYInPort, &RC::YInPort),
    rec::opt(g_jWidth, &RC::width),
    rec::opt(g_jHeight, &RC::height),
    rec::opt(g_jRowIndexInScreen, &RC::rowIndexInScreen),
    rec::opt(g_jColIndexInScreen, &RC::colIndexInScreen))

DORVAN_JSON_RECORD(ReceiveCardRegionInfo,
    rec::opt(g_jReceiveCardRegionInfo, &ReceiveCardRegionInfo::receiveCardRegionInfo))

DORVAN_JSON_RECORD(ReceiveCardInfo,
    rec::opt(g_jStatus, &ReceiveCardInfo::status),
    rec::opt(g_jData, &ReceiveCardInfo::data))

DORVAN_JSON_RECORD(CabinDoorUpdateInfo,
    rec::opt(g_jIsDoorOpen, &CabinDoorUpdateInfo::isDoorOpen),
    rec::opt(g_jIsUpdate, &CabinDoorUpdateInfo::isUpdate))

DORVAN_JSON_RECORD(FansUpdateInfoData,
    rec::opt<rec::IndexMap<float>>(g_jData, &FansUpdateInfoData::data))

DORVAN_JSON_RECORD(FansUpdateInfo,
    rec::opt(g_jFansMonitorInfoCollection, &FansUpdateInfo::fansMonitorInfoCollection),
    rec::opt(g_jIsUpdate, &FansUpdateInfo::isUpdate))

DORVAN_JSON_RECORD(HumidityUpdateInfo,
    rec::opt(g_jHumidity, &HumidityUpdateInfo::humidity),
    rec::opt(g_jIsUpdate, &HumidityUpdateInfo::isUpdate))

DORVAN_JSON_RECORD(ModuleStatus,
    rec::opt(g_jDeviceWorkStatus, &ModuleStatus::deviceWorkStatus),
    rec::opt(g_jBusIndex, &ModuleStatus::busIndex),
    rec::opt(g_jFlashIndex, &ModuleStatus::flashIndex),
    rec::opt(g_jRowIndex, &ModuleStatus::rowIndex),
    rec::opt(g_jColIndex, &ModuleStatus::colIndex),
    rec::opt(g_jTemperature, &ModuleStatus::Temperature),
    rec::opt(g_jVoltage, &ModuleStatus::voltage),
    rec::opt<rec::I64>(g_jWorkTime, &ModuleStatus::workTime))

DORVAN_JSON_RECORD(ModuleUpdateInfoData,
    rec::opt<rec::IndexMap<ModuleStatus>>(g_jData, &ModuleUpdateInfoData::data))

DORVAN_JSON_RECORD(ModuleUpdateInfo,
    rec::opt(g_jModuleMonitorInfoCollection, &ModuleUpdateInfo::moduleMonitorInfoCollection),
    rec::opt(g_jIsUpdate, &ModuleUpdateInfo::isUpdate))

DORVAN_JSON_RECORD(PowerUpdateInfoData,
    rec::opt<rec::IndexMap<int32_t>>(g_jData, &PowerUpdateInfoData::data))

DORVAN_JSON_RECORD(PowerUpdateInfo,
    rec::opt(g_jPowerMonitorInfoCollection, &PowerUpdateInfo::powerMonitorInfoCollection),
    rec::opt(g_jIsUpdate, &PowerUpdateInfo::isUpdate))

DORVAN_JSON_RECORD(SmokeUpdateInfo,
    rec::opt(g_jSmoke, &SmokeUpdateInfo::smoke),
    rec::opt(g_jIsUpdate, &SmokeUpdateInfo::isUpdate))

DORVAN_JSON_RECORD(SocketCableStatus,
    rec::opt(g_jIsCableOK, &SocketCableStatus::isCableOK),
    rec::opt<rec::BoolFromInt>(g_jCableType, &SocketCableStatus::cableType))

DORVAN_JSON_RECORD(SocketCableUpdateInfo,
    rec::opt<rec::IndexMap<std::vector<SocketCableStatus>>>(
        g_jSocketCableMonitorInfoList, &SocketCableUpdateInfo::socketCableMonitorInfoList),
    rec::opt(g_jIsUpdate, &SocketCableUpdateInfo::isUpdate))

DORVAN_JSON_RECORD(TemperatureUpdateInfo,
    rec::opt(g_jTemprature, &TemperatureUpdateInfo::temprature),
    rec::opt(g_jIsUpdate, &TemperatureUpdateInfo::isUpdate))

DORVAN_JSON_RECORD(DeviceInfo,
    rec::opt(g_jDeviceIndex, &DeviceInfo::deviceIndex),
    rec::opt(g_jDeviceType, &DeviceInfo::deviceType))

DORVAN_JSON_RECORD(ReceiveCardMonitorInfo,
    rec::opt(g_jDeviceWorkState, &ReceiveCardMonitorInfo::deviceWorkState))

DORVAN_JSON_RECORD(MonitorCardMonitorInfo,
    rec::opt(g_jDeviceWorkState, &MonitorCardMonitorInfo::deviceWorkState))

DORVAN_JSON_RECORD(ScreenMonitorDataInfo,
    rec::opt(g_jReceiveCardMonitorInfo, &ScreenMonitorDataInfo::receiveCardMonitorInfo),
    rec::opt(g_jMonitorCardMonitorInfo, &ScreenMonitorDataInfo::monitorCardMonitorInfo))

DORVAN_JSON_RECORD(ScreenMonitorData,
    rec::opt(g_jScreenMonitorData, &ScreenMonitorData::screenMonitorData))

DORVAN_JSON_RECORD(ReceiveCardMonitorInfos,
    rec::opt(g_jStatus, &ReceiveCardMonitorInfos::status),
    rec::opt(g_jData, &ReceiveCardMonitorInfos::data))

}  // namespace ns
