// The cloud reply envelopes and the status-only progress view.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "jsonserializer/cloudenvelope.h"
#include "jsonserializer/cloudprograms.h"
#include "jsontesting.h"

// Probe records that use the helpers the way reply records do.
namespace cloudenvelopetest {

// This probe payload has two members read with rec::opt. It serves as the nested data of several
// envelopes below, so their nested-record behaviour can be checked.
struct Payload {
    std::string name;
    int32_t size = 0;
};

// RestRecord has an int32 http_code, an int32 status list and a record as data.
struct RestRecord {
    int32_t http_code = 0;
    std::vector<int32_t> status;
    Payload data;
};

// RestWide reads its status list with I64Strict and has a list as data. The strict form rejects a
// boolean status, while the plain I64 in RestWideLoose reads true as 1.
struct RestWide {
    int32_t http_code = 0;
    std::vector<int64_t> status;
    std::vector<Payload> data;
};

// RestWideLoose has a string as data. This is what makes data null a type error for it.
struct RestWideLoose {
    std::vector<int64_t> status;
    std::string data;
};

// RestSingle keeps float statuses and a list of strings as data.
struct RestSingle {
    std::vector<float> status;
    std::vector<std::string> data;
};

// "status" and "data" required.
struct RestRequired {
    // Both members are marked Read::Required below, so a missing key or a non-object body fails.
    std::vector<int32_t> status;
    Payload data;
};

// Routine uses statusCode and message in place of http_code and status.
struct Routine {
    int32_t statusCode = 0;
    std::string message;
    Payload data;
};

// A gateway reply whose "logid", "status" and "data" are required.
struct GatewayStrict {
    std::string logid;
    int32_t status = 0;
    std::string errmsg;
    Payload data;
};

// Each DORVAN_JSON_RECORD binds a struct to descriptors for its members. The cloud helpers cover
// the envelope keys, an optional template argument picks the status element reader, and
// Read::Required makes a key mandatory.
DORVAN_JSON_RECORD(Payload,
    ns::rec::opt(g_jName, &Payload::name),
    ns::rec::opt(g_jSize, &Payload::size))

DORVAN_JSON_RECORD(RestRecord,
    ns::cloud::httpCode(&RestRecord::http_code),
    ns::cloud::statusList(&RestRecord::status),
    ns::cloud::data(&RestRecord::data))

DORVAN_JSON_RECORD(RestWide,
    ns::cloud::httpCode(&RestWide::http_code),
    ns::cloud::statusList<ns::rec::I64Strict>(&RestWide::status),
    ns::cloud::data(&RestWide::data))

DORVAN_JSON_RECORD(RestWideLoose,
    ns::cloud::statusList<ns::rec::I64>(&RestWideLoose::status),
    ns::cloud::data(&RestWideLoose::data))

DORVAN_JSON_RECORD(RestSingle,
    ns::cloud::statusList(&RestSingle::status),
    ns::cloud::data(&RestSingle::data))

DORVAN_JSON_RECORD(RestRequired,
    ns::cloud::statusList(&RestRequired::status, ns::rec::Read::Required),
    ns::cloud::data(&RestRequired::data, ns::rec::Read::Required))

DORVAN_JSON_RECORD(Routine,
    ns::cloud::statusCode(&Routine::statusCode),
    ns::cloud::message(&Routine::message),
    ns::cloud::data(&Routine::data))

DORVAN_JSON_RECORD(GatewayStrict,
    ns::cloud::logid(&GatewayStrict::logid, ns::rec::Read::Required),
    ns::cloud::gatewayStatus(&GatewayStrict::status, ns::rec::Read::Required),
    ns::cloud::errmsg(&GatewayStrict::errmsg),
    ns::cloud::data(&GatewayStrict::data, ns::rec::Read::Required))

namespace {

using namespace jsontest;

// These expected type-error texts are reused across the failure table and StatusOfAProgressReport.
const char* const kNotArray = "[json.exception.type_error.302] type must be array, but is number";
const char* const kNullArray = "[json.exception.type_error.302] type must be array, but is null";
const char* const kNullString = "[json.exception.type_error.302] type must be string, but is null";
const char* const kBoolNumber = "[json.exception.type_error.302] type must be number, but is boolean";
const char* const kStringNumber = "[json.exception.type_error.302] type must be number, but is string";

TEST(CloudEnvelope, WritesEveryMemberInKeyOrder) {
    expectRoundTrip<RestRecord>(R"({"data":{"name":"n","size":3},"http_code":200,"status":[20000000,40000001]})");
    // 4294967296 is 2^32, one past the largest 32-bit unsigned value, so it only fits the int64
    // status list.
    expectRoundTrip<RestWide>(R"({"data":[{"name":"a","size":0}],"http_code":404,"status":[4294967296]})");
    expectRoundTrip<RestSingle>(R"({"data":["x"],"status":[1.5]})");
    expectRoundTrip<Routine>(R"({"data":{"name":"","size":0},"message":"ok","statusCode":10000})");
    expectRoundTrip<GatewayStrict>(R"({"data":{"name":"t","size":1},"errmsg":"","logid":"L","status":0})");
    // A fresh RestRecord writes every member, including an empty status list and data at its
    // defaults.
    EXPECT_EQ(write(RestRecord{}), R"({"data":{"name":"","size":0},"http_code":0,"status":[]})");
}

TEST(CloudEnvelope, RestReplyReading) {
    auto r = readOk<RestRecord>(R"({"http_code":200})");
    EXPECT_EQ(r.http_code, 200);
    EXPECT_TRUE(r.status.empty());
    EXPECT_EQ(r.data.name, "");

    // The fractions are truncated: 40000001.9 becomes 40000001, -2.7 becomes -2 and 404.8 becomes
    // 404. A boolean true reads as 1.
    EXPECT_EQ(readOk<RestRecord>(R"({"status":[40000001.9]})").status, std::vector<int32_t>{40000001});
    EXPECT_EQ(readOk<RestRecord>(R"({"status":[true,-2.7]})").status, (std::vector<int32_t>{1, -2}));
    EXPECT_EQ(readOk<RestRecord>(R"({"http_code":404.8})").http_code, 404);
    // Float statuses keep 0.25 exactly and read true as 1.0.
    EXPECT_EQ(readOk<RestSingle>(R"({"status":[0.25,true]})").status, (std::vector<float>{0.25f, 1.0f}));
    // 8589934592.5 is 2^33 + 0.5. The strict int64 reader truncates it to 2^33 but still accepts
    // fractions.
    EXPECT_EQ(readOk<RestWide>(R"({"status":[8589934592.5]})").status, std::vector<int64_t>{8589934592});
    EXPECT_EQ(readOk<RestWideLoose>(R"({"status":[true]})").status, std::vector<int64_t>{1});

    // "data": null keeps a record at its defaults but fails for a list or a text.
    r.data.name = "kept";
    // A null data resets a record-typed data to its defaults, so "kept" becomes "". For a list or
    // a string as data, null fails, as the table below checks.
    EXPECT_EQ(readError(R"({"data":null})", r), "");
    EXPECT_EQ(r.data.name, "");
    // An array given where a record is expected reads as a default record, so size stays 0.
    EXPECT_EQ(readOk<RestRecord>(R"({"data":[1]})").data.size, 0);

    struct Case {
        std::string (*read)(const std::string&);
        const char* text;
        const char* error;
    };
    // Required keys fail differently on non-objects: a top-level array or string gives the at()
    // type error instead of a missing-key error.
    const Case cases[] = {
        {freshError<RestRecord>, R"({"status":20000000})", kNotArray},
        {freshError<RestWide>, R"({"status":20000000})", kNotArray},
        {freshError<RestSingle>, R"({"status":20000000})", kNotArray},
        {freshError<RestRecord>, R"({"status":["1"]})", kStringNumber},
        {freshError<RestRecord>, R"({"http_code":"200"})", kStringNumber},
        {freshError<RestWide>, R"({"status":[true]})", kBoolNumber},
        {freshError<RestWide>, R"({"data":null})", kNullArray},
        {freshError<RestWideLoose>, R"({"data":null})", kNullString},
        {freshError<RestSingle>, R"({"data":[1]})", "[json.exception.type_error.302] type must be string, but is number"},
        {freshError<RestRecord>, R"({"data":{"size":"3"}})", kStringNumber},
        {freshError<RestRequired>, R"({"data":{}})", "[json.exception.out_of_range.403] key 'status' not found"},
        {freshError<RestRequired>, R"({"status":[]})", "[json.exception.out_of_range.403] key 'data' not found"},
        {freshError<RestRequired>, "[]", "[json.exception.type_error.304] cannot use at() with array"},
        {freshError<Routine>, R"({"statusCode":"10000"})", kStringNumber},
        {freshError<Routine>, R"({"message":1})", "[json.exception.type_error.302] type must be string, but is number"},
        {freshError<GatewayStrict>, R"({"status":0,"data":{}})", "[json.exception.out_of_range.403] key 'logid' not found"},
        {freshError<GatewayStrict>, R"("text")", "[json.exception.type_error.304] cannot use at() with string"},
        {freshError<GatewayStrict>, R"({"logid":"L","status":[0],"data":{}})", "[json.exception.type_error.302] type must be number, but is array"},
    };
    // The input is streamed so that a failing case is named.
    for (const Case& c : cases) EXPECT_EQ(c.read(c.text), c.error) << c.text;
}

TEST(CloudEnvelope, BodiesThatAreNoObjectReadNothing) {
    // None of RestRecord's or Routine's keys is required. A body that is no object therefore reads
    // without error and leaves every member, nested ones included, exactly as it was.
    for (const char* body : {"[]", "[1,2]", R"("text")", "3", "true", "null"}) {
        RestRecord rest;
        rest.http_code = 7;
        rest.status = {1};
        rest.data.name = "kept";
        EXPECT_EQ(readError(body, rest), "") << body;
        EXPECT_EQ(rest.http_code, 7) << body;
        EXPECT_EQ(rest.status, std::vector<int32_t>{1}) << body;
        EXPECT_EQ(rest.data.name, "kept") << body;

        Routine routine;
        routine.statusCode = 5;
        EXPECT_EQ(readError(body, routine), "") << body;
        EXPECT_EQ(routine.statusCode, 5) << body;
    }
}

TEST(CloudEnvelope, GatewayAndRoutineReplies) {
    // The gateway status 2.9 truncates to 2. errmsg is optional, so it stays empty.
    const auto g = readOk<GatewayStrict>(R"({"logid":"L","status":2.9,"data":{"name":"t"}})");
    EXPECT_EQ(g.logid, "L");
    EXPECT_EQ(g.status, 2);
    EXPECT_EQ(g.errmsg, "");
    EXPECT_EQ(g.data.name, "t");

    Routine r;
    r.message = "before";
    r.data.size = 9;
    // message is absent and keeps "before". data is present and is rebuilt whole, so its size goes
    // from 9 to 0.
    EXPECT_EQ(readError(R"({"statusCode":10000,"data":{"name":"x"}})", r), "");
    EXPECT_EQ(r.statusCode, 10000);
    EXPECT_EQ(r.message, "before");  // absent: untouched
    EXPECT_EQ(r.data.size, 0);       // nested record read fresh

    // A failing key leaves the members read before it with their new values.
    Routine partial;
    // statusCode 3 keeps its new value even though message false makes the read fail.
    EXPECT_NE(readError(R"({"statusCode":3,"message":false})", partial), "");
    EXPECT_EQ(partial.statusCode, 3);
}

TEST(CloudEnvelope, StatusOfAProgressReport) {
    // Status picks only "status" out of a full progress report and ignores the byte counts.
    EXPECT_EQ(readOk<ns::Status>(R"({"m_curBytes":512,"m_totalBytes":1024,"status":8})").status, 8);

    ns::ProgressWithStatus progress;
    // Both byte counts exceed the int32 range. Writing the progress and reading it as a Status
    // still yields 3.
    progress.m_curBytes = 5000000000;
    progress.m_totalBytes = 6000000000;
    progress.status = 3;
    EXPECT_EQ(readOk<ns::Status>(write(progress)).status, 3);

    ns::Status s;
    s.status = 4;
    // An empty object and an array both leave the status at 4. A boolean true reads as 1, but the
    // string "8" fails.
    EXPECT_EQ(readError("{}", s), "");
    EXPECT_EQ(s.status, 4);
    EXPECT_EQ(readError("[8]", s), "");
    EXPECT_EQ(s.status, 4);
    EXPECT_EQ(readError(R"({"status":true})", s), "");
    EXPECT_EQ(s.status, 1);
    EXPECT_EQ(readError(R"({"status":"8"})", s), kStringNumber);
    EXPECT_EQ(write(ns::Status{}), R"({"status":0})");
}

}  // namespace
}  // namespace cloudenvelopetest
