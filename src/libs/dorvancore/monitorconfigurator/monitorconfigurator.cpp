/*
 * Builds the command 33 reads for MonitorConfigurator. Six fixed sub-codes go through
 * getConfiguration as bodyless gets addressed by the parameter's sn. The receiver-index read sends
 * sub-code 8 with a body. In every case the reply callback is handed on untouched.
 */
#include "monitorconfigurator.h"

#include <utility>

#include "jsonserializer/monitorrecords.h"
#include "modulecommon/settingrequest.h"
#include "modulecommon/terminalcodes.h"

namespace {

// Unlike the other reads, this get carries a body: the serialized info member of the parameter.
constexpr TerminalCommand kReceiverMonitorGet{kCmdMonitor, 8, kMethodGet};

}  // namespace

MonitorConfigurator::MonitorConfigurator(IDorvanRequester& requester, IDataManager& dataManager)
    : IModule(requester, dataManager) {}

void MonitorConfigurator::getConfiguration(const std::string& json, CompletionCallback callback, uint16_t subCode) {
    // Any sub-code is accepted; the named getters fix it to 1, 2, 3, 4, 6 or 7.
    SettingRequest::query(m_requester, json, TerminalCommand{kCmdMonitor, subCode, kMethodGet}, std::move(callback));
}

void MonitorConfigurator::getCPUUsage(const std::string& json, CompletionCallback callback) {
    getConfiguration(json, std::move(callback), 1);
}

void MonitorConfigurator::getCPUTemp(const std::string& json, CompletionCallback callback) {
    getConfiguration(json, std::move(callback), 2);
}

void MonitorConfigurator::getAvailableMemory(const std::string& json, CompletionCallback callback) {
    getConfiguration(json, std::move(callback), 3);
}

void MonitorConfigurator::getAvailableStorageData(const std::string& json, CompletionCallback callback) {
    getConfiguration(json, std::move(callback), 4);
}

void MonitorConfigurator::getSendCardMonitorInfo(const std::string& json, CompletionCallback callback) {
    getConfiguration(json, std::move(callback), 6);
}

void MonitorConfigurator::getReceiverCountAndInfo(const std::string& json, CompletionCallback callback) {
    getConfiguration(json, std::move(callback), 7);
}

void MonitorConfigurator::getMonitorInfoByReceiverIndex(const std::string& json, CompletionCallback callback) {
    // The sn comes from the same receiveCardRegionRequest envelope whose info member becomes the
    // body.
    SettingRequest::sendField(m_requester, json, kReceiverMonitorGet, std::move(callback),
                              &ns::receiveCardRegionRequest::info);
}
