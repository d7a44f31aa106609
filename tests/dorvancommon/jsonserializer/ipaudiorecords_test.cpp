// IP audio playback records.
#include <gtest/gtest.h>

#include "jsonserializer/ipaudiorecords.h"
#include "jsontesting.h"

namespace {

using jsontest::expectRoundTrip;
using jsontest::freshError;
using jsontest::readOk;
using jsontest::write;

// size 4294967296 is 2^32, so the media size must be stored in more than 32 bits to round trip.
const char* const kMedia =
    R"({"content":"hello","gender":"f","id":1,"md5":"abc","mid":2,"name":"a.mp3","size":4294967296,"type":"AUDIO"})";
// Both end values are strings, even the count "3".
const char* const kPolicy = R"({"endType":"COUNT","endValue":"3"})";

TEST(IpAudioRecords, CanonicalSamples) {
    const std::string media = kMedia, policy = kPolicy;
    expectRoundTrip<ns::IpAudioMediaList>(media);
    expectRoundTrip<ns::IpAudioPolicy>(policy);
    // 0.30000001192092896 is the float nearest 0.3 written out as a double. A float volume read
    // from this text writes the same digits again, while "0.3" would not round trip.
    const std::string data = R"({"mediaList":[)" + media + R"(],"operate":"PLAY","policy":)" + policy +
                             R"(,"volume":0.30000001192092896})";
    expectRoundTrip<ns::IpAudioData>(data);
    expectRoundTrip<ns::IpAudioDataInfo>(R"({"sn":"S","taskInfo":)" + data + "}");
    // A task entry has action 4, orderId -1 and the data above, under a source with platform 1 and
    // type 1.
    expectRoundTrip<ns::IpAudioRequestInfo>(R"({"source":{"platform":1,"type":1},"taskArray":[{"action":4,"data":)" +
                                           data + R"(,"orderId":-1,"type":"IP_MEDIA_IMMEDIATELY"}]})");
    // This is the expected output, with priority written as the string "3".
    const std::string cond = R"({"cron":["0 0 8 * * ?"],"enable":true,"mediaList":[],"operate":"PLAY","policy":)" +
                             policy + R"(,"priority":"3","volume":80.0})";
    // "priority" is read as a number and written as text: no round trip.
    std::string condIn = cond;
    // The 14 characters of "priority":"3" are swapped for the numeric form, because the reader
    // only accepts a number.
    condIn.replace(condIn.find(R"("priority":"3")"), 14, R"("priority":3)");
    const auto policyInfo = readOk<ns::IpAudioDataPolicyInfo>(R"({"sn":"S","taskInfo":{"callback":"cb","conditions":[)" +
                                                              condIn + "]}}");
    // The source type is set to 1; platform keeps its default of 1, as the expected text shows.
    ns::IpAudioDataPolicyRequestInfo request;
    request.source.type = 1;
    // The braced values are type, orderId, action and data, as they appear in the output.
    request.taskArray.push_back({"IP_MEDIA_POLICY", -1, 4, policyInfo.taskInfo});
    // The conditions read from the numeric form are written back with priority as text, which
    // equals cond.
    EXPECT_EQ(write(request), R"({"source":{"platform":1,"type":1},"taskArray":[{"action":4,"data":{"callback":"cb","conditions":[)" +
                                  cond + R"(]},"orderId":-1,"type":"IP_MEDIA_POLICY"}]})");
}

TEST(IpAudioRecords, ReadingForms) {
    // No gender: empty, and still written.
    const auto m = readOk<ns::IpAudioMediaList>(
        R"({"id":1,"mid":2,"name":"n","type":"t","md5":"m","size":5,"content":"c"})");
    // The absent gender is written back as "".
    EXPECT_EQ(write(m), R"({"content":"c","gender":"","id":1,"md5":"m","mid":2,"name":"n","size":5,"type":"t"})");
    // An integer volume is read as a float and sent as a floating-point number.
    const auto d = readOk<ns::IpAudioDataInfo>(
        R"({"sn":"S","taskInfo":{"operate":"o","volume":80,"mediaList":[],"policy":{"endType":"","endValue":""}}})");
    // The integer volume 80 comes back as 80.0.
    EXPECT_EQ(write(d.taskInfo), R"({"mediaList":[],"operate":"o","policy":{"endType":"","endValue":""},"volume":80.0})");
    // The 32-bit task orderId.
    EXPECT_EQ(write(ns::IpAudioTaskArray{"IP_MEDIA_IMMEDIATELY", -1, 4, {}}),
              R"({"action":4,"data":{"mediaList":[],"operate":"","policy":{"endType":"","endValue":""},"volume":0.0},)"
              R"("orderId":-1,"type":"IP_MEDIA_IMMEDIATELY"})");
}

// priority is read as a number and kept as text. 7.9 is cut to "7", and 4294967301 is 2^32 + 5, so
// it is kept as "5": the value wraps at 32 bits before it becomes text.
TEST(IpAudioRecords, PriorityTravelsAsText) {
    const std::string head = R"({"sn":"S","taskInfo":{"callback":"c","conditions":[{"operate":"o",)";
    const std::string tail = R"(,"mediaList":[],"policy":{"endType":"","endValue":""},"cron":[],"enable":true,"volume":1}]}})";
    const std::pair<const char*, const char*> ok[] = {{"3", "3"}, {"-2", "-2"}, {"7.9", "7"}, {"4294967301", "5"}};
    for (const auto& c : ok) {
        const auto p = readOk<ns::IpAudioDataPolicyInfo>(head + R"("priority":)" + c.first + tail);
        ASSERT_EQ(p.taskInfo.conditions.size(), 1u);
        EXPECT_EQ(p.taskInfo.conditions[0].priority, c.second) << c.first;
        // The written policy must carry the priority as a quoted string.
        EXPECT_NE(write(p.taskInfo).find(std::string(R"("priority":")") + c.second + "\""), std::string::npos);
    }
    // A priority that is already text is refused when read.
    EXPECT_EQ(freshError<ns::IpAudioDataPolicyInfo>(head + R"("priority":"3")" + tail),
              "[json.exception.type_error.302] type must be number, but is string");
    // priority is required: the unknown key "x" does not stand in for it.
    EXPECT_EQ(freshError<ns::IpAudioDataPolicyInfo>(head + R"("x":1)" + tail),
              "[json.exception.out_of_range.403] key 'priority' not found");
}

TEST(IpAudioRecords, FailingInputs) {
    // A condition prefix without cron, enable and volume, which each row adds.
    const std::string cond = R"({"operate":"o","priority":1,"mediaList":[],"policy":{"endType":"","endValue":""},)";
    // The rows check that cron is required, that enable must be a boolean and not 1, that gender
    // must be a string whenever it is present though it may be left out, that size is required,
    // and that taskInfo is required.
    const std::pair<std::string, const char*> bad[] = {
        {freshError<ns::IpAudioDataConditions>(cond + R"("enable":true,"volume":1})"),
         "[json.exception.out_of_range.403] key 'cron' not found"},
        {freshError<ns::IpAudioDataConditions>(cond + R"("cron":[],"enable":1,"volume":1})"),
         "[json.exception.type_error.302] type must be boolean, but is number"},
        {freshError<ns::IpAudioMediaList>(R"({"id":1,"mid":2,"name":"n","type":"t","md5":"m","size":5,"content":"c","gender":1})"),
         "[json.exception.type_error.302] type must be string, but is number"},
        {freshError<ns::IpAudioMediaList>(R"({"id":1,"mid":2,"name":"n","type":"t","md5":"m","content":"c"})"),
         "[json.exception.out_of_range.403] key 'size' not found"},
        {freshError<ns::IpAudioDataInfo>(R"({"sn":"S"})"), "[json.exception.out_of_range.403] key 'taskInfo' not found"},
    };
    // Each pair holds the actual error text and the expected one.
    for (const auto& c : bad) EXPECT_EQ(c.first, c.second);
}

}  // namespace
