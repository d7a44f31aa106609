// USB playback authentication switch (command 22, sub-code 13).
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "jsonserializer/tasksetrecords.h"

namespace ns {

// Request body; "enable" required.
struct Enable {
    bool enable = false;
};

// Host envelope of the setting; every key required.
using USBAuthenticData = TaskInfoEnvelope<Enable>;

// The switch with an order id; each key read only when present.
struct USBAuthenticInfo {
    bool enable = false;
    int32_t orderId = 0;
};

void to_json(nlohmann::json& j, const Enable& r);
void from_json(const nlohmann::json& j, Enable& r);
void to_json(nlohmann::json& j, const USBAuthenticData& r);
void from_json(const nlohmann::json& j, USBAuthenticData& r);
void to_json(nlohmann::json& j, const USBAuthenticInfo& r);
void from_json(const nlohmann::json& j, USBAuthenticInfo& r);

}  // namespace ns
