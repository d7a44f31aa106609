/*
 * Reads and writes a page's windows: layouts, widget groups and widget containers, each container
 * and content type with a stored and a ForJson form that share keys. Most types go through
 * DORVAN_JSON_RECORD. WidgetGroups instead gets only its field list from DORVAN_JSON_FIELDS_FN
 * plus hand-written to_json and from_json, so its nested widget list can be read under either of
 * two keys.
 */
#include "jsonserializer/programwindows.h"

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonrecord.h"

namespace ns {

// A fresh layout sits at "0", "0" with width and height "1", all held as texts.
Layouts::Layouts() : x("0"), y("0"), width("1"), height("1") {}

// Gives stored windows their background and pick-policy defaults; WidgetContainersForJson gets
// none here.
WidgetContainers::WidgetContainers() : backgroundColor("#00000000"), pickPolicy("ORDER") {}

DORVAN_JSON_RECORD(Layouts,
    rec::opt(g_jX, &Layouts::x),
    rec::opt(g_jY, &Layouts::y),
    rec::opt(g_jWidth, &Layouts::width),
    rec::opt(g_jHeight, &Layouts::height))

DORVAN_JSON_RECORD(WidgetGroupsContents,
    rec::opt(g_jWidgets, &WidgetGroupsContents::widgets))

DORVAN_JSON_FIELDS_FN(WidgetGroups,
    rec::opt(g_jId, &WidgetGroups::id),
    rec::opt(g_jName, &WidgetGroups::name),
    rec::opt(g_jEnable, &WidgetGroups::enable),
    rec::opt<rec::I64Strict>(g_jDuration, &WidgetGroups::duration),
    rec::opt(g_jRepeatCount, &WidgetGroups::repeatCount),
    rec::opt(g_jLayout, &WidgetGroups::layout),
    rec::opt(g_jInAnimation, &WidgetGroups::inAnimation),
    rec::opt(g_jOutAnimation, &WidgetGroups::outAnimation),
    rec::opt(g_jBackgroundMusic, &WidgetGroups::backgroundMusic),
    rec::opt(g_jBackgroundColor, &WidgetGroups::backgroundColor),
    rec::opt(g_jBackgroundDrawable, &WidgetGroups::backgroundDrawable),
    rec::opt(g_jZOrder, &WidgetGroups::zOrder))

// The widget list goes out under "content", the key stored documents and
// terminal files carry; host page texts may use "contents", which wins.
DORVAN_API void to_json(nlohmann::json& j, const WidgetGroups& r) {
    // Writes every listed field first, then adds the widget list; the list is written even when it
    // holds no widgets.
    rec::writeFields(j, r, dorvanFieldsOfWidgetGroups());
    j[g_jcontent] = r.contents;
}

DORVAN_API void from_json(const nlohmann::json& j, WidgetGroups& r) {
    rec::readFields(j, r, dorvanFieldsOfWidgetGroups());
    // A non-object text leaves r.contents as it was, whatever readFields did with the listed
    // fields.
    if (!j.is_object()) return;
    // A text holding both keys is read from "contents" only; one holding neither leaves r.contents
    // unchanged, so a caller that reuses r keeps its old widget list.
    auto it = j.find(g_jContents);
    if (it == j.end()) it = j.find(g_jcontent);
    // The nested list goes through the WidgetGroupsContents record, whose only key is the widgets
    // list.
    if (it != j.end()) rec::Record<WidgetGroupsContents>::read(*it, r.contents);
}

// The ForJson records list the same keys as their stored twins, so text written in one form reads
// into the other key for key.
DORVAN_JSON_RECORD(Contents,
    rec::opt(g_jWidgets, &Contents::widgets),
    rec::opt(g_jWidgetGroups, &Contents::widgetGroups))

DORVAN_JSON_RECORD(ContentsForJson,
    rec::opt(g_jWidgets, &ContentsForJson::widgets),
    rec::opt(g_jWidgetGroups, &ContentsForJson::widgetGroups))

DORVAN_JSON_RECORD(WidgetContainers,
    rec::opt(g_jId, &WidgetContainers::id),
    rec::opt(g_jName, &WidgetContainers::name),
    rec::opt(g_jEnable, &WidgetContainers::enable),
    rec::opt(g_jBackgroundColor, &WidgetContainers::backgroundColor),
    rec::opt(g_jBackgroundDrawable, &WidgetContainers::backgroundDrawable),
    rec::opt(g_jPickPolicy, &WidgetContainers::pickPolicy),
    rec::opt(g_jPickCount, &WidgetContainers::pickCount),
    rec::opt(g_jLayout, &WidgetContainers::layout),
    rec::opt(g_jBorder, &WidgetContainers::border),
    rec::opt(g_jZOrder, &WidgetContainers::zOrder),
    rec::opt(g_jItemsSource, &WidgetContainers::itemsSource),
    rec::opt(g_jAudioGroup, &WidgetContainers::audioGroup),
    rec::opt(g_jContents, &WidgetContainers::contents))

DORVAN_JSON_RECORD(WidgetContainersForJson,
    rec::opt(g_jId, &WidgetContainersForJson::id),
    rec::opt(g_jName, &WidgetContainersForJson::name),
    rec::opt(g_jEnable, &WidgetContainersForJson::enable),
    rec::opt(g_jBackgroundColor, &WidgetContainersForJson::backgroundColor),
    rec::opt(g_jBackgroundDrawable, &WidgetContainersForJson::backgroundDrawable),
    rec::opt(g_jPickPolicy, &WidgetContainersForJson::pickPolicy),
    rec::opt(g_jPickCount, &WidgetContainersForJson::pickCount),
    rec::opt(g_jLayout, &WidgetContainersForJson::layout),
    rec::opt(g_jBorder, &WidgetContainersForJson::border),
    rec::opt(g_jZOrder, &WidgetContainersForJson::zOrder),
    rec::opt(g_jItemsSource, &WidgetContainersForJson::itemsSource),
    rec::opt(g_jAudioGroup, &WidgetContainersForJson::audioGroup),
    rec::opt(g_jContents, &WidgetContainersForJson::contents))

}  // namespace ns
