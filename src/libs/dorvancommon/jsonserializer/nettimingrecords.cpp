/*
 * Serialises the network-time records. The task items are written by hand because the member that
 * travels as data depends on type. dataOf maps a type to LoRa, NTP or none, and writeData and
 * readData switch on that result. GetTaskArray also treats -1 in status and errorCode as absent.
 * The remaining records use the DORVAN_JSON macros.
 */
#include "jsonserializer/nettimingrecords.h"

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonrecord.h"

namespace ns {

DORVAN_JSON_RECORD(Regulation,
    rec::req(g_jTimeEnable, &Regulation::timeEnable),
    rec::req(g_jBrightnessEnable, &Regulation::brightnessEnable),
    rec::req(g_jVolumeEnable, &Regulation::volumeEnable),
    rec::req(g_jEnvironmentalMonitoring, &Regulation::environmentalMonitoring))

DORVAN_JSON_RECORD(LoraData,
    rec::req(g_jAddress, &LoraData::address),
    rec::req(g_jChannel, &LoraData::channel),
    rec::req(g_jEnable, &LoraData::enable),
    rec::req(g_jGroupId, &LoraData::groupId),
    rec::req(g_jMode, &LoraData::mode),
    rec::req(g_jRegulation, &LoraData::regulation))

namespace {

enum class TimingData { None, Lora, Ntp };

// LoRa is compared first, as the peers do.
TimingData dataOf(const std::string& type) {
    // This is an exact string match, so a type that differs in case falls through to None.
    if (type == LORA_SYNC) return TimingData::Lora;
    if (type == NTP_CONFIG) return TimingData::Ntp;
    return TimingData::None;
}

template <class Item>
void writeData(nlohmann::json& j, const Item& r) {
    switch (dataOf(r.type)) {
    case TimingData::Lora: j[g_jData] = r.loraData; break;
    case TimingData::Ntp: j[g_jData] = r.ntpData; break;
    case TimingData::None: break;
    }
}

// Required for the two timing types; the other member keeps its value.
template <class Item>
void readData(const nlohmann::json& j, Item& r) {
    // Switches on r.type, so type must already be read. For LoRa or NTP, a missing data key makes
    // at throw.
    switch (dataOf(r.type)) {
    case TimingData::Lora: rec::Record<LoraData>::read(j.at(g_jData), r.loraData); break;
    case TimingData::Ntp: rec::Record<NtpData>::read(j.at(g_jData), r.ntpData); break;
    case TimingData::None: break;
    }
}

}  // namespace

DORVAN_API void to_json(nlohmann::json& j, const TaskArrays& r) {
    j[g_jAction] = r.action;
    j[g_jType] = r.type;
    writeData(j, r);
}

DORVAN_API void from_json(const nlohmann::json& j, TaskArrays& r) {
    // type is read before readData, because reading it afterwards would choose the data member by
    // the old type.
    rec::Text::read(j.at(g_jType), r.type);
    rec::I32::read(j.at(g_jAction), r.action);
    readData(j, r);
}

DORVAN_JSON_TASK_REQUEST(TimingVertify)

DORVAN_JSON_RECORD(TimingVertifyInfo,
    rec::req(g_jSn, &TimingVertifyInfo::sn),
    rec::req(g_jTimingInfo, &TimingVertifyInfo::timingInfo))

DORVAN_API void to_json(nlohmann::json& j, const GetTaskArray& r) {
    j[g_jAction] = r.action;
    j[g_jType] = r.type;
    // A status of -1 stops after action and type. For example, status 0 with errorCode -1 writes
    // status alone, and status 1 also writes data.
    if (r.status == -1) return;
    j[g_jStatus] = r.status;
    if (r.errorCode != -1) j[g_jErrorCode] = r.errorCode;
    if (r.status == 1) writeData(j, r);
}

DORVAN_API void from_json(const nlohmann::json& j, GetTaskArray& r) {
    rec::I32::read(j.at(g_jAction), r.action);
    rec::Text::read(j.at(g_jType), r.type);
    // Unlike the writer, the reader takes data for any timing type, whatever status holds.
    readData(j, r);
    rec::I32::read(j.at(g_jStatus), r.status);
    auto it = j.find(g_jErrorCode);
    // errorCode keeps its prior value when the key is missing.
    if (it != j.end()) rec::I32::read(*it, r.errorCode);
}

DORVAN_JSON_RECORD(GetTimingVertify,
    rec::opt(g_jSource, &GetTimingVertify::source),
    rec::req(g_jTaskArray, &GetTimingVertify::taskArray))

DORVAN_JSON_RECORD(Compatibility,
    rec::opt(g_jSupportLoraInfo, &Compatibility::supportLoraInfo))

DORVAN_JSON_RECORD(TimingInfo,
    rec::req(g_jEnable, &TimingInfo::enable),
    rec::opt(g_jType, &TimingInfo::type),
    rec::opt(g_jSource, &TimingInfo::source),
    rec::req(g_jNtp, &TimingInfo::ntp),
    rec::req(g_jLoraTime, &TimingInfo::lora),
    rec::req(g_jGps, &TimingInfo::gps),
    rec::opt(g_jCompatibility, &TimingInfo::compatibility))

DORVAN_JSON_RECORD(VerifyNetTimeInfo,
    rec::req(g_jSn, &VerifyNetTimeInfo::sn),
    rec::opt(g_jTimingInfo, &VerifyNetTimeInfo::timingInfo))

}  // namespace ns
