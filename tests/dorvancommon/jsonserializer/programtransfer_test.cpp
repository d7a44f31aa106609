// Program transfer: start and stop parameters, announcement, answer and end.
#include <gtest/gtest.h>

#include "jsonserializer/programtransfer.h"
#include "jsontesting.h"

namespace {

using namespace jsontest;

// An empty object reads as all defaults. The nested sendProgramFilePaths writes mediasPath as an
// empty object, which is a map, not an array.
TEST(ProgramTransfer, EmptyObjectsAndFreshRecords) {
    const auto s = readOk<ns::StartTransferProgram>("{}");
    EXPECT_EQ(write(s),
              R"({"deviceIdentifier":"","fonts":[],"iconName":"","iconPath":"","insertPlay":false,"localFontPath":"",)"
              R"("programName":"","sendProgramFilePaths":{"mediasPath":{},"programPath":""},"sn":"",)"
              R"("startPlayAfterTransferred":false})");
    // Each pair holds the written default record and its expected text, so one loop checks every
    // transfer record type.
    const std::pair<std::string, const char*> cases[] = {
        {write(ns::TransferProgramInfo{}),
         R"({"sn":"","transferProgram":{"deviceIdentifier":"","local":false,"solutions":{"identifier":"","name":""},)"
         R"("source":0,"totalSize":0,"type":""}})"},
        {write(ns::TransferProgramResponseData{}),
         R"({"appliedInfos":{"identifier":"","name":"","source":0,"statusCode":0,"uploadUrl":""},"canTranster":false,)"
         R"("directoryInfos":[],"uploadMediaUrl":""})"},
        {write(ns::TransferFileInfo{}), R"({"bytesSent":0,"bytesTotal":0})"},
        {write(ns::EndTransferProgram{}),
         R"({"endTransferProgramInfo":{"confirmedInfos":{"identifier":"","isSupportMd5Checkout":false,"name":"",)"
         R"("planListUrl":"","source":0,"thumbnailUrl":""},"playImmediately":false},"sn":""})"},
        {write(ns::StopProgramTransfer{}), R"({"programName":"","sn":""})"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.first, c.second);

    ns::TransferProgram announced;
    announced.deviceIdentifier = "dev";
    announced.totalSize = 1234;
    announced.type = "DEFAULT";
    // Brace order is {name, identifier}: the output shows name "show" and identifier "id-1".
    announced.solutions = {"show", "id-1"};
    EXPECT_EQ(write(announced),
              R"({"deviceIdentifier":"dev","local":false,"solutions":{"identifier":"id-1","name":"show"},)"
              R"("source":0,"totalSize":1234,"type":"DEFAULT"})");
    // Top-level non-objects change nothing.
    EXPECT_EQ(readOk<ns::TransferProgram>("[1]").totalSize, 0);
}

// Boolean flags accept numbers. The number is truncated to an integer and any nonzero result is
// true: 3, -1 and 2.0 give true, while 0.9 and 0.5 give false. A missing key leaves false.
TEST(ProgramTransfer, Conversions) {
    struct Flags { const char* text; bool start; bool insert; };
    const Flags flags[] = {
        {R"({"startPlayAfterTransferred":true,"insertPlay":3})", true, true},
        {R"({"startPlayAfterTransferred":-1,"insertPlay":0.9})", true, false},
        {R"({"startPlayAfterTransferred":2.0,"insertPlay":false})", true, false},
        {R"({"startPlayAfterTransferred":0,"insertPlay":1})", false, true},
        {R"({"startPlayAfterTransferred":0.5})", false, false},
    };
    for (const auto& f : flags) {
        const auto s = readOk<ns::StartTransferProgram>(f.text);
        EXPECT_EQ(s.startPlayAfterTransferred, f.start) << f.text;
        EXPECT_EQ(s.insertPlay, f.insert) << f.text;
    }

    // totalSize 4294967296 is 2^32 and needs a 64-bit field. source 2.7 truncates to 2.
    auto t = readOk<ns::TransferProgram>(R"({"totalSize":4294967296,"source":2.7,"local":true})");
    EXPECT_EQ(t.totalSize, 4294967296LL);
    EXPECT_EQ(t.source, 2);
    EXPECT_TRUE(t.local);
    // source true reads as 1, and a boolean totalSize is accepted without error.
    EXPECT_EQ(readOk<ns::TransferProgram>(R"({"source":true,"totalSize":false})").source, 1);
    // A floating-point byte count of 2^32 converts exactly into the 64-bit bytesSent.
    EXPECT_EQ(readOk<ns::TransferFileInfo>(R"({"bytesSent":4294967296.0,"bytesTotal":5})").bytesSent, 4294967296LL);

    // A list where one object belongs reads as that record's defaults.
    t = readOk<ns::TransferProgram>(R"({"solutions":[{"name":"x"}]})");
    EXPECT_EQ(t.solutions.name, "");
    // The same default-on-list rule holds for appliedInfos and confirmedInfos.
    EXPECT_EQ(readOk<ns::TransferProgramResponseData>(R"({"appliedInfos":[{"name":"x"}]})").appliedInfos.name, "");
    EXPECT_EQ(readOk<ns::EndTransferProgramInfo>(R"({"confirmedInfos":[{"name":"x"}]})").confirmedInfos.name, "");
}

// A nested object present in the text replaces the record whole. sn is absent, so it stays "old".
// transferProgram is rebuilt, so local, totalSize and solutions return to defaults and only type
// comes from the text.
TEST(ProgramTransfer, NestedRecordsReplacedWhole) {
    ns::TransferProgramInfo info;
    info.sn = "old";
    info.transferProgram.solutions = {"n", "i"};
    info.transferProgram.local = true;
    info.transferProgram.totalSize = 9;
    EXPECT_EQ(readError(R"({"transferProgram":{"type":"DEFAULT"}})", info), "");
    EXPECT_EQ(info.sn, "old");
    EXPECT_EQ(write(info.transferProgram),
              R"({"deviceIdentifier":"","local":false,"solutions":{"identifier":"","name":""},"source":0,"totalSize":0,"type":"DEFAULT"})");

    // The key is spelled canTranster, as the record reads it. Each directoryInfos element becomes
    // one entry with its availableSize.
    const auto reply = readOk<ns::TransferProgramResponseData>(
        R"({"canTranster":true,"uploadMediaUrl":"/media/","directoryInfos":[{"directoryUrl":"/sd/","availableSize":100}]})");
    ASSERT_EQ(reply.directoryInfos.size(), 1u);
    EXPECT_EQ(reply.directoryInfos[0].availableSize, 100);
    EXPECT_TRUE(readOk<ns::TransferProgramResponseData>(R"({"directoryInfos":[]})").directoryInfos.empty());

    // mediasPath is a map from path to a string value. Each font's file and style are string
    // lists.
    const auto start = readOk<ns::StartTransferProgram>(
        R"({"sn":"s","sendProgramFilePaths":{"programPath":"/p","mediasPath":{"/m/a.png":"a"}},)"
        R"("localFontPath":"/f","fonts":[{"name":"A","file":["a.ttf"],"style":[]}]})");
    EXPECT_EQ(start.sendProgramFilePaths.mediasPath.at("/m/a.png"), "a");
    ASSERT_EQ(start.fonts.size(), 1u);
    EXPECT_EQ(start.fonts[0].file.at(0), "a.ttf");
}

// The transfer records are strict where the conversions above are lenient. Strings never convert
// to numbers, and local, canTranster and playImmediately reject numbers. bytesSent rejects a
// boolean even though TransferProgram's totalSize accepted one. Font entries and
// sendProgramFilePaths need all their keys, and a non-object sendProgramFilePaths fails with
// type_error.304 from at().
TEST(ProgramTransfer, ReadFailures) {
    using F = std::string (*)(const std::string&);
    struct Case { F read; const char* text; const char* error; };
    const Case cases[] = {
        {freshError<ns::StartTransferProgram>, R"({"startPlayAfterTransferred":"1"})", "[json.exception.type_error.302] type must be number, but is string"},
        {freshError<ns::StartTransferProgram>, R"({"programName":1})", "[json.exception.type_error.302] type must be string, but is number"},
        {freshError<ns::StartTransferProgram>, R"({"fonts":{}})", "[json.exception.type_error.302] type must be array, but is object"},
        {freshError<ns::StartTransferProgram>, R"({"fonts":[{"name":"A","file":[]}]})", "[json.exception.out_of_range.403] key 'style' not found"},
        {freshError<ns::StartTransferProgram>, R"({"sendProgramFilePaths":{"programPath":"/p"}})", "[json.exception.out_of_range.403] key 'mediasPath' not found"},
        {freshError<ns::StartTransferProgram>, R"({"sendProgramFilePaths":[]})", "[json.exception.type_error.304] cannot use at() with array"},
        {freshError<ns::TransferProgram>, R"({"local":1})", "[json.exception.type_error.302] type must be boolean, but is number"},
        {freshError<ns::TransferProgramResponseData>, R"({"canTranster":1})", "[json.exception.type_error.302] type must be boolean, but is number"},
        {freshError<ns::TransferProgramResponseData>, R"({"directoryInfos":{}})", "[json.exception.type_error.302] type must be array, but is object"},
        {freshError<ns::EndTransferProgramInfo>, R"({"playImmediately":0})", "[json.exception.type_error.302] type must be boolean, but is number"},
        {freshError<ns::TransferFileInfo>, R"({"bytesSent":true})", "[json.exception.type_error.302] type must be number, but is boolean"},
        {freshError<ns::StopProgramTransfer>, R"({"sn":null})", "[json.exception.type_error.302] type must be string, but is null"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.read(c.text), c.error) << c.text;
}

}  // namespace
