// Sending a cloud program to the account's players, and the control-plan
// records. Every key read only when present.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace ns {

// The host's request to send a cloud program to players.
struct PalmoSendQeltoProgram {
    std::string lang;
    std::string node;
    std::string id;               // cloud program id, decimal text
    std::vector<std::string> sn;  // players that are to receive it
};

struct QeltoPlayerResponseInfoDataStatus {
    std::string player_id;
    std::string hostIdentifier;  // the player's serial number
};

struct QeltoPlayerResponseInfoData {
    QeltoPlayerResponseInfoDataStatus player_monitor_status;
};

struct QeltoPlayerResponseInfo {
    std::vector<QeltoPlayerResponseInfoData> playerInfo;
};

// The cloud's online player list.
struct QeltoPlayerResponse {
    int32_t http_code = 0;
    QeltoPlayerResponseInfo data;
    std::vector<int32_t> status;
};

struct QeltoPlayerId {
    std::string sn;
    std::string id;
};

struct QeltoPlayerIdData {
    std::vector<QeltoPlayerId> data;
};

// Body of the cloud's generate-plan request.
struct SendQeltoProgram4Qelto {
    std::vector<std::string> player_id;
    int32_t program_id = 0;
};

// Reply to generate-plan; 110250010101 first means the plan was made.
struct SendQeltoProgramResponse4Qelto {
    int32_t http_code = 0;
    std::vector<int64_t> status;
};

struct GetQeltoControlPlanForPalmo {
    std::string player_id;
    std::string taskType;
    std::string lang;
    std::string node;
};

struct SetQeltoControlPlan {
    std::string task_id;
    std::string player_ids;  // one text
};

// Reply to a control-plan command; "status" elements take true/false as 1/0.
struct SetQeltoControlPlanResponse {
    int32_t http_code = 0;
    std::vector<int64_t> status;
};

void to_json(nlohmann::json& j, const PalmoSendQeltoProgram& r);
void from_json(const nlohmann::json& j, PalmoSendQeltoProgram& r);
void to_json(nlohmann::json& j, const QeltoPlayerResponseInfoDataStatus& r);
void from_json(const nlohmann::json& j, QeltoPlayerResponseInfoDataStatus& r);
void to_json(nlohmann::json& j, const QeltoPlayerResponseInfoData& r);
void from_json(const nlohmann::json& j, QeltoPlayerResponseInfoData& r);
void to_json(nlohmann::json& j, const QeltoPlayerResponseInfo& r);
void from_json(const nlohmann::json& j, QeltoPlayerResponseInfo& r);
void to_json(nlohmann::json& j, const QeltoPlayerResponse& r);
void from_json(const nlohmann::json& j, QeltoPlayerResponse& r);
void to_json(nlohmann::json& j, const QeltoPlayerId& r);
void from_json(const nlohmann::json& j, QeltoPlayerId& r);
void to_json(nlohmann::json& j, const QeltoPlayerIdData& r);
void from_json(const nlohmann::json& j, QeltoPlayerIdData& r);
void to_json(nlohmann::json& j, const SendQeltoProgram4Qelto& r);
void from_json(const nlohmann::json& j, SendQeltoProgram4Qelto& r);
void to_json(nlohmann::json& j, const SendQeltoProgramResponse4Qelto& r);
void from_json(const nlohmann::json& j, SendQeltoProgramResponse4Qelto& r);
void to_json(nlohmann::json& j, const GetQeltoControlPlanForPalmo& r);
void from_json(const nlohmann::json& j, GetQeltoControlPlanForPalmo& r);
void to_json(nlohmann::json& j, const SetQeltoControlPlan& r);
void from_json(const nlohmann::json& j, SetQeltoControlPlan& r);
void to_json(nlohmann::json& j, const SetQeltoControlPlanResponse& r);
void from_json(const nlohmann::json& j, SetQeltoControlPlanResponse& r);

}  // namespace ns
