/*
 * Supplies the JSON functions for the task-array video source records: envelopes and payloads in
 * both directions, task items and array requests as writers only, and the status replies in both
 * directions. The two reply payloads share one key list, videoStatusFields, so the manual and
 * policy replies stay in step on the seven state keys. The policy reply puts its conditions ahead
 * of them.
 */
#include "jsonserializer/videosourcetaskrecords.h"

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonrecord.h"

namespace ns {

// One required key; this record is the payload carried by the envelope, the task item and the
// array request below.
DORVAN_JSON_RECORD(VideoSetData,
    rec::req(g_jVideoSource, &VideoSetData::videoSource))

DORVAN_JSON_TASK_ENVELOPE(VideoSetRequset)

// The task requests are only ever sent: writers only.

DORVAN_JSON_TASK_ITEM_AS(DORVAN_JSON_WRITER, VideoSetTaskFor0x99)

DORVAN_JSON_TASK_REQUEST_AS(DORVAN_JSON_WRITER, VideoSetRequestFor0x99)

DORVAN_JSON_RECORD(PolicyVideoSetCondition,
    rec::req(g_jCron, &PolicyVideoSetCondition::cron),
    rec::req(g_jSource, &PolicyVideoSetCondition::source),
    rec::req(g_jEnable, &PolicyVideoSetCondition::enable))

DORVAN_JSON_RECORD(PolicyVideoSetData,
    rec::req(g_jEnable, &PolicyVideoSetData::enable),
    rec::req(g_jConditions, &PolicyVideoSetData::conditions))

DORVAN_JSON_TASK_ENVELOPE(PolicyVideoSetRequset)

DORVAN_JSON_TASK_ITEM_AS(DORVAN_JSON_WRITER, PolicyVideoSetTaskFor0x99)

DORVAN_JSON_TASK_REQUEST_AS(DORVAN_JSON_WRITER, PolicyVideoSetRequestFor0x99)

// The reported state, as both replies carry it.
static auto videoStatusFields() {
    using R = VideoStatusResponseData;
    // Built anew on each call rather than kept in a static. The member pointers name
    // VideoStatusResponseData, and they also serve PolicyVideoStatusResponseData because that
    // struct derives publicly from it.
    return std::make_tuple(rec::req(g_jEnable, &R::enable), rec::req(g_jIsScale, &R::isScale),
                           rec::req(g_jOffsetX, &R::offsetX), rec::req(g_jOffsetY, &R::offsetY),
                           rec::req(g_jVideoMode, &R::videoMode), rec::req(g_jVideoSource, &R::videoSource),
                           rec::req(g_jOrderId, &R::orderId));
}

DORVAN_JSON_RECORD(VideoStatusResponseData, videoStatusFields())

DORVAN_JSON_TASK_REPLY_ITEM_BY_NAME(VideoStatusResponseTask, rec::I32AsI64)

DORVAN_JSON_TASK_ITEMS_REPLY(VideoStatusResponseInfo)

DORVAN_JSON_RECORD(PolicyVideoStatusResponseData,
    rec::req(g_jConditions, &PolicyVideoStatusResponseData::conditions),
    videoStatusFields())

DORVAN_JSON_TASK_REPLY_ITEM_BY_NAME(PolicyVideoStatusResponseTask, rec::I32AsI64)

DORVAN_JSON_TASK_ITEMS_REPLY(PolicyVideoStatusResponseInfo)

}  // namespace ns
