#include "videosourcecontroller.h"

#include "dorvancoreassist/requestdatahelper.h"
#include "jsonserializer/videosourcerecords.h"
#include "jsonserializer/videosourcetaskrecords.h"
#include "modulecommon/settingrequest.h"

namespace {

const std::string kManualSource = "VIDEO_SOURCE_SWITCH_MANUAL";
const std::string kPolicySource = "VIDEO_SOURCE_SWITCH_POLICY";

constexpr SettingCommand kSourceControl{39, 1};
constexpr SettingCommand kEdid{39, 2};

}  // namespace

VideoSourceController::VideoSourceController(IDorvanRequester& requester, IDataManager& dataManager)
    : QObject(nullptr),
      IModule(requester, dataManager),
      m_requestDataHelper(std::make_shared<RequestDataHelper>(requester, dataManager)) {}

VideoSourceController::~VideoSourceController() = default;

void VideoSourceController::getVideoControlInfo(const std::string& json, CompletionCallback callback) {
    SettingRequest::get(m_requester, json, kSourceControl, std::move(callback));
}

void VideoSourceController::setVideoControlInfo(const std::string& json, CompletionCallback callback) {
    SettingRequest::set<ns::VideoSourceCtrlInfo>(
        m_requester, json, kSourceControl, std::move(callback),
        [](ns::VideoSourceCtrlInfo& envelope, std::string& body, const CompletionCallback&) {
            ns::to_string(envelope.videdSourceInfo, body);
            return true;
        });
}

void VideoSourceController::getVideoEDID(const std::string& json, CompletionCallback callback) {
    SettingRequest::get(m_requester, json, kEdid, std::move(callback));
}

void VideoSourceController::setVideoEDID(const std::string& json, CompletionCallback callback) {
    SettingRequest::set<ns::EDIDControl>(
        m_requester, json, kEdid, std::move(callback),
        [](ns::EDIDControl& envelope, std::string& body, const CompletionCallback&) {
            ns::to_string(envelope.taskInfo, body);
            return true;
        });
}

void VideoSourceController::getVideoSourceManualFor0x99(const std::string& json, CompletionCallback callback) {
    SettingRequest::getTask<ns::VideoStatusResponseInfo>(m_requestDataHelper, json, kManualSource,
                                                        std::move(callback));
}

void VideoSourceController::setVideoSourceManualFor0x99(const std::string& json, CompletionCallback callback) {
    SettingRequest::setTask<ns::VideoSetRequset, ns::VideoSetRequestFor0x99>(
        m_requestDataHelper, json, kManualSource, std::move(callback),
        [](const ns::VideoSetRequset& envelope) { return envelope.data; });
}

void VideoSourceController::getVideoSourcePolicyFor0x99(const std::string& json, CompletionCallback callback) {
    SettingRequest::getTask<ns::PolicyVideoStatusResponseInfo>(m_requestDataHelper, json, kPolicySource,
                                                              std::move(callback));
}

void VideoSourceController::setVideoSourcePolicyFor0x99(const std::string& json, CompletionCallback callback) {
    SettingRequest::setTask<ns::PolicyVideoSetRequset, ns::PolicyVideoSetRequestFor0x99>(
        m_requestDataHelper, json, kPolicySource, std::move(callback),
        [](const ns::PolicyVideoSetRequset& envelope) { return envelope.data; });
}
