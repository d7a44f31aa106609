/*
 * Decides whether a request would put a secret on the wire by looking at its header lines and
 * body, leaving the key test itself to dorvan::isSecretKey. JSON bodies are searched at every
 * depth, and bodies that do not parse as JSON are read as name=value pairs. An entry counts only
 * when its value is non-empty.
 */
#include "httpsecret.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "jsonserializer/jsonmodel.h"
#include "logredact.h"

namespace dorvan {
namespace http {
namespace {

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return std::string();
    const auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

bool jsonCarriesSecret(const nlohmann::json& j) {
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            const auto& v = it.value();
            // Numbers, booleans, objects and arrays count as filled; only null and the empty
            // string do not.
            const bool filled = !(v.is_null() || (v.is_string() && v.get_ref<const std::string&>().empty()));
            if (filled && dorvan::isSecretKey(it.key())) return true;
            // Recursion goes into every value, whether its key names a secret or not, so a secret
            // key nested under an ordinary key is found.
            if (jsonCarriesSecret(v)) return true;
        }
    } else if (j.is_array()) {
        for (const auto& e : j)
            if (jsonCarriesSecret(e)) return true;
    }
    return false;
}

}  // namespace

bool isPlainHttp(const std::string& url) {
    // The scheme alone decides: the transfer library also takes "http:/host".
    return lower(trim(url).substr(0, 5)) == "http:";
}

bool headerCarriesSecret(const std::string& line) {
    const auto colon = line.find(':');
    if (colon == std::string::npos) return false;
    return !trim(line.substr(colon + 1)).empty() && dorvan::isSecretKey(trim(line.substr(0, colon)));
}

bool bodyCarriesSecret(const std::string& body) {
    if (body.empty()) return false;
    try {
        return jsonCarriesSecret(ns::parseText(body));
    } catch (const nlohmann::json::exception&) {
        // Valid JSON that nests too deep to look into counts as carrying one.
        if (nlohmann::json::accept(body)) return true;
    }
    // form-encoded: name=value&name=value
    size_t pos = 0;
    while (pos <= body.size()) {
        size_t amp = body.find('&', pos);
        if (amp == std::string::npos) amp = body.size();
        const std::string pair = body.substr(pos, amp - pos);
        const auto eq = pair.find('=');
        // Keys are compared as written, without URL decoding, and "token=" has an empty value, so
        // it does not count.
        if (eq != std::string::npos && eq + 1 < pair.size() && dorvan::isSecretKey(pair.substr(0, eq))) return true;
        pos = amp + 1;
    }
    return false;
}

bool carriesSecret(const std::vector<std::string>& headers, const std::string& body) {
    for (const auto& h : headers)
        if (headerCarriesSecret(h)) return true;
    return bodyCarriesSecret(body);
}

}  // namespace http
}  // namespace dorvan
