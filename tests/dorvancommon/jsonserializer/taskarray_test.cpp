// Request source and the task-array envelope.
#include <gtest/gtest.h>

#include "jsonserializer/jsonmodel.h"
#include "jsonserializer/taskarray.h"
#include "jsontesting.h"

namespace {

using jsontest::readError;
using jsontest::write;

// With only the task item set, the request still writes the default source, platform 1 and type 0.
TEST(TaskArray, ReadRequestText) {
    ns::GetFuncDataFor0x99 req;
    req.taskArray.push_back({"NETWORK_CHECK", -1, 5});
    EXPECT_EQ(write(req),
              R"({"source":{"platform":1,"type":0},"taskArray":[{"action":5,"orderId":-1,"type":"NETWORK_CHECK"}]})");

    // Only the exact type "SUPPORT_SENSOR_INFO" writes without orderId. The lowercase form and the
    // one with a trailing 2 keep orderId, so the match is exact and case-sensitive.
    const std::pair<const char*, const char*> items[] = {
        {"SUPPORT_SENSOR_INFO", R"({"action":5,"type":"SUPPORT_SENSOR_INFO"})"},
        {"support_sensor_info", R"({"action":5,"orderId":-1,"type":"support_sensor_info"})"},
        {"SUPPORT_SENSOR_INFO2", R"({"action":5,"orderId":-1,"type":"SUPPORT_SENSOR_INFO2"})"},
    };
    for (const auto& c : items) EXPECT_EQ(write(ns::TaskArrayFor0x99{c.first, -1, 5}), c.second);
    // 4294967296 is 2^32 and writes intact, so this item's orderId holds more than 32 bits.
    EXPECT_EQ(write(ns::TaskArrayFor0x99{"MANUAL_VOLUME", 4294967296LL, 4}),
              R"({"action":4,"orderId":4294967296,"type":"MANUAL_VOLUME"})");
    // Type writes just its single "type" key.
    EXPECT_EQ(write(ns::Type{"palmolog"}), R"({"type":"palmolog"})");
}

TEST(TaskArray, SourceReading) {
    // Each case gives a text and the type and platform it must leave. A missing type gives 0, and
    // {} and a non-object [1] leave type 0 and platform 1. Platform true is expected to leave 1.
    struct Case { const char* text; int32_t type; int32_t platform; };
    const Case cases[] = {
        {R"({"platform":2})", 0, 2}, {"{}", 0, 1}, {"[1]", 0, 1}, {R"({"type":1,"platform":true})", 1, 1},
    };
    for (const auto& c : cases) {
        // A new Source for each case, so every case starts from the defaults.
        ns::Source s;
        EXPECT_EQ(readError(c.text, s), "");
        EXPECT_EQ(s.type, c.type) << c.text;
        EXPECT_EQ(s.platform, c.platform) << c.text;
    }
    ns::GetFuncDataFor0x99 req;
    EXPECT_EQ(readError(R"({"source":{"platform":3},"taskArray":[{"type":"T","orderId":7,"action":5}]})", req), "");
    EXPECT_EQ(req.source.platform, 3);
    EXPECT_EQ(req.taskArray.at(0).orderId, 7);
    // Keys inside Source are optional, but the request itself requires "source".
    EXPECT_EQ(readError(R"({"taskArray":[]})", req), "[json.exception.out_of_range.403] key 'source' not found");
    // Request items require orderId, unlike reply items.
    EXPECT_EQ(readError(R"({"source":{},"taskArray":[{"type":"T","action":5}]})", req),
              "[json.exception.out_of_range.403] key 'orderId' not found");
}

TEST(TaskArray, ReplyReading) {
    ns::GetResponseData reply;
    // A reply item needs only type, action and errorCode. currentTime stays empty, and the absent
    // orderId and status both come out as -1.
    EXPECT_EQ(readError(R"({"taskArray":[{"type":"T","action":5,"errorCode":0}]})", reply), "");
    EXPECT_EQ(reply.currentTime, "");
    ASSERT_EQ(reply.taskArray.size(), 1u);
    EXPECT_EQ(reply.taskArray[0].orderId, -1);
    EXPECT_EQ(reply.taskArray[0].status, -1);

    // Read into the same reply, which already held one item: it ends with two, so taskArray is
    // replaced, not appended to.
    EXPECT_EQ(readError(R"({"currentTime":"2024-01-01 10:00:00","taskArray":[)"
                        R"({"type":"A","action":5,"orderId":9,"status":1,"errorCode":12,"data":{"x":1}},)"
                        R"({"type":"B","action":5,"errorCode":0}]})",
                        reply),
              "");
    EXPECT_EQ(reply.currentTime, "2024-01-01 10:00:00");
    ASSERT_EQ(reply.taskArray.size(), 2u);
    EXPECT_EQ(reply.taskArray[0].errorCode, 12);
    EXPECT_EQ(reply.taskArray[0].orderId, 9);
    EXPECT_EQ(reply.taskArray[0].status, 1);
    // Item B omitted orderId and status, and they are written as -1.
    EXPECT_EQ(write(reply.taskArray[1]), R"({"action":5,"errorCode":0,"orderId":-1,"status":-1,"type":"B"})");

    // An empty array empties the list that held two items.
    EXPECT_EQ(readError(R"({"taskArray":[]})", reply), "");
    EXPECT_TRUE(reply.taskArray.empty());

    // A missing taskArray or one that is not an array fails. So does a non-object element, a
    // missing errorCode or type, or a non-string currentTime. A non-JSON body fails in the parser,
    // which stops at column 2 after reading "no".
    const std::pair<const char*, const char*> bad[] = {
        {"{}", "[json.exception.out_of_range.403] key 'taskArray' not found"},
        {R"({"taskArray":{}})", "[json.exception.type_error.302] type must be array, but is object"},
        {R"({"taskArray":[1]})", "[json.exception.type_error.304] cannot use at() with number"},
        {R"({"taskArray":[{"type":"T","action":5}]})", "[json.exception.out_of_range.403] key 'errorCode' not found"},
        {R"({"taskArray":[{"action":5,"errorCode":0}]})", "[json.exception.out_of_range.403] key 'type' not found"},
        {R"({"currentTime":5,"taskArray":[]})", "[json.exception.type_error.302] type must be string, but is number"},
        {"not logined", "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error while parsing value - invalid literal; last read: 'no'"},
    };
    for (const auto& c : bad) {
        // A new reply per case, so no earlier read affects the error.
        ns::GetResponseData r;
        EXPECT_EQ(readError(c.first, r), c.second) << c.first;
    }
}

}  // namespace
