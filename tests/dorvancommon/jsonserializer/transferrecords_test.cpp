// Transfer, progress, identifier, template-size and legacy-dump records.
#include <gtest/gtest.h>

#include "jsonserializer/dbdata.h"
#include "jsontesting.h"

namespace {

using namespace jsontest;

// Shared transfer parameters; port 50021 is past the signed 16-bit range, and tag 2 is compared
// with ns::FtpFileTagApp below.
const char* const kFtpParam =
    R"({"fileInfo":{"fileName":"app.apk","tag":2},"hostIp":"127.0.0.1","localPath":"/tmp/a.apk",)"
    R"("port":50021,"remotePath":"/upgrade/","sn":"SN1","username":"ftpuser"})";

TEST(TransferRecords, CanonicalSamplesRoundTrip) {
    expectRoundTrip<ns::FtpParam>(kFtpParam);
    // mediasPath is an object keyed by path whose values must be strings.
    expectRoundTrip<ns::SendProgramFilePaths>(R"({"mediasPath":{"/m/a.png":"x","/m/b.mp4":""},"programPath":"/p/1"})");
    expectRoundTrip<ns::Identifier>(R"({"identifier":"list-1"})");
    expectRoundTrip<ns::TemplateSize>(R"({"height":1080,"width":1920})");
    // Geometry values such as 0.0 and 1.0 keep their decimal point when written; the next sample
    // shows that empty lists round trip too.
    expectRoundTrip<ns::DBData>(
        R"({"program":[{"ID":"1","NAME":"p"}],"templates":[{"data":[{"data":[{"height":0.5,"index":0,)"
        R"("left":0.0,"top":0.5,"width":1.0,"zindex":1}]}],"size":{"height":400,"width":400}}]})");
    expectRoundTrip<ns::DBData>(R"({"program":[],"templates":[]})");

    const auto p = readOk<ns::FtpParam>(kFtpParam);
    EXPECT_EQ(p.port, 50021);  // a port above 32767 stays usable
    EXPECT_EQ(p.fileInfo.tag, ns::FtpFileTagApp);

    // Both counts are past 32 bits: 5 << 32 is 21474836480 and 6 << 32 is 25769803776, so the
    // record must hold 64-bit byte counts.
    ns::Progress progress{5LL << 32, 6LL << 32};
    EXPECT_EQ(write(progress), R"({"m_curBytes":21474836480,"m_totalBytes":25769803776})");
}

TEST(TransferRecords, ReadFailures) {
    using F = std::string (*)(const std::string&);
    // Every reader shares the signature F, so one table can mix record types.
    struct Case { F read; const char* text; const char* error; };
    // Each case fixes the first failure reported; the third input lacks several keys yet fails on
    // the text port, so the port's type is checked before any later missing key is reported.
    const Case cases[] = {
        {freshError<ns::FtpParam>, R"({"hostIp":"h","port":21,"sn":"s","localPath":"l","remotePath":"r","username":"u"})",
         "[json.exception.out_of_range.403] key 'fileInfo' not found"},
        {freshError<ns::FtpParam>, R"({"hostIp":"h","port":21,"sn":"s","localPath":"l","remotePath":"r","username":"u","fileInfo":{"fileName":"f"}})",
         "[json.exception.out_of_range.403] key 'tag' not found"},
        {freshError<ns::FtpParam>, R"({"hostIp":"h","port":"21"})",
         "[json.exception.type_error.302] type must be number, but is string"},
        {freshError<ns::SendProgramFilePaths>, R"({"programPath":"p","mediasPath":{"a":1}})",
         "[json.exception.type_error.302] type must be string, but is number"},
        {freshError<ns::SendProgramFilePaths>, R"({"programPath":"p","mediasPath":[]})",
         "[json.exception.type_error.302] type must be object, but is array"},
        {freshError<ns::DBData>, R"({"program":[]})", "[json.exception.out_of_range.403] key 'templates' not found"},
        {freshError<ns::DBData>, R"({"program":[{"a":2}],"templates":[]})",
         "[json.exception.type_error.302] type must be string, but is number"},
        {freshError<ns::DBData>, R"({"program":[],"templates":[{"size":{"width":3}}]})",
         "[json.exception.out_of_range.403] key 'height' not found"},
        {freshError<ns::TemplateSize>, R"({"width":3})", "[json.exception.out_of_range.403] key 'height' not found"},
        {freshError<ns::Identifier>, "{}", "[json.exception.out_of_range.403] key 'identifier' not found"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.read(c.text), c.error) << c.text;
}

TEST(TransferRecords, TemplateInfoSizeAndSinglePrecision) {
    // With no size given the template gets 400 by 400; element keys left out read as zero, and a
    // zindex of true reads as 1.
    auto t = readOk<ns::TemplateInfo>(R"({"data":[{"data":[{"width":0.333333,"zindex":true}]}]})");
    EXPECT_EQ(t.size.width, 400);
    EXPECT_EQ(t.size.height, 400);
    // width is held in single precision: 0.333333 stored as a float widens to 0.33333298563957214
    // when written.
    EXPECT_EQ(write(t.data.at(0).data.at(0)),
              R"({"height":0.0,"index":0,"left":0.0,"top":0.0,"width":0.33333298563957214,"zindex":1})");
    // Assigning a new read replaces the defaults with the given size.
    t = readOk<ns::TemplateInfo>(R"({"size":{"height":10,"width":20}})");
    EXPECT_EQ(t.size.width, 20);
}

}  // namespace
