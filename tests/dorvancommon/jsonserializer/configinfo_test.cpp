// Capability configuration: defaults from the built-in document.
#include <gtest/gtest.h>

#include "jsonserializer/configinfo.h"
#include "jsontesting.h"

namespace {

using namespace jsontest;
using nlohmann::json;

// Converts straight to a json value rather than text, so tests can take sizes and look up JSON
// pointers.
json written(const ns::config_info& c) {
    json j;
    ns::to_json(j, c);
    return j;
}

TEST(ConfigInfo, DefaultDocumentIsByteExact) {
    const std::string text = ns::defaultConfigText();
    // The built-in text is 1713 bytes with no spaces, tabs or newlines.
    EXPECT_EQ(text.size(), 1713u);
    EXPECT_EQ(text.find_first_of(" \n\t"), std::string::npos);
    const auto doc = ns::getDefaultConfigJson();
    ASSERT_TRUE(doc);
    // Both calls must return the same shared document; comparing the pointers compares addresses.
    EXPECT_EQ(doc, ns::getDefaultConfigJson());  // one shared document
    EXPECT_EQ((*doc)["version"], "");
    EXPECT_EQ((*doc)["config_info"].size(), 42u);
    // Compact, and its keys in the document's own order.
    const auto ordered = nlohmann::ordered_json::parse(text);
    EXPECT_EQ(ordered.dump(), text);
    std::string keys;
    for (const auto& item : ordered["config_info"].items()) keys += item.key() + ",";
    EXPECT_EQ(keys,
              "REBOOT,SCREENPOWER,SYNC_PLAY,SPOTS,VIDEO_SOURCE_SWITCH,UPDATE,SCREENSHOT,TIMEZONE,POWER,VOICE,LIGHT,"
              "UPDATEOS,CARE,QELTO,PLAYLOG,COLORTEMPERATURE,INDICATORLIGHT,NEXUSFONT,TERMINALINFO,NEWPROTOCOL,"
              "RELAYPOWER,RELAYPOWERCONFIG,FIXEDPOINT,RESET,Brightness,WIFI,CustomResolution,Network,VideoSource,"
              "RadioFrequencyManage,Upgrade,SourceOutMode,ZipRunningLog,ReceiveCard,ScreenConfig,Monitoring,"
              "TimeControl,Resolution,SensorBoard,Rotation,PlayManager,InfraredDetector,");
    // The document lists 8 Network keys, but a record read from "{}" writes 19. The record
    // therefore has Network keys the document does not name.
    EXPECT_EQ(ordered["config_info"]["Network"].dump(),
              R"({"IsSupport":true,"Wifi":true,"Wired":true,"AP":true,"Mobile":true,"Apn":true,)"
              R"("IsSupportNetWorkCheck":false,"WiFiApSwitch":false})");
}

// One row per (input, path, expected value).
TEST(ConfigInfo, CapabilityDefaults) {
    // Each case reads the input into a record, writes it, and looks up one flag by JSON pointer. A
    // missing path throws and fails the test.
    struct Case { const char* input; const char* path; bool value; };
    const Case cases[] = {
        {"{}", "/REBOOT", true}, {"{}", "/SPOTS", false}, {"{}", "/WIFI", true}, {"{}", "/TERMINALINFO", true},
        {"{}", "/CustomResolution", false}, {"{}", "/POWER", false}, {"{}", "/Brightness/FloatValue", false},
        {"{}", "/Network/IsSupport", true}, {"{}", "/Network/Apn", true}, {"{}", "/Network/AirPlane", false},
        {"{}", "/Network/ApWall", false}, {"{}", "/Network/IsSupportSwitchWifiFailedBackToAp", false},
        {"{}", "/VideoSource/Input/Hdmi", true}, {"{}", "/VideoSource/Output/IsSupport", false},
        {"{}", "/RadioFrequencyManage/IsSupportProduct", true}, {"{}", "/RadioFrequencyManage/IsSupport", false},
        {"{}", "/ReceiveCard/Temperature", true}, {"{}", "/ScreenConfig/ScreenJoint", true},
        {"{}", "/ScreenConfig/isScreenComplex", false}, {"{}", "/ScreenConfig/autoSplice", false},
        {"{}", "/Monitoring/AmbientBrightness", true}, {"{}", "/TimeControl/Lora", true},
        {"{}", "/Resolution/IsSupport", true}, {"{}", "/PlayManager/ProgramListManager", true},
        {"{}", "/InfraredDetector/IsSupport", false}, {"{}", "/SensorBoard/IsSupport", false},
        {"null", "/REBOOT", true}, {"5", "/Network/Wifi", true}, {"[1]", "/TimeControl/NTP", true},
        {R"({"Network":{"Wifi":false}})", "/Network/Wifi", false},
        {R"({"Network":{"Wifi":false}})", "/Network/Wired", true},
        {R"({"Network":{"Wifi":false}})", "/Network/WiFiApSwitch", false},
        {R"({"Network":{"Wifi":false}})", "/Network/Log4G", false},
        {R"({"Network":{"ApWall":true}})", "/Network/ApWall", true},
        {R"({"Brightness":true})", "/Brightness/Validity", false},
        {R"({"REBOOT":false})", "/REBOOT", false},
        {R"({"SPOTS":true})", "/SPOTS", true},
        {R"({"VideoSource":{"Input":{"Hdmi":false}}})", "/VideoSource/Input/Hdmi", false},
        {R"({"VideoSource":{"Input":{"Hdmi":false}}})", "/VideoSource/Input/IsSupport", true},
        {R"({"VideoSource":{"Input":{"Hdmi":false}}})", "/VideoSource/Output/HdmiToLvds", false},
        {R"({"VideoSource":{"Input":{"Hdmi":false}}})", "/VideoSource/Hdmi", true},
        {R"({"VideoSource":{"Output":{"IsSupport":true}}})", "/VideoSource/Output/IsSupport", true},
        {R"({"ScreenConfig":{"autoSplice":true}})", "/ScreenConfig/autoSplice", true},
        {R"({"ScreenConfig":{"autoSplice":true}})", "/ScreenConfig/IsSupport", true},
    };
    for (const auto& c : cases) {
        const auto cfg = readOk<ns::config_info>(c.input);
        EXPECT_EQ(written(cfg).at(json::json_pointer(c.path)), c.value) << c.input << " " << c.path;
    }
}

TEST(ConfigInfo, EmptyInputGivesTheDefaultDocument) {
    const json j = written(readOk<ns::config_info>("{}"));
    // The written record has 42 top-level keys, the same count as the document's "config_info".
    EXPECT_EQ(j.size(), 42u);
    EXPECT_EQ(j["Network"].size(), 19u);
    EXPECT_EQ(j["ScreenConfig"].size(), 6u);
    // Every key of the default document comes back with its value.
    const json defaults = (*ns::getDefaultConfigJson())["config_info"].flatten();
    for (const auto& item : defaults.items()) EXPECT_EQ(j.at(json::json_pointer(item.key())), item.value()) << item.key();
}

TEST(ConfigInfo, WrittenRecordReadsBackUnchanged) {
    const std::string allFalse = write(ns::config_info{});
    // A value-initialized record writes no true anywhere.
    EXPECT_EQ(allFalse.find("true"), std::string::npos);
    // Both the all-false text and the defaults text must survive a read and write unchanged.
    EXPECT_EQ(write(readOk<ns::config_info>(allFalse)), allFalse);
    const std::string defaults = write(readOk<ns::config_info>("{}"));
    EXPECT_EQ(write(readOk<ns::config_info>(defaults)), defaults);
}

TEST(ConfigInfo, NonBooleanFlagFails) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"REBOOT":1})", "[json.exception.type_error.302] type must be boolean, but is number"},
        {R"({"Network":{"Wifi":"yes"}})", "[json.exception.type_error.302] type must be boolean, but is string"},
        {R"({"VideoSource":{"Input":{"Hdmi":null}}})", "[json.exception.type_error.302] type must be boolean, but is null"},
    };
    // A non-boolean flag fails the read, null included. A whole input of null, by contrast, falls
    // back to the defaults.
    for (const auto& c : cases) EXPECT_EQ(freshError<ns::config_info>(c.first), c.second) << c.first;
}

}  // namespace
