/*
 * Maps the two monitoring-cloud operations onto the monitor command with sub-code 5, one with the
 * get method and one with set. Each parses the caller's JSON and sends only its requestInfo member
 * as the body through SettingRequest::sendField.
 */
#include "oculoconfigurator/oculoconfigurator.h"

#include <utility>

#include "jsonserializer/oculorecords.h"
#include "modulecommon/settingrequest.h"
#include "modulecommon/terminalcodes.h"

namespace {

// Sub-code under the monitor command; get and set differ only in method.
constexpr uint16_t kSubOculo = 5;

constexpr TerminalCommand kOculoGet{kCmdMonitor, kSubOculo, kMethodGet};
constexpr TerminalCommand kOculoSet{kCmdMonitor, kSubOculo, kMethodSet};

}  // namespace

OculoConfigurator::OculoConfigurator(IDorvanRequester& requester, IDataManager& dataManager, IHttpHelper& http)
    : IModule(requester, dataManager), m_http(http) {}

void OculoConfigurator::getOculoConfigInfo(const std::string& json, CompletionCallback callback) {
    // The member pointer picks which part of the parsed request becomes the body.
    SettingRequest::sendField(m_requester, json, kOculoGet, std::move(callback), &ns::GetOculoConfigInfo::requestInfo);
}

void OculoConfigurator::setOculoConfigInfo(const std::string& json, CompletionCallback callback) {
    SettingRequest::sendField(m_requester, json, kOculoSet, std::move(callback), &ns::SetOculoConfigInfo::requestInfo);
}
