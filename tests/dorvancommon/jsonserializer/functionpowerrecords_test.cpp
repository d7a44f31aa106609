// Multifunction-card power records: strict timed family, lenient manual family.
#include <gtest/gtest.h>

#include "jsonserializer/functionpowerrecords.h"
#include "jsonserializer/jsonmodel.h"
#include "jsontesting.h"

namespace {

using jsontest::expectRoundTrip;
using jsontest::freshError;
using jsontest::readOk;
using jsontest::write;

// A condition with every key, written in sorted order, so it can serve both as input and as the
// expected output.
const std::string kFunctionCondition =
    R"({"action":1,"cron":["0 0 8 * * ?"],"enable":true,"endTime":"23:00","flag":"F","powerIndex":2,)"
    R"("startTime":"08:00","status":1,"type":"T"})";

TEST(FunctionPowerRecords, CanonicalSamples) {
    // The strict timed condition reads and writes this text unchanged.
    expectRoundTrip<ns::PolicyCondition>(kFunctionCondition);
    // The policy nests its data list, source and type under taskInfo; a command with an empty
    // conditions list is kept.
    expectRoundTrip<ns::FunctionPowerPolicy>(
        R"({"sn":"X","taskInfo":{"data":[{"commands":[{"conditions":[)" + kFunctionCondition +
        R"(]},{"conditions":[]}],"connectIndex":1,"enable":true,"portIndex":0}],"source":{"platform":2,"type":1},)"
        R"("type":"FUNCTIONPOWER"}})");
    // Manual conditions carry only action, powerIndex and type, and the manual record keeps its
    // list under data.data.
    expectRoundTrip<ns::ManualPowerSwitchStatusInfo>(
        R"({"data":{"data":[{"conditions":[{"action":1,"powerIndex":3,"type":"T"}],"connectIndex":1,"portIndex":2}],)"
        R"("source":{"platform":1,"type":0},"type":"MANUAL"},"sn":"X"})");
    // Empty lists stay on the wire.
    expectRoundTrip<ns::FunctionPowerPolicy>(
        R"({"sn":"X","taskInfo":{"data":[],"source":{"platform":1,"type":0},"type":""}})");
    // A card policy with no commands still writes an empty commands list and false and zero
    // values.
    expectRoundTrip<ns::FunctionCardPolicy>(R"({"commands":[],"connectIndex":0,"enable":false,"portIndex":0})");
}

// When flag, powerIndex and status are absent they read as "", 0 and -1, and are written back at
// those values.
TEST(FunctionPowerRecords, LenientReads) {
    // The last three condition keys are optional and written back at their defaults.
    EXPECT_EQ(write(readOk<ns::PolicyCondition>(
                  R"({"cron":[],"action":0,"type":"T","startTime":"a","endTime":"b","enable":false})")),
              R"({"action":0,"cron":[],"enable":false,"endTime":"b","flag":"","powerIndex":0,"startTime":"a",)"
              R"("status":-1,"type":"T"})");
    // The manual family reads {} and non-objects at their defaults.
    const char* const empty =
        R"({"data":{"data":[],"source":{"platform":1,"type":0},"type":""},"sn":""})";
    // With "{}" the source comes out with platform 1 and type 0, and sn and type as empty strings.
    EXPECT_EQ(write(readOk<ns::ManualPowerSwitchStatusInfo>("{}")), empty);
    // A bare number is not refused: it gives the same record at its defaults.
    EXPECT_EQ(write(readOk<ns::ManualPowerSwitchStatusInfo>("7")), empty);
    // The entry 1 becomes a command with no conditions. The condition {"action":1} keeps action 1,
    // and null becomes a condition at its defaults, so both list lengths are kept.
    EXPECT_EQ(write(readOk<ns::ManualPowerSwitchStatus>(R"({"data":[1,{"conditions":[{"action":1},null]}]})")),
              R"({"data":[{"conditions":[],"connectIndex":0,"portIndex":0},{"conditions":[{"action":1,"powerIndex":0,)"
              R"("type":""},{"action":0,"powerIndex":0,"type":""}],"connectIndex":0,"portIndex":0}],)"
              R"("source":{"platform":1,"type":0},"type":""})");
    // A source lacking keys keeps its defaults.
    const auto detail = readOk<ns::FunctionPowerPolicyDetail>(R"({"type":"T","source":{"type":1},"data":[]})");
    // platform is absent from the source and keeps its default 1, while type takes the 1 that was
    // read.
    EXPECT_EQ(detail.source.platform, 1);
    EXPECT_EQ(detail.source.type, 1);
}

// The strict family needs its keys and objects, while the manual family only refuses values of the
// wrong type.
TEST(FunctionPowerRecords, FailingInputs) {
    struct Case { std::string (*read)(const std::string&); std::string text; const char* error; };
    // The prefix stops where the portIndex value goes, so each row supplies that value and the
    // rest of the text; an empty source object is accepted here.
    const std::string port = R"({"sn":"X","taskInfo":{"type":"T","source":{},"data":[{"enable":true,"portIndex":)";
    // A condition needs startTime and, when flag is present, a string flag. An empty condition
    // object fails first on cron, the first key it reads. A command given as a number and a
    // taskInfo given as an array cannot be searched by key.
    const Case cases[] = {
        {freshError<ns::PolicyCondition>, R"({"cron":[],"action":0,"type":"T","endTime":"b","enable":false})",
         "[json.exception.out_of_range.403] key 'startTime' not found"},
        {freshError<ns::PolicyCondition>,
         R"({"cron":[],"action":0,"type":"T","startTime":"a","endTime":"b","enable":false,"flag":1})",
         "[json.exception.type_error.302] type must be string, but is number"},
        {freshError<ns::FunctionPowerPolicy>, port + R"("1","connectIndex":0,"commands":[]}]}})",
         "[json.exception.type_error.302] type must be number, but is string"},
        {freshError<ns::FunctionPowerPolicy>, port + R"(1,"connectIndex":0,"commands":[{"conditions":[{}]}]}]}})",
         "[json.exception.out_of_range.403] key 'cron' not found"},
        {freshError<ns::FunctionPowerPolicy>, port + R"(1,"connectIndex":0,"commands":[7]}]}})",
         "[json.exception.type_error.304] cannot use at() with number"},
        {freshError<ns::FunctionPowerPolicy>, R"({"sn":"X","taskInfo":[]})",
         "[json.exception.type_error.304] cannot use at() with array"},
        {freshError<ns::FunctionPowerPolicy>, R"({"sn":"X"})", "[json.exception.out_of_range.403] key 'taskInfo' not found"},
        {freshError<ns::ManualPowerSwitchStatusInfo>, R"({"data":{"data":[{"portIndex":"1"}]}})",
         "[json.exception.type_error.302] type must be number, but is string"},
        {freshError<ns::ManualPowerSwitchStatusInfo>, R"({"data":{"data":{}}})",
         "[json.exception.type_error.302] type must be array, but is object"},
        {freshError<ns::ManualPowerSwitchStatusInfo>, R"({"sn":5})",
         "[json.exception.type_error.302] type must be string, but is number"},
    };
    // Each row must give exactly this library error.
    for (const auto& c : cases) EXPECT_EQ(c.read(c.text), c.error) << c.text;
}

}  // namespace
