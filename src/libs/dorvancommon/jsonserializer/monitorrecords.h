// The FTP account's password task and the receiving-card selection.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "jsonserializer/tasksetrecords.h"

namespace ns {

// "password" read only when present.
struct GetFTPPasswordData {
    std::string password;
};

// A reply item without "orderId"; every key required.
struct GetFTPPasswordTaskArray {
    std::string type;
    int32_t action = 0;
    int32_t status = 0;
    int16_t errorCode = 0;
    GetFTPPasswordData data;
};

// "currentTime" read only when present, "taskArray" required.
using GetFTPPasswordResponse = TaskArrayReply<GetFTPPasswordTaskArray>;

// Every key required.
struct receiveCardRegionData {
    int32_t connectedIndex = 0;
    int32_t portIndex = 0;
};

struct receiveCardRegionWrapper {
    std::vector<receiveCardRegionData> receiveCardRegionInfo;
};

struct receiveCardRegionRequest {
    std::string sn;
    receiveCardRegionWrapper info;
};

void to_json(nlohmann::json& j, const GetFTPPasswordData& r);
void from_json(const nlohmann::json& j, GetFTPPasswordData& r);
void to_json(nlohmann::json& j, const GetFTPPasswordTaskArray& r);
void from_json(const nlohmann::json& j, GetFTPPasswordTaskArray& r);
void to_json(nlohmann::json& j, const GetFTPPasswordResponse& r);
void from_json(const nlohmann::json& j, GetFTPPasswordResponse& r);
void to_json(nlohmann::json& j, const receiveCardRegionData& r);
void from_json(const nlohmann::json& j, receiveCardRegionData& r);
void to_json(nlohmann::json& j, const receiveCardRegionWrapper& r);
void from_json(const nlohmann::json& j, receiveCardRegionWrapper& r);
void to_json(nlohmann::json& j, const receiveCardRegionRequest& r);
void from_json(const nlohmann::json& j, receiveCardRegionRequest& r);

}  // namespace ns
