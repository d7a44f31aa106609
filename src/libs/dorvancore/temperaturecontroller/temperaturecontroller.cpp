#include "temperaturecontroller.h"

#include "jsonserializer/volumetemperaturerecords.h"
#include "modulecommon/settingrequest.h"

namespace {

constexpr SettingCommand kColorTemperature{25, 0};
constexpr SettingCommand kUnitTemperature{29, 0};

}  // namespace

TemperatureController::TemperatureController(IDorvanRequester& requester, IDataManager& dataManager)
    : IModule(requester, dataManager) {}

void TemperatureController::getColorTemperature(const std::string& json, CompletionCallback callback) {
    SettingRequest::get(m_requester, json, kColorTemperature, std::move(callback));
}

void TemperatureController::setColorTemperature(const std::string& json, CompletionCallback callback) {
    SettingRequest::set<ns::ColorTemperature>(
        m_requester, json, kColorTemperature, std::move(callback),
        [](ns::ColorTemperature& envelope, std::string& body, const CompletionCallback&) {
            ns::to_string(envelope.colorTemperatureInfo, body);
            return true;
        });
}

void TemperatureController::getScreenUnitTemp(const std::string& json, CompletionCallback callback) {
    SettingRequest::get(m_requester, json, kUnitTemperature, std::move(callback));
}
