// Data collector, memory collection and splice records.
#include <gtest/gtest.h>

#include "jsonserializer/collectorrecords.h"
#include "jsonserializer/jsonmodel.h"
#include "jsontesting.h"

namespace {

using jsontest::expectRoundTrip;
using jsontest::freshError;
using jsontest::readOk;
using jsontest::write;

// The keys are in ascending order, so a picker read from this text writes it back identically. The
// expected texts below depend on that.
const std::string kPicker =
    R"({"period":60,"pickType":"PERIOD","receivers":[{"outputDestination":"SDK","persistent":false}],"type":"TEMP"})";

TEST(CollectorRecords, CanonicalSamples) {
    // The nested picker list and the other records must write back exactly the text they were read
    // from.
    expectRoundTrip<ns::CollectorRequest>(R"({"info":{"pickers":[)" + kPicker + R"(]},"sn":"X"})");
    expectRoundTrip<ns::DeleteCollectorRequest>(R"({"info":{"type":["TEMP","HUMIDITY"]},"sn":"X"})");
    expectRoundTrip<ns::GetMemoryRawRequest>(R"({"sn":"X"})");
    expectRoundTrip<ns::FinishPickRawRequest>(R"({"sn":"X","type":"MEMORY"})");
    expectRoundTrip<ns::FinishPickRequest>(R"({"type":["MEMORY"]})");
    expectRoundTrip<ns::SpliceData>(
        R"({"SpliceInfo":{"height":-2,"isScale":true,"offsetX":10,"offsetY":20,"order":1,"orderNum":4,)"
        R"("videoSource":3,"width":1920},"sn":"X"})");
    EXPECT_EQ(write(ns::DeleteCollectorData{}), R"({"type":[]})");
    // Reading "{}" succeeds; the envelope is written with an empty picker list and an empty "sn".
    EXPECT_EQ(write(readOk<ns::CollectorRequest>("{}")), R"({"info":{"pickers":[]},"sn":""})");
}

TEST(CollectorRecords, TextOrObjectLists) {
    // An element given as its JSON text reads like the object; written as objects.
    std::string asText = kPicker;
    std::string escaped;
    // Escaping each quote makes the picker a JSON string element. This is enough only because
    // kPicker contains no backslashes.
    for (char c : asText) escaped += (c == '"') ? std::string("\\\"") : std::string(1, c);
    const std::string expected = R"({"pickers":[)" + kPicker + "]}";
    // The string element is parsed as JSON and then read as an object. Both forms therefore write
    // the same object text.
    EXPECT_EQ(write(readOk<ns::CollectorInfo>(R"({"pickers":[")" + escaped + R"("]})")), expected);
    EXPECT_EQ(write(readOk<ns::CollectorInfo>(R"({"pickers":[)" + kPicker + "]}")), expected);
    // Receivers accept the same text form, one level down inside an object picker.
    EXPECT_EQ(write(readOk<ns::CollectorInfo>(
                  R"({"pickers":[{"type":"T","pickType":"P","period":1,"receivers":["{\"outputDestination\":\"A\",\"persistent\":true}"]}]})")),
              R"({"pickers":[{"period":1,"pickType":"P","receivers":[{"outputDestination":"A","persistent":true}],"type":"T"}]})");
    // A picker without receivers reads with an empty list; null gives none.
    EXPECT_EQ(write(readOk<ns::Picker>(R"({"type":"T","pickType":"P","period":2.5,"receivers":null})")),
              R"({"period":2,"pickType":"P","receivers":[],"type":"T"})");

    // Reading twice appends; a fresh envelope does not.
    ns::CollectorInfo info;
    // CollectorInfo appends to the pickers it already has, so two reads of one picker leave two.
    ns::from_string(R"({"pickers":[)" + kPicker + "]}", info);
    ns::from_string(R"({"pickers":[)" + kPicker + "]}", info);
    EXPECT_EQ(info.pickers.size(), 2u);
    ns::CollectorRequest req;
    // Reading the outer request replaces its info with a newly read one, so repeating the read
    // still leaves one picker.
    ns::from_string(R"({"info":{"pickers":[)" + kPicker + "]}}", req);
    ns::from_string(R"({"info":{"pickers":[)" + kPicker + "]}}", req);
    EXPECT_EQ(req.info.pickers.size(), 1u);
    // A key absent from the outer object leaves the member untouched.
    ns::from_string(R"({"sn":"Y"})", req);
    EXPECT_EQ(req.info.pickers.size(), 1u);
}

TEST(CollectorRecords, FailingInputs) {
    struct Case { std::string (*read)(const std::string&); std::string text; const char* error; };
    // Missing keys and wrong types fail with the library's own error texts, which the test
    // compares verbatim.
    const Case cases[] = {
        {freshError<ns::CollectorInfo>, R"({"pickers":[{"type":"T","pickType":"P"}]})",
         "[json.exception.out_of_range.403] key 'period' not found"},
        {freshError<ns::CollectorInfo>, R"({"pickers":[true]})",
         "[json.exception.type_error.302] type must be string, but is boolean"},
        {freshError<ns::CollectorInfo>, R"({"pickers":[[]]})",
         "[json.exception.type_error.302] type must be string, but is array"},
        {freshError<ns::CollectorInfo>, R"({"pickers":[null]})",
         "[json.exception.type_error.302] type must be string, but is null"},
        {freshError<ns::CollectorInfo>, R"({"pickers":["nope"]})",
         "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error while parsing value - "
         "invalid literal; last read: 'no'"},
        {freshError<ns::CollectorInfo>, R"({"pickers":[5]})", "[json.exception.type_error.304] cannot use at() with number"},
        {freshError<ns::Picker>, R"({"type":"T","pickType":"P","period":"1"})",
         "[json.exception.type_error.302] type must be number, but is string"},
        {freshError<ns::Picker>, R"({"type":"T","pickType":"P","period":1,"receivers":[{"outputDestination":"A","persistent":1}]})",
         "[json.exception.type_error.302] type must be boolean, but is number"},
        {freshError<ns::DeleteCollectorRequest>, R"({"info":{"type":"T"}})",
         "[json.exception.type_error.302] type must be array, but is string"},
        {freshError<ns::DeleteCollectorRequest>, R"({"info":{"type":["T",1]}})",
         "[json.exception.type_error.302] type must be string, but is number"},
        {freshError<ns::FinishPickRawRequest>, R"({"sn":"X"})", "[json.exception.out_of_range.403] key 'type' not found"},
        {freshError<ns::GetMemoryRawRequest>, "{}", "[json.exception.out_of_range.403] key 'sn' not found"},
        {freshError<ns::SpliceData>, R"({"sn":"X"})", "[json.exception.out_of_range.403] key 'SpliceInfo' not found"},
        {freshError<ns::SpliceData>, R"({"sn":"X","spliceInfo":{}})",
         "[json.exception.out_of_range.403] key 'SpliceInfo' not found"},
        {freshError<ns::SpliceData>,
         R"({"sn":"X","SpliceInfo":{"order":1,"width":1,"height":1,"offsetX":0,"offsetY":0,"videoSource":0,"isScale":false}})",
         "[json.exception.out_of_range.403] key 'orderNum' not found"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.read(c.text), c.error) << c.text;
}

}  // namespace
