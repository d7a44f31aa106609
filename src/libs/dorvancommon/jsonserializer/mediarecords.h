// A widget with the ids it plays under, and traffic figures of a day.
// Nothing in the kit exchanges them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "jsonserializer/widget.h"

namespace ns {

// The reader expects "widget" to wrap the play times and an inner "widget";
// the writer writes the widget itself there, so its text does not read back.
struct MediaInfo {
    int32_t playerId = 0;
    int32_t taskId = 0;
    int32_t layerId = 0;
    int32_t pageId = 0;
    int32_t containerId = 0;
    Widget widget;
};

// Both keys required.
struct TrafficData {
    std::string type;
    int64_t size = 0;
};

// "date" required; "traffics" appended to (elements as objects or JSON texts).
struct TrafficInfo {
    std::string date;
    std::vector<TrafficData> traffics;
};

void to_json(nlohmann::json& j, const MediaInfo& r);
void from_json(const nlohmann::json& j, MediaInfo& r);
void to_json(nlohmann::json& j, const TrafficData& r);
void from_json(const nlohmann::json& j, TrafficData& r);
void to_json(nlohmann::json& j, const TrafficInfo& r);
void from_json(const nlohmann::json& j, TrafficInfo& r);

}  // namespace ns
