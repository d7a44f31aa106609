/*
 * Picks a built-in capability or device profile for a terminal from its firmware version string
 * and product name, and returns "" when the version is new enough that the terminal must be asked
 * instead. getVersion cuts a version into three byte-sized parts, and parsed drops a "QX-" marker
 * before doing so. below compares two triples part by part. getDefaultConfig and getDefaultDevice
 * both go through parsed and below, while getVersionLess1_3_3 answers false for any marked version
 * without parsing it. Nothing is kept between calls.
 */
#include "login/defaultconfiginfo.h"

#include <cstdlib>
#include <tuple>

#include "jsonserializer/configinfo.h"

namespace {

// hasQxMarker finds this marker anywhere in the version, but parsed always erases the first three
// characters when it is found.
const char* const kQxMarker = "QX-";
// getDefaultConfig matches this as a substring, so a product name such as "AQX1" also counts.
const char* const kQxProduct = "QX";

// Capability profiles: {"version":"","config_info":{...}}, compact, in the
// terminals' own member order. The reset and joint profiles are the two
// variants of the kit's built-in capability document.
const char kQxConfig[] =
    R"({"version":"","config_info":{"REBOOT":false,"SCREENPOWER":false,"SYNC_PLAY":false,"SPOTS":false,"VID)"
    R"(EO_SOURCE_SWITCH":false,"UPDATE":false,"SCREENSHOT":false,"TIMEZONE":false,"POWER":false,"VOICE":fal)"
    R"(se,"LIGHT":false,"UPDATEOS":false,"CARE":false,"QELTO":false,"PLAYLOG":false,"COLORTEMPERATURE":fals)"
    R"(e,"INDICATORLIGHT":false,"NEXUSFONT":false,"TERMINALINFO":false,"NEWPROTOCOL":false,"RELAYPOWER":fal)"
    R"(se,"RELAYPOWERCONFIG":false,"FIXEDPOINT":false,"RESET":false,"Brightness":{"Validity":false,"Complet)"
    R"(eCron":false,"FloatValue":false},"WIFI":false,"CustomResolution":true,"Network":{"IsSupport":true,"W)"
    R"(ifi":true,"Wired":true,"AP":true,"Apn":false,"Mobile":true,"IsSupportNetWorkCheck":false,"WiFiApSwit)"
    R"(ch":false},"VideoSource":{"IsSupport":false,"Hdmi":false,"Input":{"IsSupport":false,"Hdmi":false},"O)"
    R"(utput":{"IsSupport":false,"HdmiToLvds":false}},"RadioFrequencyManage":{"IsSupport":false,"IsSupportL)"
    R"(oraInfo":false,"IsSupportProduct":false},"Upgrade":{"IsSupportCheckValid":false},"SourceOutMode":{"I)"
    R"(sSupportChangeSourceOutMode":false},"ZipRunningLog":{"IsSupportZipRunningLogInfo":false},"ReceiveCar)"
    R"(d":{"IsSupport":false,"Config":false,"Temperature":false},"ScreenConfig":{"IsSupport":false,"Config")"
    R"(:false,"ScreenJoint":false,"IsSupportProduct":false},"Monitoring":{"IsSupport":false,"ClearMedia":fa)"
    R"(lse,"Memory":false,"CPU":false,"AmbientBrightness":false},"TimeControl":{"IsSupport":false,"Manual":)"
    R"(false,"NTP":false,"Lora":false},"Resolution":{"IsSupport":true,"CustomResolution":true},"SensorBoard)"
    R"(":{"IsSupport":false,"SensorInfo":false,"IsSupportProduct":false},"Rotation":{"IsSupport":false,"IsS)"
    R"(upportProduct":false},"PlayManager":{"IsSupport":false,"ProgramListManager":false},"InfraredDetector)"
    R"(":{"IsSupport":false,"IsSupportProduct":false}}})";

// Device profiles: {"productInfo":{...},"configInfo":{...}}.
const char kT8Device[] =
    R"({"productInfo":{"productName":"T8","modelId":10043},"configInfo":{"videoSwitch":false,"displayDevice)"
    R"(":"LED","portConfig":[{"portNO":1,"isMainPort":true,"belongMainPort":0},{"portNO":2,"isMainPort":tru)"
    R"(e,"belongMainPort":0},{"portNO":1,"isMainPort":true,"belongMainPort":0},{"portNO":2,"isMainPort":tru)"
    R"(e,"belongMainPort":0}]}})";

// Returned for "T4" and "T6", with the product name left empty.
const char kTwoPortDevice[] =
    R"({"productInfo":{"productName":"","modelId":10043},"configInfo":{"videoSwitch":false,"displayDevice":)"
    R"("LED","portConfig":[{"portNO":1,"isMainPort":true,"belongMainPort":0},{"portNO":2,"isMainPort":true,)"
    R"("belongMainPort":0}]}})";

// Returned for every product name other than "T4", "T6" and "T8", including an empty one.
const char kOnePortDevice[] =
    R"({"productInfo":{"productName":"","modelId":10043},"configInfo":{"videoSwitch":false,"displayDevice":)"
    R"("LED","portConfig":[{"portNO":1,"isMainPort":true,"belongMainPort":0}]}})";

// Cut-offs used by below: 1.7.0 and 1.3.0 bound the built-in profiles, 1.2.9 separates the reset
// profile from the default one, and 1.3.3 serves getVersionLess1_3_3.
constexpr DefaultConfigInfo::Version kV1_7_0{1, 7, 0};
constexpr DefaultConfigInfo::Version kV1_3_0{1, 3, 0};
constexpr DefaultConfigInfo::Version kV1_2_9{1, 2, 9};
constexpr DefaultConfigInfo::Version kV1_3_3{1, 3, 3};

// The comparison is lexicographic, so the first part that differs decides. For example, 1.2.10 is
// below 1.3.0 because minor 2 < 3 wins before the patch is looked at.
bool below(const DefaultConfigInfo::Version& a, const DefaultConfigInfo::Version& b) {
    return std::tie(a.major, a.minor, a.patch) < std::tie(b.major, b.minor, b.patch);
}

bool hasQxMarker(const std::string& version) {
    return version.size() >= 3 && version.find(kQxMarker) != std::string::npos;
}

// The version without its "QX-" marker, as a triple.
DefaultConfigInfo::Version parsed(std::string version) {
    // "QX-1.6.2" becomes "1.6.2", which then parses as {1,6,2}.
    if (hasQxMarker(version)) version.erase(0, 3);
    DefaultConfigInfo::Version v;
    DefaultConfigInfo::getVersion(version, v);
    return v;
}

}  // namespace

void DefaultConfigInfo::getVersion(std::string version, Version& out) {
    uint8_t* slots[] = {&out.major, &out.minor, &out.patch};
    size_t slot = 0;
    size_t start = 0;
    for (;;) {
        const size_t dot = version.find('.', start);
        // When no dot is left, the rest of the string is the last part. An empty version gives one
        // empty part, which reads as 0.
        const std::string part = version.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        // atoi's reading, without its undefined overflow.
        if (slot < 3) *slots[slot++] = static_cast<uint8_t>(std::strtoll(part.c_str(), nullptr, 10));
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
}

// The marker-aware cut applies, and the QX check comes before the 1.3.0 cut. So "1.5.0" with
// product "QX10" gets kQxConfig, while "1.5.0" with "T8" gets "". "1.2.8" gets the reset text,
// "1.2.9" the default text, and anything from 1.7.0 up gets "".
std::string DefaultConfigInfo::getDefaultConfig(std::string version, std::string productName) {
    if (version.empty() || productName.empty()) return "";
    const Version v = parsed(version);
    if (!below(v, kV1_7_0)) return "";
    if (productName.size() >= 2 && productName.find(kQxProduct) != std::string::npos) return kQxConfig;
    if (!below(v, kV1_3_0)) return "";
    return below(v, kV1_2_9) ? ns::resetConfigText() : ns::defaultConfigText();
}

// Only the version is checked for emptiness; an empty product name still yields the one-port
// profile for versions below 1.3.0.
std::string DefaultConfigInfo::getDefaultDevice(std::string version, std::string productName) {
    if (version.empty()) return "";
    if (!below(parsed(version), kV1_3_0)) return "";
    if (productName == "T8") return kT8Device;
    if (productName == "T4" || productName == "T6") return kTwoPortDevice;
    return kOnePortDevice;
}

// The version is parsed without removing any marker. An empty string parses as 0.0.0 and so counts
// as below 1.3.3.
bool DefaultConfigInfo::getVersionLess1_3_3(std::string version) {
    if (hasQxMarker(version)) return false;
    Version v;
    getVersion(version, v);
    return below(v, kV1_3_3);
}
