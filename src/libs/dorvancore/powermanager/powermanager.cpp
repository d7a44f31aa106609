/*
 * Drives the power switch command directly through m_requester, without a helper. Each
 * TerminalCommand combines that command with a sub-command and a get or set method. Setters go
 * through SettingRequest::sendField, whose member pointer picks the part of the parsed input that
 * is sent. Getters go through SettingRequest::query.
 */
#include "powermanager/powermanager.h"

#include <utility>

#include "jsonserializer/functionpowerrecords.h"
#include "modulecommon/settingrequest.h"
#include "modulecommon/terminalcodes.h"

namespace {

constexpr uint16_t kCmdPowerSwitch = 66;
constexpr uint16_t kSubPowerManual = 1;
constexpr uint16_t kSubTiming = 2;
// The real-time sub-command exists only as a get; there is no set counterpart.
constexpr uint16_t kSubRealtime = 4;

constexpr TerminalCommand kPowerManualGet{kCmdPowerSwitch, kSubPowerManual, kMethodGet};
constexpr TerminalCommand kPowerManualSet{kCmdPowerSwitch, kSubPowerManual, kMethodSet};
constexpr TerminalCommand kPowerTimingGet{kCmdPowerSwitch, kSubTiming, kMethodGet};
constexpr TerminalCommand kPowerTimingSet{kCmdPowerSwitch, kSubTiming, kMethodSet};
// It is read-only: it reports the current output state, not a stored setting.
constexpr TerminalCommand kPowerRealtimeGet{kCmdPowerSwitch, kSubRealtime, kMethodGet};

}  // namespace

PowerManager::PowerManager(IDorvanRequester& requester, IDataManager& dataManager)
    : IModule(requester, dataManager) {}

void PowerManager::setTimingPowerSwitchStatus(const std::string& json, CompletionCallback callback) {
    // The timing setter sends the record's taskInfo member.
    SettingRequest::sendField(m_requester, json, kPowerTimingSet, std::move(callback),
                              &ns::FunctionPowerPolicy::taskInfo);
}

// The manual setter sends the data member instead. The header notes every key in it is optional.
void PowerManager::setManualPowerSwitchStatus(const std::string& json, CompletionCallback callback) {
    SettingRequest::sendField(m_requester, json, kPowerManualSet, std::move(callback),
                              &ns::ManualPowerSwitchStatusInfo::data);
}

void PowerManager::getTimingPowerSwitchStatus(const std::string& json, CompletionCallback callback) {
    SettingRequest::query(m_requester, json, kPowerTimingGet, std::move(callback));
}

void PowerManager::getManualPowerSwitchStatus(const std::string& json, CompletionCallback callback) {
    SettingRequest::query(m_requester, json, kPowerManualGet, std::move(callback));
}

void PowerManager::getRealtimePowerSwitchStatus(const std::string& json, CompletionCallback callback) {
    SettingRequest::query(m_requester, json, kPowerRealtimeGet, std::move(callback));
}
