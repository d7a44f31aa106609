#include "usbtuplo/usbtuplo.h"

#include <utility>

#include "dorvancorecommon/dorvancorecommon.h"
#include "jsonserializer/jsonmodel.h"
#include "jsonserializer/usbauthrecords.h"
#include "modulecommon/terminalcodes.h"
#include "modulecommon/terminalrequest.h"

namespace {

constexpr uint16_t kSubUsbAuthentic = 13;

}  // namespace

USBTuplo::USBTuplo(IDorvanRequester& requester, IDataManager& dataManager) : IModule(requester, dataManager) {}

void USBTuplo::getUSBAuthentic(const std::string& json, CompletionCallback callback) {
    modulecommon::getBySn(m_requester, json, std::move(callback), kCmdSystem, kSubUsbAuthentic);
}

void USBTuplo::setUSBAuthentic(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string& text, CompletionCallback cb) {
            ns::USBAuthenticData data;
            ns::from_string(text, data);
            std::string body;
            ns::to_string(data.taskInfo, body);
            modulecommon::sendRequest(m_requester, kCmdSystem, kSubUsbAuthentic, kMethodSet, std::move(body), data.sn,
                                      std::move(cb));
        },
        json, std::move(callback));
}
