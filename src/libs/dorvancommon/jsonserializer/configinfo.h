// A terminal's capability configuration: 26 flags and 16 groups of flags.
// Readers fill every key the input lacks from the built-in default document
// (getDefaultConfigJson), else false; writers write every key.
#pragma once

#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "dorvancore/dorvan_export.h"

namespace ns {

// Holds the on/off capabilities a terminal reports: one config_info with top-level flags plus one
// struct per feature group, every field false until it is read. VideoSource is the only group that
// nests further, holding Input and Output. Each struct has its own to_json/from_json pair declared
// below, so each group can be converted on its own as well as inside config_info.
// getDefaultConfigJson, defaultConfigText and resetConfigText expose the built-in default
// document, and only resetConfigText lacks DORVAN_API.
struct Brightness {
    bool Validity = false;
    bool CompleteCron = false;
    bool FloatValue = false;
};

// The largest group, with 19 flags; config_info names its member Network although the type is
// spelled NetWork.
struct NetWork {
    bool IsSupport = false;
    bool Wifi = false;
    bool Wired = false;
    bool AP = false;
    bool Mobile = false;
    bool IsSupportNetWorkCheck = false;
    bool IsSupportMultiDns = false;
    bool WiFiApSwitch = false;
    bool Apn = false;
    bool AirPlane = false;
    bool NetStateFor4G = false;
    bool Restart4GModule = false;
    bool WorkStateFor4G = false;
    bool Log4G = false;
    bool IsSupportSimModeSwitch = false;
    bool IsSupportGetModuleInfo = false;
    bool IsSupportModuleVersionUpdate = false;
    bool ApWall = false;
    bool IsSupportSwitchWifiFailedBackToAp = false;
};

// Input and Output have the same shape, an IsSupport flag plus one specific flag, and live only
// inside VideoSource.
struct Input {
    bool IsSupport = false;
    bool Hdmi = false;
};

struct Output {
    bool IsSupport = false;
    bool HdmiToLvds = false;
};

// VideoSource has its own Hdmi flag beside Input::Hdmi; the two are separate fields and nothing
// here ties them together.
struct VideoSource {
    bool IsSupport = false;
    bool Hdmi = false;
    // Qualified with ns:: because the member reuses the type's name; an unqualified Input here
    // would change the meaning of that name inside the struct, which C++ does not allow. The same
    // holds for every group member of config_info.
    ns::Input Input;
    ns::Output Output;
};

// Like ScreenConfig, SensorBoard, Rotation and InfraredDetector, this group carries an
// IsSupportProduct flag beside IsSupport.
struct RadioFrequencyManage {
    bool IsSupport = false;
    bool IsSupportLoraInfo = false;
    bool IsSupportProduct = false;
};

struct Upgrade {
    bool IsSupportCheckValid = false;
};

struct SourceOutMode {
    bool IsSupportChangeSourceOutMode = false;
};

struct ZipRunningLog {
    bool IsSupportZipRunningLogInfo = false;
};

struct ReceiveCard {
    bool IsSupport = false;
    bool Config = false;
    bool Temperature = false;
};

// isScreenComplex and autoSplice are spelled in lower camel case, unlike the rest of this group.
struct ScreenConfig {
    bool IsSupport = false;
    bool Config = false;
    bool ScreenJoint = false;
    bool IsSupportProduct = false;
    bool isScreenComplex = false;
    bool autoSplice = false;
};

struct Monitoring {
    bool IsSupport = false;
    bool ClearMedia = false;
    bool Memory = false;
    bool CPU = false;
    bool AmbientBrightness = false;
};

struct TimeControl {
    bool IsSupport = false;
    bool Manual = false;
    bool NTP = false;
    bool Lora = false;
};

struct Resolution {
    bool IsSupport = false;
    bool CustomResolution = false;
};

struct SensorBoard {
    bool IsSupport = false;
    bool SensorInfo = false;
    bool IsSupportProduct = false;
};

struct Rotation {
    bool IsSupport = false;
    bool IsSupportProduct = false;
};

struct PlayManager {
    bool IsSupport = false;
    bool ProgramListManager = false;
};

struct InfraredDetector {
    bool IsSupport = false;
    bool IsSupportProduct = false;
};

// Because every flag has a false initialiser, a default-constructed config_info claims no
// capability at all until from_json fills it.
struct config_info {
    bool REBOOT = false;
    bool SCREENPOWER = false;
    bool SYNC_PLAY = false;
    bool SPOTS = false;
    bool VIDEO_SOURCE_SWITCH = false;
    bool UPDATE = false;
    bool SCREENSHOT = false;
    bool TIMEZONE = false;
    bool POWER = false;
    bool VOICE = false;
    bool LIGHT = false;
    bool UPDATEOS = false;
    bool WIFI = false;
    bool CARE = false;
    bool QELTO = false;
    bool PLAYLOG = false;
    bool COLORTEMPERATURE = false;
    bool INDICATORLIGHT = false;
    bool NEXUSFONT = false;
    bool NEWPROTOCOL = false;
    bool RELAYPOWER = false;
    bool RELAYPOWERCONFIG = false;
    bool RESET = false;
    bool FIXEDPOINT = false;
    bool TERMINALINFO = false;
    // This top-level flag is a separate field from Resolution::CustomResolution; setting one does
    // not change the other.
    bool CustomResolution = false;
    ns::Brightness Brightness;
    // The member name Network differs in case from its type NetWork, so the type must be written
    // out when referring to it.
    ns::NetWork Network;
    ns::VideoSource VideoSource;
    ns::RadioFrequencyManage RadioFrequencyManage;
    ns::Upgrade Upgrade;
    ns::SourceOutMode SourceOutMode;
    ns::ZipRunningLog ZipRunningLog;
    ns::ReceiveCard ReceiveCard;
    ns::ScreenConfig ScreenConfig;
    ns::Monitoring Monitoring;
    ns::TimeControl TimeControl;
    ns::Resolution Resolution;
    ns::SensorBoard SensorBoard;
    ns::Rotation Rotation;
    ns::PlayManager PlayManager;
    ns::InfraredDetector InfraredDetector;
};

// The parsed default document {"version": "", "config_info": {...}}.
DORVAN_API std::shared_ptr<const nlohmann::json> getDefaultConfigJson();
// Its compact text (1,713 bytes).
DORVAN_API const char* defaultConfigText();
// The same document with "RESET" true and "ScreenJoint" false: the profile of
// old terminals that can be reset.
const char* resetConfigText();

// Declared in ns beside the structs, so nlohmann::json finds these overloads by argument-dependent
// lookup; this is what makes j.get<config_info>() and assigning a config_info to a json work.
// DORVAN_API exports them for other modules.
DORVAN_API void to_json(nlohmann::json& j, const Brightness& r);
DORVAN_API void from_json(const nlohmann::json& j, Brightness& r);
DORVAN_API void to_json(nlohmann::json& j, const NetWork& r);
DORVAN_API void from_json(const nlohmann::json& j, NetWork& r);
DORVAN_API void to_json(nlohmann::json& j, const Input& r);
DORVAN_API void from_json(const nlohmann::json& j, Input& r);
DORVAN_API void to_json(nlohmann::json& j, const Output& r);
DORVAN_API void from_json(const nlohmann::json& j, Output& r);
DORVAN_API void to_json(nlohmann::json& j, const VideoSource& r);
DORVAN_API void from_json(const nlohmann::json& j, VideoSource& r);
DORVAN_API void to_json(nlohmann::json& j, const RadioFrequencyManage& r);
DORVAN_API void from_json(const nlohmann::json& j, RadioFrequencyManage& r);
DORVAN_API void to_json(nlohmann::json& j, const Upgrade& r);
DORVAN_API void from_json(const nlohmann::json& j, Upgrade& r);
DORVAN_API void to_json(nlohmann::json& j, const SourceOutMode& r);
DORVAN_API void from_json(const nlohmann::json& j, SourceOutMode& r);
DORVAN_API void to_json(nlohmann::json& j, const ZipRunningLog& r);
DORVAN_API void from_json(const nlohmann::json& j, ZipRunningLog& r);
DORVAN_API void to_json(nlohmann::json& j, const ReceiveCard& r);
DORVAN_API void from_json(const nlohmann::json& j, ReceiveCard& r);
DORVAN_API void to_json(nlohmann::json& j, const ScreenConfig& r);
DORVAN_API void from_json(const nlohmann::json& j, ScreenConfig& r);
DORVAN_API void to_json(nlohmann::json& j, const Monitoring& r);
DORVAN_API void from_json(const nlohmann::json& j, Monitoring& r);
DORVAN_API void to_json(nlohmann::json& j, const TimeControl& r);
DORVAN_API void from_json(const nlohmann::json& j, TimeControl& r);
DORVAN_API void to_json(nlohmann::json& j, const Resolution& r);
DORVAN_API void from_json(const nlohmann::json& j, Resolution& r);
DORVAN_API void to_json(nlohmann::json& j, const SensorBoard& r);
DORVAN_API void from_json(const nlohmann::json& j, SensorBoard& r);
DORVAN_API void to_json(nlohmann::json& j, const Rotation& r);
DORVAN_API void from_json(const nlohmann::json& j, Rotation& r);
DORVAN_API void to_json(nlohmann::json& j, const PlayManager& r);
DORVAN_API void from_json(const nlohmann::json& j, PlayManager& r);
DORVAN_API void to_json(nlohmann::json& j, const InfraredDetector& r);
DORVAN_API void from_json(const nlohmann::json& j, InfraredDetector& r);
DORVAN_API void to_json(nlohmann::json& j, const config_info& r);
DORVAN_API void from_json(const nlohmann::json& j, config_info& r);

}  // namespace ns
