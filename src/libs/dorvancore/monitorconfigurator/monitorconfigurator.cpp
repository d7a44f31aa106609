#include "monitorconfigurator.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "dorvancorecommon/dorvancorecommon.h"
#include "dorvancorecommon/idorvanrequester.h"
#include "jsonserializer/jsonmodel.h"
#include "jsonserializer/monitorrecords.h"
#include "modulecommon/terminalcodes.h"
#include "modulecommon/terminalrequest.h"

namespace {


}  // namespace

MonitorConfigurator::MonitorConfigurator(IDorvanRequester& requester, IDataManager& dataManager)
    : IModule(requester, dataManager) {}

void MonitorConfigurator::send(const std::string& sn, uint16_t subCode, std::string body,
                               CompletionCallback callback) {
    modulecommon::sendRequest(m_requester, kCmdMonitor, subCode, kMethodGet, std::move(body), sn, std::move(callback));
}

void MonitorConfigurator::getConfiguration(const std::string& json, CompletionCallback callback, uint16_t subCode) {
    DorvanCoreCommon::request(
        [this, subCode](const std::string& text, CompletionCallback cb) {
            std::string sn;
            ns::from_string(text, sn);
            send(sn, subCode, "", std::move(cb));
        },
        json, std::move(callback));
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
    DorvanCoreCommon::request(
        [this](const std::string& text, CompletionCallback cb) {
            ns::receiveCardRegionRequest request;
            ns::from_string(text, request);
            std::string body;
            ns::to_string(request.info, body);
            send(request.sn, 8, std::move(body), std::move(cb));
        },
        json, std::move(callback));
}
