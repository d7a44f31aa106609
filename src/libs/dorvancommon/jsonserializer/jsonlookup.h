// Looks into a JSON text for one key, and reads a text of many records. The
// record arguments only choose the template instance.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "jsonserializer/jsonmodel.h"

namespace ns {

// The member under key written compactly; "" for an empty text, a text that
// is no object or one without the key. A malformed text throws.
template <class T>
std::string findValueOfKey(const T&, const std::string& text, const std::string& key) {
    if (text.empty()) return "";
    const nlohmann::json j = parseText(text);
    if (!j.is_object()) return "";
    auto it = j.find(key);
    return it == j.end() ? "" : dumpCompact(*it);
}

// Whether the text is an object holding key; false for an empty text. A
// malformed text throws.
template <class T>
bool findKey(const T&, const std::string& text, const std::string& key) {
    if (text.empty()) return false;
    const nlohmann::json j = parseText(text);
    return j.is_object() && j.contains(key);
}

// Appends one record per element of the text's top-level value (array items,
// object values, a scalar itself, nothing for null), each read from a fresh
// record. Parse and reader errors throw.
template <class T>
void from_vectorOfTString(const std::string& text, std::vector<T>& out) {
    const nlohmann::json j = parseText(text);
    auto add = [&out](const nlohmann::json& v) {
        T r{};
        from_json(v, r);
        out.push_back(std::move(r));
    };
    if (j.is_null()) return;
    if (j.is_array() || j.is_object()) {
        for (const auto& v : j) add(v);
    } else {
        add(j);
    }
}

}  // namespace ns
