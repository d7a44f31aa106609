// CloudConfigurator: the account's screens on the routine service and the
// platform host: unbinding, renaming, status, the binding and bound lists,
// and control plans.
#include <algorithm>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "cloudconfigurator/cloudconfigurator.h"
#include "cloudconfigurator/cloudgather.h"
#include "cloudconfigurator/cloudstatus.h"
#include "cloudconfigurator/cloudsupport.h"
#include "datamanager/datamanager.h"
#include "datamanager/idatamanager.h"
#include "dorvancorecommon/dorvancorecommon.h"
#include "dorvanerror.h"
#include "http/ihttphelper.h"
#include "jsonserializer/cloudenvelope.h"
#include "jsonserializer/jsonmodel.h"
#include "jsonserializer/screenbinding.h"
#include "jsonserializer/screenlists.h"
#include "kelmfunc.h"
#include "spdlogger.h"

using cloudsupport::answer;
using cloudsupport::answerCode;

namespace {


// The routine service's headers: its bearer token from the request.
IHttpHelper::Headers screenRoutineHeaders(const char* contentType, const std::string& routineToken) {
    // The content type is used exactly as the caller spells it; callers pass both "Content-type"
    // and "Content-Type".
    return {contentType, "Authorization: Bearer " + routineToken};
}

// The bindingColumn of a stored binding row ("" when absent).
std::string bindingColumn(const std::map<std::string, std::string>& row, DorvanFieldName field) {
    // at() throws when the field has no column name in the map. A column missing from the row
    // gives "".
    const auto it = row.find(DataManager::m_fieldNameMap.at(field));
    return it == row.end() ? std::string() : it->second;
}

// Answers a routine-service reply of unbinding or renaming.
void answerRoutine(const CompletionCallback& cb, uint16_t code, const char* text, const char* transferError,
                   bool rename) {
    // A transport failure answers with the caller's own error text. A reply is mapped by its
    // statusCode.
    if (code != DORVAN_SUCCESS) return answer(cb, code, transferError);
    cloudsupport::guardReply(cb, [&] {
        ns::UpdateScreenNameRoutineResponse reply;
        ns::from_string(text ? text : "", reply);
        switch (reply.statusCode) {
        case cloudstatus::kRoutineOk: return answerCode(cb, DORVAN_SUCCESS);
        case cloudstatus::kRoutineNotLoggedIn: return answerCode(cb, ERR_SERVER_NOT_LOGIN);
        case cloudstatus::kRoutineSystem: return answerCode(cb, ERR_SERVER_SYSTEM);
        case cloudstatus::kRoutineNameTaken:
            // A taken name is its own error only for a rename. For unbinding it falls through to
            // the generic mapping below.
            if (rename) return answerCode(cb, ERR_SERVER_PLAYER_NAME_EXISTS);
            break;
        default: break;
        }
        // Any status not handled above, unknown ones included, is converted by cloudNumberCode and
        // answered with "error".
        answer(cb, cloudsupport::cloudNumberCode(reply.statusCode), "error");
    });
}

}  // namespace

// ---- unbinding and renaming -------------------------------------------------

void CloudConfigurator::deleteScreen(const std::string& json, CompletionCallback callback) {
    // Unbinds screens. Serials known only locally are removed from the binding table, and the rest
    // go to the routine service's delete or fail-list endpoint.
    DorvanCoreCommon::request(
        [this](const std::string& text, CompletionCallback cb) {
            ns::UnBindScreen param;
            ns::from_string(text, param);
            DLOG_DEBUG("CloudConfigurator::deleteScreen type={} screens={}", param.type, param.sn.size());
            // Type must be 1 to 4 and at least one serial must be given. Only type 2 chooses the
            // fail list; types 1, 3 and 4 all use deleteDevices.
            if (param.sn.empty() || param.type < 1 || param.type > 4) return answer(cb, ERR_PARAM_MISSING, "");
            ns::DeleteScreenRoutineRequest request;
            // The body carries the whole serial list, not one serial.
            request.snList = param.sn;
            request.platform = cloudsupport::cloudPlatform();
            std::string body;
            ns::to_string(request, body);
            const IHttpHelper::Headers headers = screenRoutineHeaders("Content-type:application/json", param.routineToken);
            if (!cloudsupport::headersSafe(headers, cb)) return;
            const std::string host = getRoutineUrl(param.lang, param.node);
            const bool failedList = param.type == 2;
            const std::string url = host + (failedList ? "/fastcloud/palmo/deleteSnFailList" : "/fastcloud/palmo/deleteDevices");
            const char* transferError = failedList ? "http FailDeleteScreen error" : "http deleteScreen error";
            bool sent = false;
            for (const std::string& sn : param.sn) {
                // On the device path, the first serial with a local alias is deleted locally and
                // the whole request is answered at once. The return ends the loop, so any later
                // serial is never looked at.
                if (!failedList && !m_dataManager.getStringFromSNBindingSN(sn, DorvanFieldName::aliasName).empty()) {
                    // Only ever bound here: forgotten locally, the cloud never knew it.
                    m_dataManager.deleteDataFromBindingSN(sn);
                    return answerCode(cb, DORVAN_SUCCESS);
                }
                // On the fail-list path, a serial whose local row has a version is only deleted
                // locally and is then skipped.
                if (failedList && !m_dataManager.getStringFromSNBindingSN(sn, DorvanFieldName::version).empty()) {
                    m_dataManager.deleteDataFromBindingSN(sn);
                    continue;
                }
                sent = true;
                // Each serial that reaches here posts the same whole-list body, so the callback is
                // answered once for each such serial.
                m_ihttpHelper.httpUpdateScreenName(url, headers, body, [cb, transferError](uint16_t code, const char* t) {
                    answerRoutine(cb, code, t, transferError, false);
                });
            }
            // When every serial was handled locally, or skipped, success is answered without any
            // request.
            if (!sent) answerCode(cb, DORVAN_SUCCESS);
        },
        json, std::move(callback));
}

// Renames one screen on the routine service. No field is validated first; the service's reply
// decides the answer.
void CloudConfigurator::updateScreenName(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string& text, CompletionCallback cb) {
            ns::UpdateScreenName param;
            ns::from_string(text, param);
            ns::UpdateScreenNameRoutineRequest request;
            request.snCode = param.sn;
            request.snName = param.screenName;
            request.platform = cloudsupport::cloudPlatform();
            std::string body;
            ns::to_string(request, body);
            const IHttpHelper::Headers headers = screenRoutineHeaders("Content-type:application/json", param.routineToken);
            if (!cloudsupport::headersSafe(headers, cb)) return;
            m_ihttpHelper.httpUpdateScreenName(getRoutineUrl(param.lang, param.node) + "/fastcloud/player/updateSnName",
                                               headers, body, [cb](uint16_t code, const char* t) {
                                                   answerRoutine(cb, code, t, "http updateScreenName error", true);
                                               });
        },
        json, std::move(callback));
}

// ---- screen status -----------------------------------------------------------

namespace {

// One status check: the entries gathered from the store and the three replies.
struct ScreenStatusCheck {
    // This is shared through a shared_ptr by the three reply handlers and by the waiting thread.
    // The gather counts exactly three replies.
    explicit ScreenStatusCheck(CompletionCallback c) : cb(std::move(c)) {}
    CloudGather gather{3};
    CompletionCallback cb;
    ns::CheckScreenStatusResponseForPalmo result;

    // Appends without checking for duplicates, so one serial can appear more than once, once from
    // the store and once from a reply.
    void add(const std::string& sn, int32_t status) {
        ns::CheckScreenStatusResponseDataForPalmo e;
        e.sn = sn;
        e.status = status;
        result.data.push_back(std::move(e));
    }
};

// The routine service's bound (status 1) or failed (status 2) screens.
void onRoutineScreens(ScreenStatusCheck& check, uint16_t code, const char* text, int32_t status, const char* transferError) {
    // The part counts as done even when it answers an error on check.cb. Entries are appended
    // under the gather's lock.
    check.gather.finish([&] {
        if (code != DORVAN_SUCCESS) return answer(check.cb, code, transferError);
        cloudsupport::guardReply(check.cb, [&] {
            ns::GetBindingScreenListResPonse4Qelto reply;
            ns::from_string(text ? text : "", reply);
            if (reply.statusCode != cloudstatus::kRoutineOk)
                return answer(check.cb, cloudsupport::cloudNumberCode(reply.statusCode), "error");
            for (const auto& item : reply.data.list) check.add(item.sn, status);
        });
    });
}

}  // namespace

// Builds one status per requested serial from four sources: local binding rows (1, or 2 when key
// is "1"), the heartbeat reply (3 online, 4 not online), the routine bound list (1) and the
// routine fail list (2). Any serial still unseen gets 0.
void CloudConfigurator::checkScreenStatus(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string& text, CompletionCallback cb) {
            ns::CheckScreenStatusRequestForPalmo param;
            if (!cloudsupport::readParam(cb, [&] { ns::from_string(text, param); })) return;
            if (param.sn.empty()) return answer(cb, ERR_PARAM_MISSING, "");
            const IHttpHelper::Headers heartbeatHeaders{
                "Content-type:application/json", "token:" + m_dataManager.clouldGetString(DorvanFieldName::CloudQeltoToken)};
            const IHttpHelper::Headers listHeaders = screenRoutineHeaders("Content-Type:application/json", param.routineToken);
            // Both header sets are checked before anything is sent, so a bad token answers without
            // any request.
            if (!cloudsupport::headersSafe(heartbeatHeaders, cb) || !cloudsupport::headersSafe(listHeaders, cb)) return;
            const std::string node = getNode(param.lang, param.node);
            const std::string routine = getRoutineUrl(param.lang, param.node);

            // One check at a time: the store's rows and the answer belong to it.
            std::lock_guard<std::mutex> one(m_statusCheckMutex);
            auto check = std::make_shared<ScreenStatusCheck>(cb);
            // Every local row is compared with every requested serial, so one row matches at most
            // the serials equal to it.
            for (const auto& row : m_dataManager.getAllDataFromBindingSNTable()) {
                for (const std::string& sn : param.sn)
                    if (bindingColumn(row, DorvanFieldName::sn) == sn) check->add(sn, bindingColumn(row, DorvanFieldName::key) == "1" ? 2 : 1);
            }
            ns::CheckScreenStatusRequestForQelto heartbeat;
            heartbeat.snList = param.sn;
            heartbeat.platform = cloudsupport::cloudPlatform();
            std::string heartbeatBody;
            ns::to_string(heartbeat, heartbeatBody);
            ns::GetBindingScreenListForQeltoWithSn lists;
            lists.currentPage = "1";
            // The lists are asked for in a single page of at most 1000 entries.
            lists.pageSize = "1000";
            lists.snList = param.sn;
            std::string listBody;
            ns::to_string(lists, listBody);

            // The handlers hold check by shared_ptr, so it stays alive until the last reply has
            // run.
            IDataManager& store = m_dataManager;
            m_ihttpHelper.httpPost("https://" + node + "/Rest/Player/HeartbeatStatus", heartbeatHeaders, heartbeatBody,
                                   [check, &store](uint16_t code, const char* t) {
                check->gather.finish([&] {
                    if (code != DORVAN_SUCCESS) return answer(check->cb, code, "http error");
                    cloudsupport::guardReply(check->cb, [&] {
                        ns::CheckScreenStatusResponsetForQelto reply;
                        ns::from_string(t ? t : "", reply);
                        // No status counts as 0, which passes both checks and moves on to the
                        // http_code inside the body.
                        const long long first = reply.status.empty() ? 0 : reply.status.front();
                        if (first == cloudstatus::kRestTokenOver) return answerCode(check->cb, ERR_QELTO_TOKEN_OVER);
                        if (first == cloudstatus::kRestRefused) return answer(check->cb, ERR_COMMON, "");
                        // The body's own http_code must be 200. Any other value is converted by
                        // cloudNumberCode.
                        if (reply.http_code != 200)
                            return answer(check->cb, cloudsupport::cloudNumberCode(reply.http_code), "http error");
                        for (const std::string& sn : reply.data.online) {
                            check->add(sn, 3);
                            // A serial the heartbeat service reports, online or not, has its local
                            // binding row removed.
                            store.deleteDataFromBindingSN(sn);
                        }
                        for (const std::string& sn : reply.data.notOnline) {
                            check->add(sn, 4);
                            store.deleteDataFromBindingSN(sn);
                        }
                    });
                });
            });
            m_ihttpHelper.httpPost(routine + "/fastcloud/palmo/exist", listHeaders, listBody, [check](uint16_t code, const char* t) {
                onRoutineScreens(*check, code, t, 1, "http getbindingList error");
            });
            m_ihttpHelper.httpPost(routine + "/fastcloud/palmo/listSnFail", listHeaders, listBody,
                                   [check](uint16_t code, const char* t) {
                                       onRoutineScreens(*check, code, t, 2, "http getbindingFailList error");
                                   });
            // This blocks until all three replies have finished their parts, failures included.
            check->gather.wait();
            for (const std::string& sn : param.sn) {
                const bool known = std::any_of(check->result.data.begin(), check->result.data.end(),
                                               [&sn](const ns::CheckScreenStatusResponseDataForPalmo& e) { return e.sn == sn; });
                // For example, requesting "A" and "B" when only "A" appears anywhere adds "B" with
                // status 0.
                if (!known) check->add(sn, 0);
            }
            std::string out;
            ns::to_string(check->result, out);
            answer(cb, DORVAN_SUCCESS, out);
        },
        json, std::move(callback));
}

// ---- binding and bound lists ------------------------------------------------

namespace {

// Collects local binding rows and then the routine service's bound and failed screens. The gather
// counts the two replies.
struct ScreenBindingList {
    explicit ScreenBindingList(CompletionCallback c) : cb(std::move(c)) {}
    CloudGather gather{2};
    CompletionCallback cb;
    ns::GetBindingScreenListResPonse4Palmo result;
};

// status is the value given to every entry of this reply. systemErrorOwnCode makes kRoutineSystem
// answer ERR_SYSTEM_ERROR instead of the generic mapping.
void onScreenBindingList(ScreenBindingList& list, uint16_t code, const char* text, int32_t status, bool systemErrorOwnCode) {
    list.gather.finish([&] {
        if (code != DORVAN_SUCCESS) return answer(list.cb, code, "http error");
        cloudsupport::guardReply(list.cb, [&] {
            ns::GetBindingScreenListResPonse4Qelto reply;
            ns::from_string(text ? text : "", reply);
            if (reply.statusCode == cloudstatus::kRoutineSystem && systemErrorOwnCode)
                return answerCode(list.cb, ERR_SYSTEM_ERROR);
            if (reply.statusCode != cloudstatus::kRoutineOk)
                return answer(list.cb, cloudsupport::cloudNumberCode(reply.statusCode), "error");
            for (const auto& item : reply.data.list) {
                ns::GetBindingScreenListResPonseData4Palmo e;
                e.sn = item.sn;
                e.screenName = item.screenName;
                e.version = item.version;
                e.width = item.width;
                e.height = item.height;
                e.status = status;
                // Cloud entries are never marked as upgrading, and errorStatus is always -1.
                e.isUpgrade = false;
                e.errorStatus = -1;
                list.result.list.push_back(std::move(e));
            }
        });
    });
}

}  // namespace

// Answers with local binding rows first, then the bound list (status 1) and the fail list (status
// 2) from the routine service. It waits for both replies.
void CloudConfigurator::getBindingScreenList(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string& text, CompletionCallback cb) {
            ns::GetBindingScreenListForPalmo param;
            ns::from_string(text, param);
            const IHttpHelper::Headers headers = screenRoutineHeaders("Content-Type:application/json", param.routineToken);
            if (!cloudsupport::headersSafe(headers, cb)) return;
            const std::string routine = getRoutineUrl(param.lang, param.node);

            std::lock_guard<std::mutex> one(m_bindingListMutex);
            auto list = std::make_shared<ScreenBindingList>(cb);
            for (const auto& row : m_dataManager.getAllDataFromBindingSNTable()) {
                ns::GetBindingScreenListResPonseData4Palmo e;
                e.sn = bindingColumn(row, DorvanFieldName::sn);
                e.screenName = bindingColumn(row, DorvanFieldName::aliasName);
                e.version = bindingColumn(row, DorvanFieldName::version);
                e.width = stringToInt(bindingColumn(row, DorvanFieldName::width));
                e.height = stringToInt(bindingColumn(row, DorvanFieldName::height));
                // Anything other than "0", including an absent column read as "", counts as
                // upgrading.
                e.isUpgrade = bindingColumn(row, DorvanFieldName::IsUpgrade) != "0";
                // Key "1" marks a failed binding (2); any other value, empty included, marks it
                // bound (1).
                e.status = bindingColumn(row, DorvanFieldName::key) == "1" ? 2 : 1;
                e.errorStatus = -1;
                list->result.list.push_back(std::move(e));
            }
            ns::GetBindingScreenListForQelto page;
            // The caller's zero-based offset becomes the service's one-based page: offset 0 gives
            // "1" and offset 2 gives "3". Widening to long long keeps the +1 from overflowing an
            // int.
            page.currentPage = std::to_string(static_cast<long long>(param.offset) + 1);
            page.pageSize = std::to_string(param.limit);
            std::string body;
            ns::to_string(page, body);
            m_ihttpHelper.httpPost(routine + "/fastcloud/palmo/listSn", headers, body,
                                   [list](uint16_t code, const char* t) { onScreenBindingList(*list, code, t, 1, true); });
            // The fail list is asked for with the same page body as the bound list.
            m_ihttpHelper.httpPost(routine + "/fastcloud/palmo/listSnFail", headers, body,
                                   [list](uint16_t code, const char* t) { onScreenBindingList(*list, code, t, 2, false); });
            // The binding-list lock is still held here, so concurrent list requests run one after
            // another.
            list->gather.wait();
            std::string out;
            ns::to_string(list->result, out);
            answer(cb, DORVAN_SUCCESS, out);
        },
        json, std::move(callback));
}

// Reads the account's players from the node and answers with their sizes, status, remaining disk
// and schedule. Each listed serial's local binding row is removed.
void CloudConfigurator::getBindedScreenList(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string& text, CompletionCallback cb) {
            ns::GetBindedScreenList param;
            ns::from_string(text, param);
            const IHttpHelper::Headers headers{"Content-Type:application/json", "token:" + param.qeltoToken};
            if (!cloudsupport::headersSafe(headers, cb)) return;
            uint16_t code = ERR_COMMON;
            std::string reply;
            m_ihttpHelper.httpGetQeltoUserInfo("https://" + getNode(param.lang, param.node) + "/Rest/Vela/Player?platform=3",
                                               headers, "", [&](uint16_t c, const char* t) {
                                                   code = c;
                                                   reply = t ? t : "";
                                               });
            // code starts as ERR_COMMON, so if the callback has not run by the time the call
            // returns, the request answers with the transfer error.
            if (code != DORVAN_SUCCESS) return answer(cb, code, "http getBindedScreenList error");
            ns::GetBindedScreenListQeltoResponse players;
            ns::from_string(reply, players);
            // An empty status list, an empty reply included, is answered
            // ERR_QELTO_RESPONSEDATA_RMPTY.
            if (players.status.empty()) return answerCode(cb, ERR_QELTO_RESPONSEDATA_RMPTY);
            switch (players.status.front()) {
            case cloudstatus::kRestOk: break;
            case cloudstatus::kRestFailed: return answer(cb, ERR_SERVER_501, "");
            case cloudstatus::kRestNoApi: return answerCode(cb, ERR_SERVER_NO_API_PERMISSION);
            case cloudstatus::kRestNoWorkgroup: return answerCode(cb, ERR_SERVER_NO_WORKGROUP_PERMISSION);
            case cloudstatus::kRestTokenOver: return answer(cb, ERR_SERVER_TOKEN_EXPIRED, "");
            // Statuses not listed above are converted by cloudNumberCode.
            default: return answer(cb, cloudsupport::cloudNumberCode(players.status.front()), "error");
            }
            ns::GetBindedScreenListResponseOnlyData out;
            const auto& info = players.data.playerInfo;
            const auto& states = players.data.filterResult.playerStatus;
            // Only players the reply describes in both lists, whatever "count" says.
            const size_t n = std::min(info.size(), states.size());
            for (size_t i = 0; i < n; ++i) {
                const auto& p = info[i];
                const auto& s = states[i];
                ns::GetBindedScreenListData e;
                // These are the same 3 and 4 that checkScreenStatus uses for online and not-online
                // serials.
                e.status = p.HeartbeatStatus.isHeartbeatOverdue == 2 ? 3 : 4;
                // With no window the size is -1. Otherwise the window strings go through
                // std::stoi, which throws on text that is not a number.
                e.width = p.player_window.empty() ? -1 : std::stoi(p.player_window.front().playerWidth);
                e.height = p.player_window.empty() ? -1 : std::stoi(p.player_window.front().playerHeight);
                e.screenName = p.playerName;
                e.version = p.player_monitor_status.softwareVersion;
                e.sn = p.player_monitor_status.hostIdentifier;
                // Only the first disk counts, at 90% of its size minus what is used. Size 1000
                // with 300 used gives 600, while 950 used gives -50.
                e.remainSpace = s.mediaDisk.disks.empty()
                                    ? 0
                                    : static_cast<int64_t>(static_cast<double>(s.mediaDisk.disks.front().diskSize) * 0.9 -
                                                           static_cast<double>(s.mediaDisk.disks.front().diskUsed));
                e.programName = s.schedule.schedule_name;
                e.heartbeatTime = p.HeartbeatStatus.heartbeatTime;
                e.player_id = p.player_id;
                e.screen_state = s.player_current_state.screen_state;
                // Each serial the cloud lists is dropped from the local binding table.
                m_dataManager.deleteDataFromBindingSN(e.sn);
                out.list.push_back(std::move(e));
            }
            std::string text;
            ns::to_string(out, text);
            answer(cb, DORVAN_SUCCESS, text);
        },
        json, std::move(callback));
}
