// The program editor's page and widget requests and their answers. Every
// key is required when read, in a fixed order per record.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "jsonserializer/programdocument.h"

namespace ns {

// Both keys are required and listed in the order programID, tplID.
struct AddPage {
    int32_t programID = 0;
    int32_t tplID = 0;
};

// widgetContainers is required even when empty, so a reply must carry the key with an array.
struct AddPageBackInfo {
    int32_t pageID = 0;
    std::vector<WidgetContainers> widgetContainers;
};

// Pairs one Widget with the name of its media type; AddWidget carries a list of these as taskInfo.
struct AddWidgetList {
    std::string widgetMediaType;
    Widget widget;
};

struct AddWidget {
    int32_t programID = 0;
    int32_t pageID = 0;
    int32_t widgetContainerID = 0;
    // Key order in the record is programID, pageID, widgetContainerId, taskInfo; every one of them
    // must be present.
    std::vector<AddWidgetList> taskInfo;
};

struct AddWidgetBackInfo {
    // Always a list, even when it holds one id.
    std::vector<int32_t> widgetID;
};

// Reading a page, and deleting one.
struct GetPageParam {
    // The record lists pageID before programID, the reverse of the declaration order here.
    int32_t programID = 0;
    int32_t pageID = 0;
};

struct GetWidgetParamInfo {
    int32_t programID = 0;
    int32_t pageID = 0;
    int32_t widgetContainerID = 0;
    // A single id, bound through the shared widget-address field list.
    int32_t widgetID = 0;
};

struct DeleteWidgetParamInfo {
    int32_t programID = 0;
    int32_t pageID = 0;
    int32_t widgetContainerID = 0;
    // Same keys as GetWidgetParamInfo through the same shared list, but widgetID must be a JSON
    // array.
    std::vector<int32_t> widgetID;
};

struct MoveWidgetParamInfo {
    int32_t programID = 0;
    int32_t pageID = 0;
    int32_t widgetContainerID = 0;
    std::vector<int32_t> widgetID;
};

// Its own field list puts widgetContainerId before widgetID and then adds the widget, unlike the
// shared list used by the Get, Delete and Move records.
struct SetWidgetParamInfo {
    int32_t programID = 0;
    int32_t pageID = 0;
    int32_t widgetContainerID = 0;
    int32_t widgetID = 0;
    Widget widget;
};

struct SetPageParam {
    int32_t programID = 0;
    int32_t pageID = 0;
    // The whole page is required under the pageInfo key.
    ScenePage pageInfo;
};

struct SetPageParams {
    int32_t programID = 0;
    // sceneItems must be present as an array of SceneItems.
    std::vector<SceneItems> sceneItems;
};

// These overloads live in ns next to the structs, so nlohmann::json reaches them through
// argument-dependent lookup when a caller uses get<T>() or assigns a record to a json.
void to_json(nlohmann::json& j, const AddPage& r);
void from_json(const nlohmann::json& j, AddPage& r);
void to_json(nlohmann::json& j, const AddPageBackInfo& r);
void from_json(const nlohmann::json& j, AddPageBackInfo& r);
void to_json(nlohmann::json& j, const AddWidgetList& r);
void from_json(const nlohmann::json& j, AddWidgetList& r);
void to_json(nlohmann::json& j, const AddWidget& r);
void from_json(const nlohmann::json& j, AddWidget& r);
void to_json(nlohmann::json& j, const AddWidgetBackInfo& r);
void from_json(const nlohmann::json& j, AddWidgetBackInfo& r);
void to_json(nlohmann::json& j, const GetPageParam& r);
void from_json(const nlohmann::json& j, GetPageParam& r);
void to_json(nlohmann::json& j, const GetWidgetParamInfo& r);
void from_json(const nlohmann::json& j, GetWidgetParamInfo& r);
void to_json(nlohmann::json& j, const DeleteWidgetParamInfo& r);
void from_json(const nlohmann::json& j, DeleteWidgetParamInfo& r);
void to_json(nlohmann::json& j, const MoveWidgetParamInfo& r);
void from_json(const nlohmann::json& j, MoveWidgetParamInfo& r);
void to_json(nlohmann::json& j, const SetWidgetParamInfo& r);
void from_json(const nlohmann::json& j, SetWidgetParamInfo& r);
void to_json(nlohmann::json& j, const SetPageParam& r);
void from_json(const nlohmann::json& j, SetPageParam& r);
void to_json(nlohmann::json& j, const SetPageParams& r);
void from_json(const nlohmann::json& j, SetPageParams& r);

}  // namespace ns
