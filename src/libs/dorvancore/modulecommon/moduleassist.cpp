/*
 * Keeps two JSON texts in the store: the service's per-language server lists, which are only read
 * here, and the user's own ServerAddressContent list. Every edit of the user's list reads it
 * whole, changes it and writes it back while holding g_editMutex. getServerListInfo merges the two
 * lists. The add functions create the user's list when none is stored, while delete and update
 * leave an absent list untouched. Servers are matched by label and node only.
 */
#include "modulecommon/moduleassist.h"

#include <mutex>

#include "datamanager/idatamanager.h"
#include "jsonserializer/jsonmodel.h"
#include "jsonserializer/serverlist.h"
#include "spdlogger.h"

namespace {

// Each edit reads, changes and writes the whole list; one at a time so that
// concurrent edits cannot lose one another.
std::mutex g_editMutex;

// An empty stored text gives an empty list instead of a parse error.
ns::ServerAddressContent readUserList(IDataManager& store, DorvanFieldName field) {
    ns::ServerAddressContent list;
    const std::string text = store.getString(field);
    if (!text.empty()) ns::from_string(text, list);
    return list;
}

void writeUserList(IDataManager& store, DorvanFieldName field, const ns::ServerAddressContent& list) {
    std::string text;
    ns::to_string(list, text);
    store.setString(field, text);
}

// Applies change to a stored, non-empty user list and writes it back.
template <class F>
void editStoredList(IDataManager& store, DorvanFieldName field, F change) {
    std::lock_guard<std::mutex> lk(g_editMutex);
    // With nothing stored there is nothing to delete or update, so nothing is written, not even an
    // empty list.
    if (store.getString(field).empty()) return;
    ns::ServerAddressContent list = readUserList(store, field);
    change(list.serverInfo);
    writeUserList(store, field, list);
}

// islocal is not compared, so an entry matches whatever its origin flag says.
bool sameServer(const ns::ServerInfo& a, const ns::ServerInfo& b) { return a.label == b.label && a.node == b.node; }

}  // namespace

std::string ModuleAssist::getServerListInfo(IDataManager& store, const std::string& request,
                                            DorvanFieldName serviceField, DorvanFieldName userField) {
    ns::ServerAddressContent answer;
    const std::string service = store.getString(serviceField);
    if (!service.empty()) {
        ns::QeltoServerLists lists;
        ns::from_string(service, lists);
        ns::ServerLang lang;
        ns::from_string(request, lang);
        // A request without "lang" falls back to "en". A language missing from the stored lists
        // adds no service servers, only the user's.
        const auto it = lists.byLang.find(lang.lang.empty() ? std::string("en") : lang.lang);
        if (it != lists.byLang.end()) {
            // Service entries are marked islocal false, while the user's entries keep the flag
            // they were stored with.
            for (const ns::QeltoServerInfo& s : it->second) answer.serverInfo.push_back({s.label, s.node, false});
        }
    }
    const std::string user = store.getString(userField);
    if (!user.empty()) {
        ns::ServerAddressContent own;
        ns::from_string(user, own);
        answer.serverInfo.insert(answer.serverInfo.end(), own.serverInfo.begin(), own.serverInfo.end());
    }
    std::string text;
    ns::to_string(answer, text);
    return text;
}

void ModuleAssist::addServerInfo(IDataManager& store, const std::string& request, DorvanFieldName userField) {
    ns::ServerInfo server;
    ns::from_string(request, server);
    server.islocal = true;
    // The lock is taken only after the request has parsed, so a malformed request throws without
    // holding it. Unlike editStoredList, this path creates the list when none is stored.
    std::lock_guard<std::mutex> lk(g_editMutex);
    ns::ServerAddressContent list = readUserList(store, userField);
    list.serverInfo.push_back(server);
    writeUserList(store, userField, list);
}

void ModuleAssist::deleteServerInfo(IDataManager& store, const std::string& request, DorvanFieldName userField) {
    ns::ServerInfo server;
    ns::from_string(request, server);
    editStoredList(store, userField, [&](std::vector<ns::ServerInfo>& servers) {
        for (auto it = servers.begin(); it != servers.end(); ++it) {
            if (sameServer(*it, server)) {
                // Erasing invalidates it, so the loop stops at once; only the first match is
                // removed, even when duplicates exist.
                servers.erase(it);
                break;
            }
        }
    });
}

void ModuleAssist::updateServerInfo(IDataManager& store, const std::string& request, DorvanFieldName userField) {
    ns::serverAddressInfo change;
    ns::from_string(request, change);
    editStoredList(store, userField, [&](std::vector<ns::ServerInfo>& servers) {
        for (ns::ServerInfo& s : servers) {
            if (sameServer(s, change.oldServer)) {
                // The replacement is marked islocal true whatever the old entry or the request
                // said.
                s = {change.newServer.label, change.newServer.node, true};
                break;
            }
        }
    });
}

void ModuleAssist::addNetTimingInfoList(IDataManager& store, const std::string& request,
                                        DorvanFieldName userField) {
    DLOG_DEBUG(" ModuleAssist::addNetTimingInfoList begin:{}", request);
    if (request.empty()) {
        DLOG_DEBUG(" ModuleAssist::addNetTimingInfoList data ie empty:{}", request);
        return;
    }
    ns::ServerAddressContent incoming;
    ns::from_string(request, incoming);
    std::lock_guard<std::mutex> lk(g_editMutex);
    ns::ServerAddressContent list = readUserList(store, userField);
    // s is a copy, so islocal can be set without changing incoming. For example, of the entries
    // {"a","n1"} and {"b",""}, only the first is appended.
    for (ns::ServerInfo s : incoming.serverInfo) {
        if (s.label.empty() || s.node.empty()) continue;
        s.islocal = true;
        list.serverInfo.push_back(s);
    }
    // When nothing was stored and no complete entry came in, the field is left as it was instead
    // of being written with an empty list.
    if (list.serverInfo.empty()) return;
    std::string text;
    ns::to_string(list, text);
    DLOG_DEBUG(" ModuleAssist::addNetTimingInfoList insertInfo:{}", text);
    store.setString(userField, text);
}
