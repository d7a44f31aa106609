// USB playback authentication records.
#include <gtest/gtest.h>

#include "jsonserializer/jsonmodel.h"
#include "jsonserializer/usbauthrecords.h"
#include "jsontesting.h"

namespace {

using jsontest::expectRoundTrip;
using jsontest::freshError;
using jsontest::readError;
using jsontest::readOk;
using jsontest::write;

TEST(USBAuthRecords, CanonicalSamples) {
    expectRoundTrip<ns::Enable>(R"({"enable":true})");
    expectRoundTrip<ns::USBAuthenticData>(R"({"sn":"S","taskInfo":{"enable":false}})");
    // orderId is signed, so -7 round-trips.
    expectRoundTrip<ns::USBAuthenticInfo>(R"({"enable":true,"orderId":-7})");
    // Only "enable" of the envelope's payload reaches the body.
    const auto env = readOk<ns::USBAuthenticData>(R"({"sn":"S","taskInfo":{"enable":true,"extra":1}})");
    // Only enable is written back, which shows that the extra key inside taskInfo was dropped on
    // read.
    EXPECT_EQ(write(env.taskInfo), R"({"enable":true})");
}

TEST(USBAuthRecords, InfoKeepsMembersWhenAbsent) {
    ns::USBAuthenticInfo info{true, 9};
    // An empty object reads without error and leaves both members as they were.
    EXPECT_EQ(readError("{}", info), "");
    EXPECT_EQ(write(info), R"({"enable":true,"orderId":9})");
    EXPECT_EQ(write(ns::USBAuthenticInfo{}), R"({"enable":false,"orderId":0})");
    // 4294967301 is 2^32 + 5. The read keeps only the low 32 bits, so orderId becomes 5.
    EXPECT_EQ(readError(R"({"orderId":4294967301})", info), "");
    EXPECT_EQ(info.orderId, 5);
}

TEST(USBAuthRecords, FailingInputs) {
    // sn, taskInfo and the nested enable are each required. enable must be a real JSON boolean, so
    // 1 and "true" are refused. An array taskInfo fails in at(), which shows its members are
    // looked up by key.
    const std::pair<const char*, const char*> bad[] = {
        {R"({"taskInfo":{"enable":true}})", "[json.exception.out_of_range.403] key 'sn' not found"},
        {R"({"sn":"S"})", "[json.exception.out_of_range.403] key 'taskInfo' not found"},
        {R"({"sn":"S","taskInfo":{}})", "[json.exception.out_of_range.403] key 'enable' not found"},
        {R"({"sn":"S","taskInfo":{"enable":1}})", "[json.exception.type_error.302] type must be boolean, but is number"},
        {R"({"sn":"S","taskInfo":{"enable":"true"}})",
         "[json.exception.type_error.302] type must be boolean, but is string"},
        {R"({"sn":"S","taskInfo":[true]})", "[json.exception.type_error.304] cannot use at() with array"},
    };
    for (const auto& c : bad) EXPECT_EQ(freshError<ns::USBAuthenticData>(c.first), c.second) << c.first;
    // When enable is present in the bare info record, it must also be a boolean.
    EXPECT_EQ(freshError<ns::USBAuthenticInfo>(R"({"enable":0})"),
              "[json.exception.type_error.302] type must be boolean, but is number");
}

}  // namespace
