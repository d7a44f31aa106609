/*
 * Supplies the JSON readers and writers for the classic video source records, EDID, widget name
 * attributes and API content, one key list per record. Each list pairs a key constant with the
 * member it fills, marked required, read when present, or write only. The order of the entries is
 * the order of the key lists, and changing a key constant changes both the written and the
 * accepted document.
 */
#include "jsonserializer/videosourcerecords.h"

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonrecord.h"

namespace ns {

// Every key is read only when present, so a partial object keeps the defaults: {"cron": "x"} gives
// source 0 and enable false. VideoSourceInfo appends the conditions it reads, so reading into an
// object that already holds conditions keeps the old entries; read into a fresh object.
DORVAN_JSON_RECORD(VedioCondition,
    rec::opt(g_jCron, &VedioCondition::cron),
    rec::opt(g_jSource, &VedioCondition::source),
    rec::opt(g_jEnable, &VedioCondition::enable))

DORVAN_JSON_RECORD(VideoSourceInfo,
    rec::opt(g_jType, &VideoSourceInfo::type),
    rec::opt(g_jSource, &VideoSourceInfo::source),
    rec::opt(g_jVideoMode, &VideoSourceInfo::videoMode),
    rec::opt(g_jVideoSource, &VideoSourceInfo::videoSource),
    rec::opt(g_jIsScale, &VideoSourceInfo::isScale),
    rec::opt(g_jOffsetX, &VideoSourceInfo::offsetX),
    rec::opt(g_jOffsetY, &VideoSourceInfo::offsetY),
    rec::opt<rec::AppendParsedList<VedioCondition>>(g_jConditions, &VideoSourceInfo::conditions))

DORVAN_JSON_RECORD(VideoSourceCtrlInfo,
    rec::opt(g_jSn, &VideoSourceCtrlInfo::sn),
    rec::opt(g_jVidedSourceInfo, &VideoSourceCtrlInfo::videdSourceInfo))

DORVAN_JSON_RECORD(EDIDInfo,
    rec::req(g_jWidth, &EDIDInfo::width),
    rec::req(g_jHeight, &EDIDInfo::height),
    rec::writeOnly(g_jFieldRate, &EDIDInfo::fieldRate))

DORVAN_JSON_TASK_INFO_ENVELOPE(EDIDControl)

DORVAN_JSON_RECORD(WidgetNameAttribute,
    rec::opt(g_jIndex, &WidgetNameAttribute::index),
    rec::opt(g_jSpeed, &WidgetNameAttribute::speed),
    rec::opt(g_jTurn, &WidgetNameAttribute::turn),
    rec::opt(g_jScroll, &WidgetNameAttribute::scroll),
    rec::opt(g_jRandom, &WidgetNameAttribute::random),
    rec::opt(g_jId, &WidgetNameAttribute::id),
    rec::opt(g_jSubtabId, &WidgetNameAttribute::subtabId))

DORVAN_JSON_RECORD(APIContent,
    rec::req(g_jSn, &APIContent::sn),
    rec::req(g_jTerminalInfo, &APIContent::terminalInfo),
    rec::req(g_jProductType, &APIContent::productType),
    rec::req(g_jProductVersion, &APIContent::productVersion),
    rec::req(g_jCredentials, &APIContent::credentials),
    rec::req(g_jFuncName, &APIContent::funcName),
    rec::req(g_jData, &APIContent::data),
    rec::req<rec::I64Strict>(g_jCallTime, &APIContent::callTime),
    rec::req<rec::I64Strict>(g_jResponseTime, &APIContent::responseTime),
    rec::req(g_jCode, &APIContent::code))

}  // namespace ns
