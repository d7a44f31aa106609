// Object-storage form and upload-gateway records.
#include <gtest/gtest.h>

#include "jsonserializer/feedbackgateway.h"
#include "jsonserializer/uploadinfooss.h"
#include "jsontesting.h"

namespace {

using namespace jsontest;

// Each record is written and compared with the exact text, and the keys come out in sorted order
// whatever the constructor order. For example, the arguments "AK", "PO", "SI", "", "dir/a.zip",
// "/tmp/a.zip" land in OSSAccessKeyId, policy, signature, callback, key and file, and the empty
// callback is still written.
TEST(UploadGatewayRecords, WrittenForms) {
    EXPECT_EQ(write(ns::UploadInfoOSS{"AK", "PO", "SI", "", "dir/a.zip", "/tmp/a.zip"}),
              R"({"OSSAccessKeyId":"AK","callback":"","file":"/tmp/a.zip","key":"dir/a.zip","policy":"PO",)"
              R"("signature":"SI"})");
    // A default-built record writes zero counts and empty arrays, so no member is left out of the
    // text.
    EXPECT_EQ(write(ns::UploadInfoSuccesPalmoOSS{}), R"({"failCount":0,"ornMedia":[],"successCount":0,"velaMedia":[]})");
    // A float status is written with its decimal point, so 1.0f becomes 1.0 and not 1.
    EXPECT_EQ(write(ns::UploadInfoSuccessStatusOSS{1.0f}), R"({"status":1.0})");
    EXPECT_EQ(write(ns::GetTokenHeader{"app1", "SN1"}), R"({"appid":"app1","sn":"SN1"})");
    EXPECT_EQ(write(ns::Sign{"abc", "1700000000"}), R"({"sign":"abc","time":"1700000000"})");
    // The attachment braces take type first and dir second, as traced from the written "png" and
    // "fb/1-a.png".
    EXPECT_EQ(write(ns::FeedBackUploadInfo{"d", "c", {{"png", "fb/1-a.png"}}}),
              R"({"attacheds":[{"dir":"fb/1-a.png","type":"png"}],"contact":"c","description":"d"})");
    // The positional order is logid, status, data, while the written keys are sorted.
    EXPECT_EQ(write(ns::FeedBackResult{"L", 8, "x"}), R"({"data":"x","logid":"L","status":8})");
}

// Each sample is already in written form, so reading it and writing it back must reproduce the
// same text.
TEST(UploadGatewayRecords, RoundTrips) {
    expectRoundTrip<ns::UploadInfoSuccesPalmoOSS>(R"({"failCount":1,"ornMedia":["a"],"successCount":2,"velaMedia":["b","c"]})");
    expectRoundTrip<ns::UploadInfoSuccessOSS>(R"({"name":["a"],"ornMedia":[],"status":[1.5],"velaMedia":["v"]})");
    // The NoVector variant carries the same four keys as plain values instead of the arrays of the
    // record above.
    expectRoundTrip<ns::UploadInfoSuccessNoVectorOSS>(R"({"name":"a","ornMedia":"o","status":2.5,"velaMedia":"v"})");
    expectRoundTrip<ns::FeedBackInfo>(R"({"attacheds":[{"dir":"/a/b.png"}],"contact":"c","description":"d","sn":"S"})");
    expectRoundTrip<ns::FeedBackState>(R"({"state":true})");
}

// Three things are checked here: tolerated input forms, members left untouched when their keys are
// absent, and nested replies.
TEST(UploadGatewayRecords, Readers) {
    // An integer JSON number is accepted for the float status.
    EXPECT_FLOAT_EQ(readOk<ns::UploadInfoSuccessStatusOSS>(R"({"status":1})").status, 1.0f);
    ns::UploadInfoSuccessStatusOSS kept{3.0f};
    // readError reads into an existing record and returns an empty string on success. An absent
    // status is no error, and the earlier 3.0 stays.
    EXPECT_EQ(readError("{}", kept), "");
    EXPECT_FLOAT_EQ(kept.status, 3.0f);

    // contact may be absent and reads as empty. An attachment given as {} still counts as one
    // entry, with an empty dir.
    const auto info = readOk<ns::FeedBackInfo>(R"({"sn":"S","description":"d","attacheds":[{}]})");
    EXPECT_EQ(info.contact, "");
    ASSERT_EQ(info.attacheds.size(), 1u);
    EXPECT_EQ(info.attacheds[0].dir, "");

    const auto token = readOk<ns::GetTokenResponse>(R"({"logid":"L","status":0,"data":{"token":"T","expire":7200}})");
    EXPECT_EQ(token.data.token, "T");
    EXPECT_EQ(token.data.expire, 7200);

    // A missing data object, or data given as an array, both read without error and leave every
    // auth field empty.
    EXPECT_EQ(readOk<ns::GetOssUploadAuthInfoResponse>("{}").data.accessid, "");
    EXPECT_EQ(readOk<ns::GetOssUploadAuthInfoResponse>(R"({"data":[]})").data.policy, "");
    const auto auth = readOk<ns::GetOssUploadAuthInfoResponse>(
        R"({"status":0,"data":{"accessid":"A","host":"https://h","policy":"P","signature":"S","expire":1.9,)"
        R"("callback":"C","dir":"D"}})");
    // expire 1.9 lands in an integer member as 1, cut toward zero.
    EXPECT_EQ(auth.data.expire, 1);
    EXPECT_EQ(auth.data.host, "https://h");
    EXPECT_EQ(auth.data.dir, "D");
}

// Each case reads into a freshly made record and compares the JSON library's exception text word
// for word.
TEST(UploadGatewayRecords, ReadFailures) {
    using F = std::string (*)(const std::string&);
    // A reader function pointer in each case lets records of different types share one table.
    struct Case {
        F read;
        const char* text;
        const char* error;
    };
    // The token reply fails on a missing logid, token or expire. Feedback info needs description,
    // and its attacheds must be an array. FeedBackResult's data must be a string.
    const Case cases[] = {
        {freshError<ns::UploadInfoSuccessStatusOSS>, R"({"status":"1"})",
         "[json.exception.type_error.302] type must be number, but is string"},
        {freshError<ns::GetTokenResponse>, R"({"status":0,"data":{"token":"T","expire":1}})",
         "[json.exception.out_of_range.403] key 'logid' not found"},
        {freshError<ns::GetTokenResponse>, R"({"logid":"L","status":0,"data":{"expire":1}})",
         "[json.exception.out_of_range.403] key 'token' not found"},
        {freshError<ns::GetTokenResponse>, R"({"logid":"L","status":0,"data":{"token":"T"}})",
         "[json.exception.out_of_range.403] key 'expire' not found"},
        {freshError<ns::FeedBackInfo>, R"({"sn":"S"})", "[json.exception.out_of_range.403] key 'description' not found"},
        {freshError<ns::FeedBackInfo>, R"({"sn":"S","description":"d","attacheds":{}})",
         "[json.exception.type_error.302] type must be array, but is object"},
        {freshError<ns::FeedBackResult>, R"({"data":{}})", "[json.exception.type_error.302] type must be string, but is object"},
    };
    // The input text is streamed on failure, so the broken case can be identified.
    for (const auto& c : cases) EXPECT_EQ(c.read(c.text), c.error) << c.text;
}

}  // namespace
