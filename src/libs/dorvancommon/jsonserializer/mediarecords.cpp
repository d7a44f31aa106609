/*
 * Binds the media and traffic records to JSON. MediaInfo reads its widget through WrappedWidget,
 * which takes the play times from the outer object and the rest of the widget from an inner widget
 * key. Writing passes the widget straight through. TrafficInfo appends its parsed traffic entries
 * to the list it already holds.
 */
#include "jsonserializer/mediarecords.h"

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonrecord.h"

namespace ns {

namespace {
// {"mStartTimeMillis", "mEndTimeMillis", "widget": {...}} read into the held
// widget itself.
struct WrappedWidget {
    static void read(const nlohmann::json& v, Widget& m) {
        // Both play times are optional and read as strict 64-bit integers into the widget itself.
        rec::readFields(v, m, std::make_tuple(
            rec::opt<rec::I64Strict>(g_jStartTimeMillis, &Widget::mStartTimeMillis),
            rec::opt<rec::I64Strict>(g_jEndTimeMillis, &Widget::mEndTimeMillis)));
        // The inner widget key is required, because at throws when it is absent.
        from_json(v.at(g_jWidget), m);
    }
    // Writes only the widget's own fields, with no play times and no wrapping object.
    static void write(nlohmann::json& out, const Widget& m) { to_json(out, m); }
};
}  // namespace

DORVAN_JSON_RECORD(MediaInfo,
    rec::opt(g_jPlayerId, &MediaInfo::playerId),
    rec::opt(g_jTaskId, &MediaInfo::taskId),
    rec::opt(g_jLayerId, &MediaInfo::layerId),
    rec::opt(g_jPageId, &MediaInfo::pageId),
    rec::opt(g_jContainerId, &MediaInfo::containerId),
    rec::req<WrappedWidget>(g_jWidget, &MediaInfo::widget))

DORVAN_JSON_RECORD(TrafficData,
    rec::req(g_jType, &TrafficData::type),
    rec::req<rec::I64>(g_jSize, &TrafficData::size))

DORVAN_JSON_RECORD(TrafficInfo,
    rec::opt<rec::AppendParsedList<TrafficData>>(g_jTraffics, &TrafficInfo::traffics),
    rec::req(g_jDate, &TrafficInfo::date))

}  // namespace ns
