// CloudConfigurator: control plans, command documents the host composes for
// the account's players, posted to the cloud's command path as they are.
#include <nlohmann/json.hpp>

#include "cloudconfigurator/cloudconfigurator.h"
#include "cloudconfigurator/cloudstatus.h"
#include "cloudconfigurator/cloudsupport.h"
#include "datamanager/idatamanager.h"
#include "dorvancorecommon/dorvancorecommon.h"
#include "dorvanerror.h"
#include "http/ihttphelper.h"
#include "jsonserializer/cloudsend.h"
#include "jsonserializer/jsonmodel.h"

using cloudsupport::answer;
using cloudsupport::answerCode;

// Posts the caller's JSON unchanged to the node's /Rest/Vela/command, with the stored account
// token as a header, and answers from the first status the cloud returns.
void CloudConfigurator::setQeltoControlPlan(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string& text, CompletionCallback cb) {
            const std::string node = m_dataManager.clouldGetString(DorvanFieldName::CloudNode);
            const std::string lang = m_dataManager.clouldGetString(DorvanFieldName::PlatformLang);
            const IHttpHelper::Headers headers{"Content-type:application/json",
                                               "token:" + m_dataManager.clouldGetString(DorvanFieldName::CloudQeltoToken)};
            // A false result means the callback has already been answered because the token cannot
            // travel in a header line, so nothing is sent.
            if (!cloudsupport::headersSafe(headers, cb)) return;
            m_ihttpHelper.httpPost("https://" + getNode(lang, node) + "/Rest/Vela/command", headers, text,
                                   [cb](uint16_t code, const char* t) {
                // Only a connect failure is answered from the transport code; every other code,
                // success or not, is judged by the status in the body.
                if (code == ERR_NETWORK_CONNECT_FAILED) return answerCode(cb, ERR_NETWORK_CONNECT_FAILED);
                cloudsupport::guardReply(cb, [&] {
                    const std::string body = t ? t : "";
                    ns::SetQeltoControlPlanResponse reply;
                    ns::from_string(body, reply);
                    // An empty status list, which includes an empty or null reply, gives
                    // ERR_COMMON.
                    if (reply.status.empty()) return answer(cb, ERR_COMMON, "");
                    // Only the first status counts. Any status not listed, like kPlanOk, answers
                    // success with the raw body.
                    switch (reply.status.front()) {
                    case cloudstatus::kPlanNoRight: return answerCode(cb, ERR_SERVER_NO_WORKGROUP_PERMISSION);
                    case cloudstatus::kRestNoApi: return answerCode(cb, ERR_SERVER_NO_API_PERMISSION);
                    // This maps to the same code as kPlanNoRight, so a caller cannot tell the two
                    // apart.
                    case cloudstatus::kRestNoWorkgroup: return answerCode(cb, ERR_SERVER_NO_WORKGROUP_PERMISSION);
                    case cloudstatus::kRestTokenOver: return answer(cb, ERR_SERVER_TOKEN_EXPIRED, "");
                    case cloudstatus::kPlanOk:
                    default: return answer(cb, DORVAN_SUCCESS, body);
                    }
                });
            });
        },
        json, std::move(callback));
}

// The cloud offers no control-plan read: nothing is sent. The one answer
// (1) spares a caller a wait that would never end.
void CloudConfigurator::getQeltoControlPlan(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request([](const std::string&, CompletionCallback cb) { answer(cb, ERR_COMMON, ""); }, json,
                              std::move(callback));
}
