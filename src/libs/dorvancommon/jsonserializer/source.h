// The request source block {"type", "platform"} carried by terminal requests.
#pragma once

#include <cstdint>

#include <nlohmann/json_fwd.hpp>

namespace ns {

struct Source {
    int32_t type = 0;      // 0 started through init/initsdk, 1 through initDorvanCore
    int32_t platform = 1;  // host platform (g_platform)
};

void to_json(nlohmann::json& j, const Source& r);
void from_json(const nlohmann::json& j, Source& r);  // each key read only when present

}  // namespace ns
