#include "powercontroller/powercontroller.h"

#include <utility>

#include "dorvancoreassist/requestdatahelper.h"
#include "dorvancorecommon/dorvancorecommon.h"
#include "jsonserializer/jsonmodel.h"
#include "jsonserializer/powercontrollerrecords.h"
#include "jsonserializer/relaypowerrecords.h"
#include "jsonserializer/solidpowerrecords.h"
#include "modulecommon/terminalcodes.h"

namespace {


const char* const kManualFunctionPower = "MANUAL_FUNCTIONPOWER";
const char* const kPolicyFunctionPower = "POLICY_FUNCTIONPOWER";
const char* const kStatusFunctionPower = "STATUS_FUNCTIONPOWER";
const char* const kModePower = "MODE_POWER";
const char* const kManualRelayPower = "MANUAL_RELAYPOWER";
const char* const kPolicyRelayPower = "POLICY_RELAYPOWER";
const char* const kStatusRelayPower = "STATUS_RELAYPOWER";
const char* const kManualSolidPower = "MANUAL_SOLIDPOWER";
const char* const kPolicySolidPower = "POLICY_SOLIDPOWER";
const char* const kStatusSolidPower = "STATUS_SOLIDPOWER";
const char* const kExistSolidPower = "EXIST_SOLIDPOWER";

}  // namespace

PowerController::PowerController(IDorvanRequester& requester, IDataManager& dataManager)
    : IModule(requester, dataManager), m_helper(std::make_shared<RequestDataHelper>(requester, dataManager)) {}

template <class Request, class Envelope, class Payload>
void PowerController::sendSetting(const std::string& json, CompletionCallback callback, const char* type,
                                  Payload Envelope::*payload) {
    std::shared_ptr<RequestDataHelper> helper = m_helper;
    DorvanCoreCommon::request(
        [helper, type, payload](const std::string& text, CompletionCallback cb) {
            Envelope envelope;
            ns::from_string(text, envelope);
            Request request;
            request.source = DorvanCoreCommon::m_source;
            typename decltype(request.taskArray)::value_type task;
            task.type = type;
            task.orderId = -1;
            task.action = kActionSet;
            task.data = envelope.*payload;
            request.taskArray.push_back(std::move(task));
            helper->setFor0x99(envelope.sn, request, std::move(cb));
        },
        json, std::move(callback));
}

template <class Reply>
void PowerController::sendQuery(const std::string& json, CompletionCallback callback, const char* type) {
    std::shared_ptr<RequestDataHelper> helper = m_helper;
    DorvanCoreCommon::request(
        [helper, type](const std::string& text, CompletionCallback cb) {
            std::string sn;
            ns::from_string(text, sn);
            helper->getValueFor0x99<Reply>(sn, type, std::move(cb));
        },
        json, std::move(callback));
}

// ---- function power and power mode ----

void PowerController::setPowerInfoManual(const std::string& json, CompletionCallback callback) {
    sendSetting<ns::PowerControllerManualRequest>(json, std::move(callback), kManualFunctionPower,
                                                  &ns::PowerControllerManualInfo::taskInfo);
}

void PowerController::setPowerInfoPolicy(const std::string& json, CompletionCallback callback) {
    sendSetting<ns::PowerControllerPolicyRequest>(json, std::move(callback), kPolicyFunctionPower,
                                                  &ns::PowerControllerPolicyInfo::taskInfo);
}

void PowerController::setPowerMode(const std::string& json, CompletionCallback callback) {
    sendSetting<ns::PowerModeRequest>(json, std::move(callback), kModePower, &ns::PowerModeInfo::taskInfo);
}

void PowerController::getPowerInfoPolicy(const std::string& json, CompletionCallback callback) {
    sendQuery<ns::PowerPolicyResponse>(json, std::move(callback), kPolicyFunctionPower);
}

void PowerController::getPowerInfoStatus(const std::string& json, CompletionCallback callback) {
    sendQuery<ns::PowerStatusResponse>(json, std::move(callback), kStatusFunctionPower);
}

void PowerController::getPowerMode(const std::string& json, CompletionCallback callback) {
    sendQuery<ns::PowerModeResponse>(json, std::move(callback), kModePower);
}

// ---- relay power ----

void PowerController::setRelayPowerManual(const std::string& json, CompletionCallback callback) {
    sendSetting<ns::RelayPowerManualRequest>(json, std::move(callback), kManualRelayPower,
                                             &ns::RelayPowerManualInfo::taskInfo);
}

void PowerController::setRelayPowerPolicy(const std::string& json, CompletionCallback callback) {
    sendSetting<ns::RelayPowerPolicyRequest>(json, std::move(callback), kPolicyRelayPower,
                                             &ns::RelayPowerPolicyInfo::taskInfo);
}

void PowerController::setRelayPowerStatus(const std::string& json, CompletionCallback callback) {
    sendSetting<ns::RelayPowerStatusRequest>(json, std::move(callback), kStatusRelayPower,
                                             &ns::RelayPowerStatusInfo::taskInfo);
}

void PowerController::getRelayPowerPolicy(const std::string& json, CompletionCallback callback) {
    sendQuery<ns::RelayPowerPolicyResponse>(json, std::move(callback), kPolicyRelayPower);
}

void PowerController::getRelayPowerStatus(const std::string& json, CompletionCallback callback) {
    sendQuery<ns::RelayPowerStatusResponse>(json, std::move(callback), kStatusRelayPower);
}

// ---- solid-state power ----

void PowerController::setManualSolidPower(const std::string& json, CompletionCallback callback) {
    sendSetting<ns::SetManualSolidPowerRequestInfo>(json, std::move(callback), kManualSolidPower,
                                                    &ns::SetManualSolidPowerRequestData::data);
}

void PowerController::setTimingSolidPower(const std::string& json, CompletionCallback callback) {
    sendSetting<ns::TimingSolidPowerRequestInfo>(json, std::move(callback), kPolicySolidPower,
                                                 &ns::TimingSolidPowerRequestData::data);
}

void PowerController::setSolidPowerStatus(const std::string& json, CompletionCallback callback) {
    sendSetting<ns::SetSolidPowerRequestDataInfo>(json, std::move(callback), kStatusSolidPower,
                                                  &ns::SetSolidPowerRequestData::data);
}

void PowerController::getTimingSolidPower(const std::string& json, CompletionCallback callback) {
    sendQuery<ns::TimingSolidPowerResponseInfo>(json, std::move(callback), kPolicySolidPower);
}

void PowerController::getSolidPowerStatus(const std::string& json, CompletionCallback callback) {
    sendQuery<ns::GetSolidPowerStatusResponseInfo>(json, std::move(callback), kStatusSolidPower);
}

void PowerController::isExistSolidPower(const std::string& json, CompletionCallback callback) {
    sendQuery<ns::IsExistSolidPowerResponseInfo>(json, std::move(callback), kExistSolidPower);
}
