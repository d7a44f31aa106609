/*
 * Forwards the USB authentication get and set through SettingRequest with command kCmdSystem and
 * sub-code 13. The module keeps no state of its own.
 */
#include "usbtuplo/usbtuplo.h"

#include <utility>

#include "jsonserializer/usbauthrecords.h"
#include "modulecommon/settingrequest.h"
#include "modulecommon/terminalcodes.h"

namespace {

constexpr uint16_t kSubUsbAuthentic = 13;

constexpr TerminalCommand kUsbAuthenticGet{kCmdSystem, kSubUsbAuthentic, kMethodGet};
constexpr TerminalCommand kUsbAuthenticSet{kCmdSystem, kSubUsbAuthentic, kMethodSet};

}  // namespace

USBTuplo::USBTuplo(IDorvanRequester& requester, IDataManager& dataManager) : IModule(requester, dataManager) {}

void USBTuplo::getUSBAuthentic(const std::string& json, CompletionCallback callback) {
    SettingRequest::query(m_requester, json, kUsbAuthenticGet, std::move(callback));
}

void USBTuplo::setUSBAuthentic(const std::string& json, CompletionCallback callback) {
    // sendField is given a member pointer, so only the taskInfo member of the parsed
    // USBAuthenticData becomes the request body that the terminal receives.
    SettingRequest::sendField(m_requester, json, kUsbAuthenticSet, std::move(callback),
                              &ns::USBAuthenticData::taskInfo);
}
