// CloudConfigurator: the player binding kept on the terminal (command 32)
// and the binding service's queries.
#include <nlohmann/json.hpp>

#include "cloudconfigurator/cloudconfigurator.h"
#include "cloudconfigurator/cloudsupport.h"
#include "dorvancorecommon/dorvancorecommon.h"
#include "dorvancorecommon/idorvanrequester.h"
#include "dorvanerror.h"
#include "dorvanrequestdata.h"
#include "http/ihttphelper.h"
#include "jsonserializer/jsonmodel.h"
#include "jsonserializer/playerbinding.h"
#include "jsonserializer/sharedrecords.h"
#include "spdlogger.h"

using cloudsupport::answer;

namespace {

// The terminal's record of its cloud player binding: command 32, sub-code 1.
constexpr uint16_t kBindPlayerCommand = 32;
constexpr uint16_t kBindPlayerSubCode = 1;
constexpr uint8_t kBindPlayerRead = 5;
constexpr uint8_t kBindPlayerWrite = 4;

}  // namespace

void CloudConfigurator::getBindPlayer(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string& text, CompletionCallback cb) {
            std::string sn;
            if (!cloudsupport::readParam(cb, [&] { ns::from_string(text, sn); })) return;
            DorvanRequestData data;
            data.command = kBindPlayerCommand;
            data.subCode = kBindPlayerSubCode;
            data.method = kBindPlayerRead;
            data.sn = sn;
            data.mode = en_NORMAL;
            m_requester.request(data, cb);
        },
        json, std::move(callback));
}

void CloudConfigurator::isCommonCloud(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string& text, CompletionCallback cb) {
            ns::BaseUrl param;
            if (!cloudsupport::readParam(cb, [&] { ns::from_string(text, param); })) return;
            // The parameter goes out as it came.
            m_ihttpHelper.httpIsCommonCloud(param.baseUrl, text, cb);
        },
        json, std::move(callback));
}

void CloudConfigurator::getToken(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string& text, CompletionCallback cb) {
            ns::TokenHeader param;
            if (!cloudsupport::readParam(cb, [&] { ns::from_string(text, param); })) return;
            std::string body;
            ns::to_string(param.data, body);
            m_ihttpHelper.httpGetToken(param.baseUrl, body, cb);
        },
        json, std::move(callback));
}
