// Batch answers over many terminals, the simple screen layout the screen
// attributes are computed from, and two program-list records no module uses.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace ns {

struct BatchLoginResponse {
    std::string sn;
    int32_t errorCode = 0;  // 0 to 65535
};

struct BatchLoginResponseInfo {
    std::vector<BatchLoginResponse> data;
};

// Every key required. "orders"[0] (0-7) picks the wiring pattern.
struct ScreenAttributeInfos {
    std::string sn;
    int32_t width = 0;
    int32_t height = 0;
    int32_t xCount = 0;
    int32_t yCount = 0;
    std::vector<int32_t> orders;
    int32_t portNumber = 0;
};

struct ProgramInfos {
    int32_t statusCode = 0;
    bool isSupportMd5Checkout = false;
    std::string thumbnailUrl;
    std::string identifier;
    std::string name;
    int32_t source = 0;  // a number here, not a request source
};

struct GetProgramInfos {
    std::vector<ProgramInfos> programInfos;
};

void to_json(nlohmann::json& j, const BatchLoginResponse& r);
void from_json(const nlohmann::json& j, BatchLoginResponse& r);
void to_json(nlohmann::json& j, const BatchLoginResponseInfo& r);
void from_json(const nlohmann::json& j, BatchLoginResponseInfo& r);
void to_json(nlohmann::json& j, const ScreenAttributeInfos& r);
void from_json(const nlohmann::json& j, ScreenAttributeInfos& r);
void to_json(nlohmann::json& j, const ProgramInfos& r);
void from_json(const nlohmann::json& j, ProgramInfos& r);
void to_json(nlohmann::json& j, const GetProgramInfos& r);
void from_json(const nlohmann::json& j, GetProgramInfos& r);

}  // namespace ns
