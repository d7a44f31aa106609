/*
 * Passes the caller's sn request to the terminal as command kCmdLora with sub-code 0 through
 * modulecommon::getBySn, keeping no state of its own.
 */
#include "radiofrequency/radiofrequency.h"

#include <utility>

#include "modulecommon/terminalrequest.h"

namespace {

constexpr uint16_t kCmdLora = 70;

}  // namespace

RadioFrequency::RadioFrequency(IDorvanRequester& requester, IDataManager& dataManager)
    : IModule(requester, dataManager) {}

void RadioFrequency::getLoraInfo(const std::string& json, CompletionCallback callback) {
    modulecommon::getBySn(m_requester, json, std::move(callback), kCmdLora, 0);
}
