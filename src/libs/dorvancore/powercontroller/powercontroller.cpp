/*
 * Maps each power-control call onto one of SettingRequest's task templates, all through the one
 * RequestDataHelper held in m_helper. A setter names an input record type, a request record type,
 * a task key and a member pointer that picks which field of the parsed input is carried into the
 * request. A getter names only a response record type and a task key. A setter and the query that
 * reads it back share one key constant from the anonymous namespace; for example,
 * setRelayPowerPolicy and getRelayPowerPolicy both use POLICY_RELAYPOWER. The constructor creates
 * m_helper, and the class keeps no other state.
 */
#include "powercontroller/powercontroller.h"

#include <utility>

#include "dorvancoreassist/requestdatahelper.h"
#include "dorvancorecommon/dorvancorecommon.h"
#include "jsonserializer/jsonmodel.h"
#include "jsonserializer/powercontrollerrecords.h"
#include "jsonserializer/relaypowerrecords.h"
#include "jsonserializer/solidpowerrecords.h"
#include "modulecommon/settingrequest.h"

namespace {

// Only setPowerInfoManual uses the manual keys of function power, relay and solid-state power; no
// query here reads them back.
const std::string kManualFunctionPower = "MANUAL_FUNCTIONPOWER";
const std::string kPolicyFunctionPower = "POLICY_FUNCTIONPOWER";
// Function power status is only read: getPowerInfoStatus uses this key and no setter does.
const std::string kStatusFunctionPower = "STATUS_FUNCTIONPOWER";
const std::string kModePower = "MODE_POWER";
const std::string kManualRelayPower = "MANUAL_RELAYPOWER";
const std::string kPolicyRelayPower = "POLICY_RELAYPOWER";
// Unlike function power status, relay status has both a setter and a query on this key.
const std::string kStatusRelayPower = "STATUS_RELAYPOWER";
const std::string kManualSolidPower = "MANUAL_SOLIDPOWER";
const std::string kPolicySolidPower = "POLICY_SOLIDPOWER";
const std::string kStatusSolidPower = "STATUS_SOLIDPOWER";
// Used only by isExistSolidPower, a query with no matching setter.
const std::string kExistSolidPower = "EXIST_SOLIDPOWER";

}  // namespace

// The helper is built from the same requester and data manager that IModule receives, so the task
// requests go through the same connection and store.
PowerController::PowerController(IDorvanRequester& requester, IDataManager& dataManager)
    : IModule(requester, dataManager), m_helper(std::make_shared<RequestDataHelper>(requester, dataManager)) {}

// ---- function power and power mode ----

void PowerController::setPowerInfoManual(const std::string& json, CompletionCallback callback) {
    // The member pointer names taskInfo as the part of the parsed PowerControllerManualInfo that
    // is carried into the request record.
    SettingRequest::setTask<ns::PowerControllerManualInfo, ns::PowerControllerManualRequest>(
        m_helper, json, kManualFunctionPower, std::move(callback), &ns::PowerControllerManualInfo::taskInfo);
}

void PowerController::setPowerInfoPolicy(const std::string& json, CompletionCallback callback) {
    SettingRequest::setTask<ns::PowerControllerPolicyInfo, ns::PowerControllerPolicyRequest>(
        m_helper, json, kPolicyFunctionPower, std::move(callback), &ns::PowerControllerPolicyInfo::taskInfo);
}

// This goes through the same template as the function power setters. Its taskInfo is the {"mode"}
// object described in the header, not an array.
void PowerController::setPowerMode(const std::string& json, CompletionCallback callback) {
    SettingRequest::setTask<ns::PowerModeInfo, ns::PowerModeRequest>(m_helper, json, kModePower, std::move(callback),
                                                                     &ns::PowerModeInfo::taskInfo);
}

// Each getter passes the same key as the setter it pairs with, so a query reads back what that
// setter wrote.
void PowerController::getPowerInfoPolicy(const std::string& json, CompletionCallback callback) {
    SettingRequest::getTask<ns::PowerPolicyResponse>(m_helper, json, kPolicyFunctionPower, std::move(callback));
}

void PowerController::getPowerInfoStatus(const std::string& json, CompletionCallback callback) {
    SettingRequest::getTask<ns::PowerStatusResponse>(m_helper, json, kStatusFunctionPower, std::move(callback));
}

void PowerController::getPowerMode(const std::string& json, CompletionCallback callback) {
    SettingRequest::getTask<ns::PowerModeResponse>(m_helper, json, kModePower, std::move(callback));
}

// ---- relay power ----

void PowerController::setRelayPowerManual(const std::string& json, CompletionCallback callback) {
    SettingRequest::setTask<ns::RelayPowerManualInfo, ns::RelayPowerManualRequest>(
        m_helper, json, kManualRelayPower, std::move(callback), &ns::RelayPowerManualInfo::taskInfo);
}

void PowerController::setRelayPowerPolicy(const std::string& json, CompletionCallback callback) {
    SettingRequest::setTask<ns::RelayPowerPolicyInfo, ns::RelayPowerPolicyRequest>(
        m_helper, json, kPolicyRelayPower, std::move(callback), &ns::RelayPowerPolicyInfo::taskInfo);
}

// Setting relay states reuses the task form. The record's taskInfo carries the "relayStatus" list.
void PowerController::setRelayPowerStatus(const std::string& json, CompletionCallback callback) {
    SettingRequest::setTask<ns::RelayPowerStatusInfo, ns::RelayPowerStatusRequest>(
        m_helper, json, kStatusRelayPower, std::move(callback), &ns::RelayPowerStatusInfo::taskInfo);
}

void PowerController::getRelayPowerPolicy(const std::string& json, CompletionCallback callback) {
    SettingRequest::getTask<ns::RelayPowerPolicyResponse>(m_helper, json, kPolicyRelayPower, std::move(callback));
}

void PowerController::getRelayPowerStatus(const std::string& json, CompletionCallback callback) {
    SettingRequest::getTask<ns::RelayPowerStatusResponse>(m_helper, json, kStatusRelayPower, std::move(callback));
}

// ---- solid-state power ----

void PowerController::setManualSolidPower(const std::string& json, CompletionCallback callback) {
    // The solid-state records carry their payload in a member named data instead of taskInfo. The
    // second template argument is here the ...Info type.
    SettingRequest::setTask<ns::SetManualSolidPowerRequestData, ns::SetManualSolidPowerRequestInfo>(
        m_helper, json, kManualSolidPower, std::move(callback), &ns::SetManualSolidPowerRequestData::data);
}

// The "timing" setter writes under the POLICY key, so getTimingSolidPower reads what it stores.
void PowerController::setTimingSolidPower(const std::string& json, CompletionCallback callback) {
    SettingRequest::setTask<ns::TimingSolidPowerRequestData, ns::TimingSolidPowerRequestInfo>(
        m_helper, json, kPolicySolidPower, std::move(callback), &ns::TimingSolidPowerRequestData::data);
}

// This pairs with getSolidPowerStatus through kStatusSolidPower.
void PowerController::setSolidPowerStatus(const std::string& json, CompletionCallback callback) {
    SettingRequest::setTask<ns::SetSolidPowerRequestData, ns::SetSolidPowerRequestDataInfo>(
        m_helper, json, kStatusSolidPower, std::move(callback), &ns::SetSolidPowerRequestData::data);
}

void PowerController::getTimingSolidPower(const std::string& json, CompletionCallback callback) {
    SettingRequest::getTask<ns::TimingSolidPowerResponseInfo>(m_helper, json, kPolicySolidPower, std::move(callback));
}

// The response type differs from the one the setter sends. Only the key links them.
void PowerController::getSolidPowerStatus(const std::string& json, CompletionCallback callback) {
    SettingRequest::getTask<ns::GetSolidPowerStatusResponseInfo>(m_helper, json, kStatusSolidPower,
                                                                 std::move(callback));
}

// This is a presence query: it reads the separate EXIST key and changes nothing.
void PowerController::isExistSolidPower(const std::string& json, CompletionCallback callback) {
    SettingRequest::getTask<ns::IsExistSolidPowerResponseInfo>(m_helper, json, kExistSolidPower, std::move(callback));
}
