// Program creation, file writing, program lists and page templates.
#include <gtest/gtest.h>

#include "jsonserializer/localprograms.h"
#include "jsonserializer/programtemplate.h"
#include "jsontesting.h"

namespace {

using namespace jsontest;

TEST(LocalPrograms, ProgramRecords) {
    // height 1080.5 truncates to 1080 and tplID true reads as 1. An empty winInfo object reads to
    // the same text as a default WinInfo.
    const auto create = readOk<ns::CreateProgram>(R"({"name":"p","width":1920,"height":1080.5,"tplID":true,"winInfo":{}})");
    EXPECT_EQ(create.height, 1080);
    EXPECT_EQ(create.tplID, 1);
    EXPECT_EQ(write(create.winInfo), write(ns::WinInfo{}));

    // programID 12.7 truncates to 12. mediasPath entries are objects carrying oldPath and newPath.
    const auto make = readOk<ns::MakeProgram>(R"({"programID":12.7,"outPutPath":"/out","mediasPath":[{"oldPath":"a","newPath":"b"}]})");
    EXPECT_EQ(make.programID, 12);
    EXPECT_EQ(make.mediasPath.at(0).newPath, "b");

    ns::ProgramList list;
    list.programList.resize(1);
    list.programList[0].name = "p";
    list.programList[0].time = 99;
    list.programList[0].page.resize(1);
    // No time key is written even though time was set to 99. Each page writes its empty widget
    // lists as [].
    EXPECT_EQ(write(list),
              R"({"programList":[{"height":0,"name":"p","page":[{"id":0,"name":"","widgetContainers":[],"widgetGroups":[],)"
              R"("widgets":[]}],"programID":0,"width":0}]})");
    // 1099511627776 is 2^40, so time must be read as a 64-bit integer.
    EXPECT_EQ(readOk<ns::LocalProgram>(R"({"time":1099511627776})").time, 1099511627776LL);

    const auto del = readOk<ns::DeleteProgramData>(R"({"programID":[3,4],"path":[]})");
    EXPECT_EQ(del.programID, (std::vector<int64_t>{3, 4}));
    EXPECT_TRUE(del.path.empty());
    // 8589934592 is 2^33, so programID entries keep 64 bits through a read and write.
    expectRoundTrip<ns::ProgramID>(R"({"programID":[1,8589934592]})");
}

TEST(LocalPrograms, Templates) {
    // A fresh template read without a size key writes a 400 by 400 size. A later read that
    // includes size sets it to 20, and one without size keeps that 20.
    auto t = readOk<ns::Template>(R"({"tplID":3,"data":[{"left":0.333333},{"left":0.5}],"isSystemTpl":true})");
    EXPECT_EQ(t.size.width, 400);
    // left is held as a float, so 0.333333 is written as 0.33333298563957214. Unset entry fields
    // write as 0 or 0.0.
    EXPECT_EQ(write(t),
              R"({"data":[{"height":0.0,"index":0,"left":0.33333298563957214,"top":0.0,"width":0.0,"zindex":0},)"
              R"({"height":0.0,"index":0,"left":0.5,"top":0.0,"width":0.0,"zindex":0}],"isSystemTpl":true,)"
              R"("size":{"height":400,"width":400},"tplID":3})");
    EXPECT_EQ(readError(R"({"size":{"height":10,"width":20}})", t), "");
    EXPECT_EQ(t.size.width, 20);
    EXPECT_EQ(readError(R"({"tplID":4})", t), "");
    EXPECT_EQ(t.size.width, 20);

    ns::Templates all;
    all.templates.resize(3);
    // Reading templates replaces the three existing entries rather than appending, which leaves
    // two.
    EXPECT_EQ(readError(R"({"templates":[{"tplID":1},{"tplID":2}]})", all), "");
    ASSERT_EQ(all.templates.size(), 2u);
    EXPECT_EQ(all.templates[1].tplID, 2);
    EXPECT_EQ(write(ns::TemplateId{}), R"({"tplID":[]})");
    EXPECT_EQ(readOk<ns::TemplateId>(R"({"tplID":[5,6]})").tplID.size(), 2u);
}

TEST(LocalPrograms, ReadFailures) {
    using F = std::string (*)(const std::string&);
    struct Case { F read; const char* text; const char* error; };
    // CreateProgram reads tplID true as 1, yet MakeProgram and LocalProgram reject a boolean
    // programID. Template's size is optional but needs both keys once given.
    const Case cases[] = {
        {freshError<ns::CreateProgram>, R"({"name":"p","width":1,"height":1,"tplID":1})", "[json.exception.out_of_range.403] key 'winInfo' not found"},
        {freshError<ns::CreateProgram>, R"({"width":1})", "[json.exception.out_of_range.403] key 'name' not found"},
        {freshError<ns::CreateProgram>, R"({"name":"p","width":"1","height":1,"tplID":1,"winInfo":{}})",
         "[json.exception.type_error.302] type must be number, but is string"},
        {freshError<ns::MakeProgram>, R"({"programID":true})", "[json.exception.type_error.302] type must be number, but is boolean"},
        {freshError<ns::LocalProgram>, R"({"programID":false})", "[json.exception.type_error.302] type must be number, but is boolean"},
        {freshError<ns::DeleteProgramData>, R"({"programID":3})", "[json.exception.type_error.302] type must be array, but is number"},
        {freshError<ns::DeleteProgramData>, R"({"programID":[true]})", "[json.exception.type_error.302] type must be number, but is boolean"},
        {freshError<ns::Template>, R"({"size":{"width":3}})", "[json.exception.out_of_range.403] key 'height' not found"},
        {freshError<ns::Template>, R"({"isSystemTpl":1})", "[json.exception.type_error.302] type must be boolean, but is number"},
        {freshError<ns::Templates>, R"({"templates":{}})", "[json.exception.type_error.302] type must be array, but is object"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.read(c.text), c.error) << c.text;
}

}  // namespace
