/*
 * Asks a terminal for its memory reading and ends a data collection. Both calls go straight
 * through SettingRequest with fixed command triples and keep no state between calls.
 */
#include "statuscollector/statuscollector.h"

#include <utility>

#include "jsonserializer/collectorrecords.h"
#include "modulecommon/settingrequest.h"
#include "modulecommon/terminalcodes.h"

namespace {

constexpr uint16_t kSubMemory = 3;
constexpr uint16_t kSubCollector = 1;

constexpr TerminalCommand kMemoryGet{kCmdMonitor, kSubMemory, kMethodGet};
constexpr TerminalCommand kCollectorFinish{kCmdCollector, kSubCollector, kMethodFinish};

}  // namespace

StatusCollector::StatusCollector(IDorvanRequester& requester, IDataManager& dataManager)
    : IModule(requester, dataManager) {}

void StatusCollector::startGetAvailableMemoryData(const std::string& json, CompletionCallback callback) {
    // The reply goes back as the terminal sent it, without any parsing.
    SettingRequest::query(m_requester, json, kMemoryGet, std::move(callback));
}

void StatusCollector::finishData(const std::string& json, CompletionCallback callback) {
    SettingRequest::sendWith<ns::FinishPickRawRequest>(
        m_requester, json, kCollectorFinish, std::move(callback),
        [](const ns::FinishPickRawRequest& request, std::string& body, const CompletionCallback&) {
            // Only "type" is copied into the body. Any other field of the parsed request is left
            // out of what is sent.
            ns::to_string(ns::FinishPickRequest{{request.type}}, body);
            return true;
        });
}
