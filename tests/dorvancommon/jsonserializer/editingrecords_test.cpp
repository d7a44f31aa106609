// Program-editor options and replies, windows, media paths, storages and
// small file records.
#include <gtest/gtest.h>

#include "jsonserializer/editingrecords.h"
#include "jsontesting.h"

namespace {

using namespace jsontest;

// Each default-constructed record is expected to write every key, in sorted order, with float
// fields as 0.0 and integer fields as 0, so a newly added field with a default must also appear in
// these texts.
TEST(EditingRecords, FreshRecordsWriteEveryKey) {
    const std::pair<std::string, const char*> cases[] = {
        {write(ns::CreateProgramOnSuccess{}), R"({"onSuccess":{"programID":0}})"},
        {write(ns::ResponseTemplateId{}), R"({"tplID":0})"},
        {write(ns::SetProgramDownLownType{}), R"({"type":""})"},
        {write(ns::IsAppUpdate{}), R"({"isResetMediaUrl":false})"},
        {write(ns::SignalFilePath{}), R"({"filePath":"","useCacheType":true})"},
        {write(ns::WinInfo{}), R"({"height":0.0,"index":0,"left":0.0,"top":0.0,"width":0.0,"zindex":0})"},
        {write(ns::MediasPath{}), R"({"newPath":"","oldPath":""})"},
        {write(ns::DirectoryInfos{}),
         R"({"availableSize":0,"criticalSize":0,"directoryUrl":"","reserveSize":0,"totalSize":0,"type":""})"},
        {write(ns::FileName{}), R"({"fileName":""})"},
        {write(ns::FileInfos{}), R"({"fileInfos":[]})"},
        {write(ns::ScreenShot{}), R"({"height":0,"type":"","width":0})"},
    };
    // Each pair holds the written text and the expected text.
    for (const auto& c : cases) EXPECT_EQ(c.first, c.second);

    // Width 1920 is written as 1920.0 and height 0.5 as 0.5, which shows these fields are floating
    // point, while index and zindex stay integers.
    ns::WinInfo w;
    w.width = 1920;
    w.height = 0.5f;
    EXPECT_EQ(write(w), R"({"height":0.5,"index":0,"left":0.0,"top":0.0,"width":1920.0,"zindex":0})");
    ns::CreateProgramOnSuccess created;
    // 1LL << 40 is 1099511627776, so programID must hold more than 32 bits to come back unchanged.
    created.onSuccess.programID = 1LL << 40;
    EXPECT_EQ(write(created), R"({"onSuccess":{"programID":1099511627776}})");
}

TEST(EditingRecords, PartialReads) {
    // When useCacheType is absent it reads as true; only an explicit false turns it off.
    EXPECT_TRUE(readOk<ns::SignalFilePath>(R"({"filePath":"/m/a.png"})").useCacheType);
    EXPECT_FALSE(readOk<ns::SignalFilePath>(R"({"filePath":"/m/a.png","useCacheType":false})").useCacheType);

    // zindex 2.7 is cut to 2, index true becomes 1, integer width 1 becomes 1.0, and the missing
    // left and top stay 0.0.
    const auto w = readOk<ns::WinInfo>(R"({"width":1,"height":0.25,"zindex":2.7,"index":true})");
    EXPECT_EQ(write(w), R"({"height":0.25,"index":1,"left":0.0,"top":0.0,"width":1.0,"zindex":2})");

    // A nested object lacking "programID" starts from zero, not the old value.
    ns::CreateProgramOnSuccess c;
    c.onSuccess.programID = 9;
    // The read into an existing record is expected to raise nothing.
    EXPECT_EQ(readError(R"({"onSuccess":{}})", c), "");
    EXPECT_EQ(c.onSuccess.programID, 0);

    // 4294967296 is 2^32, so availableSize needs a 64-bit field; the absent sizes come out as 0.
    const auto d = readOk<ns::DirectoryInfos>(R"({"type":"sd","availableSize":4294967296,"directoryUrl":"/sd/"})");
    EXPECT_EQ(write(d),
              R"({"availableSize":4294967296,"criticalSize":0,"directoryUrl":"/sd/","reserveSize":0,"totalSize":0,"type":"sd"})");
    // A list of file entries, one of them with size 0, must come back word for word.
    expectRoundTrip<ns::FileInfos>(R"({"fileInfos":[{"name":"a","size":3},{"name":"b","size":0}]})");
    // A top-level array is not rejected here and reads as a record at its defaults.
    EXPECT_EQ(readOk<ns::ScreenShot>("[]").width, 0);
}

// Each row reads the text into a new record and expects the library's exception text.
// SignalFilePath needs filePath and an object, and it takes only a true boolean for useCacheType,
// where WinInfo above accepted true as a number.
TEST(EditingRecords, ReadFailures) {
    using F = std::string (*)(const std::string&);
    struct Case { F read; const char* text; const char* error; };
    const Case cases[] = {
        {freshError<ns::SignalFilePath>, R"({"useCacheType":true})", "[json.exception.out_of_range.403] key 'filePath' not found"},
        {freshError<ns::SignalFilePath>, R"(["filePath"])", "[json.exception.type_error.304] cannot use at() with array"},
        {freshError<ns::SignalFilePath>, R"({"filePath":"a","useCacheType":1})", "[json.exception.type_error.302] type must be boolean, but is number"},
        {freshError<ns::CreateProgramOnSuccess>, R"({"onSuccess":{"programID":true}})", "[json.exception.type_error.302] type must be number, but is boolean"},
        {freshError<ns::FileInfos>, R"({"fileInfos":{}})", "[json.exception.type_error.302] type must be array, but is object"},
        {freshError<ns::WinInfo>, R"({"left":"0"})", "[json.exception.type_error.302] type must be number, but is string"},
        {freshError<ns::MediasPath>, R"({"oldPath":1})", "[json.exception.type_error.302] type must be string, but is number"},
        {freshError<ns::DirectoryInfos>, R"({"totalSize":"1"})", "[json.exception.type_error.302] type must be number, but is string"},
    };
    // Streaming the input text into the assertion names the failing row.
    for (const auto& c : cases) EXPECT_EQ(c.read(c.text), c.error) << c.text;
}

}  // namespace
