/*
 * Turns host JSON requests into terminal commands for system functions. Classic command 22 calls
 * either use the SettingRequest helpers, which parse a record and send one of its fields as the
 * body, or use run, which hands DorvanCoreCommon::request a lambda that builds the body and calls
 * sendRequest. Calls on task-array command 153 go through the shared RequestDataHelper, and each
 * set wraps its value in a named task via taskSetRequest. Some sends name en_SYSSET to choose the
 * system-settings link.
 */
#include "advancedfeatures.h"

#include <utility>

#include "dorvancoreassist/requestdatahelper.h"
#include "dorvancorecommon/dorvancorecommon.h"
#include "dorvancorecommon/idorvanrequester.h"
#include "jsonserializer/advancedrecords.h"
#include "jsonserializer/jsonmodel.h"
#include "jsonserializer/rebootrecords.h"
#include "modulecommon/recordrequest.h"
#include "modulecommon/settingrequest.h"
#include "modulecommon/terminalcodes.h"
#include "modulecommon/terminalrequest.h"

namespace {

using modulecommon::parsedRecord;
using modulecommon::recordText;
using modulecommon::sendRequest;
using modulecommon::taskSetRequest;


// Sub-codes under kCmdSystem used by this module; the values not listed are not sent from here.
enum SystemSubCode : uint16_t {
    kSubReboot = 1,
    kSubWipeUserData = 3,
    kSubHdmiOutput = 4,
    kSubClearMedia = 5,
    kSubOtgUsb = 6,
    kSubResolution = 7,
    kSubSupportedResolution = 8,
    kSubSyncPlay = 11,
    kSubCustomResolution = 16,
};

// Used both as the "type" in the command 22 sync-play body and as the task name on command 153.
const char* const kSyncPlayType = "SYNC_PLAY";
// Compared exactly with executionType, so any other text, including a different letter case, stays
// on the normal link.
const char* const kImmediately = "IMMEDIATELY";

}  // namespace

AdvancedFeatures::AdvancedFeatures(IDorvanRequester& requester, IDataManager& dataManager)
    : IModule(requester, dataManager), m_helper(std::make_shared<RequestDataHelper>(requester, dataManager)) {}

AdvancedFeatures::~AdvancedFeatures() = default;

template <class Fn>
void AdvancedFeatures::run(const std::string& json, CompletionCallback callback, Fn work) {
    // The work takes the text and a callback as parameters, so each lambda parses the host text
    // itself and answers through the callback it is handed.
    DorvanCoreCommon::request(work, json, std::move(callback));
}

// ---- command 22 ----

void AdvancedFeatures::setSyncPlay(const std::string& json, CompletionCallback callback) {
    run(json, std::move(callback), [this](const std::string& text, CompletionCallback cb) {
        const auto option = parsedRecord<ns::AdvancedOption>(text);
        ns::SyncPlayInfo info;
        // The body is built here rather than forwarded: type is fixed and source comes from the
        // shared DorvanCoreCommon::m_source, so the host sets only enable.
        info.type = kSyncPlayType;
        info.source = DorvanCoreCommon::m_source;
        info.enable = option.enable;
        sendRequest(m_requester, kCmdSystem, kSubSyncPlay, kMethodSet, recordText(info), option.sn, cb);
    });
}

void AdvancedFeatures::getSyncPlay(const std::string& json, CompletionCallback callback) {
    run(json, std::move(callback), [this](const std::string& text, CompletionCallback cb) {
        const auto option = parsedRecord<ns::AdvancedOption>(text);
        // A read with an empty body; only the serial addresses the terminal.
        sendRequest(m_requester, kCmdSystem, kSubSyncPlay, kMethodGet, "", option.sn, cb);
    });
}

void AdvancedFeatures::reboot(const std::string& json, CompletionCallback callback) {
    // The body is the parsed record's rebootInfo member.
    SettingRequest::sendField(m_requester, json, TerminalCommand{kCmdSystem, kSubReboot, kMethodSet}, std::move(callback),
                              &ns::AdvancedOption::rebootInfo);
}

void AdvancedFeatures::setReBootWipeUserData(const std::string& json, CompletionCallback callback) {
    SettingRequest::sendField(m_requester, json, TerminalCommand{kCmdSystem, kSubWipeUserData, kMethodSet}, std::move(callback),
                              &ns::AdvancedOption::setInfo);
}

void AdvancedFeatures::clearAllMedias(const std::string& json, CompletionCallback callback) {
    run(json, std::move(callback), [this](const std::string& text, CompletionCallback cb) {
        const auto option = parsedRecord<ns::AdvancedOption>(text);
        // A set with an empty body, so no scope travels; clearAllMediasFor0x99 is the variant that
        // sends data.
        sendRequest(m_requester, kCmdSystem, kSubClearMedia, kMethodSet, "", option.sn, cb);
    });
}

void AdvancedFeatures::getOTGUSBMode(const std::string& json, CompletionCallback callback) {
    run(json, std::move(callback), [this](const std::string& text, CompletionCallback cb) {
        const auto option = parsedRecord<ns::AdvancedOption>(text);
        // The OTG read goes on the system-settings link, like its set below.
        sendRequest(m_requester, kCmdSystem, kSubOtgUsb, kMethodGet, "", option.sn, cb, en_SYSSET);
    });
}

void AdvancedFeatures::setOTGUSBMode(const std::string& json, CompletionCallback callback) {
    SettingRequest::sendField(m_requester, json, TerminalCommand{kCmdSystem, kSubOtgUsb, kMethodSet, en_SYSSET}, std::move(callback),
                              &ns::AdvancedOption::modeInfo);
}

void AdvancedFeatures::setCurrentResolutio(const std::string& json, CompletionCallback callback) {
    SettingRequest::sendField(m_requester, json, TerminalCommand{kCmdSystem, kSubResolution, kMethodSet}, std::move(callback),
                              &ns::AdvancedOption::resolutionInfo);
}

void AdvancedFeatures::getCurrentResolution(const std::string& json, CompletionCallback callback) {
    // Unlike the other reads, this one uses sendField, so the requestInfo member travels as a
    // body.
    SettingRequest::sendField(m_requester, json, TerminalCommand{kCmdSystem, kSubResolution, kMethodGet}, std::move(callback),
                              &ns::AdvancedOption::requestInfo);
}

void AdvancedFeatures::getSupportedResolution(const std::string& json, CompletionCallback callback) {
    SettingRequest::sendField(m_requester, json, TerminalCommand{kCmdSystem, kSubSupportedResolution, kMethodGet},
                              std::move(callback), &ns::AdvancedOption::requestInfo);
}

void AdvancedFeatures::getReBootTask(const std::string& json, CompletionCallback callback) {
    // Reads the reboot task on sub-code 1, the sub-code that reboot and setReBootTask set.
    SettingRequest::query(m_requester, json, TerminalCommand{kCmdSystem, kSubReboot, kMethodGet}, std::move(callback));
}

void AdvancedFeatures::setReBootTask(const std::string& json, CompletionCallback callback) {
    run(json, std::move(callback), [this](const std::string& text, CompletionCallback cb) {
        const auto task = parsedRecord<ns::RebootTaskData>(text);
        // Only an immediate reboot goes on the system-settings link.
        const EnTerminalTcpMode mode = task.taskInfo.executionType == kImmediately ? en_SYSSET : en_NORMAL;
        // Only taskInfo is the body; the serial travels separately.
        sendRequest(m_requester, kCmdSystem, kSubReboot, kMethodSet, recordText(task.taskInfo), task.sn, cb, mode);
    });
}

void AdvancedFeatures::getTermialStatus(const std::string& json, CompletionCallback callback, int16_t subCode) {
    // subCode is narrowed to uint16_t, so a negative value wraps; for example, -1 sends sub-code
    // 65535.
    SettingRequest::query(m_requester, json, TerminalCommand{kCmdSystem, static_cast<uint16_t>(subCode), kMethodGet},
                          std::move(callback));
}

void AdvancedFeatures::setTermialStatus(const std::string& json, CompletionCallback callback, int16_t subCode) {
    // The body is the "info" member of the parsed SetTerminalStatus record.
    SettingRequest::sendField(m_requester, json, TerminalCommand{kCmdSystem, static_cast<uint16_t>(subCode), kMethodSet},
                              std::move(callback), &ns::SetTerminalStatus::info);
}

void AdvancedFeatures::getHdmiOutputStatus(const std::string& json, CompletionCallback callback) {
    // HDMI output is sub-code 4 through the generic status pair.
    getTermialStatus(json, std::move(callback), kSubHdmiOutput);
}

void AdvancedFeatures::setHdmiOutputStatus(const std::string& json, CompletionCallback callback) {
    setTermialStatus(json, std::move(callback), kSubHdmiOutput);
}

void AdvancedFeatures::setCustomResolution(const std::string& json, CompletionCallback callback) {
    SettingRequest::sendField(m_requester, json, TerminalCommand{kCmdSystem, kSubCustomResolution, kMethodSet},
                              std::move(callback), &ns::SetCustomResolutionRequest::info);
}

// ---- command 153 ----

void AdvancedFeatures::setImmediatelyReboot(const std::string& json, CompletionCallback callback) {
    run(json, std::move(callback), [this](const std::string& text, CompletionCallback cb) {
        auto params = parsedRecord<ns::SetImmediatelyRebootData>(text);
        // The host's data becomes the payload of a task named REBOOT_MANUAL, sent to params.sn.
        m_helper->setFor0x99(params.sn, taskSetRequest("REBOOT_MANUAL", std::move(params.data)), cb);
    });
}

void AdvancedFeatures::setTimingReboot(const std::string& json, CompletionCallback callback) {
    run(json, std::move(callback), [this](const std::string& text, CompletionCallback cb) {
        auto params = parsedRecord<ns::SetTimingRebootData>(text);
        m_helper->setFor0x99(params.sn, taskSetRequest("REBOOT_POLICY", std::move(params.data)), cb);
    });
}

void AdvancedFeatures::getTimingReboot(const std::string& json, CompletionCallback callback) {
    run(json, std::move(callback), [this](const std::string& text, CompletionCallback cb) {
        // The host text is read as a plain string in the argument position where setFor0x99 takes
        // the serial. The task name REBOOT_POLICY is the one setTimingReboot writes.
        m_helper->getValueFor0x99<ns::GetTimingRebootResponseData>(parsedRecord<std::string>(text), "REBOOT_POLICY",
                                                                   cb);
    });
}

void AdvancedFeatures::clearAllMediasFor0x99(const std::string& json, CompletionCallback callback) {
    run(json, std::move(callback), [this](const std::string& text, CompletionCallback cb) {
        auto params = parsedRecord<ns::ClearMediaFor0x99>(text);
        m_helper->setFor0x99(params.sn, taskSetRequest("CLEAR_MEDIA", std::move(params.data)), cb);
    });
}

void AdvancedFeatures::setSyncPlayFor0x99(const std::string& json, CompletionCallback callback) {
    run(json, std::move(callback), [this](const std::string& text, CompletionCallback cb) {
        auto params = parsedRecord<ns::SyncPlayFor0x99>(text);
        // Uses the same task name text as the type in the command 22 sync-play body.
        m_helper->setFor0x99(params.sn, taskSetRequest(kSyncPlayType, std::move(params.data)), cb);
    });
}

void AdvancedFeatures::getPolicySourceOutMode(const std::string& json, CompletionCallback callback) {
    run(json, std::move(callback), [this](const std::string& text, CompletionCallback cb) {
        // Reads under the task name that setPolicySourceOutMode writes.
        m_helper->getValueFor0x99<ns::PolicySourceOutModeInfo>(parsedRecord<std::string>(text),
                                                               "POLICY_SOURCE_OUT_MODE", cb);
    });
}

void AdvancedFeatures::setPolicySourceOutMode(const std::string& json, CompletionCallback callback) {
    run(json, std::move(callback), [this](const std::string& text, CompletionCallback cb) {
        const auto params = parsedRecord<ns::SetPolicySourceOutModeData>(text);
        ns::SetPolicySourceOutModeTaskArrayData data;
        // As in setSyncPlay, source comes from the shared m_source and not from the host; only
        // currentSourceOutMode is copied over.
        data.source = DorvanCoreCommon::m_source;
        data.currentSourceOutMode = params.currentSourceOutMode;
        m_helper->setFor0x99(params.sn, taskSetRequest("POLICY_SOURCE_OUT_MODE", std::move(data)), cb);
    });
}
