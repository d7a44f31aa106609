// Cloud publish records: upload request, creation, name checks, publish
// status, stopping an upload, program details, city coordinates, deletion.
#include <gtest/gtest.h>

#include "jsonserializer/cloudpublish.h"
#include "jsontesting.h"

namespace {

using namespace jsontest;

// Each case pairs a record type's round-trip check with its canonical text, so one loop covers
// every record in this group. The texts list keys in byte-wise sorted order, so "HeartbeatStatus"
// comes before "code". Large values such as 3221225472 and 8589934592 are above the 32-bit signed
// range, and status 110250010101 needs 64-bit elements.
TEST(CloudPublishRecords, CanonicalTextsReadBackUnchanged) {
    using RoundTrip = void (*)(const std::string&);
    // A plain function pointer works here because each expectRoundTrip instantiation takes the
    // same const std::string& argument.
    struct Case { RoundTrip check; const char* text; };
    const Case cases[] = {
        {expectRoundTrip<ns::UploadProgram>,
         R"({"id":"12","ignoreMobileUpload":true,"lang":"en","mobile":true,"node":"us","operateType":"replace",)"
         R"("programHeight":"1080","programInfo":"{\"name\":\"P\"}","programWidth":"1920","qeltoToken":"tok","type":"saveAndUpload"})"},
        {expectRoundTrip<ns::AllMediaSize>, R"({"size":3221225472})"},
        {expectRoundTrip<ns::CreateQeltoProgram>,
         R"({"operateType":"saveAll","programCreateType":1,"programHeight":1080,"programName":"Lobby","programType":1,"programWidth":1920})"},
        {expectRoundTrip<ns::CreateQeltoProgramForPalmo>,
         R"({"lang":"en","node":"us","operateType":"","programCreateType":2,"programHeight":720,"programName":"Hall",)"
         R"("programType":3,"programWidth":1280})"},
        {expectRoundTrip<ns::CreateQeltoProgramResponseData>, R"({"id":"321","programName":"Lobby"})"},
        {expectRoundTrip<ns::CreateQeltoProgramResponse>,
         R"({"data":{"id":"321","programName":"Lobby"},"http_code":200,"status":[10000000]})"},
        {expectRoundTrip<ns::ProgramNameCheckData>, R"({"name":["a.png","b.mp4"],"type":1})"},
        {expectRoundTrip<ns::CreateQeltoProgramNameResponse>,
         R"({"data":["a.png"],"http_code":200,"status":[40000001,110250010101]})"},
        {expectRoundTrip<ns::DeleteOtherFileName>, R"({"name":"a.tmp"})"},
        {expectRoundTrip<ns::DeleteOtherFile>, R"({"path":[{"name":"a.tmp"},{"name":"b.tmp"}]})"},
        {expectRoundTrip<ns::GetQeltoSendStatus4Palmo>, R"({"lang":"en","node":"us"})"},
        {expectRoundTrip<ns::GetQeltoSendStatusResponseData4Heart>,
         R"({"code":["E1","E2"],"heartbeatTime":"2026-01-01 10:00:00","isHeartbeatOverdue":1})"},
        {expectRoundTrip<ns::GetQeltoSendStatusResponseData>,
         R"({"HeartbeatStatus":{"code":[],"heartbeatTime":"t","isHeartbeatOverdue":0},"download":512,"id":"p1",)"
         R"("name":"Player 1","program_name":"Lobby","program_type":1,"progress":50.5,"status":2,"total":8589934592})"},
        {expectRoundTrip<ns::GetQeltoSendStatusResponse>,
         R"({"data":[{"HeartbeatStatus":{"code":["c"],"heartbeatTime":"","isHeartbeatOverdue":1},"download":0,"id":"p2",)"
         R"("name":"","program_name":"","program_type":0,"progress":100.0,"status":1,"total":0}],"http_code":200,"status":[10000000]})"},
        {expectRoundTrip<ns::GetQeltoSendStatusResponse4Palmo>,
         R"({"list":[{"HeartbeatStatus":{"code":[],"heartbeatTime":"","isHeartbeatOverdue":0},"download":1,"id":"p3",)"
         R"("name":"n","program_name":"p","program_type":2,"progress":0.25,"status":0,"total":2}]})"},
        {expectRoundTrip<ns::StopUploadProgram>, R"({"lang":"en","node":"us","qeltoToken":"tok"})"},
        {expectRoundTrip<ns::GetQeltoProgramInfoData>, R"({"id":"9"})"},
        {expectRoundTrip<ns::GetLngandLatFromQeltoData>, R"({"cid":"101010100","lat":"39.90","lon":"116.40"})"},
        {expectRoundTrip<ns::GetLngandLatFromQelto>, R"({"list":[{"cid":"1","lat":"2","lon":"3"}]})"},
        {expectRoundTrip<ns::GetLngandLatFromCityDataLocation>, R"({"lat":0.5,"lng":116.5})"},
        {expectRoundTrip<ns::GetLngandLatFromCityData>, R"({"location":{"lat":-33.75,"lng":151.25}})"},
        {expectRoundTrip<ns::GetLngandLatFromCity>, R"({"result":{"location":{"lat":0.0,"lng":0.0}},"status":1})"},
        {expectRoundTrip<ns::DeleteQeltoProgram>, R"({"id":["1","2"],"lang":"en","node":"us","platform":1,"qeltoToken":"tok"})"},
        {expectRoundTrip<ns::HttpDeleteResponse>, R"({"data":"ok","http_code":200,"status":[0,200]})"},
    };
    for (const auto& c : cases) {
        // All cases run in one loop, so the trace adds the failing case's text to its report.
        SCOPED_TRACE(c.text);
        c.check(c.text);
    }
}

// Each record here is read either from scratch (freshError, readOk) or into an existing object
// (readError), and the tests check both which fields change and which error text comes back.
TEST(CloudPublishRecords, CreationAndNameChecks) {
    // A name check writes its keys in sorted order ("name" before "type"), whatever order the
    // fields were assigned in.
    ns::ProgramNameCheckData check;
    check.type = 2;
    check.name = {"Lobby"};
    EXPECT_EQ(write(check), R"({"name":["Lobby"],"type":2})");

    // Only "status" is present, so http_code stays 0 and the nested data writes back with empty
    // "id" and "programName".
    const auto created = readOk<ns::CreateQeltoProgramResponse>(R"({"status":[10000000]})");
    EXPECT_EQ(created.status, (std::vector<int64_t>{10000000}));
    EXPECT_EQ(created.http_code, 0);
    EXPECT_EQ(write(created.data), R"({"id":"","programName":""})");

    auto names = readOk<ns::CreateQeltoProgramNameResponse>(R"({"data":["x"],"status":[1]})");
    // Reading into the existing object updates only "http_code", to 500; an empty result means no
    // error was raised.
    EXPECT_EQ(readError(R"({"http_code":500})", names), "");
    EXPECT_EQ(names.http_code, 500);
    EXPECT_EQ(names.data, (std::vector<std::string>{"x"}));  // absent keys keep their values

    using F = std::string (*)(const std::string&);
    struct Case { F read; const char* text; const char* error; };
    const Case cases[] = {
        {freshError<ns::CreateQeltoProgramNameResponse>, R"({"data":null})", "[json.exception.type_error.302] type must be array, but is null"},
        {freshError<ns::CreateQeltoProgramNameResponse>, R"({"data":"x"})", "[json.exception.type_error.302] type must be array, but is string"},
        {freshError<ns::CreateQeltoProgramResponse>, R"({"data":{"id":9}})", "[json.exception.type_error.302] type must be string, but is number"},
        {freshError<ns::ProgramNameCheckData>, R"({"name":"Lobby"})", "[json.exception.type_error.302] type must be array, but is string"},
    };
    // Each case starts from a default object, so the message comes only from the one bad key in
    // the text.
    for (const auto& c : cases) EXPECT_EQ(c.read(c.text), c.error) << c.text;
}

// Reading an empty object shows the defaults: empty strings and false for every UploadProgram
// field, even the width and height fields, which hold strings.
TEST(CloudPublishRecords, UploadRequestAndCreateBody) {
    const auto upload = readOk<ns::UploadProgram>("{}");
    EXPECT_EQ(write(upload), R"({"id":"","ignoreMobileUpload":false,"lang":"","mobile":false,"node":"","operateType":"",)"
                             R"("programHeight":"","programInfo":"","programWidth":"","qeltoToken":"","type":""})");
    // The Palmo create body defaults programCreateType and programType to 1, not 0, while the size
    // fields default to 0.
    EXPECT_EQ(write(ns::CreateQeltoProgramForPalmo{}),
              R"({"lang":"","node":"","operateType":"","programCreateType":1,"programHeight":0,"programName":"",)"
              R"("programType":1,"programWidth":0})");
    // Keys may come in any order, and a missing "ignoreMobileUpload" stays false.
    const auto read = readOk<ns::UploadProgram>(R"({"programWidth":"1920","mobile":true})");
    EXPECT_EQ(read.programWidth, "1920");
    EXPECT_TRUE(read.mobile);
    EXPECT_FALSE(read.ignoreMobileUpload);
    // A float JSON number is accepted for the integer size: 1.5e3 reads as 1500.
    EXPECT_EQ(readOk<ns::AllMediaSize>(R"({"size":1.5e3})").size, 1500);
}

TEST(CloudPublishRecords, PublishStatusAndLocations) {
    // Integer 50 reads into the float progress field, and 1.5e3 reads into the integer total as
    // 1500.
    const auto reply = readOk<ns::GetQeltoSendStatusResponse>(R"({"http_code":200,"data":[{"id":"p1","progress":50,"total":1.5e3}]})");
    ASSERT_EQ(reply.data.size(), 1u);
    EXPECT_EQ(reply.data[0].id, "p1");
    EXPECT_FLOAT_EQ(reply.data[0].progress, 50.0f);
    EXPECT_EQ(reply.data[0].total, 1500);
    ns::GetQeltoSendStatusResponse4Palmo answer;
    // The Palmo answer reuses the response element type, so the read items can be copied straight
    // into its list.
    answer.list = reply.data;
    // Each field missing from the input writes its default, including an empty HeartbeatStatus,
    // and progress comes out as 50.0.
    EXPECT_EQ(write(answer), R"({"list":[{"HeartbeatStatus":{"code":[],"heartbeatTime":"","isHeartbeatOverdue":0},"download":0,)"
                             R"("id":"p1","name":"","program_name":"","program_type":0,"progress":50.0,"status":0,"total":1500}]})");

    // Coordinates in this list are strings, so "39.9042" comes back exactly, with no float
    // rounding.
    EXPECT_EQ(readOk<ns::GetLngandLatFromQelto>(R"({"list":[{"lat":"39.9042"}]})").list.at(0).lat, "39.9042");
    // "lat" is read at single precision, then held widened.
    const auto location = readOk<ns::GetLngandLatFromCityDataLocation>(R"({"lat":0.333333,"lng":true})");
    EXPECT_EQ(location.lat, static_cast<double>(0.333333f));
    // The stored value differs from the double literal, which proves the single-precision step
    // really happens.
    EXPECT_NE(location.lat, 0.333333);
    // A boolean is accepted where a number is expected: true reads as 1.0.
    EXPECT_FLOAT_EQ(location.lng, 1.0f);
    // A null "result" is accepted, and the boolean status reads as 1.
    EXPECT_EQ(readOk<ns::GetLngandLatFromCity>(R"({"result":null,"status":true})").status, 1);

    ns::StopUploadProgram stop;
    stop.lang = "en";
    // Reading into an object keeps "lang" as "en" from before the read and adds only the token.
    EXPECT_EQ(readError(R"({"qeltoToken":"t"})", stop), "");
    EXPECT_EQ(write(stop), R"({"lang":"en","node":"","qeltoToken":"t"})");
}

TEST(CloudPublishRecords, Deletion) {
    EXPECT_EQ(write(ns::DeleteQeltoProgram{}), R"({"id":[],"lang":"","node":"","platform":0,"qeltoToken":""})");
    // A fractional platform is cut toward zero: 3.9 becomes 3.
    EXPECT_EQ(readOk<ns::DeleteQeltoProgram>(R"({"platform":3.9})").platform, 3);
    EXPECT_EQ(readOk<ns::DeleteQeltoProgram>(R"({"platform":true})").platform, 1);
    ns::HttpDeleteResponse reply;
    reply.data = "kept";
    // The boolean in the status array reads as 1, and "data" keeps "kept" because the key is
    // absent.
    EXPECT_EQ(readError(R"({"http_code":200,"status":[0,true]})", reply), "");
    EXPECT_EQ(reply.data, "kept");
    EXPECT_EQ(reply.status, (std::vector<int64_t>{0, 1}));
}

TEST(CloudPublishRecords, ReadFailures) {
    using F = std::string (*)(const std::string&);
    struct Case { F read; const char* text; const char* error; };
    // Shared message for the several cases where a string field gets a number.
    const char* const notString = "[json.exception.type_error.302] type must be string, but is number";
    // Conversion only goes one way: booleans and floats can become numbers, but a string is never
    // accepted for a number, boolean or array, and a number is never accepted for a string.
    const Case cases[] = {
        {freshError<ns::UploadProgram>, R"({"mobile":"true"})", "[json.exception.type_error.302] type must be boolean, but is string"},
        {freshError<ns::UploadProgram>, R"({"programWidth":1920})", notString},
        {freshError<ns::CreateQeltoProgramForPalmo>, R"({"programType":"1"})", "[json.exception.type_error.302] type must be number, but is string"},
        {freshError<ns::GetLngandLatFromQelto>, R"({"list":[{"lat":39.9}]})", notString},
        {freshError<ns::GetLngandLatFromQelto>, R"({"list":{}})", "[json.exception.type_error.302] type must be array, but is object"},
        {freshError<ns::GetLngandLatFromCityDataLocation>, R"({"lat":"39.9"})", "[json.exception.type_error.302] type must be number, but is string"},
        {freshError<ns::GetQeltoSendStatusResponse>, R"({"data":{}})", "[json.exception.type_error.302] type must be array, but is object"},
        {freshError<ns::GetQeltoSendStatusResponseData>, R"({"HeartbeatStatus":{"code":"E1"}})", "[json.exception.type_error.302] type must be array, but is string"},
        {freshError<ns::GetQeltoSendStatusResponseData>, R"({"total":"1"})", "[json.exception.type_error.302] type must be number, but is string"},
        {freshError<ns::DeleteQeltoProgram>, R"({"id":"1"})", "[json.exception.type_error.302] type must be array, but is string"},
        {freshError<ns::DeleteQeltoProgram>, R"({"id":[1]})", notString},
        {freshError<ns::HttpDeleteResponse>, R"({"data":{}})", "[json.exception.type_error.302] type must be string, but is object"},
        {freshError<ns::HttpDeleteResponse>, R"({"status":["0"]})", "[json.exception.type_error.302] type must be number, but is string"},
        {freshError<ns::DeleteOtherFile>, R"({"path":"a"})", "[json.exception.type_error.302] type must be array, but is string"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.read(c.text), c.error) << c.text;
}

}  // namespace
