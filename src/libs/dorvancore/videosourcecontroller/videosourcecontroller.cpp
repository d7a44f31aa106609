/*
 * Drives a terminal's video source settings in two ways. The command-39 pairs go through the
 * requester: sub-code 1 is source control and sub-code 2 is EDID, using SettingRequest::query and
 * sendField. The task-array forms go through one RequestDataHelper, built in the constructor and
 * shared by all four task calls. They are keyed by the manual or policy task name, so each get
 * reads what the matching set writes. The class keeps no other state.
 */
#include "videosourcecontroller.h"

#include "dorvancoreassist/requestdatahelper.h"
#include "jsonserializer/videosourcerecords.h"
#include "jsonserializer/videosourcetaskrecords.h"
#include "modulecommon/settingrequest.h"

namespace {

// These names pick the task inside getTask and setTask. A get and a set that pass the same name
// address the same task.
const std::string kManualSource = "VIDEO_SOURCE_SWITCH_MANUAL";
const std::string kPolicySource = "VIDEO_SOURCE_SWITCH_POLICY";

constexpr uint16_t kCmdVideoSource = 39;
constexpr TerminalCommand kSourceControlGet{kCmdVideoSource, 1, kMethodGet};
constexpr TerminalCommand kSourceControlSet{kCmdVideoSource, 1, kMethodSet};
constexpr TerminalCommand kEdidGet{kCmdVideoSource, 2, kMethodGet};
constexpr TerminalCommand kEdidSet{kCmdVideoSource, 2, kMethodSet};

}  // namespace

// With a null Qt parent, Qt never deletes this object, so its owner alone ends its life.
VideoSourceController::VideoSourceController(IDorvanRequester& requester, IDataManager& dataManager)
    : QObject(nullptr),
      IModule(requester, dataManager),
      m_requestDataHelper(std::make_shared<RequestDataHelper>(requester, dataManager)) {}

VideoSourceController::~VideoSourceController() = default;

void VideoSourceController::getVideoControlInfo(const std::string& json, CompletionCallback callback) {
    SettingRequest::query(m_requester, json, kSourceControlGet, std::move(callback));
}

void VideoSourceController::setVideoControlInfo(const std::string& json, CompletionCallback callback) {
    // Only the videdSourceInfo member of the parsed VideoSourceCtrlInfo is serialized as the body.
    SettingRequest::sendField(m_requester, json, kSourceControlSet, std::move(callback),
                              &ns::VideoSourceCtrlInfo::videdSourceInfo);
}

void VideoSourceController::getVideoEDID(const std::string& json, CompletionCallback callback) {
    SettingRequest::query(m_requester, json, kEdidGet, std::move(callback));
}

void VideoSourceController::setVideoEDID(const std::string& json, CompletionCallback callback) {
    // Only the taskInfo member of the parsed EDIDControl becomes the body.
    SettingRequest::sendField(m_requester, json, kEdidSet, std::move(callback), &ns::EDIDControl::taskInfo);
}

void VideoSourceController::getVideoSourceManualFor0x99(const std::string& json, CompletionCallback callback) {
    SettingRequest::getTask<ns::VideoStatusResponseInfo>(m_requestDataHelper, json, kManualSource,
                                                        std::move(callback));
}

void VideoSourceController::setVideoSourceManualFor0x99(const std::string& json, CompletionCallback callback) {
    // setTask gets both record types and the data member of the host's request. The manual source
    // name ties this set to getVideoSourceManualFor0x99 above.
    SettingRequest::setTask<ns::VideoSetRequset, ns::VideoSetRequestFor0x99>(
        m_requestDataHelper, json, kManualSource, std::move(callback),
        &ns::VideoSetRequset::data);
}

void VideoSourceController::getVideoSourcePolicyFor0x99(const std::string& json, CompletionCallback callback) {
    SettingRequest::getTask<ns::PolicyVideoStatusResponseInfo>(m_requestDataHelper, json, kPolicySource,
                                                              std::move(callback));
}

void VideoSourceController::setVideoSourcePolicyFor0x99(const std::string& json, CompletionCallback callback) {
    // The same pattern as the manual set, but under the policy task name, so
    // getVideoSourcePolicyFor0x99 reads what this call writes.
    SettingRequest::setTask<ns::PolicyVideoSetRequset, ns::PolicyVideoSetRequestFor0x99>(
        m_requestDataHelper, json, kPolicySource, std::move(callback),
        &ns::PolicyVideoSetRequset::data);
}
