/*
 * Key tables for the server-list records, plus a hand-written reader for QeltoServerLists.
 */
#include "jsonserializer/serverlist.h"

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonrecord.h"

namespace ns {

// A fresh ServerInfo read without islocal keeps true, counting as the user's own server.
DORVAN_JSON_RECORD(ServerInfo,
    rec::opt(g_jLabel, &ServerInfo::label),
    rec::opt(g_jNode, &ServerInfo::node),
    rec::opt(g_jIslocal, &ServerInfo::islocal))

DORVAN_JSON_RECORD(QeltoServerInfo,
    rec::opt(g_jLabel, &QeltoServerInfo::label),
    rec::opt(g_jNode, &QeltoServerInfo::node))

DORVAN_JSON_RECORD(ServerAddressContent,
    rec::opt(g_jServerInfo, &ServerAddressContent::serverInfo))

// The nested servers use the read-when-present reader: {} is a default server.
DORVAN_JSON_RECORD(serverAddressInfo,
    rec::req(g_jOldServer, &serverAddressInfo::oldServer),
    rec::req(g_jNewServer, &serverAddressInfo::newServer))

DORVAN_JSON_RECORD(serverAddress,
    rec::opt(g_jServerInfo, &serverAddress::serverInfo))

DORVAN_JSON_RECORD(ServerLang,
    rec::req(g_jLang, &ServerLang::lang))

DORVAN_JSON_RECORD(NodeServerListData,
    rec::req(g_jSn, &NodeServerListData::sn),
    rec::req(g_jNodeServerName, &NodeServerListData::nodeServerName),
    rec::req(g_jNodeServerAddress, &NodeServerListData::nodeServerAddress),
    rec::req(g_jNodeServerId, &NodeServerListData::nodeServerId))

DORVAN_JSON_RECORD(NodeServerList,
    rec::req(g_jNodeServerListData, &NodeServerList::nodeServerListData))

DORVAN_API void from_json(const nlohmann::json& j, QeltoServerLists& r) {
    // Non-object input, such as null or an array, returns with r untouched.
    if (!j.is_object()) return;
    // Only these seven keys are read; each key's own text becomes the map key.
    for (const char* lang : {g_jEn, g_jZh, g_jJp, g_jKr, g_jEs, g_jFr, g_jKp}) {
        const auto it = j.find(lang);
        if (it == j.end()) continue;
        // A language in j replaces its whole entry, and one absent from j keeps its old entry: r
        // holding en and fr, read with only en, keeps fr and swaps en.
        std::vector<QeltoServerInfo> list;
        rec::List<rec::Record<QeltoServerInfo>>::read(*it, list);
        r.byLang[lang] = std::move(list);
    }
}

}  // namespace ns
