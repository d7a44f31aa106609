/*
 * Forwards IP audio playback requests as task-array tasks through one RequestDataHelper made at
 * construction. Each setter gives SettingRequest::setTask an info record type, a request record
 * type and the info's taskInfo member, under the task type IP_MEDIA_IMMEDIATELY or
 * IP_MEDIA_POLICY. The policy read asks for the reply text of the same policy type.
 */
#include "ipaudio.h"

#include "dorvancoreassist/requestdatahelper.h"
#include "jsonserializer/ipaudiorecords.h"
#include "modulecommon/settingrequest.h"

namespace {

const std::string kPlayNow = "IP_MEDIA_IMMEDIATELY";
// setAudioPlayPolicy and getAudioPlayPolicy both use this constant, so the read names the same
// task type the write sends.
const std::string kPlayPolicy = "IP_MEDIA_POLICY";

}  // namespace

IPAudio::IPAudio(IDorvanRequester& requester, IDataManager& dataManager)
    : IModule(requester, dataManager),
      m_requestDataHelper(std::make_shared<RequestDataHelper>(requester, dataManager)) {}

void IPAudio::setAudioPlayRealTime(const std::string& json, CompletionCallback callback) {
    SettingRequest::setTask<ns::IpAudioDataInfo, ns::IpAudioRequestInfo>(
        m_requestDataHelper, json, kPlayNow, std::move(callback),
        &ns::IpAudioDataInfo::taskInfo);
}

void IPAudio::setAudioPlayPolicy(const std::string& json, CompletionCallback callback) {
    SettingRequest::setTask<ns::IpAudioDataPolicyInfo, ns::IpAudioDataPolicyRequestInfo>(
        m_requestDataHelper, json, kPlayPolicy, std::move(callback),
        &ns::IpAudioDataPolicyInfo::taskInfo);
}

void IPAudio::getAudioPlayPolicy(const std::string& json, CompletionCallback callback) {
    // The task reply as it came, not its data.
    SettingRequest::getTaskText(m_requestDataHelper, json, kPlayPolicy, std::move(callback));
}
