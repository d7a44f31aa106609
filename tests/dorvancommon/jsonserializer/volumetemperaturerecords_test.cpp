// Classic volume and colour-temperature records.
#include <gtest/gtest.h>

#include "jsonserializer/volumetemperaturerecords.h"
#include "jsontesting.h"

namespace {

using jsontest::expectRoundTrip;
using jsontest::freshError;
using jsontest::readOk;
using jsontest::write;

TEST(VolumeTemperatureRecords, CanonicalSamples) {
    // ratio uses the float-nearest-0.1 form. The nested source keeps platform and type.
    expectRoundTrip<ns::Volume>(R"({"sn":"S","volumeInfo":{"ratio":0.10000000149011612,"source":{"platform":1,"type":1}}})");
    expectRoundTrip<ns::ColorTemperature>(R"({"colorTemperatureInfo":{"colorTemperature":6500},"sn":"S"})");
    // A default Volume writes an empty sn, ratio 0.0 and the default source.
    EXPECT_EQ(write(ns::Volume{}), R"({"sn":"","volumeInfo":{"ratio":0.0,"source":{"platform":1,"type":0}}})");
}

TEST(VolumeTemperatureRecords, ReadingForms) {
    // No source, or a source that is no object: the default source.
    for (const char* text : {R"({"sn":"S","volumeInfo":{"ratio":50}})", R"({"sn":"S","volumeInfo":{"ratio":50,"source":7}})"}) {
        const auto v = readOk<ns::Volume>(text);
        // A ratio of 50 is written as 50.0. A missing source and the number 7 both leave the
        // default source.
        EXPECT_EQ(write(v.volumeInfo), R"({"ratio":50.0,"source":{"platform":1,"type":0}})") << text;
    }
    // 6500.7 is cut to 6500 in the integer member.
    EXPECT_EQ(readOk<ns::ColorTemperature>(R"({"sn":"S","colorTemperatureInfo":{"colorTemperature":6500.7}})")
                  .colorTemperatureInfo.colorTemperature,
              6500);
    // ratio must be a number and sn is required. colorTemperature is required, and
    // colorTemperatureInfo must be an object.
    const std::pair<std::string, const char*> bad[] = {
        {freshError<ns::Volume>(R"({"sn":"S","volumeInfo":{"ratio":"50"}})"),
         "[json.exception.type_error.302] type must be number, but is string"},
        {freshError<ns::Volume>(R"({"volumeInfo":{"ratio":5}})"), "[json.exception.out_of_range.403] key 'sn' not found"},
        {freshError<ns::ColorTemperature>(R"({"sn":"S","colorTemperatureInfo":{}})"),
         "[json.exception.out_of_range.403] key 'colorTemperature' not found"},
        {freshError<ns::ColorTemperature>(R"({"sn":"S","colorTemperatureInfo":"6500"})"),
         "[json.exception.type_error.304] cannot use at() with string"},
    };
    for (const auto& c : bad) EXPECT_EQ(c.first, c.second);
}

}  // namespace
