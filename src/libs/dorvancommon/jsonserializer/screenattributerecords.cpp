/*
 * Gives each of the four screen-layout records its JSON keys through DORVAN_JSON_RECORD, which
 * supplies the to_json and from_json pairs the header declares. The records nest:
 * ScreenAttributeInfo holds a ScreenAttribute, its list holds ScreenAttributeData records, and
 * each of those holds a list of ScanInfos. A single call on the outermost record therefore reads
 * or writes all four levels.
 */
#include "jsonserializer/screenattributerecords.h"

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonrecord.h"

namespace ns {

DORVAN_JSON_RECORD(ScanInfos,
    rec::req(g_jWidth, &ScanInfos::width),
    rec::req(g_jHeight, &ScanInfos::height),
    rec::req(g_jX, &ScanInfos::x),
    rec::req(g_jY, &ScanInfos::y),
    rec::req(g_jXInPort, &ScanInfos::xInPort),
    rec::req(g_jYInPort, &ScanInfos::yInPort),
    rec::req(g_jPortIndex, &ScanInfos::portIndex),
    rec::req(g_jConnectIndex, &ScanInfos::connectIndex))

using SA = ScreenAttributeData;
// Only screenType and orders use rec::opt. Every other key, including the scanInfos list, goes
// through rec::req.
DORVAN_JSON_RECORD(ScreenAttributeData,
    rec::req(g_jId, &SA::id),
    rec::req(g_jScreenSource, &SA::screenSource),
    rec::opt(g_jScreenType, &SA::screenType),
    rec::req(g_jXCount, &SA::xCount),
    rec::req(g_jYCount, &SA::yCount),
    rec::req(g_jXOffset, &SA::xOffset),
    rec::req(g_jYOffset, &SA::yOffset),
    rec::req(g_jPortNumber, &SA::portNumber),
    rec::opt(g_jOrders, &SA::orders),
    rec::req(g_jScanInfos, &SA::scanInfos))

DORVAN_JSON_RECORD(ScreenAttribute,
    rec::req(g_jScreenAttributes, &ScreenAttribute::screenAttributes))

DORVAN_JSON_RECORD(ScreenAttributeInfo,
    rec::req(g_jSn, &ScreenAttributeInfo::sn),
    rec::req(g_jScreenAttribute, &ScreenAttributeInfo::screenAttribute))

}  // namespace ns
