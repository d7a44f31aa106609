// Font delete and install parameters and the terminal's font answers.
#include <gtest/gtest.h>

#include "jsonserializer/fontrecords.h"
#include "jsontesting.h"

namespace {

using namespace jsontest;

TEST(FontRecords, WritersAndRoundTrips) {
    // The font list is nested as taskInfo.fonts and is written even when empty.
    EXPECT_EQ(write(ns::TerminalFont{}), R"({"sn":"","taskInfo":{"fonts":[]}})");
    EXPECT_EQ(write(ns::UpdateFont{}), R"({"localFontPath":"","sn":"","taskInfo":{"fonts":[]}})");
    EXPECT_EQ(write(ns::UpdateFontInfo{}), R"({"file":[],"name":"","style":[]})");

    const auto t = readOk<ns::TerminalFont>(R"({"sn":"SN9","taskInfo":{"fonts":[]}})");
    EXPECT_EQ(t.sn, "SN9");
    EXPECT_EQ(write(t), R"({"sn":"SN9","taskInfo":{"fonts":[]}})");
    expectRoundTrip<ns::TerminalFont>(R"({"sn":"s","taskInfo":{"fonts":[{"name":"宋体"},{"name":"Arial"}]}})");
    expectRoundTrip<ns::UpdateFont>(
        R"({"localFontPath":"/fonts","sn":"s","taskInfo":{"fonts":[{"file":["a.ttf","b.ttf"],"name":"A","style":["BOLD"]}]}})");
}

TEST(FontRecords, TerminalAnswersReadLeniently) {
    // The terminal's answer is read leniently: an object without supportFonts, an array or a bare
    // string all give an empty list.
    EXPECT_TRUE(readOk<ns::TerminalFontResponse>("{}").supportFonts.empty());
    EXPECT_TRUE(readOk<ns::TerminalFontResponse>("[1,2]").supportFonts.empty());
    EXPECT_TRUE(readOk<ns::TerminalFontResponse>(R"("x")").supportFonts.empty());
    // An element that is not an object, such as 7, still becomes an entry with empty name; a
    // missing src reads as "".
    const auto r = readOk<ns::TerminalFontResponse>(R"({"supportFonts":[{"name":"A"},7]})");
    ASSERT_EQ(r.supportFonts.size(), 2u);
    EXPECT_EQ(r.supportFonts[0].name, "A");
    EXPECT_EQ(r.supportFonts[0].src, "");
    EXPECT_EQ(r.supportFonts[1].name, "");
    EXPECT_EQ(readOk<ns::FontPath>(R"({"fontPath":"/sdcard/fonts"})").fontPath, "/sdcard/fonts");
}

TEST(FontRecords, RequiredKeysInOrder) {
    using F = std::string (*)(const std::string&);
    struct Case { F read; const char* text; const char* error; };
    // UpdateFont asks for sn, localFontPath and taskInfo in that order, and TerminalFont for sn
    // and then taskInfo. The lenient TerminalFontResponse still fails when a key it finds has the
    // wrong type, as with src 5.
    const Case cases[] = {
        // "name", then "file", then "style"
        {freshError<ns::UpdateFontInfo>, "{}", "[json.exception.out_of_range.403] key 'name' not found"},
        {freshError<ns::UpdateFontInfo>, R"({"name":"A","style":[]})", "[json.exception.out_of_range.403] key 'file' not found"},
        {freshError<ns::UpdateFontInfo>, R"({"name":"A","file":[]})", "[json.exception.out_of_range.403] key 'style' not found"},
        {freshError<ns::UpdateFontInfo>, R"({"name":"A","file":[1],"style":[]})", "[json.exception.type_error.302] type must be string, but is number"},
        {freshError<ns::UpdateFont>, "{}", "[json.exception.out_of_range.403] key 'sn' not found"},
        {freshError<ns::UpdateFont>, R"({"sn":"s","taskInfo":{"fonts":[]}})", "[json.exception.out_of_range.403] key 'localFontPath' not found"},
        {freshError<ns::UpdateFont>, R"({"sn":"s","localFontPath":"/f"})", "[json.exception.out_of_range.403] key 'taskInfo' not found"},
        {freshError<ns::TerminalFont>, R"({"taskInfo":{"fonts":[]}})", "[json.exception.out_of_range.403] key 'sn' not found"},
        {freshError<ns::TerminalFont>, R"({"sn":"s"})", "[json.exception.out_of_range.403] key 'taskInfo' not found"},
        {freshError<ns::TerminalFont>, R"({"sn":"s","taskInfo":{"fonts":{}}})", "[json.exception.type_error.302] type must be array, but is object"},
        {freshError<ns::FontDetail>, R"({"fonts":[{"name":1}]})", "[json.exception.type_error.302] type must be string, but is number"},
        {freshError<ns::FontPath>, "{}", "[json.exception.out_of_range.403] key 'fontPath' not found"},
        {freshError<ns::TerminalFontResponse>, R"({"supportFonts":[{"src":5}]})", "[json.exception.type_error.302] type must be string, but is number"},
    };
    // Each row must give exactly this library error.
    for (const auto& c : cases) EXPECT_EQ(c.read(c.text), c.error) << c.text;
}

}  // namespace
