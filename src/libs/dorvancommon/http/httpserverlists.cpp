/*
 * Holds the built-in start-up lists and the shape checks a downloaded list must pass before it
 * replaces one in the store. Each check parses the reply once through parseReply and then runs
 * isEntryList over every language array it names, summing the entries. A reply is accepted only
 * when each named language key that is present holds a well-formed array and at least one entry
 * was found in all; keys the check does not name are ignored. The built-in texts are returned as
 * pointers to static storage.
 */
#include "httpserverlists.h"

#include <nlohmann/json.hpp>

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonmodel.h"

namespace dorvan {
namespace http {
namespace {

using json = nlohmann::json;

// Host names are the deployment's; the texts are otherwise fixed.
const char* const kBuiltinTimeServers =
    R"json({"en":[{"label":"China","node":"time-cn.qelto.example"},{"label":"American","node":"time-us.qelto.example"}],"zh-cn":[{"label":"中国","node":"time-cn.qelto.example"},{"label":"美国","node":"time-us.qelto.example"}],"jp":[{"label":"中国","node":"time-cn.qelto.example"},{"label":"アメリカ","node":"time-us.qelto.example"}],"kr":[{"label":"중국","node":"time-cn.qelto.example"},{"label":"미국","node":"time-us.qelto.example"}],"es":[{"label":"China","node":"time-cn.qelto.example"},{"label":"Estados Unidos","node":"time-us.qelto.example"}],"fr":[{"label":"Chine","node":"time-cn.qelto.example"},{"label":"États-Unis","node":"time-us.qelto.example"}]})json";

// Same shape as the time list, a language key mapping to an array of label and node objects, with
// one more language key and more entries per language.
const char* const kBuiltinNodeServers =
    R"json({"en":[{"label":"China","node":"api-cn.qelto.example"},{"label":"American","node":"api-us.qelto.example"},{"label":"Europe","node":"api-eu.qelto.example"},{"label":"Australia","node":"api-au.qelto.example"},{"label":"Japan","node":"api-jp.qelto.example"},{"label":"India","node":"api-in.qelto.example"}],"zh-cn":[{"label":"中国","node":"api-cn.qelto.example"},{"label":"美国","node":"api-us.qelto.example"},{"label":"欧洲","node":"api-eu.qelto.example"},{"label":"澳大利亚","node":"api-au.qelto.example"},{"label":"日本","node":"api-jp.qelto.example"},{"label":"印度","node":"api-in.qelto.example"}],"jp":[{"label":"中国","node":"api-cn.qelto.example"},{"label":"アメリカ","node":"api-us.qelto.example"},{"label":"ヨーロッパ","node":"api-eu.qelto.example"},{"label":"オーストラリア","node":"api-au.qelto.example"},{"label":"日本","node":"api-jp.qelto.example"},{"label":"インド","node":"api-in.qelto.example"}],"kr":[{"label":"중국","node":"api-cn.qelto.example"},{"label":"미국","node":"api-us.qelto.example"},{"label":"유럽","node":"api-eu.qelto.example"},{"label":"호주","node":"api-au.qelto.example"},{"label":"일본","node":"api-jp.qelto.example"},{"label":"인도","node":"api-in.qelto.example"}],"es":[{"label":"China","node":"api-cn.qelto.example"},{"label":"Estados Unidos","node":"api-us.qelto.example"},{"label":"Europa","node":"api-eu.qelto.example"},{"label":"Australia","node":"api-au.qelto.example"},{"label":"Japon","node":"api-jp.qelto.example"},{"label":"India","node":"api-in.qelto.example"}],"fr":[{"label":"Chine","node":"api-cn.qelto.example"},{"label":"États-Unis","node":"api-us.qelto.example"},{"label":"Europe","node":"api-eu.qelto.example"},{"label":"Australie","node":"api-au.qelto.example"},{"label":"Le japon","node":"api-jp.qelto.example"},{"label":"Inde","node":"api-in.qelto.example"}],"kp":[{"label":"차이나","node":"api-cn.qelto.example"},{"label":"아메리카","node":"api-us.qelto.example"},{"label":"유럽","node":"api-eu.qelto.example"},{"label":"오스트레일리아","node":"api-au.qelto.example"},{"label":"재팬","node":"api-jp.qelto.example"},{"label":"인디아","node":"api-in.qelto.example"}]})json";

// Two top-level groups of language arrays. Entries in the first group carry key, host and icon
// fields besides label and node; entries in the second carry only label, node and key.
const char* const kBuiltinNodeTable =
    R"json({"qelto":{"en":[{"label":"China","node":"cn.qelto.example","bind_host":"https://api-cn.qelto.example","fast_cloud_host":"https://fastcloud.qelto.example","platform_host":"https://platform-cn.qelto.example","key":"cn","icon":"https://static.qelto.example/qelto_api_host/nodes_icon/china.png"},{"label":"America","node":"us.qelto.example","bind_host":"https://api-us.qelto.example","fast_cloud_host":"https://fastcloud.qelto.example","platform_host":"https://platform-us.qelto.example","key":"us","icon":"https://static.qelto.example/qelto_api_host/nodes_icon/us.png"},{"label":"Europe","node":"eu.qelto.example","bind_host":"https://api-eu.qelto.example","fast_cloud_host":"https://fastcloud.qelto.example","platform_host":"https://platform-eu.qelto.example","key":"eu","icon":"https://static.qelto.example/qelto_api_host/nodes_icon/europe.png"},{"label":"Australia","node":"au.qelto.example","bind_host":"https://api-au.qelto.example","fast_cloud_host":"https://fastcloud.qelto.example","platform_host":"https://platform-au.qelto.example","key":"au","icon":"https://static.qelto.example/qelto_api_host/nodes_icon/australia.png"},{"label":"Japan","node":"jp.qelto.example","bind_host":"https://api-jp.qelto.example","fast_cloud_host":"https://fastcloud.qelto.example","platform_host":"https://platform-jp.qelto.example","key":"jp","icon":"https://static.qelto.example/qelto_api_host/nodes_icon/japan.png"},{"label":"India","node":"in.qelto.example","bind_host":"https://api-in.qelto.example","fast_cloud_host":"https://fastcloud.qelto.example","platform_host":"https://platform-in.qelto.example","key":"in","icon":"https://static.qelto.example/qelto_api_host/nodes_icon/india.png"}],"zh-cn":[{"label":"中国","node":"cn.qelto.example","bind_host":"https://api-cn.qelto.example","fast_cloud_host":"https://fastcloud.qelto.example","platform_host":"https://platform-cn.qelto.example","key":"cn","icon":"https://static.qelto.example/qelto_api_host/nodes_icon/china.png"},{"label":"美国","node":"us.qelto.example","bind_host":"https://api-us.qelto.example","fast_cloud_host":"https://fastcloud.qelto.example","platform_host":"https://platform-us.qelto.example","key":"us","icon":"https://static.qelto.example/qelto_api_host/nodes_icon/us.png"},{"label":"欧洲","node":"eu.qelto.example","bind_host":"https://api-eu.qelto.example","fast_cloud_host":"https://fastcloud.qelto.example","platform_host":"https://platform-eu.qelto.example","key":"eu","icon":"https://static.qelto.example/qelto_api_host/nodes_icon/europe.png"},{"label":"澳大利亚","node":"au.qelto.example","bind_host":"https://api-au.qelto.example","fast_cloud_host":"https://fastcloud.qelto.example","platform_host":"https://platform-au.qelto.example","key":"au","icon":"https://static.qelto.example/qelto_api_host/nodes_icon/australia.png"},{"label":"日本","node":"jp.qelto.example","bind_host":"https://api-jp.qelto.example","fast_cloud_host":"https://fastcloud.qelto.example","platform_host":"https://platform-jp.qelto.example","key":"jp","icon":"https://static.qelto.example/qelto_api_host/nodes_icon/japan.png"},{"label":"印度","node":"in.qelto.example","bind_host":"https://api-in.qelto.example","fast_cloud_host":"https://fastcloud.qelto.example","platform_host":"https://platform-in.qelto.example","key":"in","icon":"https://static.qelto.example/qelto_api_host/nodes_icon/india.png"}]},"oculo":{"en":[{"label":"China","node":"oculo-cn.qelto.example","key":"cn"},{"label":"America","node":"oculo-us.qelto.example","key":"us"},{"label":"Singapore","node":"oculo-sg.qelto.example","key":"sg"},{"label":"Test","node":"oculo-test.qelto.example","key":"test"}],"zh-cn":[{"label":"中国","node":"oculo-cn.qelto.example","key":"cn"},{"label":"美国","node":"oculo-us.qelto.example","key":"us"},{"label":"新加坡","node":"oculo-sg.qelto.example","key":"sg"},{"label":"测试","node":"oculo-test.qelto.example","key":"test"}]}})json";

// The reply as JSON; discarded when it is none or nests deeper than the
// kit's readers take (a stored list is read again and again).
json parseReply(const std::string& text) {
    // Only json exceptions are caught. The discarded value fails is_object(), so both checks below
    // reject it.
    try {
        return ns::parseText(text);
    } catch (const json::exception&) {
        return json(json::value_t::discarded);
    }
}

// The const operator[] is reached only after contains, so a missing key is never looked up.
bool isText(const json& o, const char* key) { return o.contains(key) && o[key].is_string(); }

// Every element an object whose `required` keys and present `optional` keys
// are texts; counts the elements.
bool isEntryList(const json& list, std::initializer_list<const char*> required,
                 std::initializer_list<const char*> optional, size_t& entries) {
    // A missing language is skipped by the caller, but a present value that is not an array
    // rejects the whole reply.
    if (!list.is_array()) return false;
    for (const auto& e : list) {
        // One bad element rejects the list, so a reply is taken whole or not at all.
        if (!e.is_object()) return false;
        for (const char* k : required)
            if (!isText(e, k)) return false;
        // Optional keys may be absent but must be strings when present, so a null icon, for
        // example, rejects the list.
        for (const char* k : optional)
            if (e.contains(k) && !e[k].is_string()) return false;
    }
    // Entries are counted only after every element passes. An empty array passes with zero entries
    // and leaves the decision to the caller's total.
    entries += list.size();
    return true;
}

}  // namespace

// The texts are string literals, so the pointers stay valid for the whole program.
const char* builtinTimeServerList() { return kBuiltinTimeServers; }
const char* builtinNodeServerList() { return kBuiltinNodeServers; }
const char* builtinNodeTable() { return kBuiltinNodeTable; }

bool isServerList(const std::string& text) {
    const json j = parseReply(text);
    // An array or scalar at the top is rejected, even one holding valid entries.
    if (!j.is_object()) return false;
    size_t entries = 0;
    // Only these language keys are looked at: a missing one is fine, and a present one must hold a
    // valid list.
    for (const char* lang : {g_jEn, g_jZh, g_jJp, g_jKr, g_jEs, g_jFr, g_jKp})
        if (j.contains(lang) && !isEntryList(j[lang], {g_jLabel, g_jNode}, {}, entries)) return false;
    // For example, {"en":[]} has zero entries and is rejected, while one valid label-and-node
    // entry under a named language, next to an unknown extra key, is accepted.
    return entries > 0;
}

bool isNodeTable(const std::string& text) {
    const json j = parseReply(text);
    // The table must carry the g_jAppQelto group as an object; other top-level groups are not
    // checked at all.
    if (!j.is_object() || !j.contains(g_jAppQelto) || !j[g_jAppQelto].is_object()) return false;
    const json& qelto = j[g_jAppQelto];
    size_t entries = 0;
    // Only two languages are checked in the group. Entries need label, node and key as texts, and
    // the icon and three host fields are optional.
    for (const char* lang : {g_jEn, g_jZh})
        if (qelto.contains(lang) &&
            !isEntryList(qelto[lang], {g_jLabel, g_jNode, g_jKey},
                         {g_jIcon, g_jBindHost, g_jFast_cloud_host, g_jPlatform_host}, entries))
            return false;
    // As in isServerList, a group whose checked languages are all missing or empty is rejected, so
    // an empty table never passes.
    return entries > 0;
}

}  // namespace http
}  // namespace dorvan
