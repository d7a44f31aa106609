/*
 * Reads and sets a terminal's colour temperature and reads its screen units' temperature through
 * SettingRequest. The commands are fixed triples, and no state is kept here.
 */
#include "temperaturecontroller.h"

#include "jsonserializer/volumetemperaturerecords.h"
#include "modulecommon/settingrequest.h"

namespace {

// The get and set share command 25 and sub-code 0, differing only in the method.
constexpr TerminalCommand kColorTemperatureGet{25, 0, kMethodGet};
constexpr TerminalCommand kColorTemperatureSet{25, 0, kMethodSet};
constexpr TerminalCommand kUnitTemperatureGet{29, 0, kMethodGet};

}  // namespace

TemperatureController::TemperatureController(IDorvanRequester& requester, IDataManager& dataManager)
    : IModule(requester, dataManager) {}

void TemperatureController::getColorTemperature(const std::string& json, CompletionCallback callback) {
    SettingRequest::query(m_requester, json, kColorTemperatureGet, std::move(callback));
}

void TemperatureController::setColorTemperature(const std::string& json, CompletionCallback callback) {
    // Only the "colorTemperatureInfo" member of the parsed request is sent.
    SettingRequest::sendField(m_requester, json, kColorTemperatureSet, std::move(callback),
                              &ns::ColorTemperature::colorTemperatureInfo);
}

void TemperatureController::getScreenUnitTemp(const std::string& json, CompletionCallback callback) {
    SettingRequest::query(m_requester, json, kUnitTemperatureGet, std::move(callback));
}
