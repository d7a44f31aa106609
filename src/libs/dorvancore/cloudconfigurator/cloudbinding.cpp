// CloudConfigurator: binding screens to the account. Screens with firmware
// past 2.3.0.0.0 are bound by the routine service with their serial number
// encrypted; older ones through the binding service and then the terminal.
#include <algorithm>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "cloudconfigurator/cloudconfigurator.h"
#include "cloudconfigurator/cloudgather.h"
#include "cloudconfigurator/cloudstatus.h"
#include "cloudconfigurator/cloudsupport.h"
#include "datamanager/idatamanager.h"
#include "dorvancorecommon/dorvancorecommon.h"
#include "dorvanerror.h"
#include "http/ihttphelper.h"
#include "jsonserializer/cloudaccount.h"
#include "jsonserializer/cloudplayers.h"
#include "jsonserializer/jsonmodel.h"
#include "jsonserializer/screenbinding.h"
#include "jsonserializer/sharedrecords.h"
#include "spdlogger.h"
#include "versioncompute.h"

using cloudsupport::answer;
using cloudsupport::answerCode;

namespace {

// A version must compare strictly greater (result 1) to take the newer route, so a screen at
// exactly 2.3.0.0.0 goes the older way.
const char* const kNewerBindingAfter = "2.3.0.0.0";
// In a batch answer, 0 means bound and 1 means refused. Older screens that fail instead carry the
// failing step's code, so statuses are not only 0 or 1.
constexpr int32_t kBatchBound = 0;
constexpr int32_t kBatchRefused = 1;

bool takesNewerBinding(const ns::BindScreenForPalmoScreenList& screen) {
    return VersionCompute::versionCompare(screen.version, kNewerBindingAfter) == 1;
}

// Builds a one-entry answer holding sn with status 0. Both single-screen success paths use it.
std::string screenBoundAnswer(const std::string& sn) {
    ns::CheckScreenStatusResponseForPalmo out;
    ns::CheckScreenStatusResponseDataForPalmo e;
    e.sn = sn;
    e.status = kBatchBound;
    out.data.push_back(e);
    std::string text;
    ns::to_string(out, text);
    return text;
}

// A binding-service reply that accepts: no status, or one starting 10000.
template <class Reply>
bool bindingServiceAccepted(const Reply& reply) {
    // Only the first status element is checked. An empty status list also counts as acceptance.
    return reply.status.empty() || reply.status.front() == cloudstatus::kRoutineOk;
}

}  // namespace

// The steps of one older screen's binding, whoever started it.
struct CloudConfigurator::OlderBinding {
    ns::BindScreenForPalmoScreenList screen;
    std::string lang;
    // lang and node are copied from the request. bindHost is the binding-service base for lang and
    // node, used by all three steps.
    std::string node;
    std::string bindHost;
    // Filled by the token step, then sent with the identifier request and written into the
    // terminal's binding record.
    std::string token;
    // How the chain ends: (code, text) for a failed step, (0, "") bound.
    enum Step { Token, Identifier, Terminal };
    // Each step's callback either starts the next step or ends the chain with exactly one call of
    // failed or bound.
    std::function<void(Step failedAt, uint16_t code, const std::string& text)> failed;
    std::function<void()> bound;
};

std::string CloudConfigurator::newerBindingBody(const ns::BindScreenForPalmo& request,
                                                const std::vector<ns::BindScreenForPalmoScreenList>& screens) {
    // One body covers every screen given. The PEM key is built once per body, and each serial is
    // RSA-encrypted and Base64-encoded.
    ns::BindScreenForQelto body;
    body.type = request.type;
    body.platform = 3;
    body.systemPlatform = 1;
    const std::string key = initPublicKey();
    for (const auto& s : screens) {
        ns::BindScreenForQeltoSnModels m;
        m.sn = rsaEncode(s.sn, key);
        m.width = s.width;
        m.height = s.height;
        m.version = s.version;
        m.screenName = s.screenName;
        body.palmoSnModels.push_back(std::move(m));
    }
    std::string text;
    ns::to_string(body, text);
    return text;
}

// Only the first screen is recorded, with key "1". A request with no screens leaves the store
// untouched.
void CloudConfigurator::setErrorBindingSn(const ns::BindScreenForPalmo& request) {
    if (request.screenList.empty()) return;
    writeBindingRow(request.screenList.front(), "1");
}

// Writes the screen's row, keyed by its sn, with IsUpgrade reset to "0". Batches write key "0"
// before binding, and setErrorBindingSn writes "1" after a failure.
void CloudConfigurator::writeBindingRow(const ns::BindScreenForPalmoScreenList& s, const char* key) {
    m_dataManager.setStringWithBindingSN(s.sn, DorvanFieldName::sn, s.sn);
    m_dataManager.setStringWithBindingSN(s.sn, DorvanFieldName::aliasName, s.screenName);
    m_dataManager.setIntWithBindingSN(s.sn, DorvanFieldName::width, s.width);
    m_dataManager.setIntWithBindingSN(s.sn, DorvanFieldName::height, s.height);
    m_dataManager.setStringWithBindingSN(s.sn, DorvanFieldName::version, s.version);
    m_dataManager.setStringWithBindingSN(s.sn, DorvanFieldName::key, key);
    m_dataManager.setStringWithBindingSN(s.sn, DorvanFieldName::IsUpgrade, "0");
}

// Chains three requests: a token from the binding service using the screen's credentials, one
// player identifier, then the binding record sent to the terminal. Each lambda holds b, so the
// chain's state lives until its last callback. Each lambda also captures this, so the configurator
// must outlive the chain.
void CloudConfigurator::runOlderBinding(std::shared_ptr<OlderBinding> b) {
    ns::TokenBody tokenBody;
    tokenBody.username = b->screen.userName;
    tokenBody.password = b->screen.password;
    std::string body;
    ns::to_string(tokenBody, body);
    m_ihttpHelper.httpGetToken(b->bindHost, body, [this, b](uint16_t code, const char* text) {
        if (code != DORVAN_SUCCESS) return b->failed(OlderBinding::Token, code, "bindScreen httpGetToken error");
        try {
            ns::QeltoGetTokenResponse reply;
            ns::from_string(text ? text : "", reply);
            if (!bindingServiceAccepted(reply)) return b->failed(OlderBinding::Token, ERR_COMMON, "bindScreen httpGetToken  status error");
            b->token = reply.data.token;
        } catch (const nlohmann::json::exception&) {
            return b->failed(OlderBinding::Token, ERR_JSON, cloudsupport::kJsonErrorText);
        }
        // The token is sent as a header on the next request. A value headerValueSafe rejects is
        // answered like unreadable JSON.
        if (!cloudsupport::headerValueSafe(b->token))
            return b->failed(OlderBinding::Token, ERR_JSON, cloudsupport::kJsonErrorText);
        ns::Number number;
        // Asks for one identifier; only the first one returned is used.
        number.number = 1;
        std::string numberBody;
        ns::to_string(number, numberBody);
        m_ihttpHelper.httpGetPlayerIdentifier(b->bindHost, b->token, numberBody, [this, b](uint16_t c, const char* t) {
            if (c != DORVAN_SUCCESS) return b->failed(OlderBinding::Identifier, c, "bindScreen httpGetPlayerIdentifier error");
            std::string identifier;
            try {
                ns::GetIdentifierResponceData reply;
                ns::from_string(t ? t : "", reply);
                // No identifier to give the terminal counts as a refusal.
                if (!bindingServiceAccepted(reply) || reply.data.identifierList.empty())
                    return b->failed(OlderBinding::Identifier, ERR_COMMON, "bindScreen httpGetPlayerIdentifier  status error");
                identifier = reply.data.identifierList.front();
            } catch (const nlohmann::json::exception&) {
                return b->failed(OlderBinding::Identifier, ERR_JSON, cloudsupport::kJsonErrorText);
            }
            ns::SetBindPlayer bind;
            bind.sn = b->screen.sn;
            bind.playerInfo.baseUrl = b->bindHost;
            bind.playerInfo.isNewQelto = true;
            bind.playerInfo.username = b->screen.userName;
            bind.playerInfo.password = b->screen.password;
            bind.playerInfo.data.token = b->token;
            ns::BindPlayerPlayerList player;
            player.identifier = identifier;
            player.isUsed = true;
            player.name = b->screen.screenName;
            player.playerIdentifier = b->screen.sn;
            bind.playerInfo.data.playerList.push_back(std::move(player));
            std::string bindText;
            ns::to_string(bind, bindText);
            setBindPlayer(bindText, [this, b](uint16_t terminal, const char*) {
                if (terminal != DORVAN_SUCCESS)
                    return b->failed(OlderBinding::Terminal, terminal, "bindScreen setBindPlayer error");
                // The row is removed only after the terminal accepts. A row that remains marks a
                // screen whose binding did not complete.
                m_dataManager.deleteDataFromBindingSN(b->screen.sn);
                b->bound();
            });
        });
    });
}

void CloudConfigurator::bindScreen(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string& text, CompletionCallback cb) {
            ns::BindScreenForPalmo request;
            // Parses the request, builds the routine-service headers with its bearer token, then
            // chooses the route.
            ns::from_string(text, request);
            const IHttpHelper::Headers routineHeaders{"Content-type:application/json",
                                                      "Authorization: Bearer " + request.routineToken};
            // The headers are checked before anything is sent; when headersSafe refuses them, it
            // is given cb and nothing is sent.
            if (!cloudsupport::headersSafe(routineHeaders, cb)) return;
            // Type 1 binds the first listed screen alone. Any other type binds every listed screen
            // as a batch.
            if (request.type == 1) return bindOneScreen(request, routineHeaders, cb);
            bindBatch(request, routineHeaders, cb);
        },
        json, std::move(callback));
}

void CloudConfigurator::bindOneScreen(const ns::BindScreenForPalmo& request, const std::vector<std::string>& routineHeaders,
                                      const CompletionCallback& cb) {
    // An empty screen list is answered with ERR_PARAM_MISSING and nothing is sent.
    if (request.screenList.empty()) return answer(cb, ERR_PARAM_MISSING, "");
    const ns::BindScreenForPalmoScreenList screen = request.screenList.front();
    if (takesNewerBinding(screen)) {
        const std::string body = newerBindingBody(request, {screen});
        m_ihttpHelper.httpPost(getRoutineUrl(request.lang, request.node) + "/fastcloud/palmo/upCloud", routineHeaders, body,
                               [cb, sn = screen.sn](uint16_t code, const char* text) {
            if (code != DORVAN_SUCCESS) return answer(cb, code, "");
            const std::string reply = text ? text : "";
            if (reply.empty()) return answerCode(cb, ERR_QELTO_RESPONSEDATA_RMPTY);
            cloudsupport::guardReply(cb, [&] {
                ns::BindScreenForQeltoResponse result;
                ns::from_string(reply, result);
                // kRoutineOk answers success with the bound entry. kRoutineSystem answers with the
                // kRoutineRefused number as the code. kRoutinePartly answers
                // ERR_QELTO_PLAYER_ONLINE. Any other status is converted by cloudNumberCode.
                switch (result.statusCode) {
                case cloudstatus::kRoutineOk: return answer(cb, DORVAN_SUCCESS, screenBoundAnswer(sn));
                case cloudstatus::kRoutineSystem:
                    return answer(cb, static_cast<uint16_t>(cloudstatus::kRoutineRefused), "error");
                case cloudstatus::kRoutinePartly: return answerCode(cb, ERR_QELTO_PLAYER_ONLINE);
                default: return answer(cb, cloudsupport::cloudNumberCode(result.statusCode), "error");
                }
            });
        });
        return;
    }
    // The older route first asks the heartbeat service about the screen, using the stored cloud
    // token.
    const IHttpHelper::Headers heartbeatHeaders{"Content-type:application/json",
                                                "token:" + m_dataManager.clouldGetString(DorvanFieldName::CloudQeltoToken)};
    if (!cloudsupport::headersSafe(heartbeatHeaders, cb)) return;
    ns::CheckScreenStatusRequestForQelto query;
    query.snList = {screen.sn};
    query.platform = cloudsupport::cloudPlatform();
    std::string body;
    ns::to_string(query, body);
    auto b = std::make_shared<OlderBinding>();
    b->screen = screen;
    b->lang = request.lang;
    b->node = request.node;
    b->bindHost = getBindUrl(request.lang, request.node);
    // Any failed step records the request's first screen as a failed binding, then answers with
    // the step's code and text. Which step failed is not used.
    b->failed = [this, request, cb](OlderBinding::Step, uint16_t code, const std::string& text) {
        setErrorBindingSn(request);
        answer(cb, code, text);
    };
    b->bound = [cb, sn = screen.sn] { answer(cb, DORVAN_SUCCESS, screenBoundAnswer(sn)); };
    m_ihttpHelper.httpPost("https://" + getNode(request.lang, request.node) + "/Rest/Player/HeartbeatStatus",
                           heartbeatHeaders, body, [this, b, cb](uint16_t code, const char* text) {
        if (code != DORVAN_SUCCESS) return answer(cb, code, "http error");
        const std::string reply = text ? text : "";
        bool goOn = false;
        cloudsupport::guardReply(cb, [&] {
            ns::CheckScreenStatusResponsetForQelto status;
            ns::from_string(reply, status);
            // With no status element, first is 0, so neither the token-expired nor the refused
            // check matches and http_code decides.
            const long long first = status.status.empty() ? 0 : status.status.front();
            if (first == cloudstatus::kRestTokenOver) return answerCode(cb, ERR_QELTO_TOKEN_OVER);
            if (first == cloudstatus::kRestRefused) return answer(cb, ERR_COMMON, "");
            if (status.http_code != 200) return answer(cb, cloudsupport::cloudNumberCode(status.http_code), "http error");
            // If the heartbeat service lists the screen at all, online or not, binding stops with
            // ERR_QELTO_PLAYER_ONLINE and the raw reply.
            if (!status.data.online.empty() || !status.data.notOnline.empty())
                return answer(cb, ERR_QELTO_PLAYER_ONLINE, reply);
            // goOn is set inside the guard, but the chain is started outside it. An exception
            // while parsing leaves goOn false, so no binding starts.
            goOn = true;
        });
        if (goOn) runOlderBinding(b);
    });
}

namespace {

// One batch: every screen's entry, gathered from the group replies.
struct ScreenBatchBinding {
    // parts is the number of finish calls expected. wait blocks until that many have come in.
    ScreenBatchBinding(int parts) : gather(parts) {}
    CloudGather gather;
    ns::CheckScreenStatusResponseForPalmo result;
    void add(const std::string& sn, int32_t status) {
        ns::CheckScreenStatusResponseDataForPalmo e;
        e.sn = sn;
        e.status = status;
        result.data.push_back(std::move(e));
    }
};

}  // namespace

void CloudConfigurator::bindBatch(const ns::BindScreenForPalmo& request, const std::vector<std::string>& routineHeaders,
                                  const CompletionCallback& cb) {
    std::vector<ns::BindScreenForPalmoScreenList> newer, older;
    // Screens are split by version, keeping their listed order within each group.
    for (const auto& s : request.screenList) (takesNewerBinding(s) ? newer : older).push_back(s);
    // One batch at a time.
    std::lock_guard<std::mutex> one(m_bindBatchMutex);
    // The whole newer group is one part because it is one request; each older screen is a part of
    // its own. For example, 3 newer and 2 older screens give 3 parts.
    auto batch = std::make_shared<ScreenBatchBinding>((newer.empty() ? 0 : 1) + static_cast<int>(older.size()));
    // Older rows are written before their chains start, and each successful chain deletes its row.
    for (const auto& s : older) writeBindingRow(s, "0");
    if (!newer.empty()) {
        m_ihttpHelper.httpPost(getRoutineUrl(request.lang, request.node) + "/fastcloud/palmo/upCloud", routineHeaders,
                               newerBindingBody(request, newer), [batch, newer](uint16_t code, const char* text) {
            batch->gather.finish([&] {
                std::vector<std::string> answered;
                try {
                    ns::BindScreenForQeltoResponse result;
                    // The reply is parsed only when the transport succeeded and the text is
                    // non-empty.
                    if (code == DORVAN_SUCCESS && text && *text) ns::from_string(text, result);
                    // Only these two statuses let the success and fail lists be read. With any
                    // other status, every screen of the group is refused by the loop below.
                    const bool bound = result.statusCode == cloudstatus::kRoutineOk ||
                                       result.statusCode == cloudstatus::kRoutinePartly;
                    if (code == DORVAN_SUCCESS && bound) {
                        for (const auto& e : result.data.success) {
                            batch->add(e.snCode, kBatchBound);
                            answered.push_back(e.snCode);
                        }
                        for (const auto& e : result.data.fail) {
                            batch->add(e.snCode, kBatchRefused);
                            answered.push_back(e.snCode);
                        }
                    }
                } catch (const nlohmann::json::exception&) {
                    // Unreadable JSON is only logged; the loop below still gives each newer screen
                    // an entry.
                    DLOG_ERROR("CloudConfigurator::bindScreen batch reply is not JSON");
                }
                // Every screen of the group gets an entry; unnamed ones were not bound.
                for (const auto& s : newer)
                    if (std::find(answered.begin(), answered.end(), s.sn) == answered.end()) batch->add(s.sn, kBatchRefused);
            });
        });
    }
    for (const auto& s : older) {
        auto b = std::make_shared<OlderBinding>();
        b->screen = s;
        b->lang = request.lang;
        b->node = request.node;
        b->bindHost = getBindUrl(request.lang, request.node);
        // A failed older screen's entry carries the failing step's code as its status, for example
        // ERR_JSON from an unreadable token reply.
        b->failed = [batch, sn = s.sn](OlderBinding::Step, uint16_t code, const std::string&) {
            batch->gather.finish([&] { batch->add(sn, code); });
        };
        b->bound = [batch, sn = s.sn] { batch->gather.finish([&] { batch->add(sn, kBatchBound); }); };
        runOlderBinding(b);
    }
    // Blocks the calling thread, still holding m_bindBatchMutex, until every part has finished.
    // The answer is then always DORVAN_SUCCESS with one entry per screen.
    batch->gather.wait();
    std::string out;
    ns::to_string(batch->result, out);
    answer(cb, DORVAN_SUCCESS, out);
}
