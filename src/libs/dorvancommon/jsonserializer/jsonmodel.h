// Whole-text conversions of payload records and the key helpers.
// Texts are compact (no blanks), keys sorted, UTF-8 unescaped; every failure
// is the JSON library's exception (callers answer it with code 16).
#pragma once

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace ns {

// The serial-number-only payload {"sn": ...}; "sn" is required when read.
void to_json(nlohmann::json& j, const std::string& sn);
void from_json(const nlohmann::json& j, std::string& sn);

// Compact dump: indent -1, no ASCII escaping, invalid UTF-8 throws.
std::string dumpCompact(const nlohmann::json& j);

// Deepest nesting of arrays and objects that parseText accepts. Copying,
// comparing or writing a value recurses once per level, so a deeper text
// from outside would overflow the stack long after it was parsed.
constexpr int kMaxJsonDepth = 512;
// json::parse for texts from outside; nesting deeper than kMaxJsonDepth is
// parse_error 101.
nlohmann::json parseText(const std::string& text);

template <class T>
void to_string(const T& record, std::string& text) {
    nlohmann::json j;
    to_json(j, record);
    text = dumpCompact(j);
}

template <class T>
void from_string(const std::string& text, T& record) {
    const nlohmann::json j = parseText(text);
    from_json(j, record);
}

// The serial-number payload, read on every terminal request: the plain form
// {"sn":"<printable ASCII>"} is taken without building a tree; anything else
// goes through the parser, so what is refused and how stays the same.
void from_string(const std::string& text, std::string& sn);

// A string's characters; a number or object as its compact text; anything
// else is type_error 302 "type must be string, but is ...".
std::string getStringFromKey(const nlohmann::json& v);
// Every element (array items, object values in key order, a scalar itself;
// null gives none) through getStringFromKey.
std::vector<std::string> getStringsFromKey(const nlohmann::json& v);
// The member under key as above; empty when v is no object or lacks the key.
std::vector<std::string> getStringsFromKey(const nlohmann::json& v, const std::string& key);
// Member name -> compact text of its value; null and [] give an empty map.
std::map<std::string, std::string> getMapsFromKey(const nlohmann::json& v);

}  // namespace ns
