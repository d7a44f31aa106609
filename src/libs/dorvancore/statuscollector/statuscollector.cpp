#include "statuscollector/statuscollector.h"

#include <utility>

#include "dorvancorecommon/dorvancorecommon.h"
#include "jsonserializer/collectorrecords.h"
#include "jsonserializer/jsonmodel.h"
#include "modulecommon/terminalcodes.h"
#include "modulecommon/terminalrequest.h"

namespace {

constexpr uint16_t kSubMemory = 3;
constexpr uint16_t kSubCollector = 1;

}  // namespace

StatusCollector::StatusCollector(IDorvanRequester& requester, IDataManager& dataManager)
    : IModule(requester, dataManager) {}

void StatusCollector::startGetAvailableMemoryData(const std::string& json, CompletionCallback callback) {
    modulecommon::getBySn(m_requester, json, std::move(callback), kCmdMonitor, kSubMemory);
}

void StatusCollector::finishData(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string& param, CompletionCallback cb) {
            ns::FinishPickRawRequest request;
            ns::from_string(param, request);
            std::string body;
            ns::to_string(ns::FinishPickRequest{{request.type}}, body);
            modulecommon::sendRequest(m_requester, kCmdCollector, kSubCollector, kMethodFinish, body, request.sn,
                                      std::move(cb));
        },
        json, std::move(callback));
}
