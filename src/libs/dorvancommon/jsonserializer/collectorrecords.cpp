/*
 * Binds the collector, memory-collection and splice records to JSON with field tables, where req
 * marks keys that must be present and opt marks keys read only when present. Receivers and pickers
 * go through an append-and-parse list reader, and period goes through a 64-bit integer reader.
 * SpliceData holds SpliceInfo under a required key, so a splice message must carry the serial and
 * all eight screen fields.
 */
#include "jsonserializer/collectorrecords.h"

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonrecord.h"

namespace ns {

// CollectorRequest and DeleteCollectorRequest share the sn and info keys but give info different
// record types, so the same key reads as pickers in one and a list of type texts in the other.
DORVAN_JSON_RECORD(Receiver,
    rec::req(g_jOutputDestination, &Receiver::outputDestination),
    rec::req(g_jPersistent, &Receiver::persistent))

DORVAN_JSON_RECORD(Picker,
    rec::req(g_jType, &Picker::type),
    rec::req(g_jPickType, &Picker::pickType),
    rec::req<rec::I64>(g_jPeriod, &Picker::period),
    rec::opt<rec::AppendParsedList<Receiver>>(g_jReceivers, &Picker::receivers))

DORVAN_JSON_RECORD(CollectorInfo,
    rec::opt<rec::AppendParsedList<Picker>>(g_jPickers, &CollectorInfo::pickers))

DORVAN_JSON_RECORD(CollectorRequest,
    rec::opt(g_jSn, &CollectorRequest::sn),
    rec::opt(g_jInfo, &CollectorRequest::info))

DORVAN_JSON_RECORD(DeleteCollectorData,
    rec::opt(g_jType, &DeleteCollectorData::type))

DORVAN_JSON_RECORD(DeleteCollectorRequest,
    rec::opt(g_jSn, &DeleteCollectorRequest::sn),
    rec::opt(g_jInfo, &DeleteCollectorRequest::info))

DORVAN_JSON_RECORD(GetMemoryRawRequest,
    rec::req(g_jSn, &GetMemoryRawRequest::sn))

DORVAN_JSON_RECORD(FinishPickRawRequest,
    rec::req(g_jSn, &FinishPickRawRequest::sn),
    rec::req(g_jType, &FinishPickRawRequest::type))

DORVAN_JSON_RECORD(FinishPickRequest,
    rec::req(g_jType, &FinishPickRequest::type))

DORVAN_JSON_RECORD(SpliceInfo,
    rec::req(g_jOrder, &SpliceInfo::order),
    rec::req(g_jWidth, &SpliceInfo::width),
    rec::req(g_jHeight, &SpliceInfo::height),
    rec::req(g_jOffsetX, &SpliceInfo::offsetX),
    rec::req(g_jOffsetY, &SpliceInfo::offsetY),
    rec::req(g_jVideoSource, &SpliceInfo::videoSource),
    rec::req(g_jIsScale, &SpliceInfo::isScale),
    rec::req(g_jOrderNum, &SpliceInfo::orderNum))

DORVAN_JSON_RECORD(SpliceData,
    rec::req(g_jSn, &SpliceData::sn),
    rec::req(g_jSpliceInfo, &SpliceData::SpliceInfo))

}  // namespace ns
