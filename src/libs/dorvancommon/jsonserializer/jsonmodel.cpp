#include "jsonserializer/jsonmodel.h"

#include "jsonserializer/jsonkeys.h"

namespace ns {

void to_json(nlohmann::json& j, const std::string& sn) {
    j[g_jSn] = sn;
}

void from_json(const nlohmann::json& j, std::string& sn) {
    sn = j.at(g_jSn).get<std::string>();
}

std::string dumpCompact(const nlohmann::json& j) {
    return j.dump(-1, ' ', false);
}

nlohmann::json parseText(const std::string& text) {
    // Brackets inside strings do not count; a malformed text is left to the parser.
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth) {
                throw nlohmann::json::parse_error::create(
                    101, i + 1, "nesting deeper than " + std::to_string(kMaxJsonDepth) + " levels", nullptr);
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return nlohmann::json::parse(text);
}

std::string getStringFromKey(const nlohmann::json& v) {
    if (v.is_number() || v.is_object()) return dumpCompact(v);
    return v.get<std::string>();  // throws 302 for null, boolean, array
}

std::vector<std::string> getStringsFromKey(const nlohmann::json& v) {
    std::vector<std::string> out;
    for (const auto& e : v) out.push_back(getStringFromKey(e));
    return out;
}

std::vector<std::string> getStringsFromKey(const nlohmann::json& v, const std::string& key) {
    if (!v.is_object()) return {};
    auto it = v.find(key);
    if (it == v.end()) return {};
    return getStringsFromKey(*it);
}

std::map<std::string, std::string> getMapsFromKey(const nlohmann::json& v) {
    std::map<std::string, std::string> out;
    for (auto it = v.begin(); it != v.end(); ++it) out[it.key()] = dumpCompact(it.value());
    return out;
}

}  // namespace ns
