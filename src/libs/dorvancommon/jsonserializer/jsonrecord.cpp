/*
 * Holds the out-of-line parts of the record conversions. integerOf and doubleOf switch on the JSON
 * value's type and turn every accepted number into one C++ type, and the clamps keep
 * float-to-integer and float-to-float casts inside their ranges. The conversions that need
 * getStringsFromKey, dumpCompact or the decimal parser are also defined here. Numbers of the wrong
 * JSON type end in throwTypeMismatch, so callers see the library's type_error 302.
 */
#include "jsonserializer/jsonrecord.h"

#include "jsonserializer/jsonmodel.h"

namespace ns {
namespace rec {

void throwTypeMismatch(const char* expected, const json& v) {
    throw(nlohmann::detail::type_error::create(
        302, std::string("type must be ") + expected + ", but is " + v.type_name(), &v));
}

namespace {

int64_t doubleToInteger(double d) {
    // Casting NaN to an integer is undefined behaviour, so it is mapped to 0 first.
    if (std::isnan(d)) return 0;
    // 2^63 is exact as a double; anything at or beyond it saturates.
    if (d >= 9223372036854775808.0) return std::numeric_limits<int64_t>::max();
    // -2^63 itself is exactly INT64_MIN and goes on to the cast, so only values below it saturate.
    if (d < -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    // Within range the cast cuts toward zero: -2.7 gives -2.
    return static_cast<int64_t>(d);
}

}  // namespace

int64_t integerOf(const json& v, bool acceptBool) {
    switch (v.type()) {
    case json::value_t::number_integer:
        return v.get<int64_t>();
    case json::value_t::number_unsigned:
        // Values above INT64_MAX wrap through the cast, so 2^64-1 gives -1.
        return static_cast<int64_t>(v.get<uint64_t>());
    case json::value_t::number_float:
        return doubleToInteger(v.get<double>());
    case json::value_t::boolean:
        if (acceptBool) return v.get<bool>() ? 1 : 0;
        break;
    default:
        break;
    }
    // Strings, null, arrays, objects and refused booleans all end here, and throwTypeMismatch
    // never returns.
    throwTypeMismatch("number", v);
}

double doubleOf(const json& v, bool acceptBool) {
    switch (v.type()) {
    case json::value_t::number_integer:
        return static_cast<double>(v.get<int64_t>());
    case json::value_t::number_unsigned:
        return static_cast<double>(v.get<uint64_t>());
    case json::value_t::number_float:
        return v.get<double>();
    case json::value_t::boolean:
        if (acceptBool) return v.get<bool>() ? 1.0 : 0.0;
        break;
    default:
        break;
    }
    throwTypeMismatch("number", v);
}

float nearestFloat(double d) {
    constexpr double top = std::numeric_limits<float>::max();
    if (std::isnan(d)) return 0.0f;
    // Casting a double beyond the float range is undefined, so it clamps: 1e39 gives the largest
    // float.
    if (d > top) return std::numeric_limits<float>::max();
    if (d < -top) return -std::numeric_limits<float>::max();
    return static_cast<float>(d);
}

double finiteDouble(double d) {
    if (std::isnan(d)) return 0.0;
    // JSON cannot hold infinity, so the writers get the largest finite double of the same sign.
    if (std::isinf(d)) return d > 0 ? std::numeric_limits<double>::max() : -std::numeric_limits<double>::max();
    return d;
}

void Float::read(const json& v, float& m) { m = nearestFloat(doubleOf(v, true)); }

void NumberAsText::read(const json& v, std::string& m) {
    // The number is cut to int32 first, so 3.9 gives "3"; a JSON string fails inside integerOf.
    m = std::to_string(static_cast<int32_t>(integerOf(v, true)));
}

void Texts::read(const json& v, std::vector<std::string>& m) {
    m = getStringsFromKey(v);
}

void AppendTexts::read(const json& v, std::vector<std::string>& m) {
    // Existing elements stay, and each converted element is added after them.
    for (auto& t : getStringsFromKey(v)) m.push_back(std::move(t));
}

std::vector<std::string> parsedTexts(const json& v) {
    return getStringsFromKey(v);
}

std::string compactText(const json& v) {
    return dumpCompact(v);
}

// ---- update and upgrade-catalogue kinds ----------------------------------

namespace {

// Stream extraction of a signed 64-bit decimal, without a stream or locale.
int64_t decimalTextToI64(const std::string& t) {
    size_t i = 0;
    while (i < t.size() && (t[i] == ' ' || (t[i] >= '\t' && t[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
    // Accumulated as a magnitude; beyond the limit of its sign it saturates.
    const uint64_t limit = negative ? uint64_t(std::numeric_limits<int64_t>::max()) + 1
                                    : uint64_t(std::numeric_limits<int64_t>::max());
    uint64_t magnitude = 0;
    bool saturated = false;
    for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) {
        const unsigned digit = unsigned(t[i] - '0');
        // (limit - digit) / 10 is the largest magnitude that can still take this digit. For a
        // positive text, 922337203685477580 followed by 7 fits exactly, giving INT64_MAX, while
        // followed by 8 it saturates. Later digits are still consumed.
        if (saturated || magnitude > (limit - digit) / 10) saturated = true;
        else magnitude = magnitude * 10 + digit;
    }
    if (saturated) return negative ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    // A magnitude of 2^63 cannot be negated as an int64, so INT64_MIN is returned directly.
    if (negative) return magnitude == limit ? std::numeric_limits<int64_t>::min() : -int64_t(magnitude);
    return int64_t(magnitude);
}

}  // namespace

void I64OrDecimalText::read(const json& v, int64_t& m) {
    if (v.is_number_unsigned()) {
        const uint64_t u = v.get<uint64_t>();
        m = u > uint64_t(std::numeric_limits<int64_t>::max()) ? std::numeric_limits<int64_t>::max() : int64_t(u);
    } else if (v.is_number_integer()) {
        m = v.get<int64_t>();
    } else {
        // Any value other than a JSON integer must be a string: a float, a boolean or null throws
        // the library's type_error from get.
        m = decimalTextToI64(v.get<std::string>());
    }
}

void FlagOrTrueText::read(const json& v, bool& m) {
    // Only the exact text "true" counts as true, so "TRUE" or "1" read as false.
    if (v.is_boolean()) m = v.get<bool>();
    else m = v.get<std::string>() == "true";
}

void TextOrNullWord::read(const json& v, std::string& m) {
    // Every non-string value, including numbers and objects, becomes the word "null".
    if (v.is_string()) m = v.get<std::string>();
    else m = "null";
}

void StrictFloat::read(const json& v, float& m) {
    // Float::read accepts booleans, so booleans are refused here before it is called.
    if (!v.is_number()) throwTypeMismatch("number", v);
    Float::read(v, m);
}

}  // namespace rec
}  // namespace ns
