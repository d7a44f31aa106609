#include "powermanager/powermanager.h"

#include <utility>

#include "dorvancorecommon/dorvancorecommon.h"
#include "jsonserializer/functionpowerrecords.h"
#include "jsonserializer/jsonmodel.h"
#include "modulecommon/terminalcodes.h"
#include "modulecommon/terminalrequest.h"

namespace {

constexpr uint16_t kCmdPowerSwitch = 66;
constexpr uint16_t kSubPowerManual = 1;
constexpr uint16_t kSubTiming = 2;
constexpr uint16_t kSubRealtime = 4;

}  // namespace

PowerManager::PowerManager(IDorvanRequester& requester, IDataManager& dataManager)
    : IModule(requester, dataManager) {}

void PowerManager::setTimingPowerSwitchStatus(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string& text, CompletionCallback cb) {
            ns::FunctionPowerPolicy policy;
            ns::from_string(text, policy);
            std::string body;
            ns::to_string(policy.taskInfo, body);
            modulecommon::sendRequest(m_requester, kCmdPowerSwitch, kSubTiming, kMethodSet, std::move(body),
                                      policy.sn, std::move(cb));
        },
        json, std::move(callback));
}

void PowerManager::setManualPowerSwitchStatus(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string& text, CompletionCallback cb) {
            ns::ManualPowerSwitchStatusInfo info;
            ns::from_string(text, info);
            std::string body;
            ns::to_string(info.data, body);
            modulecommon::sendRequest(m_requester, kCmdPowerSwitch, kSubPowerManual, kMethodSet, std::move(body), info.sn,
                                      std::move(cb));
        },
        json, std::move(callback));
}

void PowerManager::read(const std::string& json, CompletionCallback callback, uint16_t subCode) {
    modulecommon::getBySn(m_requester, json, std::move(callback), kCmdPowerSwitch, subCode);
}

void PowerManager::getTimingPowerSwitchStatus(const std::string& json, CompletionCallback callback) {
    read(json, std::move(callback), kSubTiming);
}

void PowerManager::getManualPowerSwitchStatus(const std::string& json, CompletionCallback callback) {
    read(json, std::move(callback), kSubPowerManual);
}

void PowerManager::getRealtimePowerSwitchStatus(const std::string& json, CompletionCallback callback) {
    read(json, std::move(callback), kSubRealtime);
}
