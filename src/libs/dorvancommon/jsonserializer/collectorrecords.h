// Data collectors (command 36), memory collection and LED splicing (command 73).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace ns {

// One destination of collected data; both keys required.
struct Receiver {
    std::string outputDestination;
    bool persistent = false;
};

// One collector; "receivers" elements may be objects or their JSON texts,
// and reading appends to the list.
struct Picker {
    std::string type;
    std::string pickType;
    int64_t period = 0;
    std::vector<Receiver> receivers;
};

// Request body of adding collectors; "pickers" read like "receivers".
struct CollectorInfo {
    std::vector<Picker> pickers;
};

// Host envelope of adding collectors; keys read only when present, "info"
// into a fresh record.
struct CollectorRequest {
    std::string sn;
    CollectorInfo info;
};

struct DeleteCollectorData {
    std::vector<std::string> type;
};

struct DeleteCollectorRequest {
    std::string sn;
    DeleteCollectorData info;
};

struct GetMemoryRawRequest {
    std::string sn;
};

struct FinishPickRawRequest {
    std::string sn;
    std::string type;
};

struct FinishPickRequest {
    std::vector<std::string> type;
};

// This screen's part of the spliced picture; every key required.
struct SpliceInfo {
    int32_t order = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t offsetX = 0;
    int32_t offsetY = 0;
    int32_t videoSource = 0;
    bool isScale = false;
    int32_t orderNum = 0;
};

struct SpliceData {
    std::string sn;
    ns::SpliceInfo SpliceInfo;
};

void to_json(nlohmann::json& j, const Receiver& r);
void from_json(const nlohmann::json& j, Receiver& r);
void to_json(nlohmann::json& j, const Picker& r);
void from_json(const nlohmann::json& j, Picker& r);
void to_json(nlohmann::json& j, const CollectorInfo& r);
void from_json(const nlohmann::json& j, CollectorInfo& r);
void to_json(nlohmann::json& j, const CollectorRequest& r);
void from_json(const nlohmann::json& j, CollectorRequest& r);
void to_json(nlohmann::json& j, const DeleteCollectorData& r);
void from_json(const nlohmann::json& j, DeleteCollectorData& r);
void to_json(nlohmann::json& j, const DeleteCollectorRequest& r);
void from_json(const nlohmann::json& j, DeleteCollectorRequest& r);
void to_json(nlohmann::json& j, const GetMemoryRawRequest& r);
void from_json(const nlohmann::json& j, GetMemoryRawRequest& r);
void to_json(nlohmann::json& j, const FinishPickRawRequest& r);
void from_json(const nlohmann::json& j, FinishPickRawRequest& r);
void to_json(nlohmann::json& j, const FinishPickRequest& r);
void from_json(const nlohmann::json& j, FinishPickRequest& r);
void to_json(nlohmann::json& j, const SpliceInfo& r);
void from_json(const nlohmann::json& j, SpliceInfo& r);
void to_json(nlohmann::json& j, const SpliceData& r);
void from_json(const nlohmann::json& j, SpliceData& r);

}  // namespace ns
