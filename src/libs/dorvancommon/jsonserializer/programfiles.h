// The files a terminal plays a program from, besides the play list: the
// plan, the schedule constraints, the play solution and its relations.
// Every key optional when read; lists and nested records are rebuilt.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "jsonserializer/placementrecords.h"

namespace ns {

struct SourceInfo {
    int32_t type = 0;
    int32_t platform = 0;
};

// One program file named by the plan, with its digest.
struct SolutionFileInfo {
    std::string fileName;
    std::string md5;
};

// One media file of the program.
struct ResourceFileInfo {
    std::string type;  // a MediaTypeNames name, kept as read
    int32_t id = 0;    // the widget that plays it
    int64_t size = 0;
    std::string fileName;
    std::string md5;
};

struct ThumbnailInfo {
    std::string id;  // a text here
    int64_t size = 0;
    std::string fileName;
    std::string md5;
    std::string url;
};

// The plan file ("planlist.json").
struct PlanFileInfo {
    SourceInfo source;
    int32_t id = 0;
    std::string name;
    std::vector<SolutionFileInfo> playRelations;
    std::vector<SolutionFileInfo> playSolutions;
    std::vector<SolutionFileInfo> playlists;
    std::vector<SolutionFileInfo> scheduleConstraints;
    std::vector<ResourceFileInfo> resources;
};

struct ConstraintInfo {
    int32_t id = 0;
    std::string name;
    int32_t priority = 0;
    std::string startTime;
    std::vector<std::string> cron;
    std::string endTime;
};

// The schedule-constraint file.
struct ConstraintFileInfo {
    std::vector<ConstraintInfo> constraints;
};

struct BackgroundMusicInfo {
    bool enable = false;
    std::string audioGroup;
};

// One task of a play solution: a layered screen region.
struct TaskItem {
    int32_t id = 0;
    std::string name;
    DisplayRect layout;
    int32_t zOrder = 0;
};

// The play-solution file.
struct PlaySolutionFileInfo {
    std::string version;
    SourceInfo source;
    std::string name;
    std::string uuid;
    std::vector<int32_t> target;
    std::string pickType;  // a PickType name
    int32_t itemCount = 0;  // as stated, not checked against items
    std::vector<TaskItem> items;
};

struct RelationPlaylist {
    int32_t playlistId = 0;
    std::string playlistSource;
};

struct RelationScheduleConstraint {
    int32_t constraintId = 0;
    std::string constraintSource;
    std::vector<RelationPlaylist> playlists;
};

struct Relation {
    int32_t taskId = 0;
    std::string playSolutionSource;
    std::vector<RelationScheduleConstraint> scheduleConstraints;
};

// The play-solution relation file.
struct RelationFileInfo {
    int32_t id = 0;
    std::string name;
    std::vector<Relation> relations;
};

struct RelationMedialist {
    int32_t pageId = 0;
    int32_t widgetContainerId = 0;
    std::string source;  // a text here
};

void to_json(nlohmann::json& j, const SourceInfo& r);
void from_json(const nlohmann::json& j, SourceInfo& r);
void to_json(nlohmann::json& j, const SolutionFileInfo& r);
void from_json(const nlohmann::json& j, SolutionFileInfo& r);
void to_json(nlohmann::json& j, const ResourceFileInfo& r);
void from_json(const nlohmann::json& j, ResourceFileInfo& r);
void to_json(nlohmann::json& j, const ThumbnailInfo& r);
void from_json(const nlohmann::json& j, ThumbnailInfo& r);
void to_json(nlohmann::json& j, const PlanFileInfo& r);
void from_json(const nlohmann::json& j, PlanFileInfo& r);
void to_json(nlohmann::json& j, const ConstraintInfo& r);
void from_json(const nlohmann::json& j, ConstraintInfo& r);
void to_json(nlohmann::json& j, const ConstraintFileInfo& r);
void from_json(const nlohmann::json& j, ConstraintFileInfo& r);
void to_json(nlohmann::json& j, const BackgroundMusicInfo& r);
void from_json(const nlohmann::json& j, BackgroundMusicInfo& r);
void to_json(nlohmann::json& j, const TaskItem& r);
void from_json(const nlohmann::json& j, TaskItem& r);
void to_json(nlohmann::json& j, const PlaySolutionFileInfo& r);
void from_json(const nlohmann::json& j, PlaySolutionFileInfo& r);
void to_json(nlohmann::json& j, const RelationPlaylist& r);
void from_json(const nlohmann::json& j, RelationPlaylist& r);
void to_json(nlohmann::json& j, const RelationScheduleConstraint& r);
void from_json(const nlohmann::json& j, RelationScheduleConstraint& r);
void to_json(nlohmann::json& j, const Relation& r);
void from_json(const nlohmann::json& j, Relation& r);
void to_json(nlohmann::json& j, const RelationFileInfo& r);
void from_json(const nlohmann::json& j, RelationFileInfo& r);
void to_json(nlohmann::json& j, const RelationMedialist& r);
void from_json(const nlohmann::json& j, RelationMedialist& r);

}  // namespace ns
