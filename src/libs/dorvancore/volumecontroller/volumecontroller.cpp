/*
 * Reads and sets a terminal's volume and timed volume plan. Command-38 reads go through
 * getFunction, which only swaps the sub-code. Command-38 sets stamp the kit's request source,
 * refuse out-of-range values through the callback before anything is sent, and serialize only the
 * inner record. The task-array forms hand the host's json to a shared RequestDataHelper under the
 * manual or policy task name and check no range.
 */
#include "volumecontroller.h"

#include "dorvancoreassist/requestdatahelper.h"
#include "dorvanerror.h"
#include "jsonserializer/volumerecords.h"
#include "jsonserializer/volumetemperaturerecords.h"
#include "modulecommon/settingrequest.h"

namespace {

const std::string kManualVolume = "MANUAL_VOLUME";
const std::string kPolicyVolume = "POLICY_VOLUME";

constexpr uint16_t kVolumeCommand = 38;
constexpr SettingCommand kVolume{kVolumeCommand, 0};
constexpr SettingCommand kTimingVolume{kVolumeCommand, 2};
// -1 cannot be a uint16_t sub-code, so it serves as the mark for "keep kVolume's sub-code 0".
constexpr int kDefaultSubCode = -1;

// 0..100 inclusive, compared on the 32-bit value (NaN is outside).
bool inVolumeRange(float value) {
    return value >= 0.0f && value <= 100.0f;
}

// Reports ERR_VALUE_RANGE with its description, then returns false. A set lambda can therefore
// refuse and stop the request in a single return statement.
bool refuseRange(const CompletionCallback& callback) {
    callback(ERR_VALUE_RANGE, descriptionWithError(ERR_VALUE_RANGE).c_str());
    return false;
}

}  // namespace

VolumeController::VolumeController(IDorvanRequester& requester, IDataManager& dataManager)
    : IModule(requester, dataManager),
      m_requestDataHelper(std::make_shared<RequestDataHelper>(requester, dataManager)) {}

void VolumeController::getFunction(const std::string& json, CompletionCallback callback, int subCode) {
    SettingCommand command = kVolume;
    // Example: getTimingVolume passes 2, so the command becomes {38, 2}. getVolume passes -1, so
    // the command stays {38, 0}.
    if (subCode != kDefaultSubCode) command.subCode = static_cast<uint16_t>(subCode);
    SettingRequest::get(m_requester, json, command, std::move(callback));
}

void VolumeController::getVolume(const std::string& json, CompletionCallback callback) {
    getFunction(json, std::move(callback), kDefaultSubCode);
}

void VolumeController::getTimingVolume(const std::string& json, CompletionCallback callback) {
    getFunction(json, std::move(callback), kTimingVolume.subCode);
}

void VolumeController::setVolume(const std::string& json, CompletionCallback callback) {
    SettingRequest::set<ns::Volume>(
        m_requester, json, kVolume, std::move(callback),
        [](ns::Volume& envelope, std::string& body, const CompletionCallback& cb) {
            // The kit's source replaces whatever source the host sent, and this happens even when
            // the range check then refuses.
            envelope.volumeInfo.source = DorvanCoreCommon::m_source;
            // Example: a ratio of 120 makes the callback receive ERR_VALUE_RANGE. The body stays
            // empty, and returning false means nothing is sent.
            if (!inVolumeRange(envelope.volumeInfo.ratio)) return refuseRange(cb);
            ns::to_string(envelope.volumeInfo, body);
            return true;
        });
}

void VolumeController::setTimingVolume(const std::string& json, CompletionCallback callback) {
    SettingRequest::set<ns::TimingVolume>(
        m_requester, json, kTimingVolume, std::move(callback),
        [](ns::TimingVolume& envelope, std::string& body, const CompletionCallback& cb) {
            envelope.data.source = DorvanCoreCommon::m_source;
            // One bad condition refuses the whole plan. Conditions with values 30 and 150 stop at
            // the second one. An empty condition list always passes.
            for (const auto& condition : envelope.data.conditions) {
                if (!inVolumeRange(condition.value)) return refuseRange(cb);
            }
            ns::to_string(envelope.data, body);
            return true;
        });
}

void VolumeController::setVolumeFor0x99(const std::string& json, CompletionCallback callback) {
    // Unlike setVolume, no ratio check runs here. The request's data member is passed on under the
    // manual volume task name.
    SettingRequest::setTask<ns::SetVolumeRequest, ns::VolumeRequestDataFor0x99>(
        m_requestDataHelper, json, kManualVolume, std::move(callback),
        &ns::SetVolumeRequest::data);
}

void VolumeController::getVolumeFor0x99(const std::string& json, CompletionCallback callback) {
    SettingRequest::getTask<ns::VolumeResponseData>(m_requestDataHelper, json, kManualVolume, std::move(callback));
}

void VolumeController::setTimingVolumeFor0x99(const std::string& json, CompletionCallback callback) {
    SettingRequest::setTask<ns::SetTimingVolumeRequestData, ns::SetTimingVolumeDataFor0x99>(
        m_requestDataHelper, json, kPolicyVolume, std::move(callback),
        &ns::SetTimingVolumeRequestData::data);
}

void VolumeController::getTimingVolumeFor0x99(const std::string& json, CompletionCallback callback) {
    SettingRequest::getTask<ns::TimingVolumeResponseData>(m_requestDataHelper, json, kPolicyVolume,
                                                         std::move(callback));
}
