#include "oculoconfigurator/oculoconfigurator.h"

#include <nlohmann/json.hpp>

#include "dorvancorecommon/dorvancorecommon.h"
#include "dorvancorecommon/idorvanrequester.h"
#include "jsonserializer/jsonmodel.h"
#include "jsonserializer/oculorecords.h"
#include "modulecommon/terminalcodes.h"
#include "modulecommon/terminalrequest.h"

namespace {

constexpr uint8_t kSubOculo = 5;

}  // namespace

OculoConfigurator::OculoConfigurator(IDorvanRequester& requester, IDataManager& dataManager, IHttpHelper& http)
    : IModule(requester, dataManager), m_http(http) {}

template <class Param>
void OculoConfigurator::sendRequestInfo(const std::string& json, CompletionCallback callback, uint8_t method) {
    DorvanCoreCommon::request(
        [this, method](const std::string& text, CompletionCallback cb) {
            Param param;
            ns::from_string(text, param);
            std::string body;
            ns::to_string(param.requestInfo, body);
            modulecommon::sendRequest(m_requester, kCmdMonitor, kSubOculo, method, std::move(body), param.sn, cb);
        },
        json, std::move(callback));
}

void OculoConfigurator::getOculoConfigInfo(const std::string& json, CompletionCallback callback) {
    sendRequestInfo<ns::GetOculoConfigInfo>(json, std::move(callback), kMethodGet);
}

void OculoConfigurator::setOculoConfigInfo(const std::string& json, CompletionCallback callback) {
    sendRequestInfo<ns::SetOculoConfigInfo>(json, std::move(callback), kMethodSet);
}
