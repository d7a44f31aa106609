/*
 * Implements the collector requests on command 36, sub-code 1. The list goes through the shared
 * by-serial query helper. Add and delete share one template that reads the request record and
 * sends its "info" member as the body, using the method code of the call. Beyond the requester it
 * inherits, the module keeps no state.
 */
#include "acquisitionreceiver/acquisitionreceiver.h"

#include <utility>

#include "dorvancorecommon/dorvancorecommon.h"
#include "jsonserializer/collectorrecords.h"
#include "jsonserializer/jsonmodel.h"
#include "modulecommon/settingrequest.h"
#include "modulecommon/terminalcodes.h"
#include "modulecommon/terminalrequest.h"

namespace {

constexpr uint16_t kCmdPickerReceiver = 36;
constexpr uint16_t kSubPicker = 1;

}  // namespace

AcquisitionReceiver::AcquisitionReceiver(IDorvanRequester& requester, IDataManager& dataManager)
    : IModule(requester, dataManager) {}

void AcquisitionReceiver::getPickerReceiver(const std::string& json, CompletionCallback callback) {
    // The list request carries only the serial, addressed with command 36 and sub-code 1.
    modulecommon::getBySn(m_requester, json, std::move(callback), kCmdPickerReceiver, kSubPicker);
}

namespace {

// Reads an add or delete envelope and sends its "info" as the body. The
// callback handed on is the transport's to keep for every later answer.
template <class Request>
void sendInfo(IDorvanRequester& requester, const std::string& json, CompletionCallback callback, uint8_t method) {
    // The Request type decides which JSON shape is parsed, and its info member becomes the body,
    // so add and delete differ only in record type and method code.
    SettingRequest::sendField(requester, json, TerminalCommand{kCmdPickerReceiver, kSubPicker, method}, std::move(callback),
                              &Request::info);
}

}  // namespace

void AcquisitionReceiver::addCollector(const std::string& json, CompletionCallback callback) {
    sendInfo<ns::CollectorRequest>(m_requester, json, std::move(callback), kMethodAdd);
}

void AcquisitionReceiver::deleteCollector(const std::string& json, CompletionCallback callback) {
    sendInfo<ns::DeleteCollectorRequest>(m_requester, json, std::move(callback), kMethodDelete);
}
