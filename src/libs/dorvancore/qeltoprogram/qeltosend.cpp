// QeltoProgram: sending a cloud program to the account's online players and
// polling the players' download progress.
#include <nlohmann/json.hpp>

#include "cloudconfigurator/cloudstatus.h"
#include "cloudconfigurator/cloudsupport.h"
#include "dorvancorecommon/dorvancorecommon.h"
#include "dorvanerror.h"
#include "dorvansettings.h"
#include "http/ihttphelper.h"
#include "jsonserializer/cloudpublish.h"
#include "jsonserializer/cloudsend.h"
#include "jsonserializer/jsonmodel.h"
#include "kelmfunc.h"
#include "qeltoprogram/qeltoprogram.h"
#include "qeltoprogram/sendstatuspolls.h"
#include "spdlogger.h"

namespace qeltosend {

// The transfer code that the plan post's reply turns into ERR_CURLE_OPERATION_TIMEDOUT; any other
// nonzero code is answered as ERR_CURLE_COULDNT_CONNECT.
constexpr uint16_t kCurlTimedOut = 28;
// Base poll period. followSendStatus passes it through dorvan::scaledMs, so the wait a poll really
// uses is whatever that call returns.
constexpr int64_t kPollPeriodMs = 5000;
// One page only, at offset 0 with limit 1000, so getQeltoPlayerList sees at most 1000 players and
// sendQeltoProgram can match only those.
const char* const kPlayerPath = "/Rest/Vela/Player?search=&offset=0&limit=1000&filters%5BheartbeatStatus%5D%5B%5D=1";
const char* const kPlanPath = "/Rest/Vela/generatePlan";
const char* const kProgressPath = "/Rest/Vela/PlayerProgramProgress";
// Reply text for a failed player fetch, or for a plan reply whose HTTP code is not accepted.
const char* const kHttpError = "http error";

// One poll reply turned into the stream's answer.
void answerPoll(const CompletionCallback& cb, const char* reply) {
    // The checks run in order: the HTTP code, then the first status entry for token-over, then for
    // failure. An empty status list, or any other first entry, counts as success, and only the
    // data list is passed on, re-serialised in the Palmo shape. Each call answers cb once, so a
    // running poll sends one answer per pass.
    cloudsupport::guardReply(cb, [&] {
        ns::GetQeltoSendStatusResponse status;
        // A null reply is parsed as empty text, as in getQeltoPlayerList.
        ns::from_string(reply ? reply : "", status);
        if (!cloudsupport::httpCodeOk(status.http_code)) return cloudsupport::answerCode(cb, ERR_CURLE_COULDNT_CONNECT);
        if (!status.status.empty() && status.status.front() == cloudstatus::kRestTokenOver)
            return cloudsupport::answerCode(cb, ERR_QELTO_TOKEN_OVER);
        if (!status.status.empty() && status.status.front() == cloudstatus::kRestFailed)
            return cloudsupport::answerCode(cb, ERR_GET_QELTOPROGRAM_STATUS_ERROR);
        ns::GetQeltoSendStatusResponse4Palmo out;
        out.list = std::move(status.data);
        std::string text;
        ns::to_string(out, text);
        cloudsupport::answer(cb, DORVAN_SUCCESS, text);
    });
}

}  // namespace qeltosend

// Returns the players the cloud lists for the node chosen by lang and nodeKey, as pairs of host
// identifier and player id. The list is read as soon as httpGet returns, so only entries its
// callback has added by then are returned. An unsafe header set gives an empty list.
std::vector<ns::QeltoPlayerId> QeltoProgram::getQeltoPlayerList(const std::string& lang, const std::string& nodeKey) {
    std::vector<ns::QeltoPlayerId> players;
    const IHttpHelper::Headers headers = cloudHeaders();
    // The empty callback means nobody is answered here; the caller learns of the failure only from
    // the empty list.
    if (!cloudsupport::headersSafe(headers, CompletionCallback())) return players;
    const std::string url = "https://" + getNode(lang, nodeKey) + qeltosend::kPlayerPath;
    // The reply is read whatever the transfer gave: a failed one (no text)
    // fails as malformed JSON.
    m_ihttpHelper.httpGet(url, headers, "", [&players](uint16_t, const char* reply) {
        ns::QeltoPlayerResponse list;
        ns::from_string(reply ? reply : "", list);
        for (const auto& entry : list.data.playerInfo)
            players.push_back({entry.player_monitor_status.hostIdentifier, entry.player_monitor_status.player_id});
    });
    return players;
}

void QeltoProgram::sendQeltoProgram(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string& text, CompletionCallback cb) {
            ns::PalmoSendQeltoProgram param;
            if (!cloudsupport::readParam(cb, [&] { ns::from_string(text, param); })) return;
            const IHttpHelper::Headers headers = cloudHeaders();
            if (!cloudsupport::headersSafe(headers, cb)) return;
            // An empty list stands both for a failed fetch and for an account with no listed
            // players. Both are answered with ERR_CURLE_COULDNT_CONNECT and kHttpError.
            const std::vector<ns::QeltoPlayerId> players = getQeltoPlayerList(param.lang, param.node);
            if (players.empty()) return cloudsupport::answer(cb, ERR_CURLE_COULDNT_CONNECT, qeltosend::kHttpError);
            ns::SendQeltoProgram4Qelto body;
            // Keeps the id of each listed player whose sn is among the requested ones, in the
            // order of the player list. The break adds a player only once even when its sn is
            // requested twice. Example: players A→1, B→2 and C→3 with requested sn [C, A, C] give
            // player_id [1, 3].
            for (const auto& player : players) {
                for (const auto& sn : param.sn) {
                    if (sn != player.sn) continue;
                    body.player_id.push_back(player.id);
                    break;
                }
            }
            // None of the requested terminals is in the list, so no plan is requested.
            if (body.player_id.empty()) return cloudsupport::answerCode(cb, ERR_NOT_ONLINE_PLAYER);
            // param.id arrives as text and is sent as a number.
            body.program_id = stringToInt(param.id);
            std::string bodyText;
            ns::to_string(body, bodyText);
            const std::string url = "https://" + getNode(param.lang, param.node) + qeltosend::kPlanPath;
            DLOG_DEBUG("QeltoProgram::sendQeltoProgram url={} players={}", url, body.player_id.size());
            m_ihttpHelper.httpPost(url, headers, bodyText, [cb](uint16_t code, const char* reply) {
                // Transfer failures are sorted out before the reply is read, so a timed-out or
                // refused post never reaches the parser.
                if (code == qeltosend::kCurlTimedOut)
                    return cloudsupport::answer(cb, ERR_CURLE_OPERATION_TIMEDOUT, "ERR_CURLE_OPERATION_TIMEDOUT");
                if (code != DORVAN_SUCCESS)
                    return cloudsupport::answer(cb, ERR_CURLE_COULDNT_CONNECT, "ERR_CURLE_COULDNT_CONNECT");
                cloudsupport::guardReply(cb, [&] {
                    ns::SendQeltoProgramResponse4Qelto plan;
                    ns::from_string(reply ? reply : "", plan);
                    if (!cloudsupport::httpCodeOk(plan.http_code))
                        return cloudsupport::answer(cb, ERR_CURLE_COULDNT_CONNECT, qeltosend::kHttpError);
                    // Only a first status entry equal to kSendPlanMade succeeds. An empty list is
                    // answered as ERR_SERVER_EXIT_PARAMETER, and any other first entry as
                    // ERR_SEND_QELTOPROGRAM_ERROR.
                    if (plan.status.empty()) return cloudsupport::answer(cb, ERR_SERVER_EXIT_PARAMETER, "error");
                    if (plan.status.front() == cloudstatus::kSendPlanMade)
                        return cloudsupport::answerCode(cb, DORVAN_SUCCESS);
                    cloudsupport::answerCode(cb, ERR_SEND_QELTOPROGRAM_ERROR);
                });
            });
        },
        json, std::move(callback));
}

void QeltoProgram::getQeltoSendStatus(const std::string& json, CompletionCallback callback) {
    // An empty listening function makes the poll run until stopQeltoSendStatus or the module's
    // shutdown ends it.
    followSendStatus(json, std::move(callback), {});
}

// When listening returns false, the poll ends without sending a stop answer (see
// SendStatusPolls::run).
void QeltoProgram::followSendStatus(const std::string& json, CompletionCallback callback,
                                    std::function<bool()> listening) {
    DorvanCoreCommon::request(
        [this, listening = std::move(listening)](const std::string& text, CompletionCallback cb) {
            ns::GetQeltoSendStatus4Palmo param;
            if (!cloudsupport::readParam(cb, [&] { ns::from_string(text, param); })) return;
            // The token is read once, for the life of the poll.
            IHttpHelper::Headers headers = cloudHeaders();
            if (!cloudsupport::headersSafe(headers, cb)) return;
            const std::string url = "https://" + getNode(param.lang, param.node) + qeltosend::kProgressPath;
            IHttpHelper& http = m_ihttpHelper;
            // url, headers and cb are copied into pass, which runs once per period on the poll's
            // worker. http is held by reference, so m_ihttpHelper must outlive every running poll.
            auto pass = [&http, url, headers, cb] {
                http.httpGet(url, headers, "",
                             [&cb](uint16_t, const char* reply) { qeltosend::answerPoll(cb, reply); });
            };
            // The last answer of a stopped poll, sent one period after the stop.
            auto stopped = [cb] { cloudsupport::answerCode(cb, ERR_STOP_GET_QELTOPROGRAM_STATUS); };
            // start returns false when the polls are closing or no worker could be started. The
            // caller then gets ERR_SYSTEM_ERROR and no poll answers follow.
            if (!m_polls->start(dorvan::scaledMs(qeltosend::kPollPeriodMs), pass, listening, stopped))
                cloudsupport::answerCode(cb, ERR_SYSTEM_ERROR);
        },
        json, std::move(callback));
}

void QeltoProgram::stopQeltoSendStatus(const std::string&, CompletionCallback callback) {
    // Stops every poll of this module, whoever started it, and answers at once. A stopped poll
    // sends its own stop answer a period later.
    m_polls->stopAll();
    cloudsupport::answerCode(callback, DORVAN_SUCCESS);
}

// Polls stay counted while they wait out their last period after a stop.
size_t QeltoProgram::runningSendStatusPolls() const { return m_polls->running(); }
