// The program document down to the page: play list, scenes with their
// schedule constraints, and pages, in the stored form the program editor
// keeps and in the terminal-file form a terminal plays.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "jsonserializer/programwindows.h"

namespace ns {

// A scene's schedule constraint (not the widget's Constraint): all empty.
struct Constraints {
    std::string startTime;
    std::vector<std::string> cron;
    std::string endTime;
};

struct ScenePage {
    int32_t id = 0;
    std::string name;
    std::vector<WidgetGroups> widgetGroups;
    std::vector<Widget> widgets;
    std::vector<WidgetContainers> widgetContainers;
};

// Only the windows change form; free widgets and groups stay stored records.
struct ScenePageForJson {
    int32_t id = 0;
    std::string name;
    std::vector<WidgetGroups> widgetGroups;
    std::vector<Widget> widgets;
    std::vector<WidgetContainersForJson> widgetContainers;
};

struct SceneItems {
    SceneItems();
    int32_t id = 0;
    std::string name;
    std::string originalDataSource;
    bool enable = true;
    std::string type;   // "PLAYLIST"
    std::string rules;  // "TIMES"
    int64_t duration = 10000;  // numbers only
    int32_t repeatCount = 1;
    std::string backgroundColor;  // "#00ff0000"
    std::string backgroundDrawable;
    std::string backgroundMusic;
    std::vector<Constraints> constraints;
    ScenePage page;
};

// Terminal-file scene: no "originalDataSource", empty defaults.
struct SceneItemsForJson {
    int32_t id = 0;
    std::string name;
    bool enable = false;
    std::string type;
    std::string rules;
    int64_t duration = 0;
    int32_t repeatCount = 0;
    std::string backgroundColor;
    std::string backgroundDrawable;
    std::string backgroundMusic;
    std::vector<Constraints> constraints;
    ScenePageForJson page;
};

struct Playlist {
    int64_t id = -1;  // numbers only
    std::string name;
    std::string uuid;
    std::string pickPolicy;
    std::vector<SceneItems> sceneItems;
};

struct PlaylistForJson {
    int64_t id = -1;
    std::string name;
    std::string uuid;
    std::string pickPolicy;
    std::vector<SceneItemsForJson> sceneItems;
};

// The terminal's play-list file from a stored play list: the stored text
// read by the terminal-file readers, so members that form lacks drop out.
// Throws the JSON library's errors (a text that is not UTF-8).
PlaylistForJson terminalPlaylist(const Playlist& stored);

void to_json(nlohmann::json& j, const Constraints& r);
void from_json(const nlohmann::json& j, Constraints& r);
void to_json(nlohmann::json& j, const ScenePage& r);
void from_json(const nlohmann::json& j, ScenePage& r);
void to_json(nlohmann::json& j, const ScenePageForJson& r);
void from_json(const nlohmann::json& j, ScenePageForJson& r);
void to_json(nlohmann::json& j, const SceneItems& r);
void from_json(const nlohmann::json& j, SceneItems& r);
void to_json(nlohmann::json& j, const SceneItemsForJson& r);
void from_json(const nlohmann::json& j, SceneItemsForJson& r);
void to_json(nlohmann::json& j, const Playlist& r);
void from_json(const nlohmann::json& j, Playlist& r);
void to_json(nlohmann::json& j, const PlaylistForJson& r);
void from_json(const nlohmann::json& j, PlaylistForJson& r);

}  // namespace ns
