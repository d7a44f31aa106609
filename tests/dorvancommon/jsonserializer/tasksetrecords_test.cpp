// The shared task-array shapes: every record built on them reads its keys in
// the order its family always has, so a reply that lacks several keys names
// the same first missing key as before.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "jsonserializer/brightnesstaskrecords.h"
#include "jsonserializer/mobilenetworkrecords.h"
#include "jsonserializer/powercontrollerrecords.h"
#include "jsonserializer/relaypowerrecords.h"
#include "jsonserializer/screenpowerrecords.h"
#include "jsonserializer/sensorrecords.h"
#include "jsonserializer/solidpowerrecords.h"
#include "jsonserializer/videosourcetaskrecords.h"
#include "jsonserializer/volumerecords.h"
#include "jsontesting.h"

namespace tasksetrecords_test {

namespace {

using jsontest::freshError;
using nlohmann::json;

// A value every reader of these keys accepts.
json sampleValue(const std::string& key) {
    // String keys get "T", and source gets an empty object, which a Source reads with its
    // defaults. taskArray gets an empty list. Every other key gets 1, a number that the numeric
    // fields and the data readers both accept.
    if (key == "type" || key == "sn" || key == "currentTime") return "T";
    if (key == "source") return json::object();
    if (key == "taskArray") return json::array();
    return 1;
}

// One case is a label, a reader that returns "" on success or the error text, and the keys in the
// order the record demands them. lastKeyOptional marks a final key whose absence is not an error.
struct ReadOrder {
    const char* record;
    std::function<std::string(const std::string&)> error;  // "" when read
    std::vector<std::string> keys;
    bool lastKeyOptional = false;
};

// Wrapping freshError<T> in std::function lets records of different types share one case table.
template <class T>
std::function<std::string(const std::string&)> reader() {
    return [](const std::string& text) { return freshError<T>(text); };
}

}  // namespace

TEST(TaskSetRecords, EachShapeKeepsItsReadOrder) {
    // There are three key orders for items. listed follows the fields' listing, and byName is
    // alphabetical except that data stays last. statusFirst is listed with status moved ahead of
    // errorCode.
    const std::vector<std::string> listed = {"type", "orderId", "action", "errorCode", "status", "data"};
    const std::vector<std::string> byName = {"action", "errorCode", "orderId", "status", "type", "data"};
    const std::vector<std::string> statusFirst = {"type", "orderId", "action", "status", "errorCode", "data"};
    const ReadOrder cases[] = {
        {"reply item", reader<ns::GetSolidPowerStatusTaskArray>(), listed},
        {"reply item by name", reader<ns::VolumeResponseTaskArray>(), byName},
        {"reply item by name, 32-bit order", reader<ns::VideoStatusResponseTask>(), byName},
        {"module reply item", reader<ns::GetModuleInfoResponseTaskArray>(), byName},
        {"reply item, status first", reader<ns::PowerPolicyResponseTaskArray>(), statusFirst},
        {"reply item, 16-bit code", reader<ns::ScreenBrightnessResponseTaskArray>(), statusFirst},
        {"reply item, optional data", reader<ns::RelayPowerStatusResponseTaskArray>(), statusFirst, true},
        {"task item", reader<ns::SetSensorTaskArray>(), {"type", "orderId", "action", "data"}},
        {"request", reader<ns::SensorRequest>(), {"source", "taskArray"}},
        {"envelope", reader<ns::SetVolumeRequest>(), {"sn", "data"}},
        {"task-info envelope", reader<ns::ScreenPower>(), {"sn", "taskInfo"}},
        {"reply", reader<ns::GetModuleInfoResponse>(), {"currentTime", "taskArray"}},
        {"reply, optional time", reader<ns::VolumeResponseData>(), {"taskArray"}},
    };
    for (const ReadOrder& c : cases) {
        SCOPED_TRACE(c.record);
        // The text starts as {} and gains one key per step. Each step must fail naming exactly the
        // next key, which shows the reader checks keys in this order. For listed, {} names 'type',
        // then {"type":"T"} names 'orderId'.
        json given = json::object();
        for (size_t i = 0; i < c.keys.size(); ++i) {
            // For an optional last key, the step that has every other key present must read
            // without error.
            const bool optional = c.lastKeyOptional && i + 1 == c.keys.size();
            EXPECT_EQ(c.error(given.dump()),
                      optional ? "" : "[json.exception.out_of_range.403] key '" + c.keys[i] + "' not found")
                << given.dump();
            given[c.keys[i]] = sampleValue(c.keys[i]);
        }
    }
}

}  // namespace tasksetrecords_test
