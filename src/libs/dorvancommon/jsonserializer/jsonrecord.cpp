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
    if (std::isnan(d)) return 0;
    // 2^63 is exact as a double; anything at or beyond it saturates.
    if (d >= 9223372036854775808.0) return std::numeric_limits<int64_t>::max();
    if (d < -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(d);
}

}  // namespace

int64_t integerOf(const json& v, bool acceptBool) {
    switch (v.type()) {
    case json::value_t::number_integer:
        return v.get<int64_t>();
    case json::value_t::number_unsigned:
        return static_cast<int64_t>(v.get<uint64_t>());
    case json::value_t::number_float:
        return doubleToInteger(v.get<double>());
    case json::value_t::boolean:
        if (acceptBool) return v.get<bool>() ? 1 : 0;
        break;
    default:
        break;
    }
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

void Float::read(const json& v, float& m) {
    const double d = doubleOf(v, true);
    // Out of float range: infinity of the same sign instead of undefined behaviour.
    if (d > static_cast<double>(std::numeric_limits<float>::max())) m = std::numeric_limits<float>::infinity();
    else if (d < -static_cast<double>(std::numeric_limits<float>::max())) m = -std::numeric_limits<float>::infinity();
    else m = static_cast<float>(d);
}

void NumberAsText::read(const json& v, std::string& m) {
    m = std::to_string(static_cast<int32_t>(integerOf(v, true)));
}

void Texts::read(const json& v, std::vector<std::string>& m) {
    m = getStringsFromKey(v);
}

void AppendTexts::read(const json& v, std::vector<std::string>& m) {
    for (auto& t : getStringsFromKey(v)) m.push_back(std::move(t));
}

std::vector<std::string> parsedTexts(const json& v) {
    return getStringsFromKey(v);
}

std::string compactText(const json& v) {
    return dumpCompact(v);
}

}  // namespace rec
}  // namespace ns
