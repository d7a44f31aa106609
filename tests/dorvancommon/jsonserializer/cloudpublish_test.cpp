// Cloud publish records: upload request, creation, name checks, publish
// status, stopping an upload, program details, city coordinates, deletion.
#include <gtest/gtest.h>

#include "jsonserializer/cloudpublish.h"
#include "jsontesting.h"

namespace {

using namespace jsontest;

TEST(CloudPublishRecords, CanonicalTextsReadBackUnchanged) {
    using RoundTrip = void (*)(const std::string&);
    struct Case { RoundTrip check; const char* text; };
    const Case cases[] = {
        {expectRoundTrip<ns::CreateQeltoProgramResponseData>, R"({"id":"321","programName":"Lobby"})"},
        {expectRoundTrip<ns::CreateQeltoProgramResponse>,
         R"({"data":{"id":"321","programName":"Lobby"},"http_code":200,"status":[10000000]})"},
        {expectRoundTrip<ns::ProgramNameCheckData>, R"({"name":["a.png","b.mp4"],"type":1})"},
        {expectRoundTrip<ns::CreateQeltoProgramNameResponse>,
         R"({"data":["a.png"],"http_code":200,"status":[40000001,110250010101]})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        c.check(c.text);
    }
}

TEST(CloudPublishRecords, CreationAndNameChecks) {
    ns::ProgramNameCheckData check;
    check.type = 2;
    check.name = {"Lobby"};
    EXPECT_EQ(write(check), R"({"name":["Lobby"],"type":2})");

    const auto created = readOk<ns::CreateQeltoProgramResponse>(R"({"status":[10000000]})");
    EXPECT_EQ(created.status, (std::vector<int64_t>{10000000}));
    EXPECT_EQ(created.http_code, 0);
    EXPECT_EQ(write(created.data), R"({"id":"","programName":""})");

    auto names = readOk<ns::CreateQeltoProgramNameResponse>(R"({"data":["x"],"status":[1]})");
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
    for (const auto& c : cases) EXPECT_EQ(c.read(c.text), c.error) << c.text;
}

}  // namespace
