/*
 * Sets and reads a terminal's screen power in two ways. Command 31 takes the state, timed policy
 * and mode as sub-codes 1 to 3, and its setters send only the envelope's "taskInfo", stamped with
 * a fixed tag and the kit's source. The "0x99" methods send the same state and policy as
 * task-array tasks through the shared RequestDataHelper. The set and get of one setting share the
 * same command or task type, so changing a constant changes both.
 */
#include "switchcontroller.h"

#include "dorvancoreassist/requestdatahelper.h"
#include "jsonserializer/screenpowerrecords.h"
#include "jsonserializer/screenpowertaskrecords.h"
#include "modulecommon/settingrequest.h"

namespace {

// Shared by the manual setter and getter below. The policy type serves its own pair the same way.
const std::string kManualPower = "SCREEN_POWER_MANUAL";
const std::string kPolicyPower = "SCREEN_POWER_POLICY";
// The tag every classic screen-power body carries in "type".
const char* const kScreenPowerTag = "SCREENPOWER";

constexpr SettingCommand kPowerState{31, 1};
constexpr SettingCommand kPowerPolicy{31, 2};
constexpr SettingCommand kPowerMode{31, 3};

// The classic setters send the envelope's "taskInfo" with the kit's tag and source.
template <class Envelope>
bool taggedTaskInfo(Envelope& envelope, std::string& body, const CompletionCallback&) {
    // Overwrites whatever "type" and "source" the caller sent, so every classic setter carries the
    // same tag and the kit's source.
    envelope.taskInfo.type = kScreenPowerTag;
    envelope.taskInfo.source = DorvanCoreCommon::m_source;
    // Only "taskInfo" is serialized. Other fields of the envelope, such as "sn", are not part of
    // the body.
    ns::to_string(envelope.taskInfo, body);
    return true;
}

}  // namespace

SwitchController::SwitchController(IDorvanRequester& requester, IDataManager& dataManager)
    : IModule(requester, dataManager),
      m_requestDataHelper(std::make_shared<RequestDataHelper>(requester, dataManager)) {}

void SwitchController::setScreenPowerState(const std::string& json, CompletionCallback callback) {
    // The setter and the matching getter use the same SettingCommand, differing only in the
    // SettingRequest call.
    SettingRequest::set<ns::ScreenPower>(m_requester, json, kPowerState, std::move(callback),
                                         taggedTaskInfo<ns::ScreenPower>);
}

void SwitchController::getScreenPowerState(const std::string& json, CompletionCallback callback) {
    SettingRequest::get(m_requester, json, kPowerState, std::move(callback));
}

void SwitchController::setScreenPowerPolicy(const std::string& json, CompletionCallback callback) {
    SettingRequest::set<ns::ScreenPowerPolicy>(m_requester, json, kPowerPolicy, std::move(callback),
                                               taggedTaskInfo<ns::ScreenPowerPolicy>);
}

void SwitchController::getScreenPowerPolicy(const std::string& json, CompletionCallback callback) {
    SettingRequest::get(m_requester, json, kPowerPolicy, std::move(callback));
}

void SwitchController::setScreenPowerMode(const std::string& json, CompletionCallback callback) {
    SettingRequest::set<ns::ScreenPowerMode>(m_requester, json, kPowerMode, std::move(callback),
                                             taggedTaskInfo<ns::ScreenPowerMode>);
}

void SwitchController::getScreenPowerMode(const std::string& json, CompletionCallback callback) {
    SettingRequest::get(m_requester, json, kPowerMode, std::move(callback));
}

void SwitchController::setScreenPowerManual0x99(const std::string& json, CompletionCallback callback) {
    // The member pointer picks "taskInfo" out of the parsed envelope as the task's data, in the
    // same way the sensor setter's lambda does.
    SettingRequest::setTask<ns::SwitchingScreen, ns::SwitchingScreenRequest>(
        m_requestDataHelper, json, kManualPower, std::move(callback), &ns::SwitchingScreen::taskInfo);
}

void SwitchController::setScreenPowerPolicy0x99(const std::string& json, CompletionCallback callback) {
    SettingRequest::setTask<ns::SwitchScreenStatus, ns::SwitchScreenStatusRequest>(
        m_requestDataHelper, json, kPolicyPower, std::move(callback), &ns::SwitchScreenStatus::taskInfo);
}

void SwitchController::GetScreenPowerManual0x99(const std::string& json, CompletionCallback callback) {
    // The reply is read as the given response record by the task-array helper.
    SettingRequest::getTask<ns::GetSwitchScreenResponseStatus>(m_requestDataHelper, json, kManualPower,
                                                              std::move(callback));
}

void SwitchController::GetScreenPowerPolicyFor0x99(const std::string& json, CompletionCallback callback) {
    SettingRequest::getTask<ns::GetTimingSwitchScreenResponseCommand>(m_requestDataHelper, json, kPolicyPower,
                                                                     std::move(callback));
}
