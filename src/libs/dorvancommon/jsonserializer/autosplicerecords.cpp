/*
 * Binds the automatic-splicing records with optional keys only. Absent direction, totalLength,
 * mode or enable keys keep their zero or false defaults, and a missing "info" or "data" leaves
 * that nested record at its defaults.
 */
#include "jsonserializer/autosplicerecords.h"

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonrecord.h"

namespace ns {

DORVAN_JSON_RECORD(SetAutoSpliceInfoData,
    rec::opt(g_jDirection, &SetAutoSpliceInfoData::direction),
    rec::opt(g_jTotalLength, &SetAutoSpliceInfoData::totalLength),
    rec::opt(g_jMode, &SetAutoSpliceInfoData::mode))

DORVAN_JSON_RECORD(SetAutoSpliceInfo,
    rec::opt(g_jEnable, &SetAutoSpliceInfo::enable),
    rec::opt(g_jInfo, &SetAutoSpliceInfo::info))

DORVAN_JSON_RECORD(SetAutoSpliceInfoForPalmo,
    rec::opt(g_jSn, &SetAutoSpliceInfoForPalmo::sn),
    rec::opt(g_jData, &SetAutoSpliceInfoForPalmo::data))

}  // namespace ns
