// The cloud node table and the JSON look-up helpers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "jsonserializer/cloudnode.h"
#include "jsonserializer/jsonlookup.h"
#include "jsonserializer/terminalsearch.h"
#include "jsontesting.h"

using namespace jsontest;

// Tests reading and writing the cloud node table, and the namespace functions that find a key in
// JSON text or turn JSON text into a list of search records. Each check parses literal JSON
// through the shared test helpers, then compares members, error text or written text. The lookup
// functions take a default `PlayerFunctions` as their first argument.
TEST(CloudNode, ReadsTheTable) {
    auto t = readOk<ns::QeltoNode>(R"({"qelto":{"en":[{"label":"L","node":"n","key":"us"}]}})");
    ASSERT_EQ(t.qelto.en.size(), 1u);
    EXPECT_EQ(t.qelto.en[0].key, "us");
    EXPECT_EQ(t.qelto.en[0].platform_host, "");
    EXPECT_TRUE(t.qelto.zh.empty());

    // An element that is no object, like 7, still takes a slot as a default record, so the zh list
    // holds two entries and only the second has a key.
    t = readOk<ns::QeltoNode>(R"({"qelto":{"zh-cn":[7,{"key":"cn"}]}})");
    ASSERT_EQ(t.qelto.zh.size(), 2u);
    EXPECT_EQ(t.qelto.zh[0].key, "");
    EXPECT_EQ(t.qelto.zh[1].key, "cn");

    // A document without "qelto" reads with no error and leaves both lists empty. An "en" that is
    // an object instead of an array fails, and so does a key given as a number.
    EXPECT_TRUE(readOk<ns::QeltoNode>(R"({"other":1})").qelto.en.empty());
    EXPECT_NE(freshError<ns::QeltoNode>(R"({"qelto":{"en":{}}})"), "");
    EXPECT_NE(freshError<ns::QeltoNode>(R"({"qelto":{"en":[{"key":5}]}})"), "");
    // A fresh table writes both lists as empty arrays, and the zh list goes out under the key
    // "zh-cn".
    EXPECT_EQ(write(ns::QeltoNode{}), R"({"qelto":{"en":[],"zh-cn":[]}})");
}

TEST(CloudNode, PublicMediaListParameter) {
    expectRoundTrip<ns::PublicGetQeltoMediaListParameter>(R"({"lang":"en","node":"us","type":"image"})");
    ns::PublicGetQeltoMediaListParameter used;
    used.node = "cn";
    // `readError` fills a record that already holds values, so "node", absent from the text, keeps
    // "cn" while "type" is replaced.
    EXPECT_EQ(readError(R"({"type":"video"})", used), "");
    EXPECT_EQ(used.node, "cn");
    EXPECT_EQ(used.type, "video");
    // Text that is an array instead of an object reads without an error.
    EXPECT_EQ(readError("[1]", used), "");
    EXPECT_EQ(freshError<ns::PublicGetQeltoMediaListParameter>(R"({"lang":1})"),
              "[json.exception.type_error.302] type must be string, but is number");
}

TEST(JsonLookup, FindKeyAndValue) {
    const ns::PlayerFunctions r;
    // Empty text gives an empty string, with no parse error like the one "{" raises below.
    EXPECT_EQ(ns::findValueOfKey(r, "", "a"), "");
    // The found value comes back as freshly written JSON with sorted keys, "b" before "z", not as
    // a slice of the input text.
    EXPECT_EQ(ns::findValueOfKey(r, R"({"a":{"z":1,"b":[true]}})", "a"), R"({"b":[true],"z":1})");
    // A missing key, or a document that is no object, gives an empty string instead of an error.
    EXPECT_EQ(ns::findValueOfKey(r, R"({"a":1})", "b"), "");
    EXPECT_EQ(ns::findValueOfKey(r, "[1]", "a"), "");
    EXPECT_THROW(ns::findValueOfKey(r, "{", "a"), nlohmann::json::exception);
    EXPECT_FALSE(ns::findKey(r, "", "a"));
    // `findKey` reports presence, so a key whose value is null still counts.
    EXPECT_TRUE(ns::findKey(r, R"({"a":null})", "a"));
    EXPECT_FALSE(ns::findKey(r, R"("a")", "a"));
    EXPECT_THROW(ns::findKey(r, "nope", "a"), nlohmann::json::exception);
}

TEST(JsonLookup, VectorOfRecords) {
    // Each case pairs input text with the sn values expected, in order, from the records built.
    struct Case {
        const char* text;
        std::vector<std::string> sns;
    } cases[] = {
        {R"([{"sn":"A"},{"sn":"B"}])", {"A", "B"}},
        {R"({"x":{"sn":"A"}})", {"A"}},
        {R"({"sn":"A"})", {""}},  // its one value "A" is no object: a default record
        {"null", {}},
        {"[]", {}},
    };
    for (const Case& c : cases) {
        std::vector<ns::SearchResponseData> out;
        // An object is read by its values, one record per value, so {"x":{...}} gives one record.
        // Null and [] give none.
        ns::from_vectorOfTString(c.text, out);
        std::vector<std::string> sns;
        for (const auto& r : out) sns.push_back(r.sn);
        EXPECT_EQ(sns, c.sns) << c.text;
    }
    std::vector<ns::SearchResponseData> out;
    EXPECT_THROW(ns::from_vectorOfTString("[", out), nlohmann::json::exception);
    // Unparsable text and an sn that is no string both throw instead of being skipped.
    EXPECT_THROW(ns::from_vectorOfTString(R"([{"sn":1}])", out), nlohmann::json::exception);
}
