// Whole-text conversions, the serial-number payload and the key helpers.
#include <gtest/gtest.h>

#include "jsonserializer/jsonmodel.h"
#include "jsonserializer/terminallogin.h"

namespace {

using nlohmann::json;

// Runs f and returns the text of any std::exception it throws, or "" when it throws nothing, so
// success and each failure can be compared as strings.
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
    // The serial number is written inside an object under the key "sn".
    ns::to_string(std::string("SN1"), text);
    EXPECT_EQ(text, R"({"sn":"SN1"})");

    // Extra keys are ignored; a missing sn or a non-string sn gives the library's error.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"sn":"A1","x":2})", ""},
        {R"({"x":2})", "[json.exception.out_of_range.403] key 'sn' not found"},
        {R"({"sn":5})", "[json.exception.type_error.302] type must be string, but is number"},
    };
    for (const auto& c : cases) {
        std::string sn;
        EXPECT_EQ(failure([&] { ns::from_string(c.first, sn); }), c.second) << c.first;
        // An empty expected error means the read should succeed, and only then is the value
        // checked.
        if (!*c.second) {
            EXPECT_EQ(sn, "A1");
        }
    }
}

// The serial-number read takes a short cut for the plain form; every text,
// plain or not, must read or fail exactly as the parser has it.
TEST(JsonModel, SerialNumberReadMatchesTheParser) {
    // The texts cover whitespace, escapes, raw and invalid bytes, control characters, duplicate
    // keys, trailing and missing characters, an escaped key, wrong case, single quotes,
    // non-objects, null and number values, a byte order mark, empty input, and a text whose
    // explicit length keeps its NUL bytes.
    const std::string cases[] = {
        R"({"sn":"SN-1"})",
        " \t\r\n{ \"sn\" :\n\"SN 1\" }\r\n",
        R"({"sn":""})",
        R"({"sn":"a\"b"})",
        R"({"sn":"a\\b"})",
        R"({"sn":"\u0041"})",
        "{\"sn\":\"\xc3\xa9\"}",
        "{\"sn\":\"\xff\"}",
        "{\"sn\":\"a\tb\"}",
        "{\"sn\":\"a\x7f\"}",
        R"({"sn":"A","sn":"B"})",
        R"({"sn":"A",})",
        R"({"sn":"A"}})",
        R"({"sn":"A"} x)",
        R"({"sn":"A"}{})",
        R"({"sn":"A")",
        R"({"sn":"A)",
        R"({"sn":)",
        R"({"sn")",
        R"({"s\u006e":"A"})",
        R"({"SN":"A"})",
        R"({'sn':'A'})",
        R"(["sn","A"])",
        R"({"sn":null})",
        R"({"sn":1})",
        "\xef\xbb\xbf{\"sn\":\"A\"}",
        std::string("{\"sn\":\"A\0\"}", 12),
        "",
        "{}",
        " ",
    };
    for (const std::string& text : cases) {
        // Both values start as "kept" and the parser path assigns only on success, so a failing
        // read must leave sn untouched as well.
        std::string expected = "kept";
        const std::string expectedError = failure([&] { expected = json::parse(text).at("sn").get<std::string>(); });
        std::string sn = "kept";
        // The error text and the resulting value must both equal what the parser path gives.
        EXPECT_EQ(failure([&] { ns::from_string(text, sn); }), expectedError) << text;
        EXPECT_EQ(sn, expected) << text;
    }
}

TEST(JsonModel, CompactDumpSortsKeysAndKeepsUtf8) {
    const json j = json::parse(R"({ "sn" : "é\n", "aliasName": 2.5, "Imei": [1, {"b":1,"a":true}] })");
    // The compact dump sorts keys at every depth and adds no spaces; é stays as raw UTF-8 while
    // the newline is escaped as \n.
    EXPECT_EQ(ns::dumpCompact(j), R"({"Imei":[1,{"a":true,"b":1}],"aliasName":2.5,"sn":"é\n"})");
}

// Strings come back as they are, numbers as their JSON text (the largest 64-bit unsigned value
// stays exact), and objects as compact dumps with sorted keys.
TEST(JsonModel, GetStringFromKey) {
    const std::pair<const char*, const char*> ok[] = {
        {R"("abc")", "abc"}, {"7", "7"}, {"2.5", "2.5"}, {"18446744073709551615", "18446744073709551615"},
        {R"({"b":1,"a":"x"})", R"({"a":"x","b":1})"},
    };
    for (const auto& c : ok) EXPECT_EQ(ns::getStringFromKey(json::parse(c.first)), c.second);
    // Booleans, null and arrays are refused with the library's get-string error.
    const std::pair<const char*, const char*> bad[] = {
        {"true", "[json.exception.type_error.302] type must be string, but is boolean"},
        {"null", "[json.exception.type_error.302] type must be string, but is null"},
        {"[1]", "[json.exception.type_error.302] type must be string, but is array"},
    };
    for (const auto& c : bad)
        EXPECT_EQ(failure([&] { ns::getStringFromKey(json::parse(c.first)); }), c.second);
}

// A single string gives one item, and array items are converted one by one. An object gives its
// values in key order, x before y, so the result is "2" then "1". Null, a missing key and a
// non-object top all give an empty list.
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
    // Called without a key, the array passed in is read directly.
    EXPECT_EQ(ns::getStringsFromKey(json::parse(R"(["a",3])")), (V{"a", "3"}));
    // A boolean item stops the whole read with an error.
    EXPECT_EQ(failure([] { ns::getStringsFromKey(json::parse(R"({"k":[true]})"), "k"); }),
              "[json.exception.type_error.302] type must be string, but is boolean");
}

TEST(JsonModel, GetMapsFromKey) {
    using M = std::map<std::string, std::string>;
    // Each value is stored as its JSON text, so the string "x" keeps its quotes and null becomes
    // "null".
    EXPECT_EQ(ns::getMapsFromKey(json::parse(R"({"b":[1],"a":null,"c":"x"})")),
              (M{{"a", "null"}, {"b", "[1]"}, {"c", "\"x\""}}));
    // null and an empty array give an empty map.
    EXPECT_EQ(ns::getMapsFromKey(json::parse("null")), M{});
    EXPECT_EQ(ns::getMapsFromKey(json::parse("[]")), M{});
    // Non-empty arrays and scalars fail on the first key lookup with invalid_iterator 207.
    for (const char* text : {R"(["s"])", R"("s")", "1", "true"})
        EXPECT_EQ(failure([&] { ns::getMapsFromKey(json::parse(text)); }),
                  "[json.exception.invalid_iterator.207] cannot use key() for non-object iterators")
            << text;
}

// n nested objects {"a":{"a":...1...}}.
std::string nested(size_t n) {
    std::string s;
    // For n = 2 the result is {"a":{"a":1}}.
    for (size_t i = 0; i < n; ++i) s += R"({"a":)";
    s += "1";
    s.append(n, '}');
    return s;
}

// The reply object and its list add two levels of nesting, so kMaxJsonDepth - 2 nested objects
// reach exactly the limit and one more is refused. A refused text must fail with a parse_error 101
// message about nesting, raised before any code walks the value.
TEST(JsonModel, DeepNestingIsRefusedBeforeAnythingRecursesIntoIt) {
    const auto users = [](const std::string& value) {
        return R"({"sn":"S","loginedUsernames":[)" + value + "]}";
    };
    const std::pair<std::string, bool> cases[] = {
        // a terminal's login reply whose user list holds a value 200000 levels
        // deep: writing it back as text used to overflow the stack
        {users(nested(200000)), true},
        // with the reply and its list: exactly the deepest allowed, and one more
        {users(nested(ns::kMaxJsonDepth - 2)), false},
        {users(nested(ns::kMaxJsonDepth - 1)), true},
        {std::string(300000, '[') + std::string(300000, ']'), true},
    };
    // Each case is the input text and whether it must be refused.
    for (const auto& [text, refused] : cases) {
        ns::LoginReplyData reply;
        const std::string error = failure([&] { ns::from_string(text, reply); });
        if (refused) {
            // rfind at position 0 checks that the error starts with this prefix.
            EXPECT_EQ(error.rfind("[json.exception.parse_error.101] parse error at byte ", 0), 0u) << error;
            EXPECT_NE(error.find(": nesting deeper than 512 levels"), std::string::npos) << error;
        } else {
            EXPECT_EQ(error, "");
            // An accepted text must give exactly one user entry.
            EXPECT_EQ(reply.loginedUsernames.size(), 1u);
        }
    }
    // Brackets inside strings are text, not nesting.
    ns::LoginReplyData reply;
    // The brackets and braces sit inside strings with escaped quotes and backslashes, so they add
    // no nesting. The JSON escapes turn the sn into [[[{{{"[[ and the user into ]]]]\.
    ns::from_string(R"({"sn":"[[[{{{\"[[","loginedUsernames":["]]]]\\"]})", reply);
    EXPECT_EQ(reply.sn, R"([[[{{{"[[)");
    EXPECT_EQ(reply.loginedUsernames, std::vector<std::string>{"]]]]\\"});
}

}  // namespace
