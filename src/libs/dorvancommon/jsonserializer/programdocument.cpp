/*
 * Gives the play-list document its JSON readers and writers in two parallel forms. Each
 * DORVAN_JSON_RECORD lists key constants against members: the stored records (Playlist,
 * SceneItems, ScenePage) serve the editor, and the ForJson records serve the terminal file.
 * Nesting follows the structs, so a playlist's scene list is read by the scene record, a scene's
 * page by the page record, and a page's windows by the window records of programwindows.
 * terminalPlaylist joins the two forms by going through text.
 */
#include "jsonserializer/programdocument.h"

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonmodel.h"
#include "jsonserializer/jsonrecord.h"

namespace ns {

// Sets the three text defaults the header notes beside each member; SceneItemsForJson has no
// constructor, so its type, rules and background color start empty.
SceneItems::SceneItems() : type("PLAYLIST"), rules("TIMES"), backgroundColor("#00ff0000") {}

// Goes through text rather than copying member by member, so the terminal records decide what
// survives: originalDataSource has no key in the SceneItemsForJson record and drops out, and each
// page's windows are read back as WidgetContainersForJson.
PlaylistForJson terminalPlaylist(const Playlist& stored) {
    std::string text;
    to_string(stored, text);
    PlaylistForJson terminal;
    from_string(text, terminal);
    return terminal;
}

// Both scene forms hold their schedule constraints through this one record, so they share its
// keys.
DORVAN_JSON_RECORD(Constraints,
    rec::opt(g_jStartTime, &Constraints::startTime),
    rec::opt(g_jCron, &Constraints::cron),
    rec::opt(g_jEndTime, &Constraints::endTime))

DORVAN_JSON_RECORD(ScenePage,
    rec::opt(g_jId, &ScenePage::id),
    rec::opt(g_jName, &ScenePage::name),
    rec::opt(g_jWidgetGroups, &ScenePage::widgetGroups),
    rec::opt(g_jWidgets, &ScenePage::widgets),
    rec::opt(g_jWidgetContainers, &ScenePage::widgetContainers))

DORVAN_JSON_RECORD(ScenePageForJson,
    rec::opt(g_jId, &ScenePageForJson::id),
    rec::opt(g_jName, &ScenePageForJson::name),
    rec::opt(g_jWidgetGroups, &ScenePageForJson::widgetGroups),
    rec::opt(g_jWidgets, &ScenePageForJson::widgets),
    rec::opt(g_jWidgetContainers, &ScenePageForJson::widgetContainers))

DORVAN_JSON_RECORD(SceneItems,
    rec::opt(g_jId, &SceneItems::id),
    rec::opt(g_jName, &SceneItems::name),
    rec::opt(g_jOriginalDataSource, &SceneItems::originalDataSource),
    rec::opt(g_jEnable, &SceneItems::enable),
    rec::opt(g_jType, &SceneItems::type),
    rec::opt(g_jRules, &SceneItems::rules),
    rec::opt<rec::I64Strict>(g_jDuration, &SceneItems::duration),
    rec::opt(g_jRepeatCount, &SceneItems::repeatCount),
    rec::opt(g_jBackgroundColor, &SceneItems::backgroundColor),
    rec::opt(g_jBackgroundDrawable, &SceneItems::backgroundDrawable),
    rec::opt(g_jBackgroundMusic, &SceneItems::backgroundMusic),
    rec::opt(g_jConstraints, &SceneItems::constraints),
    rec::opt(g_jPage, &SceneItems::page))

DORVAN_JSON_RECORD(SceneItemsForJson,
    rec::opt(g_jId, &SceneItemsForJson::id),
    rec::opt(g_jName, &SceneItemsForJson::name),
    rec::opt(g_jEnable, &SceneItemsForJson::enable),
    rec::opt(g_jType, &SceneItemsForJson::type),
    rec::opt(g_jRules, &SceneItemsForJson::rules),
    rec::opt<rec::I64Strict>(g_jDuration, &SceneItemsForJson::duration),
    rec::opt(g_jRepeatCount, &SceneItemsForJson::repeatCount),
    rec::opt(g_jBackgroundColor, &SceneItemsForJson::backgroundColor),
    rec::opt(g_jBackgroundDrawable, &SceneItemsForJson::backgroundDrawable),
    rec::opt(g_jBackgroundMusic, &SceneItemsForJson::backgroundMusic),
    rec::opt(g_jConstraints, &SceneItemsForJson::constraints),
    rec::opt(g_jPage, &SceneItemsForJson::page))

DORVAN_JSON_RECORD(Playlist,
    rec::opt<rec::I64Strict>(g_jId, &Playlist::id),
    rec::opt(g_jName, &Playlist::name),
    rec::opt(g_jUuid, &Playlist::uuid),
    rec::opt(g_jPickPolicy, &Playlist::pickPolicy),
    rec::opt(g_jSceneItems, &Playlist::sceneItems))

DORVAN_JSON_RECORD(PlaylistForJson,
    rec::opt<rec::I64Strict>(g_jId, &PlaylistForJson::id),
    rec::opt(g_jName, &PlaylistForJson::name),
    rec::opt(g_jUuid, &PlaylistForJson::uuid),
    rec::opt(g_jPickPolicy, &PlaylistForJson::pickPolicy),
    rec::opt(g_jSceneItems, &PlaylistForJson::sceneItems))

}  // namespace ns
