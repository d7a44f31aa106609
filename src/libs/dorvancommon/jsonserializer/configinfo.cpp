/*
 * Builds the terminals' built-in capability document and reads each capability record on top of
 * it. The document text is joined from three fixed pieces around the RESET and ScreenJoint flags.
 * It is parsed once into a shared document at load time and kept for the program's life. Each
 * record's reader starts from a fresh record and fills it first from the matching object under the
 * document's g_jconfigInfo member, then from the given JSON. Keys the input leaves out therefore
 * take the built-in value.
 */
#include "jsonserializer/configinfo.h"

#include <string>

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonrecord.h"

namespace ns {

namespace {

// The built-in capability document around its two variable flags, "RESET"
// and "ScreenConfig"/"ScreenJoint", in the terminals' own member order.
const char kCapabilityHead[] =
    R"({"version":"","config_info":{"REBOOT":true,"SCREENPOWER":true,"SYNC_PLAY":true,"SPOTS":false,"VIDEO_)"
    R"(SOURCE_SWITCH":true,"UPDATE":true,"SCREENSHOT":true,"TIMEZONE":true,"POWER":false,"VOICE":true,"LIGH)"
    R"(T":true,"UPDATEOS":true,"CARE":true,"QELTO":true,"PLAYLOG":true,"COLORTEMPERATURE":true,"INDICATORLI)"
    R"(GHT":false,"NEXUSFONT":false,"TERMINALINFO":true,"NEWPROTOCOL":false,"RELAYPOWER":false,"RELAYPOWERC)"
    R"(ONFIG":false,"FIXEDPOINT":false,"RESET":)";
// The pieces are not JSON on their own. Head ends right after the RESET key. Middle begins with
// the comma after its value and ends right after the ScreenJoint key. Tail closes ScreenConfig and
// runs to the end. Adjacent raw literals join without spaces, so words split across lines read
// whole.
const char kCapabilityMiddle[] =
    R"(,"Brightness":{"Validity":false,"CompleteCron":false,"FloatValue":false},"WIFI":true,"CustomResoluti)"
    R"(on":false,"Network":{"IsSupport":true,"Wifi":true,"Wired":true,"AP":true,"Mobile":true,"Apn":true,"I)"
    R"(sSupportNetWorkCheck":false,"WiFiApSwitch":false},"VideoSource":{"IsSupport":true,"Hdmi":true,"Input)"
    R"(":{"IsSupport":true,"Hdmi":true},"Output":{"IsSupport":false,"HdmiToLvds":false}},"RadioFrequencyMan)"
    R"(age":{"IsSupport":false,"IsSupportLoraInfo":false,"IsSupportProduct":true},"Upgrade":{"IsSupportChec)"
    R"(kValid":false},"SourceOutMode":{"IsSupportChangeSourceOutMode":false},"ZipRunningLog":{"IsSupportZip)"
    R"(RunningLogInfo":false},"ReceiveCard":{"IsSupport":true,"Config":false,"Temperature":true},"ScreenCon)"
    R"(fig":{"IsSupport":true,"Config":false,"ScreenJoint":)";
// The last three closing braces end InfraredDetector, config_info and the root object; any member
// added to the text must keep this nesting balanced.
const char kCapabilityTail[] =
    R"(,"IsSupportProduct":false},"Monitoring":{"IsSupport":true,"ClearMedia":true,"Memory":true,"CPU":true)"
    R"(,"AmbientBrightness":true},"TimeControl":{"IsSupport":true,"Manual":true,"NTP":true,"Lora":true},"Re)"
    R"(solution":{"IsSupport":true,"CustomResolution":false},"SensorBoard":{"IsSupport":false,"SensorInfo":)"
    R"(false,"IsSupportProduct":false},"Rotation":{"IsSupport":false,"IsSupportProduct":false},"PlayManager)"
    R"(":{"IsSupport":true,"ProgramListManager":true},"InfraredDetector":{"IsSupport":false,"IsSupportProdu)"
    R"(ct":false}}})";

// For example, (false, true) yields "RESET":false and "ScreenJoint":true,"IsSupportProduct":false,
// which is the default text; (true, false) gives the reset text.
std::string builtInCapabilities(bool reset, bool screenJoint) {
    std::string text = kCapabilityHead;
    text += reset ? "true" : "false";
    text += kCapabilityMiddle;
    text += screenJoint ? "true" : "false";
    text += kCapabilityTail;
    return text;
}

// A function-local static, so defaultsAt can return a reference on every path, a missing key
// included, without it dangling.
const nlohmann::json& nullJson() {
    static const nlohmann::json null;
    return null;
}

// The default document's object at config_info / path..., or null.
template <class... Keys>
const nlohmann::json& defaultsAt(Keys... keys) {
    // Each instantiation keeps its own copy of the shared pointer. That copy holds the document
    // alive, so the returned reference stays valid. Instantiations differ only by key count, here
    // zero, one or two.
    static const auto doc = getDefaultConfigJson();
    // at throws nlohmann's out_of_range if the document lacks this member. With no keys, the loop
    // is skipped and this object itself is returned, as config_info's reader asks.
    const nlohmann::json* at = &doc->at(g_jconfigInfo);
    for (const char* key : std::initializer_list<const char*>{keys...}) {
        // A step that reaches a non-object, such as a flag before the path ends, yields null
        // rather than throwing.
        if (!at->is_object()) return nullJson();
        auto it = at->find(key);
        if (it == at->end()) return nullJson();
        at = &*it;
    }
    return *at;
}

// A fresh record filled from the defaults, then from the given value.
template <class T, class Fields>
void readOverDefaults(const nlohmann::json& j, T& r, const nlohmann::json& defaults, const Fields& fields) {
    // The old contents of r are dropped, so a member given by neither the defaults nor j ends with
    // its in-class default, not its previous value.
    T fresh{};
    rec::readFields(defaults, fresh, fields);
    // The input is read second so its keys win. For example, defaults with Validity and FloatValue
    // false and j setting only FloatValue true give FloatValue true and Validity false.
    rec::readFields(j, fresh, fields);
    // Assigning only after both reads leaves r unchanged if either read throws.
    r = std::move(fresh);
}

}  // namespace

std::shared_ptr<const nlohmann::json> getDefaultConfigJson() {
    // Parsed on the first call only; every caller then shares one immutable document through the
    // pointer.
    static const auto doc = std::make_shared<const nlohmann::json>(nlohmann::json::parse(defaultConfigText()));
    return doc;
}

const char* defaultConfigText() {
    // RESET is false and ScreenJoint true here. The static string keeps the returned pointer valid
    // for the program's life.
    static const std::string text = builtInCapabilities(false, true);
    return text.c_str();
}

const char* resetConfigText() {
    // The same shape with both flags flipped. This text is not the one getDefaultConfigJson
    // parses, so no reader takes defaults from it.
    static const std::string text = builtInCapabilities(true, false);
    return text.c_str();
}

// Parse at load time, before the first exported call.
[[maybe_unused]] static const bool g_defaultConfigReady = static_cast<bool>(getDefaultConfigJson());

// The writer macro gives to_json and the field table; reading is written out below so the built-in
// values can be laid down first.
DORVAN_JSON_WRITER(Brightness,
    rec::opt(g_jValidity, &Brightness::Validity),
    rec::opt(g_jCompleteCron, &Brightness::CompleteCron),
    rec::opt(g_jFloatValue, &Brightness::FloatValue))
DORVAN_API void from_json(const nlohmann::json& j, Brightness& r) {
    // The defaults come from under the same key constant that config_info's table uses for its
    // Brightness member.
    readOverDefaults(j, r, defaultsAt(g_jBrightness), dorvanFieldsOfBrightness());
}

DORVAN_JSON_WRITER(NetWork,
    rec::opt(g_jIsSupport, &NetWork::IsSupport),
    rec::opt(g_jWifi, &NetWork::Wifi),
    rec::opt(g_jWired, &NetWork::Wired),
    rec::opt(g_jAP, &NetWork::AP),
    rec::opt(g_jMobile, &NetWork::Mobile),
    rec::opt(g_jIsSupportNetWorkCheck, &NetWork::IsSupportNetWorkCheck),
    rec::opt(g_jIsSupportMultiDns, &NetWork::IsSupportMultiDns),
    rec::opt(g_jWiFiApSwitch, &NetWork::WiFiApSwitch),
    rec::opt(g_jApn, &NetWork::Apn),
    rec::opt(g_jAirPlane, &NetWork::AirPlane),
    rec::opt(g_jNetStateFor4G, &NetWork::NetStateFor4G),
    rec::opt(g_jRestart4GModule, &NetWork::Restart4GModule),
    rec::opt(g_jWorkStateFor4G, &NetWork::WorkStateFor4G),
    rec::opt(g_jLog4G, &NetWork::Log4G),
    rec::opt(g_jIsSupportSimModeSwitch, &NetWork::IsSupportSimModeSwitch),
    rec::opt(g_jIsSupportGetModuleInfo, &NetWork::IsSupportGetModuleInfo),
    rec::opt(g_jIsSupportModuleVersionUpdate, &NetWork::IsSupportModuleVersionUpdate),
    rec::opt(g_jApWall, &NetWork::ApWall),
    rec::opt(g_jIsSupportSwitchWifiFailedBackToAp, &NetWork::IsSupportSwitchWifiFailedBackToAp))
DORVAN_API void from_json(const nlohmann::json& j, NetWork& r) {
    // The defaults are looked up under g_jnetWork, the key config_info's table uses for Network.
    // Members that object lacks keep their in-class defaults.
    readOverDefaults(j, r, defaultsAt(g_jnetWork), dorvanFieldsOfNetWork());
}

DORVAN_JSON_WRITER(Input,
    rec::opt(g_jIsSupport, &Input::IsSupport),
    rec::opt(g_jHdmi, &Input::Hdmi))
DORVAN_API void from_json(const nlohmann::json& j, Input& r) {
    // This two-key path matches where VideoSource's table places its Input member, so the defaults
    // come from inside the video source object.
    readOverDefaults(j, r, defaultsAt(g_jvideoSource, g_jinput), dorvanFieldsOfInput());
}

DORVAN_JSON_WRITER(Output,
    rec::opt(g_jIsSupport, &Output::IsSupport),
    rec::opt(g_jHdmiToLvds, &Output::HdmiToLvds))
DORVAN_API void from_json(const nlohmann::json& j, Output& r) {
    readOverDefaults(j, r, defaultsAt(g_jvideoSource, g_joutput), dorvanFieldsOfOutput());
}

DORVAN_JSON_WRITER(VideoSource,
    rec::opt(g_jIsSupport, &VideoSource::IsSupport),
    rec::opt(g_jHdmi, &VideoSource::Hdmi),
    rec::opt(g_jinput, &VideoSource::Input),
    rec::opt(g_joutput, &VideoSource::Output))
DORVAN_API void from_json(const nlohmann::json& j, VideoSource& r) {
    // VideoSource's defaults object contains the nested input and output objects, so those are
    // read over the built-in values as well.
    readOverDefaults(j, r, defaultsAt(g_jvideoSource), dorvanFieldsOfVideoSource());
}

DORVAN_JSON_WRITER(RadioFrequencyManage,
    rec::opt(g_jIsSupport, &RadioFrequencyManage::IsSupport),
    rec::opt(g_jIsSupportLoraInfo, &RadioFrequencyManage::IsSupportLoraInfo),
    rec::opt(g_jIsSupportProduct, &RadioFrequencyManage::IsSupportProduct))
DORVAN_API void from_json(const nlohmann::json& j, RadioFrequencyManage& r) {
    readOverDefaults(j, r, defaultsAt(g_jradioFrequencyManage), dorvanFieldsOfRadioFrequencyManage());
}

DORVAN_JSON_WRITER(Upgrade,
    rec::opt(g_jIsSupportCheckValid, &Upgrade::IsSupportCheckValid))
DORVAN_API void from_json(const nlohmann::json& j, Upgrade& r) {
    readOverDefaults(j, r, defaultsAt(g_jupgrade), dorvanFieldsOfUpgrade());
}

DORVAN_JSON_WRITER(SourceOutMode,
    rec::opt(g_jIsSupportChangeSourceOutMode, &SourceOutMode::IsSupportChangeSourceOutMode))
DORVAN_API void from_json(const nlohmann::json& j, SourceOutMode& r) {
    readOverDefaults(j, r, defaultsAt(g_jsourceOutMode), dorvanFieldsOfSourceOutMode());
}

DORVAN_JSON_WRITER(ZipRunningLog,
    rec::opt(g_jIsSupportZipRunningLogInfo, &ZipRunningLog::IsSupportZipRunningLogInfo))
DORVAN_API void from_json(const nlohmann::json& j, ZipRunningLog& r) {
    readOverDefaults(j, r, defaultsAt(g_jzipRunningLog), dorvanFieldsOfZipRunningLog());
}

DORVAN_JSON_WRITER(ReceiveCard,
    rec::opt(g_jIsSupport, &ReceiveCard::IsSupport),
    rec::opt(g_jConfig, &ReceiveCard::Config),
    rec::opt(g_jTemperature, &ReceiveCard::Temperature))
DORVAN_API void from_json(const nlohmann::json& j, ReceiveCard& r) {
    readOverDefaults(j, r, defaultsAt(g_jreceiveCard), dorvanFieldsOfReceiveCard());
}

DORVAN_JSON_WRITER(ScreenConfig,
    rec::opt(g_jIsSupport, &ScreenConfig::IsSupport),
    rec::opt(g_jConfig, &ScreenConfig::Config),
    rec::opt(g_jScreenJoint, &ScreenConfig::ScreenJoint),
    rec::opt(g_jIsSupportProduct, &ScreenConfig::IsSupportProduct),
    rec::opt(g_jIsScreenComplex, &ScreenConfig::isScreenComplex),
    rec::opt(g_jAutoSplice, &ScreenConfig::autoSplice))
DORVAN_API void from_json(const nlohmann::json& j, ScreenConfig& r) {
    // ScreenJoint's built-in value is the true that defaultConfigText writes. isScreenComplex and
    // autoSplice take what the defaults object holds for their keys, or else their in-class
    // values.
    readOverDefaults(j, r, defaultsAt(g_jscreenConfig), dorvanFieldsOfScreenConfig());
}

DORVAN_JSON_WRITER(Monitoring,
    rec::opt(g_jIsSupport, &Monitoring::IsSupport),
    rec::opt(g_jClearMedia, &Monitoring::ClearMedia),
    rec::opt(g_jMemory, &Monitoring::Memory),
    rec::opt(g_jCPU, &Monitoring::CPU),
    rec::opt(g_jAmbientBrightness, &Monitoring::AmbientBrightness))
DORVAN_API void from_json(const nlohmann::json& j, Monitoring& r) {
    readOverDefaults(j, r, defaultsAt(g_jmonitoring), dorvanFieldsOfMonitoring());
}

DORVAN_JSON_WRITER(TimeControl,
    rec::opt(g_jIsSupport, &TimeControl::IsSupport),
    rec::opt(g_jManual, &TimeControl::Manual),
    rec::opt(g_jNTP, &TimeControl::NTP),
    rec::opt(g_jLora, &TimeControl::Lora))
DORVAN_API void from_json(const nlohmann::json& j, TimeControl& r) {
    readOverDefaults(j, r, defaultsAt(g_jtimeControl), dorvanFieldsOfTimeControl());
}

DORVAN_JSON_WRITER(Resolution,
    rec::opt(g_jIsSupport, &Resolution::IsSupport),
    rec::opt(g_jCustomResolution, &Resolution::CustomResolution))
DORVAN_API void from_json(const nlohmann::json& j, Resolution& r) {
    readOverDefaults(j, r, defaultsAt(g_jresolution), dorvanFieldsOfResolution());
}

DORVAN_JSON_WRITER(SensorBoard,
    rec::opt(g_jIsSupport, &SensorBoard::IsSupport),
    rec::opt(g_jSensorInfo, &SensorBoard::SensorInfo),
    rec::opt(g_jIsSupportProduct, &SensorBoard::IsSupportProduct))
DORVAN_API void from_json(const nlohmann::json& j, SensorBoard& r) {
    readOverDefaults(j, r, defaultsAt(g_jsensorBoard), dorvanFieldsOfSensorBoard());
}

DORVAN_JSON_WRITER(Rotation,
    rec::opt(g_jIsSupport, &Rotation::IsSupport),
    rec::opt(g_jIsSupportProduct, &Rotation::IsSupportProduct))
DORVAN_API void from_json(const nlohmann::json& j, Rotation& r) {
    readOverDefaults(j, r, defaultsAt(g_jrotation), dorvanFieldsOfRotation());
}

DORVAN_JSON_WRITER(PlayManager,
    rec::opt(g_jIsSupport, &PlayManager::IsSupport),
    rec::opt(g_jProgramListManager, &PlayManager::ProgramListManager))
DORVAN_API void from_json(const nlohmann::json& j, PlayManager& r) {
    // The lookup key is the same constant config_info's table uses for PlayManager; that shared
    // constant is what keeps the defaults aligned with where the section is written.
    readOverDefaults(j, r, defaultsAt(g_jPlayManager), dorvanFieldsOfPlayManager());
}

DORVAN_JSON_WRITER(InfraredDetector,
    rec::opt(g_jIsSupport, &InfraredDetector::IsSupport),
    rec::opt(g_jIsSupportProduct, &InfraredDetector::IsSupportProduct))
DORVAN_API void from_json(const nlohmann::json& j, InfraredDetector& r) {
    readOverDefaults(j, r, defaultsAt(g_jInfraredDetector), dorvanFieldsOfInfraredDetector());
}

// Each nested section is listed under the same key constant its own reader passes to defaultsAt,
// so moving a section to another key means changing both places.
DORVAN_JSON_WRITER(config_info,
    rec::opt(g_jREBOOT, &config_info::REBOOT),
    rec::opt(g_jSCREENPOWER, &config_info::SCREENPOWER),
    rec::opt(g_jSYNC_PLAY, &config_info::SYNC_PLAY),
    rec::opt(g_jSPOTS, &config_info::SPOTS),
    rec::opt(g_jVIDEO_SOURCE_SWITCH, &config_info::VIDEO_SOURCE_SWITCH),
    rec::opt(g_jUPDATE, &config_info::UPDATE),
    rec::opt(g_jSCREENSHOT, &config_info::SCREENSHOT),
    rec::opt(g_jTIMEZONE, &config_info::TIMEZONE),
    rec::opt(g_jPOWER, &config_info::POWER),
    rec::opt(g_jVOICE, &config_info::VOICE),
    rec::opt(g_jLIGHT, &config_info::LIGHT),
    rec::opt(g_jUPDATEOS, &config_info::UPDATEOS),
    rec::opt(g_jWIFI, &config_info::WIFI),
    rec::opt(g_jCARE, &config_info::CARE),
    rec::opt(g_jQELTO, &config_info::QELTO),
    rec::opt(g_jPLAYLOG, &config_info::PLAYLOG),
    rec::opt(g_jCOLORTEMPERATURE, &config_info::COLORTEMPERATURE),
    rec::opt(g_jINDICATORLIGHT, &config_info::INDICATORLIGHT),
    rec::opt(g_jNEXUSFONT, &config_info::NEXUSFONT),
    rec::opt(g_jNEWPROTOCOL, &config_info::NEWPROTOCOL),
    rec::opt(g_jRELAYPOWER, &config_info::RELAYPOWER),
    rec::opt(g_jRELAYPOWERCONFIG, &config_info::RELAYPOWERCONFIG),
    rec::opt(g_jRESET, &config_info::RESET),
    rec::opt(g_jFIXEDPOINT, &config_info::FIXEDPOINT),
    rec::opt(g_jTERMINALINFO, &config_info::TERMINALINFO),
    rec::opt(g_jCustomResolution, &config_info::CustomResolution),
    rec::opt(g_jBrightness, &config_info::Brightness),
    rec::opt(g_jnetWork, &config_info::Network),
    rec::opt(g_jvideoSource, &config_info::VideoSource),
    rec::opt(g_jradioFrequencyManage, &config_info::RadioFrequencyManage),
    rec::opt(g_jupgrade, &config_info::Upgrade),
    rec::opt(g_jsourceOutMode, &config_info::SourceOutMode),
    rec::opt(g_jzipRunningLog, &config_info::ZipRunningLog),
    rec::opt(g_jreceiveCard, &config_info::ReceiveCard),
    rec::opt(g_jscreenConfig, &config_info::ScreenConfig),
    rec::opt(g_jmonitoring, &config_info::Monitoring),
    rec::opt(g_jtimeControl, &config_info::TimeControl),
    rec::opt(g_jresolution, &config_info::Resolution),
    rec::opt(g_jsensorBoard, &config_info::SensorBoard),
    rec::opt(g_jrotation, &config_info::Rotation),
    rec::opt(g_jPlayManager, &config_info::PlayManager),
    rec::opt(g_jInfraredDetector, &config_info::InfraredDetector))
DORVAN_API void from_json(const nlohmann::json& j, config_info& r) {
    // With no keys, defaultsAt returns the whole config_info defaults object, so a fresh
    // config_info is filled with every built-in flag and section before the input is applied.
    readOverDefaults(j, r, defaultsAt(), dorvanFieldsOfconfig_info());
}

}  // namespace ns
