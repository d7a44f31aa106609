// Page and widget editing requests: required keys read in a fixed order.
#include <gtest/gtest.h>

#include "jsonserializer/editingrequests.h"
#include "jsontesting.h"

namespace {

using namespace jsontest;

// programID 2.9 reads as 2 and pageID true as 1; a widget given only its type gets id 1 and
// duration 5000.
TEST(EditingRequests, ReadsAndWrites) {
    const auto add = readOk<ns::AddWidget>(
        R"({"programID":2.9,"pageID":true,"widgetContainerID":4,"taskInfo":[{"widgetMediaType":"PICTURE","widget":{"type":""}}]})");
    EXPECT_EQ(add.programID, 2);
    EXPECT_EQ(add.pageID, 1);
    ASSERT_EQ(add.taskInfo.size(), 1u);
    EXPECT_EQ(add.taskInfo[0].widget.id, 1);
    EXPECT_EQ(add.taskInfo[0].widget.duration, 5000);
    // An empty taskInfo array is accepted and stays empty.
    EXPECT_TRUE(readOk<ns::AddWidget>(R"({"programID":1,"pageID":1,"widgetContainerID":1,"taskInfo":[]})").taskInfo.empty());

    ns::AddWidgetBackInfo back;
    back.widgetID = {4, 5};
    // The vector of widget IDs is written as a JSON array.
    EXPECT_EQ(write(back), R"({"widgetID":[4,5]})");
    EXPECT_EQ(write(ns::AddPageBackInfo{}), R"({"pageID":0,"widgetContainers":[]})");
    // In DeleteWidgetParamInfo widgetID is a list, while in GetWidgetParamInfo below it is a
    // single number.
    EXPECT_EQ(write(ns::DeleteWidgetParamInfo{}), R"({"pageID":0,"programID":0,"widgetContainerID":0,"widgetID":[]})");
    EXPECT_EQ(write(ns::GetWidgetParamInfo{}), R"({"pageID":0,"programID":0,"widgetContainerID":0,"widgetID":0})");

    // The page reader takes a non-object as a page without keys.
    ns::SetPageParam set;
    set.pageInfo.name = "old";
    // The reply from the read is empty, and the old name "old" is replaced, not kept.
    EXPECT_EQ(readError(R"({"pageID":1,"programID":2,"pageInfo":[]})", set), "");
    EXPECT_EQ(set.pageInfo.name, "");
    EXPECT_EQ(set.pageInfo.id, 0);
    // Keys may come in any order in the text; widgetID is read into a vector of 32-bit integers.
    const auto move = readOk<ns::MoveWidgetParamInfo>(R"({"programID":1,"pageID":2,"widgetID":[7,8],"widgetContainerID":3})");
    EXPECT_EQ(move.widgetID, (std::vector<int32_t>{7, 8}));
    // An empty scene item gets rules "TIMES" by default.
    const auto scenes = readOk<ns::SetPageParams>(R"({"programID":1,"sceneItems":[{}]})");
    EXPECT_EQ(scenes.sceneItems.at(0).rules, "TIMES");
}

// Each row gives only the key expected to be reported missing. Where several are missing, the
// first one the reader asks for is named: AddPage with "{}" reports programID before tplID,
// GetWidgetParamInfo looks for widgetID before widgetContainerID, and AddWidgetList looks for
// widgetMediaType before widget. Reordering the reads changes these messages.
TEST(EditingRequests, FirstMissingKeyInReadingOrder) {
    using F = std::string (*)(const std::string&);
    struct Case { F read; const char* text; const char* error; };
    const char* missing = "[json.exception.out_of_range.403] key '";
    const Case cases[] = {
        {freshError<ns::AddPage>, R"({"programID":3})", "tplID"},
        {freshError<ns::AddPage>, "{}", "programID"},
        {freshError<ns::AddPageBackInfo>, "{}", "pageID"},
        {freshError<ns::AddWidgetList>, R"({"widget":{"type":""}})", "widgetMediaType"},
        {freshError<ns::AddWidgetList>, R"({"widgetMediaType":""})", "widget"},
        {freshError<ns::AddWidget>, R"({"programID":1,"pageID":1,"taskInfo":[]})", "widgetContainerID"},
        {freshError<ns::AddWidget>, R"({"programID":1,"pageID":1,"widgetContainerID":1})", "taskInfo"},
        {freshError<ns::AddWidgetBackInfo>, "{}", "widgetID"},
        {freshError<ns::GetPageParam>, "{}", "pageID"},
        {freshError<ns::GetPageParam>, R"({"pageID":1})", "programID"},
        {freshError<ns::GetWidgetParamInfo>, R"({"programID":1,"pageID":1})", "widgetID"},
        {freshError<ns::GetWidgetParamInfo>, R"({"programID":1,"pageID":1,"widgetID":1})", "widgetContainerID"},
        {freshError<ns::DeleteWidgetParamInfo>, R"({"programID":1,"widgetID":[]})", "pageID"},
        {freshError<ns::MoveWidgetParamInfo>, R"({"programID":1,"pageID":1,"widgetID":[]})", "widgetContainerID"},
        {freshError<ns::SetWidgetParamInfo>, R"({"programID":1,"pageID":1,"widgetID":1})", "widgetContainerID"},
        {freshError<ns::SetWidgetParamInfo>, R"({"programID":1,"pageID":1,"widgetContainerID":1,"widgetID":1})", "widget"},
        {freshError<ns::SetPageParam>, R"({"programID":1})", "pageID"},
        {freshError<ns::SetPageParam>, R"({"pageID":1,"programID":1})", "pageInfo"},
        {freshError<ns::SetPageParams>, R"({"sceneItems":[]})", "programID"},
        {freshError<ns::SetPageParams>, R"({"programID":1})", "sceneItems"},
    };
    // The full expected text is the prefix, the key and the closing "' not found".
    for (const auto& c : cases) EXPECT_EQ(c.read(c.text), std::string(missing) + c.error + "' not found") << c.text;
}

// A single number is refused where a list is read and a list where a number is read; null and the
// text "2" are not accepted as numbers; an empty widget object fails on its own required "type".
TEST(EditingRequests, WrongTypes) {
    using F = std::string (*)(const std::string&);
    struct Case { F read; const char* text; const char* error; };
    const Case cases[] = {
        {freshError<ns::DeleteWidgetParamInfo>, R"({"programID":1,"pageID":1,"widgetID":5,"widgetContainerID":1})",
         "[json.exception.type_error.302] type must be array, but is number"},
        {freshError<ns::GetWidgetParamInfo>, R"({"programID":1,"pageID":1,"widgetID":[5],"widgetContainerID":1})",
         "[json.exception.type_error.302] type must be number, but is array"},
        {freshError<ns::AddPage>, R"({"programID":"2","tplID":1})", "[json.exception.type_error.302] type must be number, but is string"},
        {freshError<ns::AddPage>, R"({"programID":null,"tplID":1})", "[json.exception.type_error.302] type must be number, but is null"},
        {freshError<ns::GetPageParam>, "[]", "[json.exception.type_error.304] cannot use at() with array"},
        {freshError<ns::SetWidgetParamInfo>, R"({"programID":1,"pageID":1,"widgetContainerID":1,"widgetID":1,"widget":{}})",
         "[json.exception.out_of_range.403] key 'type' not found"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.read(c.text), c.error) << c.text;
}

}  // namespace
