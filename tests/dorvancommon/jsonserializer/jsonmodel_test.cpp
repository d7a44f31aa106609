// Whole-text conversions, the serial-number payload and the key helpers.
#include <gtest/gtest.h>

#include "jsonserializer/jsonmodel.h"

namespace {

using nlohmann::json;

std::string failure(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

TEST(JsonModel, SerialNumberPayload) {
    std::string text;
    ns::to_string(std::string("SN1"), text);
    EXPECT_EQ(text, R"({"sn":"SN1"})");

    const std::pair<const char*, const char*> cases[] = {
        {R"({"sn":"A1","x":2})", ""},
        {R"({"x":2})", "[json.exception.out_of_range.403] key 'sn' not found"},
        {R"({"sn":5})", "[json.exception.type_error.302] type must be string, but is number"},
    };
    for (const auto& c : cases) {
        std::string sn;
        EXPECT_EQ(failure([&] { ns::from_string(c.first, sn); }), c.second) << c.first;
        if (!*c.second) {
            EXPECT_EQ(sn, "A1");
        }
    }
}

TEST(JsonModel, CompactDumpSortsKeysAndKeepsUtf8) {
    const json j = json::parse(R"({ "sn" : "é\n", "aliasName": 2.5, "Imei": [1, {"b":1,"a":true}] })");
    EXPECT_EQ(ns::dumpCompact(j), R"({"Imei":[1,{"a":true,"b":1}],"aliasName":2.5,"sn":"é\n"})");
}

TEST(JsonModel, GetStringFromKey) {
    const std::pair<const char*, const char*> ok[] = {
        {R"("abc")", "abc"}, {"7", "7"}, {"2.5", "2.5"}, {"18446744073709551615", "18446744073709551615"},
        {R"({"b":1,"a":"x"})", R"({"a":"x","b":1})"},
    };
    for (const auto& c : ok) EXPECT_EQ(ns::getStringFromKey(json::parse(c.first)), c.second);
    const std::pair<const char*, const char*> bad[] = {
        {"true", "[json.exception.type_error.302] type must be string, but is boolean"},
        {"null", "[json.exception.type_error.302] type must be string, but is null"},
        {"[1]", "[json.exception.type_error.302] type must be string, but is array"},
    };
    for (const auto& c : bad)
        EXPECT_EQ(failure([&] { ns::getStringFromKey(json::parse(c.first)); }), c.second);
}

TEST(JsonModel, GetStringsFromKey) {
    using V = std::vector<std::string>;
    const std::pair<const char*, V> cases[] = {
        {R"({"k":"s"})", V{"s"}},
        {R"({"k":[1,"2"]})", V{"1", "2"}},
        {R"({"k":{"y":1,"x":2}})", V{"2", "1"}},
        {R"({"k":null})", V{}},
        {R"({"other":1})", V{}},
        {R"([{"k":1}])", V{}},
    };
    for (const auto& c : cases) EXPECT_EQ(ns::getStringsFromKey(json::parse(c.first), "k"), c.second) << c.first;
    EXPECT_EQ(ns::getStringsFromKey(json::parse(R"(["a",3])")), (V{"a", "3"}));
    EXPECT_EQ(failure([] { ns::getStringsFromKey(json::parse(R"({"k":[true]})"), "k"); }),
              "[json.exception.type_error.302] type must be string, but is boolean");
}

TEST(JsonModel, GetMapsFromKey) {
    using M = std::map<std::string, std::string>;
    EXPECT_EQ(ns::getMapsFromKey(json::parse(R"({"b":[1],"a":null,"c":"x"})")),
              (M{{"a", "null"}, {"b", "[1]"}, {"c", "\"x\""}}));
    EXPECT_EQ(ns::getMapsFromKey(json::parse("null")), M{});
    EXPECT_EQ(ns::getMapsFromKey(json::parse("[]")), M{});
    for (const char* text : {R"(["s"])", R"("s")", "1", "true"})
        EXPECT_EQ(failure([&] { ns::getMapsFromKey(json::parse(text)); }),
                  "[json.exception.invalid_iterator.207] cannot use key() for non-object iterators")
            << text;
}

}  // namespace
