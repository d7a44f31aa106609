// Cloud program send and control-plan records.
#include <gtest/gtest.h>

#include "jsonserializer/cloudsend.h"
#include "jsontesting.h"

namespace {

using namespace jsontest;

TEST(CloudSendRecords, CanonicalTextsReadBackUnchanged) {
    using RoundTrip = void (*)(const std::string&);
    struct Case { RoundTrip check; const char* text; };
    // Each entry pairs a record's round-trip check with a text already in written form, keys
    // sorted and compact, so reading then writing must reproduce it exactly.
    const Case cases[] = {
        {expectRoundTrip<ns::SetQeltoControlPlanResponse>, R"({"http_code":200,"status":[110250010101,0]})"},
    };
    for (const auto& c : cases) {
        // Attaches the text to any failure raised inside expectRoundTrip, which otherwise would
        // not say which case failed.
        SCOPED_TRACE(c.text);
        c.check(c.text);
    }
}

TEST(CloudSendRecords, ControlPlanReply) {
    // Booleans and 1.9 read as 1, 0 and 1. The unknown "data" key is ignored without error.
    const auto reply = readOk<ns::SetQeltoControlPlanResponse>(R"({"status":[true,false,1.9],"data":{"x":1}})");
    EXPECT_EQ(reply.status, (std::vector<int64_t>{1, 0, 1}));
    // A top-level array reads without error and leaves the fresh record as it was: http_code 0 and
    // an empty status.
    EXPECT_EQ(write(readOk<ns::SetQeltoControlPlanResponse>("[]")), R"({"http_code":0,"status":[]})");
    EXPECT_EQ(freshError<ns::SetQeltoControlPlanResponse>(R"({"status":["1"]})"),
              "[json.exception.type_error.302] type must be number, but is string");
}

}  // namespace
