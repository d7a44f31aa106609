// CloudConfigurator: the player binding kept on the terminal (command 32)
// and the binding service's queries.
#include <nlohmann/json.hpp>

#include "cloudconfigurator/cloudconfigurator.h"
#include "cloudconfigurator/cloudsupport.h"
#include "dorvancommon.h"
#include "dorvancorecommon/dorvancorecommon.h"
#include "dorvancorecommon/idorvanrequester.h"
#include "dorvanerror.h"
#include "dorvanrequestdata.h"
#include "http/ihttphelper.h"
#include "jsonserializer/cloudplayers.h"
#include "jsonserializer/jsonmodel.h"
#include "jsonserializer/playerbinding.h"
#include "jsonserializer/sharedrecords.h"
#include "modulecommon/settingrequest.h"
#include "modulecommon/terminalcodes.h"
#include "spdlogger.h"

using cloudsupport::answer;
using cloudsupport::answerCode;

namespace {

// The terminal's record of its cloud player binding: command 32, sub-code 1.
const TerminalCommand kBindPlayerRead{32, 1, kMethodGet};
// This is the same command and sub-code as the read, with the set method.
const TerminalCommand kBindPlayerWrite{32, 1, kMethodSet};

}  // namespace

// The builder only parses the request text into the serial number. The body stays empty, and a
// false result from readParam stops the send.
void CloudConfigurator::getBindPlayer(const std::string& json, CompletionCallback callback) {
    SettingRequest::sendBuilt(m_requester, json, kBindPlayerRead, std::move(callback),
                              [](const std::string& text, std::string& sn, std::string&, CompletionCallback& cb) {
                                  return cloudsupport::readParam(cb, [&] { ns::from_string(text, sn); });
                              });
}

// baseUrl is read only to address the request; the body is the caller's own text.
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

// Only the parsed data part is serialized again and sent as the body to baseUrl.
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

// Builds the terminal command that binds a player. The body is the serialized playerInfo, and the
// serial number is set only when every check passes.
void CloudConfigurator::setBindPlayer(const std::string& json, CompletionCallback callback) {
    SettingRequest::sendBuilt(
        m_requester, json, kBindPlayerWrite, std::move(callback),
        [](const std::string& text, std::string& sn, std::string& body, CompletionCallback& cb) {
            ns::SetBindPlayer param;
            if (!cloudsupport::readParam(cb, [&] { ns::from_string(text, param); })) return false;
            auto& players = param.playerInfo.data.playerList;
            // Only the first player is changed. Identifier "ABC" with name N becomes "ABC##"
            // followed by stringUnicode(N).
            if (!players.empty())
                players.front().identifier += "##" + DorvanCommon::stringUnicode(players.front().name);
            ns::to_string(param.playerInfo, body);
            // The body is already written by this point, but returning false keeps it from being
            // sent. Username is checked before password, so if both are empty the username error
            // is the one reported.
            if (param.playerInfo.username.empty()) {
                answerCode(cb, ERR_BIND_QELTO_USERNAME_EMPTY);
                return false;
            }
            if (param.playerInfo.password.empty()) {
                answerCode(cb, ERR_BIND_QELTO_PASSWORD_EMPTY);
                return false;
            }
            sn = param.sn;
            return true;
        });
}

// The token travels as a header, so it is checked before any body is built. Only the number goes
// in the body.
void CloudConfigurator::getPlayerIdentifer(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string& text, CompletionCallback cb) {
            ns::PlayerNumberData param;
            if (!cloudsupport::readParam(cb, [&] { ns::from_string(text, param); })) return;
            if (!cloudsupport::headerValueSafe(param.data.token)) return answer(cb, ERR_JSON, cloudsupport::kJsonErrorText);
            ns::Number body;
            body.number = param.data.number;
            std::string out;
            ns::to_string(body, out);
            m_ihttpHelper.httpGetPlayerIdentifier(param.baseUrl, param.data.token, out, cb);
        },
        json, std::move(callback));
}

// This follows the same pattern as getPlayerIdentifer, with the player name as the only body
// field.
void CloudConfigurator::isExistPlayerName(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string& text, CompletionCallback cb) {
            ns::PlayerNameData param;
            if (!cloudsupport::readParam(cb, [&] { ns::from_string(text, param); })) return;
            if (!cloudsupport::headerValueSafe(param.data.token)) return answer(cb, ERR_JSON, cloudsupport::kJsonErrorText);
            ns::Name body;
            body.playerName = param.data.playerName;
            std::string out;
            ns::to_string(body, out);
            m_ihttpHelper.httpIsExistPlayerName(param.baseUrl, param.data.token, out, cb);
        },
        json, std::move(callback));
}

// The token is checked for header safety, and the data part is serialized as the binding body.
void CloudConfigurator::newSetBindPlayer(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string& text, CompletionCallback cb) {
            ns::newPlayerBoundingInfo param;
            if (!cloudsupport::readParam(cb, [&] { ns::from_string(text, param); })) return;
            if (!cloudsupport::headerValueSafe(param.token)) return answer(cb, ERR_JSON, cloudsupport::kJsonErrorText);
            std::string out;
            ns::to_string(param.data, out);
            m_ihttpHelper.httpBindPlayer(param.baseUrl, param.token, out, cb);
        },
        json, std::move(callback));
}

// No token is involved here. Only the data part is sent to the host given in the request.
void CloudConfigurator::getCloudPlayerList(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string& text, CompletionCallback cb) {
            ns::CloudPlayerListPlayerInfo param;
            if (!cloudsupport::readParam(cb, [&] { ns::from_string(text, param); })) return;
            std::string out;
            ns::to_string(param.data, out);
            m_ihttpHelper.httpGetPlayerList(param.host, out, cb);
        },
        json, std::move(callback));
}
