/*
 * Controls a terminal's screen brightness over command 24 (sub-code 1 value, 2 policy, 3 adjust
 * mode) and reads ambient brightness over command 26. It also sets and reads the value and policy
 * as task-array tasks through a RequestDataHelper. Most writes stamp the kit's source into the
 * body before sending. The policy write chooses float or integer parsing from the terminal's
 * stored configuration, then builds its body in to_reqScreenBrightnessString, which reshapes the
 * segment table using the stored firmware record.
 */
#include "lightcontroller.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "datamanager/idatamanager.h"
#include "dorvancoreassist/requestdatahelper.h"
#include "dorvanerror.h"
#include "jsonserializer/brightnessrecords.h"
#include "jsonserializer/brightnesstaskrecords.h"
#include "jsonserializer/terminallogin.h"
#include "jsonserializer/terminalversion.h"
#include "modulecommon/settingrequest.h"
#include "spdlogger.h"
#include "versioncompute.h"

namespace {

const std::string kManualBrightness = "MANUAL_BRIGHTNESS";
const std::string kPolicyBrightness = "POLICY_BRIGHTNESS";
const std::string kAdjustModeType = "SCREEN_BRIGHTNESS";
// Firmware up to this version, and "QX" products, know no segment table.
const std::string kSegmentFirmware = "1.3.0";
const char* const kOldLayoutProduct = "QX";
// Conditions of this type receive a copy of the policy's segment table.
constexpr int32_t kSegmentConditionType = 2;
// Upper bound, inclusive, for the whole part of a manual brightness ratio.
constexpr int32_t kMaxRatio = 100;

constexpr uint16_t kCmdBrightness = 24;
constexpr TerminalCommand kBrightnessValueGet{kCmdBrightness, 1, kMethodGet};
constexpr TerminalCommand kBrightnessValueSet{kCmdBrightness, 1, kMethodSet};
constexpr TerminalCommand kPolicyBrightnessGet{kCmdBrightness, 2, kMethodGet};
constexpr TerminalCommand kBrightnessPolicySet{kCmdBrightness, 2, kMethodSet};
constexpr TerminalCommand kAdjustModeGet{kCmdBrightness, 3, kMethodGet};
constexpr TerminalCommand kAdjustModeSet{kCmdBrightness, 3, kMethodSet};
constexpr TerminalCommand kAmbientBrightnessGet{26, 0, kMethodGet};

// Truncation toward zero that saturates instead of overflowing.
int32_t wholePart(float ratio) {
    // NaN compares false with everything, so it would slip past both range checks. It is mapped to
    // 0 here, which setScreenBrightness accepts.
    if (std::isnan(ratio)) return 0;
    // 2147483648.0f is 2^31, exactly representable. Values at or above it would overflow the cast,
    // so they saturate. For example, 3e9 becomes INT32_MAX and is then refused as out of range.
    if (ratio >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
    if (ratio < -2147483648.0f) return std::numeric_limits<int32_t>::min();
    // The cast truncates toward zero, so -0.7 becomes 0.
    return static_cast<int32_t>(ratio);
}

}  // namespace

LightController::LightController(IDorvanRequester& requester, IDataManager& dataManager)
    : IModule(requester, dataManager),
      m_requestDataHelper(std::make_shared<RequestDataHelper>(requester, dataManager)) {}

void LightController::setBrightnessAdjustMode(const std::string& json, CompletionCallback callback) {
    SettingRequest::sendWith<ns::BrightnessAdjustMode>(
        m_requester, json, kAdjustModeSet, std::move(callback),
        [](ns::BrightnessAdjustMode& envelope, std::string& body, const CompletionCallback&) {
            envelope.brightnessAdjustModeInfo.type = kAdjustModeType;
            envelope.brightnessAdjustModeInfo.source = DorvanCoreCommon::m_source;
            ns::to_string(envelope.brightnessAdjustModeInfo, body);
            return true;
        });
}

void LightController::getBrightnessAdjustMode(const std::string& json, CompletionCallback callback) {
    SettingRequest::query(m_requester, json, kAdjustModeGet, std::move(callback));
}

void LightController::setScreenBrightness(const std::string& json, CompletionCallback callback) {
    SettingRequest::sendWith<ns::ScreenBrightness>(
        m_requester, json, kBrightnessValueSet, std::move(callback),
        [](ns::ScreenBrightness& envelope, std::string& body, const CompletionCallback& cb) {
            envelope.screenBrightnessInfo.source = DorvanCoreCommon::m_source;
            // The range test uses the truncated value. For example, 100.9 gives 100 and is sent,
            // 101.0 gives 101 and is refused, and -0.5 gives 0 and is sent with its fraction
            // intact.
            const int32_t whole = wholePart(envelope.screenBrightnessInfo.ratio);
            if (whole < 0 || whole > kMaxRatio) {
                // Returning false after answering means the caller gets ERR_VALUE_RANGE and
                // nothing is sent.
                cb(ERR_VALUE_RANGE, descriptionWithError(ERR_VALUE_RANGE).c_str());
                return false;
            }
            ns::to_string(envelope.screenBrightnessInfo, body);
            return true;
        });
}

void LightController::getScreenBrightness(const std::string& json, CompletionCallback callback) {
    SettingRequest::query(m_requester, json, kBrightnessValueGet, std::move(callback));
}

void LightController::getBrightnessPolicy(const std::string& json, CompletionCallback callback) {
    SettingRequest::sendField(m_requester, json, kPolicyBrightnessGet, std::move(callback),
                              &ns::ScreenBrightnessPolicy::brightnessPolicyInfo);
}

void LightController::getEnvironmentBrightness(const std::string& json, CompletionCallback callback) {
    // The envelope is read for its shape; the body stays empty.
    SettingRequest::sendWith<ns::GetEnvironmentBrightnessInfo>(
        m_requester, json, kAmbientBrightnessGet, std::move(callback),
        [](const ns::GetEnvironmentBrightnessInfo&, std::string&, const CompletionCallback&) { return true; });
}

// Shared by both policy detail types. Detail needs sn and a taskInfo with source, conditions and
// segmentConfig.
template <class Detail>
void LightController::to_reqScreenBrightnessString(std::string& out, Detail& detail) {
    DLOG_DEBUG("ScreenBrightness::to_reqScreenBrightnessString begin");
    const std::string firmware = m_dataManager.getStringFromSN(detail.sn, DorvanFieldName::firmwareInfo);
    auto& task = detail.taskInfo;
    task.source = DorvanCoreCommon::m_source;
    std::string version;
    std::string product;
    // With no stored firmware record, version and product stay empty, so the "QX" test cannot
    // match.
    if (!firmware.empty()) {
        ns::Version4CS info;
        ns::from_string(firmware, info);
        version = info.mainVersion;
        product = info.productName;
    }
    DLOG_DEBUG("ScreenBrightness::setBrightnessPolicy current version:{}", version);
    const int cmp = VersionCompute::versionCompare(version, kSegmentFirmware);
    // The copy into the conditions happens before segmentConfig may be cleared below. Old firmware
    // therefore still gets each type-2 condition's segments and optical-failure info; only the
    // top-level table is emptied.
    for (auto& condition : task.conditions) {
        if (condition.type != kSegmentConditionType) continue;
        condition.segments = task.segmentConfig.segments;
        condition.opticalFailureInfo = task.segmentConfig.opticalFailureInfo;
    }
    // The log treats cmp below 1 as firmware 1.3.0 or older. A product name containing "QX"
    // anywhere also drops the table, whatever its version.
    if (cmp < 1 || product.find(kOldLayoutProduct) != std::string::npos) {
        DLOG_DEBUG("ScreenBrightness::setBrightnessPolicy containes QX or version <= 1.3.0");
        task.segmentConfig = {};
    }
    ns::to_string(task, out);
    DLOG_DEBUG("ScreenBrightness::to_reqScreenBrightnessString reqData is:{}", out);
}

// The template is defined in this file, so these explicit instantiations provide the two variants
// that setBrightnessPolicy and other translation units can link against.
template void LightController::to_reqScreenBrightnessString(std::string&, ns::ScreenBrightnessPolicyDetail&);
template void LightController::to_reqScreenBrightnessString(std::string&, ns::ScreenBrightnessPolicyDetailInt&);

void LightController::setBrightnessPolicy(const std::string& json, CompletionCallback callback) {
    SettingRequest::sendBuilt(
        m_requester, json, kBrightnessPolicySet, std::move(callback),
        [this](const std::string& text, std::string& sn, std::string& body, CompletionCallback&) {
            ns::ScreenBrightnessPolicyDetail detail;
            ns::from_string(text, detail);
            bool floatValue = true;
            // With no stored configuration, floatValue stays true and the float detail is used.
            const std::string stored = m_dataManager.getStringFromSN(detail.sn, DorvanFieldName::configInfo);
            if (!stored.empty()) {
                ns::PlayerFunctions functions;
                ns::from_string(stored, functions);
                floatValue = functions.config_info.Brightness.FloatValue;
            }
            DLOG_DEBUG("ScreenBrightness::setBrightnessPolicy floatValue is:{}", floatValue);
            if (floatValue) {
                DLOG_DEBUG("ScreenBrightness::setBrightnessPolicy float value is true");
                to_reqScreenBrightnessString(body, detail);
            } else {
                DLOG_DEBUG("ScreenBrightness::setBrightnessPolicy float value is false");
                // The same request text is parsed again into the integer variant when the stored
                // configuration says values are not floats.
                ns::ScreenBrightnessPolicyDetailInt whole;
                ns::from_string(text, whole);
                to_reqScreenBrightnessString(body, whole);
            }
            // The serial number always comes from the float parse, whichever variant built the
            // body.
            sn = detail.sn;
            return true;
        });
}

// The kit's setScreenBrightness record is sent as the "MANUAL_BRIGHTNESS" task through its data
// member.
void LightController::setManualBrightnessFor0x99(const std::string& json, CompletionCallback callback) {
    SettingRequest::setTask<ns::setScreenBrightness, ns::LightRequestDataFor0x99>(
        m_requestDataHelper, json, kManualBrightness, std::move(callback),
        &ns::setScreenBrightness::data);
}

void LightController::setPolicyBrightnessFor0x99(const std::string& json, CompletionCallback callback) {
    SettingRequest::setTask<ns::SetBrightnessAdjustDataInfo, ns::SetBrightnessAdjustRequest>(
        m_requestDataHelper, json, kPolicyBrightness, std::move(callback),
        &ns::SetBrightnessAdjustDataInfo::taskInfo);
}

// Unlike the other task-array reads, a non-zero task code answers with the
// whole reply text, not the task's data.
template <class Reply>
void LightController::getTask(const std::string& json, const std::string& type, CompletionCallback callback) {
    SettingRequest::getTaskText(m_requestDataHelper, json, type, std::move(callback),
                                [](uint16_t code, const char* reply, const CompletionCallback& cb) {
                                    // Any non-zero task code answers with the raw reply, which may
                                    // be null, and no parsing is attempted.
                                    if (code != 0) {
                                        cb(code, reply);
                                        return;
                                    }
                                    Reply parsed;
                                    try {
                                        // A null reply is parsed as an empty string, which would
                                        // throw and answer ERR_JSON.
                                        ns::from_string(std::string(reply ? reply : ""), parsed);
                                    } catch (const nlohmann::json::exception& e) {
                                        // The answer text is the JSON library's exception message,
                                        // not the reply.
                                        cb(ERR_JSON, e.what());
                                        return;
                                    }
                                    // Only a successfully parsed reply reaches getDataValue, which
                                    // produces the final answer.
                                    RequestDataHelper::getDataValue(parsed, cb);
                                });
}

// The manual and policy reads differ only in task type and reply record.
void LightController::getManualBrightnessFor0x99(const std::string& json, CompletionCallback callback) {
    getTask<ns::ScreenBrightnessResponseData>(json, kManualBrightness, std::move(callback));
}

void LightController::getPolicyBrightnessFor0x99(const std::string& json, CompletionCallback callback) {
    getTask<ns::PolicyBrightnessResponseData>(json, kPolicyBrightness, std::move(callback));
}
