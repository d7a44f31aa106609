// Cloud media upload records: the host's request, name check, registration
// with its upload policy, per-file records; the built-in token setting and
// the masking of the upload secrets in log lines.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <sstream>

#include <spdlog/sinks/ostream_sink.h>

#include "dorvansettings.h"
#include "jsonserializer/cloudmediaupload.h"
#include "jsontesting.h"
#include "spdlogger.h"

namespace {

using namespace jsontest;

// This is the upload token a fresh record writes while default settings are installed. It is also
// the value fromEnvironment gives once the variable is removed.
const char* const kBuiltInUploadToken = "a1b0c9d8e7f6a5b4c3d2e1f0a9b8c7d6e5f4a3b2";

// Installs the default settings for a test and puts them back after it.
class CloudMediaUploadTest : public ::testing::Test {
protected:
    // Both hooks install default settings, so a token taken from the environment by one test does
    // not carry over into the tests after it.
    void SetUp() override { dorvan::Settings::overrideForTest(dorvan::Settings{}); }
    void TearDown() override { dorvan::Settings::overrideForTest(dorvan::Settings{}); }
};

TEST_F(CloudMediaUploadTest, CanonicalTextsReadBackUnchanged) {
    using RoundTrip = void (*)(const std::string&);
    struct Case { RoundTrip check; const char* text; };
    // Sizes are written with a trailing ".0", for example 1024.0, because they are held as floats.
    // status lists are written as floats in one reply and as integers in the other.
    const Case cases[] = {
        {expectRoundTrip<ns::GetUploadMediaPalmoMediaList>,
         R"({"name":"a.mp4","size":1024.0,"src":"/m/a.mp4","type":"video","uploadType":"qelto"})"},
        {expectRoundTrip<ns::GetUploadMediaPalmo>,
         R"({"lang":"en","mediaList":[{"name":"a.png","size":1.5,"src":"/m/a.png","type":"picture","uploadType":"qelto"}],)"
         R"("mediaType":"picture","node":"us","qeltoToken":"user-token"})"},
        {expectRoundTrip<ns::GetUploadMediaList>,
         R"({"mediaList":[{"name":"a","size":0.0,"src":"","type":"","uploadType":""},{"name":"b","size":2.0,"src":"s","type":"t","uploadType":"u"}]})"},
        {expectRoundTrip<ns::GetUploadMediaPalmoSize>, R"({"size":[1.5,2048.0]})"},
        {expectRoundTrip<ns::ResponseUploadMediaSizeThan3G>, R"({"srcList":["/m/big.mp4","/m/huge.mp4"]})"},
        {expectRoundTrip<ns::CancelTaskPalmo>, R"({"type":"upload"})"},
        {expectRoundTrip<ns::UploadMediaName>, R"({"mediaName":["a.png","b.mp4"],"platform":3})"},
        {expectRoundTrip<ns::UploadMediaQeltoData>, R"({"ornMedia":["o.png"],"velaMedia":[]})"},
        {expectRoundTrip<ns::UploadMediaQeltoResponse>,
         R"({"data":{"ornMedia":[],"velaMedia":["v.png"]},"http_code":200,"status":[200.0,0.5]})"},
        {expectRoundTrip<ns::GetUploadMediaQeltoResources>, R"({"mediaType":"video","name":"a.mp4","size":3221225472.0})"},
        {expectRoundTrip<ns::GetUploadMediaQelto>,
         R"({"platform":1,"resources":[{"mediaType":"picture","name":"a.png","size":10.0}],"type":"picture"})"},
        {expectRoundTrip<ns::GetUploadMediaQeltoOnlyResources>, R"({"resources":[{"mediaType":"","name":"x","size":0.0}]})"},
        {expectRoundTrip<ns::GetUploadMediaQeltoResponseEdition>, R"({"name":"vela","version":"2.1"})"},
        {expectRoundTrip<ns::GetUploadMediaQeltoResponseData>,
         R"({"accessid":"AK1","callback":"cb64","conflictMedia":["c.png"],"dir":"media/u1/","edition":[{"name":"vela","version":"2"}],)"
         R"("expire":1700000000123,"host":"https://bucket.oss.example","mediaFormatStatus":1,"policy":"cG9s",)"
         R"("signature":"c2ln","status":true})"},
        {expectRoundTrip<ns::GetUploadMediaQeltoResponse>,
         R"({"data":{"accessid":"","callback":"","conflictMedia":[],"dir":"","edition":[],"expire":0,"host":"h",)"
         R"("mediaFormatStatus":0,"policy":"","signature":"","status":false},"http_code":200,"status":[20000000,110250010101]})"},
        {expectRoundTrip<ns::UploadMediaData>, R"({"fileName":"a.png","filePath":"/m/a.png","sn":"SN1","splicingNames":"a##b"})"},
        {expectRoundTrip<ns::UploadMediaVectorData>, R"({"fileName":["a.png"],"filePath":["/m/a.png"],"sn":["SN1"]})"},
        {expectRoundTrip<ns::UploadMediaTotalNameData>,
         R"({"uploadMediaData":[{"fileName":"a","filePath":"/a","sn":"S","splicingNames":""}]})"},
    };
    for (const auto& c : cases) {
        // SCOPED_TRACE attaches the sample text to any failure raised inside check.
        SCOPED_TRACE(c.text);
        c.check(c.text);
    }
}

// With default settings, a fresh request carries kBuiltInUploadToken. A read that lacks qeltoToken
// keeps it as well.
TEST_F(CloudMediaUploadTest, UploadRequestDefaultsToTheBuiltInToken) {
    ns::GetUploadMediaPalmo fresh;
    EXPECT_EQ(write(fresh), std::string(R"({"lang":"","mediaList":[],"mediaType":"","node":"","qeltoToken":")") +
                                kBuiltInUploadToken + R"("})");
    const auto read = readOk<ns::GetUploadMediaPalmo>(R"({"node":"eu","mediaList":["x"]})");
    EXPECT_EQ(read.qeltoToken, kBuiltInUploadToken);
    EXPECT_EQ(read.node, "eu");
    ASSERT_EQ(read.mediaList.size(), 1u);  // a non-object entry keeps its defaults
    // A non-object entry writes size as 0.0, consistent with the float sizes above.
    EXPECT_EQ(write(read.mediaList[0]), R"({"name":"","size":0.0,"src":"","type":"","uploadType":""})");
}

TEST_F(CloudMediaUploadTest, UploadTokenComesFromTheSetting) {
    // The overwrite flag 1 replaces any existing value of the variable. A return of 0 means
    // success.
    ASSERT_EQ(::setenv("DORVAN_MEDIA_UPLOAD_TOKEN", "0123456789abcdef0123456789abcdef01234567", 1), 0);
    // The settings are rebuilt and installed while the variable is set. It is cleared right
    // afterwards, so only the installed settings hold the value.
    dorvan::Settings::overrideForTest(dorvan::Settings::fromEnvironment());
    ::unsetenv("DORVAN_MEDIA_UPLOAD_TOKEN");
    ns::GetUploadMediaPalmo fresh;
    EXPECT_EQ(write(fresh), R"({"lang":"","mediaList":[],"mediaType":"","node":"",)"
                            R"("qeltoToken":"0123456789abcdef0123456789abcdef01234567"})");
    // A token present in the input overrides the one from the settings.
    EXPECT_EQ(readOk<ns::GetUploadMediaPalmo>(R"({"qeltoToken":"mine"})").qeltoToken, "mine");
    // With the variable gone, fromEnvironment falls back to the built-in token, while the
    // installed settings still hold the other value.
    EXPECT_EQ(dorvan::Settings::fromEnvironment().mediaUploadToken, kBuiltInUploadToken);
}

TEST_F(CloudMediaUploadTest, NumbersAndNestedData) {
    // Sizes are held at single precision: 2^24 + 1 has no float, 3 GiB has one.
    const auto media = readOk<ns::GetUploadMediaPalmoMediaList>(R"({"size":16777217})");
    // 2^24 + 1 lies exactly halfway between the floats 2^24 and 2^24 + 2, and
    // round-to-nearest-even picks 16777216.
    EXPECT_EQ(media.size, 16777216.0f);
    EXPECT_EQ(readOk<ns::GetUploadMediaQeltoResources>(R"({"size":3221225472})").size, 3221225472.0f);
    EXPECT_EQ(readOk<ns::GetUploadMediaPalmoMediaList>(R"({"size":true})").size, 1.0f);

    // The int64 statuses truncate toward zero: 1.9 becomes 1 and -2.5 becomes -2.
    const auto reg = readOk<ns::GetUploadMediaQeltoResponse>(R"({"status":[1.9,-2.5]})");
    EXPECT_EQ(reg.status, (std::vector<int64_t>{1, -2}));
    // This reply keeps float statuses, so true reads as 1.0.
    const auto check = readOk<ns::UploadMediaQeltoResponse>(R"({"status":[200,true]})");
    ASSERT_EQ(check.status.size(), 2u);
    EXPECT_FLOAT_EQ(check.status[0], 200.0f);
    EXPECT_FLOAT_EQ(check.status[1], 1.0f);
    EXPECT_EQ(readOk<ns::GetUploadMediaQeltoResponseData>(R"({"mediaFormatStatus":true})").mediaFormatStatus, 1);
    // platform 3.9 truncates to 3.
    EXPECT_EQ(readOk<ns::UploadMediaName>(R"({"platform":3.9})").platform, 3);

    // A present "data" replaces the whole policy: what it lacks takes the defaults.
    auto reply = readOk<ns::GetUploadMediaQeltoResponse>(
        R"({"data":{"accessid":"a","policy":"p","signature":"s","callback":"c","dir":"d","expire":5,"status":true,)"
        R"("conflictMedia":["x"],"edition":[{"name":"n"}]}})");
    // reply already holds a filled policy. Reading a data object with only host resets every other
    // policy field, so accessid "a" becomes "".
    EXPECT_EQ(readError(R"({"data":{"host":"h2"}})", reply), "");
    EXPECT_EQ(write(reply.data), R"({"accessid":"","callback":"","conflictMedia":[],"dir":"","edition":[],"expire":0,)"
                                 R"("host":"h2","mediaFormatStatus":0,"policy":"","signature":"","status":false})");
    // A data that is no object also rebuilds the policy at its defaults, which clears the host set
    // just before.
    EXPECT_EQ(readError(R"({"data":7})", reply), "");
    EXPECT_EQ(reply.data.host, "");

    // The per-file record keeps what an object without "splicingNames" leaves out.
    ns::UploadMediaData file;
    file.splicingNames = "kept";
    EXPECT_EQ(readError(R"({"sn":"S","fileName":"f","filePath":"/f"})", file), "");
    EXPECT_EQ(file.sn, "S");
    // splicingNames is absent from the input, so it keeps "kept". sn, fileName and filePath are
    // required, as ReadFailures shows for sn.
    EXPECT_EQ(file.splicingNames, "kept");
    EXPECT_EQ(readOk<ns::CancelTaskPalmo>("{}").type, "");
}

TEST_F(CloudMediaUploadTest, ReadFailures) {
    using F = std::string (*)(const std::string&);
    struct Case { F read; const char* text; const char* error; };
    // These two messages are shared by several cases in the table below.
    const char* const notArray = "[json.exception.type_error.302] type must be array, but is object";
    const char* const notNumber = "[json.exception.type_error.302] type must be number, but is boolean";
    const Case cases[] = {
        {freshError<ns::GetUploadMediaPalmo>, R"({"mediaList":{}})", notArray},
        {freshError<ns::GetUploadMediaPalmo>, R"({"qeltoToken":null})", "[json.exception.type_error.302] type must be string, but is null"},
        {freshError<ns::GetUploadMediaPalmoMediaList>, R"({"size":"12"})", "[json.exception.type_error.302] type must be number, but is string"},
        {freshError<ns::GetUploadMediaQeltoResponseData>, R"({"expire":true})", notNumber},
        {freshError<ns::GetUploadMediaQeltoResponseData>, R"({"status":1})", "[json.exception.type_error.302] type must be boolean, but is number"},
        {freshError<ns::GetUploadMediaQeltoResponse>, R"({"status":[true]})", notNumber},
        {freshError<ns::GetUploadMediaQeltoResponse>, R"({"status":20000000})", "[json.exception.type_error.302] type must be array, but is number"},
        {freshError<ns::UploadMediaQeltoResponse>, R"({"data":{"ornMedia":[1]}})", "[json.exception.type_error.302] type must be string, but is number"},
        {freshError<ns::UploadMediaData>, R"({"fileName":"f","filePath":"/f"})", "[json.exception.out_of_range.403] key 'sn' not found"},
        {freshError<ns::UploadMediaData>, R"(["sn"])", "[json.exception.type_error.304] cannot use at() with array"},
        {freshError<ns::UploadMediaData>, R"({"sn":"S","fileName":"f","filePath":"/f","splicingNames":["a"]})", "[json.exception.type_error.302] type must be string, but is array"},
        {freshError<ns::UploadMediaVectorData>, R"({"sn":["S"],"fileName":["f"]})", "[json.exception.out_of_range.403] key 'filePath' not found"},
        {freshError<ns::UploadMediaVectorData>, R"({"sn":"S","fileName":["f"],"filePath":["/f"]})", "[json.exception.type_error.302] type must be array, but is string"},
        {freshError<ns::CancelTaskPalmo>, R"({"type":"upload")", "[json.exception.parse_error.101] parse error at line 1, column 17: syntax error while parsing object - unexpected end of input; expected '}'"},
    };
    // The input is streamed so that a failing case is named.
    for (const auto& c : cases) EXPECT_EQ(c.read(c.text), c.error) << c.text;
}

// The token, the policy and its signature never reach a log line in the clear.
TEST_F(CloudMediaUploadTest, SecretsAreMaskedInLogLines) {
    std::ostringstream out;
    // The ostream sink collects everything logged into out. The pattern %v keeps only the message
    // text, so the search sees just the formatted JSON.
    auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(out);
    spdlog::logger log("cloudmediaupload-test", sink);
    log.set_pattern("%v");

    ns::GetUploadMediaPalmo request;  // the built-in token
    ns::GetUploadMediaPalmo named;
    named.qeltoToken = "host-token-7f3a";
    ns::GetUploadMediaQeltoResponse reply;
    reply.data.policy = "policy-eyJleHBpcmF0aW9u";
    reply.data.signature = "signature-Zm9vYmFy";
    reply.data.host = "https://bucket.oss.example";
    // Each record is written to JSON and passed as a format argument, together with the file,
    // function and line. The checks after the flush require the secrets to be gone from the logged
    // text.
    SpdLogger::write(log, spdlog::level::info, __FILE__, __func__, __LINE__, "upload request:{}", write(request));
    SpdLogger::write(log, spdlog::level::info, __FILE__, __func__, __LINE__, "upload request:{}", write(named));
    SpdLogger::write(log, spdlog::level::info, __FILE__, __func__, __LINE__, "policy reply:{}", write(reply));
    log.flush();

    const std::string text = out.str();
    // None of the four secret values may appear anywhere in the log output.
    for (const char* secret : {kBuiltInUploadToken, "host-token-7f3a", "policy-eyJleHBpcmF0aW9u", "signature-Zm9vYmFy"})
        EXPECT_EQ(text.find(secret), std::string::npos) << secret << " in " << text;
    // The token is replaced by "***" instead of removed, so the key stays visible.
    EXPECT_NE(text.find(R"("qeltoToken":"***")"), std::string::npos) << text;
    // host is not masked, so the policy reply still shows where the upload goes.
    EXPECT_NE(text.find(R"("host":"https://bucket.oss.example")"), std::string::npos) << text;
}

}  // namespace
