// Shapes shared across the cloud media and program records: how many keys
// each writer emits, and which numbers take booleans.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "jsonserializer/cloudmediaupload.h"
#include "jsonserializer/cloudprogramdocument.h"
#include "jsonserializer/cloudpublish.h"
#include "jsonserializer/cloudsend.h"
#include "jsontesting.h"

namespace {

using namespace jsontest;
using nlohmann::json;

// Builds an otherwise default item that differs only in widgetType. The tests below show the
// writer choosing the extra keys and the "props" record from this value.
ns::EditProgramQeltoVideoPropsItems itemOfType(int32_t type) {
    ns::EditProgramQeltoVideoPropsItems item;
    item.widgetType = type;
    return item;
}

// Counts only the top-level keys of each default-constructed record's written text, so a writer
// that adds or drops a key changes the count. Nested objects count as one key here and are sized
// separately below.
TEST(CloudRecordShapes, WriterKeySets) {
    struct Case { const char* what; std::string text; size_t keys; };
    const Case cases[] = {
        {"document", write(ns::EditProgramQelto{}), 14},
        {"page", write(ns::EditProgramQeltoPageData{}), 12},
        {"layer", write(ns::EditProgramQeltoLayers{}), 7},
        {"layer properties", write(ns::EditProgramQeltoLayersProps{}), 9},
        {"item 0", write(itemOfType(0)), 5},
        {"item 1 text", write(itemOfType(1)), 6},
        {"item 2 picture", write(itemOfType(2)), 7},
        {"item 3 video", write(itemOfType(3)), 7},
        {"item 4 digital clock", write(itemOfType(4)), 6},
        {"item 5 analog clock", write(itemOfType(5)), 6},
        {"item 6", write(itemOfType(6)), 5},
        {"item 7 weather", write(itemOfType(7)), 6},
        {"item 8", write(itemOfType(8)), 5},
        {"item -1", write(itemOfType(-1)), 5},
        {"text properties", write(ns::EditProgramQeltoTextProps{}), 22},
        {"picture", write(ns::EditProgramQeltoPictureProps{}), 16},
        {"video", write(ns::EditProgramQeltoVideoProps{}), 10},
        {"audio", write(ns::EditProgramQeltoAudioData{}), 6},
        {"layer audio", write(ns::EditProgramQeltoLayerPropsAudioData{}), 6},
        {"digital clock", write(ns::EditProgramQeltoDigitalProps{}), 26},
        {"analog clock", write(ns::EditProgramQeltoAnalogProps{}), 8},
        {"weather", write(ns::EditProgramQeltoSimpleWeatherProps{}), 29},
        {"upload request", write(ns::UploadProgram{}), 11},
        {"program deletion", write(ns::DeleteQeltoProgram{}), 5},
        {"media upload request", write(ns::GetUploadMediaPalmo{}), 5},
        {"upload policy", write(ns::GetUploadMediaQeltoResponseData{}), 11},
        {"publish status entry", write(ns::GetQeltoSendStatusResponseData{}), 9},
    };
    // Item types 0, 6, 8 and -1 give 5 keys, types 1, 4, 5 and 7 give 6, and types 2 and 3 give 7.
    // The loop further down shows that only 2 and 3 of the checked types write "media_entity".
    for (const auto& c : cases) EXPECT_EQ(json::parse(c.text).size(), c.keys) << c.what << ": " << c.text;

    // Reuses the text properties record to size its nested objects, which the top-level count
    // above treats as single keys.
    const json text = json::parse(write(ns::EditProgramQeltoTextProps{}));
    const std::pair<const char*, size_t> nested[] = {
        {"divStyle", 12}, {"scroll", 4}, {"pageSwitch", 3}, {"backgroundMusic", 4}, {"audioData", 6}};
    // at() throws for a missing key. gtest then reports the whole test as failed, rather than a
    // size mismatch naming this key.
    for (const auto& n : nested) EXPECT_EQ(text.at(n.first).size(), n.second) << n.first;

    // Which "props" each type writes, told apart by a key only that record has.
    const std::pair<int32_t, const char*> propsKey[] = {
        {1, "divStyle"}, {2, "displayWay"}, {3, "playerConnectLabelIds"}, {4, "zone"}, {5, "source"}, {7, "customLabels"}};
    // Each listed type is matched to a key found in only one props record. A type that wrote the
    // wrong props would lack that key.
    for (const auto& p : propsKey) {
        const json item = json::parse(write(itemOfType(p.first)));
        EXPECT_TRUE(item.at("props").contains(p.second)) << p.first;
        // Types 2 and 3 must carry "media_entity" and types 1, 4, 5 and 7 must not. This accounts
        // for the 7 against 6 keys counted above.
        EXPECT_EQ(item.contains("media_entity"), p.first == 2 || p.first == 3) << p.first;
    }
}

// The reply's "status" list written back, or the read error.
template <class T>
std::string statusAfter(const std::string& text) {
    // Value-initialized, so any field the reply lacks keeps its zero default before being written
    // back.
    T r{};
    const std::string err = readError(text, r);
    // A successful read is written and its "status" array is dumped again, so the test sees the
    // converted numbers rather than the input. On failure the error text comes back instead, which
    // lets one string comparison cover both outcomes.
    return err.empty() ? json::parse(write(r)).at("status").dump() : err;
}

TEST(CloudRecordShapes, StatusListStrictness) {
    using F = std::string (*)(const std::string&);
    const char* const boolRefused = "[json.exception.type_error.302] type must be number, but is boolean";
    // strict marks the readers that refuse booleans in the "status" list. All of them still
    // convert fractions and refuse strings.
    struct Case { const char* what; F status; bool strict; };
    const Case wide[] = {
        {"registration reply", statusAfter<ns::GetUploadMediaQeltoResponse>, true},
        {"publish status reply", statusAfter<ns::GetQeltoSendStatusResponse>, true},
        {"generate-plan reply", statusAfter<ns::SendQeltoProgramResponse4Qelto>, true},
        {"create reply", statusAfter<ns::CreateQeltoProgramResponse>, true},
        {"name-check reply", statusAfter<ns::CreateQeltoProgramNameResponse>, true},
        {"delete reply", statusAfter<ns::HttpDeleteResponse>, false},
        {"control-plan reply", statusAfter<ns::SetQeltoControlPlanResponse>, false},
    };
    for (const auto& c : wide) {
        // 110250010101 is beyond the 32-bit range, so keeping it shows 64-bit elements. 1.9
        // becoming 1 and -2.5 becoming -2 show truncation toward zero rather than rounding.
        EXPECT_EQ(c.status(R"({"status":[110250010101,1.9,-2.5,0]})"), "[110250010101,1,-2,0]") << c.what;
        // Strict readers fail on the first boolean. The others read true as 1 and false as 0.
        EXPECT_EQ(c.status(R"({"status":[true,false]})"), c.strict ? boolRefused : "[1,0]") << c.what;
        // No reader turns the string "1" into a number, strict or not.
        EXPECT_EQ(c.status(R"({"status":["1"]})"), "[json.exception.type_error.302] type must be number, but is string") << c.what;
    }
    // Narrow lists take booleans.
    EXPECT_EQ(statusAfter<ns::QeltoPlayerResponse>(R"({"status":[true,1.9]})"), "[1,1]");
    // This list's elements are written with a decimal point, 1.0 and 200.0, so it holds floating
    // numbers; true still reads as 1.
    EXPECT_EQ(statusAfter<ns::UploadMediaQeltoResponse>(R"({"status":[true,200]})"), "[1.0,200.0]");

    // Single 64-bit numbers and doubles take numbers only; 32-bit ones take booleans.
    struct One { F read; const char* text; const char* error; };
    // freshError reads the text into a new record and returns the error text. An empty string
    // means the read succeeded.
    const One single[] = {
        {freshError<ns::GetUploadMediaQeltoResponseData>, R"({"expire":true})", boolRefused},
        {freshError<ns::GetQeltoSendStatusResponseData>, R"({"total":true})", boolRefused},
        {freshError<ns::GetQeltoSendStatusResponseData>, R"({"download":false})", boolRefused},
        {freshError<ns::AllMediaSize>, R"({"size":true})", boolRefused},
        {freshError<ns::EditProgramQeltoSimpleWeatherProps>, R"({"latitude":false})", boolRefused},
        {freshError<ns::GetQeltoSendStatusResponseData>, R"({"status":true,"program_type":false,"progress":true})", ""},
        {freshError<ns::UploadProgram>, R"({"mobile":"true"})", "[json.exception.type_error.302] type must be boolean, but is string"},
        {freshError<ns::UploadProgram>, R"({"programWidth":1920})", "[json.exception.type_error.302] type must be string, but is number"},
        {freshError<ns::CreateQeltoProgram>, R"({"programWidth":"1920"})", "[json.exception.type_error.302] type must be number, but is string"},
    };
    for (const auto& c : single) EXPECT_EQ(c.read(c.text), c.error) << c.text;
}

}  // namespace
