/*
 * Binds the editor's page and widget requests to their keys, every one through rec::req. Three
 * records share one field list built by widgetAddressFields and expanded by a local macro; the
 * rest spell out their own lists with DORVAN_JSON_RECORD.
 */
#include "jsonserializer/editingrequests.h"

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonrecord.h"

namespace ns {

namespace {
// The widget-addressing requests share one key order; "widgetID" is one id
// or a list of ids depending on the record.
template <class R>
const auto& widgetAddressFields() {
    // A function-local static is built once per R on its first call, with initialisation that
    // C++11 makes thread-safe. After that, every to_json and from_json of that type reuses the
    // same tuple of member pointers. widgetID comes before widgetContainerId in this list, whereas
    // the structs declare widgetContainerID first.
    static const auto fields = std::make_tuple(
        rec::req(g_jProgramID, &R::programID),
        rec::req(g_jPageID, &R::pageID),
        rec::req(g_jWidgetID, &R::widgetID),
        rec::req(g_jWidgetContainerId, &R::widgetContainerID));
    // Returns a reference to the static, so no tuple is built or copied on later calls.
    return fields;
}
}  // namespace

// Type must have all four members. The member-pointer type of widgetID, either int32_t or
// std::vector<int32_t>, selects its conversion, so one macro serves the single-id record and the
// id-list records.
#define DORVAN_WIDGET_ADDRESS_RECORD(Type)                                        \
    DORVAN_API void to_json(nlohmann::json& j, const Type& r) {                   \
        rec::writeFields(j, r, widgetAddressFields<Type>());                      \
    }                                                                             \
    DORVAN_API void from_json(const nlohmann::json& j, Type& r) {                 \
        rec::readFields(j, r, widgetAddressFields<Type>());                       \
    }

// GetWidgetParamInfo carries a single widgetID, while DeleteWidgetParamInfo and
// MoveWidgetParamInfo carry lists. The #undef keeps the macro from leaking past this file.
DORVAN_WIDGET_ADDRESS_RECORD(GetWidgetParamInfo)
DORVAN_WIDGET_ADDRESS_RECORD(DeleteWidgetParamInfo)
DORVAN_WIDGET_ADDRESS_RECORD(MoveWidgetParamInfo)
#undef DORVAN_WIDGET_ADDRESS_RECORD

DORVAN_JSON_RECORD(AddPage,
    rec::req(g_jProgramID, &AddPage::programID),
    rec::req(g_jTplID, &AddPage::tplID))

DORVAN_JSON_RECORD(AddPageBackInfo,
    rec::req(g_jPageID, &AddPageBackInfo::pageID),
    rec::req(g_jWidgetContainers, &AddPageBackInfo::widgetContainers))

DORVAN_JSON_RECORD(AddWidgetList,
    rec::req(g_jWidgetMediaType, &AddWidgetList::widgetMediaType),
    rec::req(g_jWidget, &AddWidgetList::widget))

DORVAN_JSON_RECORD(AddWidget,
    rec::req(g_jProgramID, &AddWidget::programID),
    rec::req(g_jPageID, &AddWidget::pageID),
    rec::req(g_jWidgetContainerId, &AddWidget::widgetContainerID),
    rec::req(g_jTaskInfo, &AddWidget::taskInfo))

DORVAN_JSON_RECORD(AddWidgetBackInfo,
    rec::req(g_jWidgetID, &AddWidgetBackInfo::widgetID))

DORVAN_JSON_RECORD(GetPageParam,
    rec::req(g_jPageID, &GetPageParam::pageID),
    rec::req(g_jProgramID, &GetPageParam::programID))

DORVAN_JSON_RECORD(SetWidgetParamInfo,
    rec::req(g_jProgramID, &SetWidgetParamInfo::programID),
    rec::req(g_jPageID, &SetWidgetParamInfo::pageID),
    rec::req(g_jWidgetContainerId, &SetWidgetParamInfo::widgetContainerID),
    rec::req(g_jWidgetID, &SetWidgetParamInfo::widgetID),
    rec::req(g_jWidget, &SetWidgetParamInfo::widget))

DORVAN_JSON_RECORD(SetPageParam,
    rec::req(g_jPageID, &SetPageParam::pageID),
    rec::req(g_jProgramID, &SetPageParam::programID),
    rec::req(g_jPageInfo, &SetPageParam::pageInfo))

DORVAN_JSON_RECORD(SetPageParams,
    rec::req(g_jProgramID, &SetPageParams::programID),
    rec::req(g_jSceneItems, &SetPageParams::sceneItems))

}  // namespace ns
