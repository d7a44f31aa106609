// Log download/upload requests, the gateway link records, the per-file
// download list and the serial-number parameter.
#include <gtest/gtest.h>

#include "jsonserializer/logtransferrecords.h"
#include "jsontesting.h"

namespace {

using namespace jsontest;

TEST(LogTransferRecords, HostRequestsRequireEveryKey) {
    // The host request records treat every key as required. A missing one throws out_of_range 403
    // naming that key.
    const auto d = readOk<ns::DownloadTerminalLogData>(R"({"sn":"A1","fileName":"logs","filePath":"/tmp"})");
    EXPECT_EQ(d.sn, "A1");
    EXPECT_EQ(d.fileName, "logs");
    EXPECT_EQ(d.filePath, "/tmp");
    using F = std::string (*)(const std::string&);
    struct Case { F read; const char* text; const char* error; };
    // GetOssLinkInfoData rejects a numeric string for expireTime. DownloadFileInfos and
    // GetPlaylogPathResponse fail without data and url.
    const Case cases[] = {
        {freshError<ns::DownloadTerminalLogData>, R"({"sn":"A1","fileName":"logs"})",
         "[json.exception.out_of_range.403] key 'filePath' not found"},
        {freshError<ns::UploadTerminalLogData>, R"({"sn":"A1","filePath":"/a.zip"})",
         "[json.exception.out_of_range.403] key 'fileName' not found"},
        {freshError<ns::StopFunctionData>, R"({"sn":"A1"})", "[json.exception.out_of_range.403] key 'type' not found"},
        {freshError<ns::LogLinkData>, R"({"url":"u"})", "[json.exception.out_of_range.403] key 'status' not found"},
        {freshError<ns::GetOssLinkInfoData>, R"({"ossKey":"k","expireTime":"1"})",
         "[json.exception.type_error.302] type must be number, but is string"},
        {freshError<ns::DownloadFileInfos>, "{}", "[json.exception.out_of_range.403] key 'data' not found"},
        {freshError<ns::GetPlaylogPathResponse>, R"({"logList":[]})", "[json.exception.out_of_range.403] key 'url' not found"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.read(c.text), c.error) << c.text;
}

TEST(LogTransferRecords, WritersAndLenientReaders) {
    // Members given in brace order are written with sorted keys.
    EXPECT_EQ(write(ns::GetOssLinkInfoData{"dir/logs.zip", 86400}), R"({"expireTime":86400,"ossKey":"dir/logs.zip"})");
    const auto link = readOk<ns::LogLinkData>(R"({"url":"u","status":8})");
    EXPECT_EQ(link.url, "u");
    EXPECT_EQ(link.status, 8);
    EXPECT_EQ(write(ns::ScreenLogInfo{"https://x/l.zip", "l.zip", 1700000000000, 42}),
              R"({"screenLogFileName":"l.zip","screenLogFileSize":42,"screenLogTime":1700000000000,"screenLogUrl":"https://x/l.zip"})");
    // A floating value of 1.5e3 is truncated to the integer 1500.
    EXPECT_EQ(readOk<ns::ScreenLogInfo>(R"({"screenLogTime":1.5e3})").screenLogTime, 1500);
    expectRoundTrip<ns::DownloadFileInfos>(
        R"({"data":[{"fileName":"a.log","localPath":"/l","path":"/logs/a.log","size":5000000000}]})");
    expectRoundTrip<ns::GetPlaylogPathResponse>(R"({"logList":["a","b"],"url":"/p"})");
    expectRoundTrip<ns::RunningLogInfo>(R"({"generalUrl":"g","zipUrl":"z"})");

    EXPECT_EQ(write(ns::Sn{"SN1"}), R"({"sn":"SN1"})");
    ns::Sn keep{"SN1"};
    EXPECT_EQ(readError("{}", keep), "");
    EXPECT_EQ(keep.sn, "SN1");  // an absent key leaves the caller's value
    // A non-object input is ignored as well and leaves sn unchanged.
    EXPECT_EQ(readError("[1]", keep), "");
    EXPECT_EQ(keep.sn, "SN1");
}

}  // namespace
