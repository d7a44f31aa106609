/*
 * Binds each record of cloudprograms.h to its JSON keys. Every DORVAN_JSON_RECORD pairs member
 * pointers with key constants from jsonkeys.h, which yields the to_json/from_json pair the header
 * declares. DORVAN_JSON_WRITER yields only to_json, and it is used for the two progress reports.
 * Nested members such as workgroup, data, programList and list are named like plain ones, with no
 * explicit converter. The CloudProgram and HostProgram aliases only shorten the two long item
 * names and add no new type.
 */
#include "jsonserializer/cloudprograms.h"

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonrecord.h"

namespace ns {

using CloudProgram = GetQeltoProgramListRespondQeltoProgramList;
using HostProgram = GetQeltoProgramListRespondPalmoList;

// Both progress writers send m_curBytes and m_totalBytes through rec::I64 and leave status to the
// default converter. The Palmo writer emits the same three keys plus type, so a change to a shared
// key has to be made in both writers.
DORVAN_JSON_WRITER(ProgressWithStatus,
    rec::writeOnly<rec::I64>(g_jCurbytes, &ProgressWithStatus::m_curBytes),
    rec::writeOnly<rec::I64>(g_jTotalbytes, &ProgressWithStatus::m_totalBytes),
    rec::writeOnly(g_jStatus, &ProgressWithStatus::status))

DORVAN_JSON_WRITER(ProgressWithStatus4Palmo,
    rec::writeOnly<rec::I64>(g_jCurbytes, &ProgressWithStatus4Palmo::m_curBytes),
    rec::writeOnly<rec::I64>(g_jTotalbytes, &ProgressWithStatus4Palmo::m_totalBytes),
    rec::writeOnly(g_jStatus, &ProgressWithStatus4Palmo::status),
    rec::writeOnly(g_jType, &ProgressWithStatus4Palmo::type))

DORVAN_JSON_RECORD(UpdateProgramName,
    rec::opt(g_jId, &UpdateProgramName::id),
    rec::opt(g_jName, &UpdateProgramName::name))

DORVAN_JSON_RECORD(GetQeltoProgramList,
    rec::opt(g_jQeltoToken, &GetQeltoProgramList::qeltoToken),
    rec::opt(g_jNode, &GetQeltoProgramList::node),
    rec::opt(g_jLang, &GetQeltoProgramList::lang),
    rec::opt(g_jOffset, &GetQeltoProgramList::offset),
    rec::opt(g_jLimit, &GetQeltoProgramList::limit),
    rec::opt(g_jSort, &GetQeltoProgramList::sort),
    rec::opt(g_jSortType, &GetQeltoProgramList::sortType),
    rec::opt(g_jProgramType, &GetQeltoProgramList::programType))

DORVAN_JSON_RECORD(GetQeltoProgramListRespondQeltoWorkgroup,
    rec::opt(g_jIs_public, &GetQeltoProgramListRespondQeltoWorkgroup::is_public))

DORVAN_JSON_RECORD(GetQeltoProgramListRespondQeltoProgramList,
    rec::opt(g_jPanelPng, &CloudProgram::panelPng),
    rec::opt(g_jWorkgroup, &CloudProgram::workgroup),
    rec::opt(g_jProgramName, &CloudProgram::programName),
    rec::opt(g_jProgramWidth, &CloudProgram::programWidth),
    rec::opt(g_jProgramHeight, &CloudProgram::programHeight),
    rec::opt(g_jId, &CloudProgram::id),
    rec::opt(g_jIsReleasable, &CloudProgram::isReleasable),
    rec::opt(g_jProgramSize, &CloudProgram::programSize),
    rec::opt(g_jSourceFrom, &CloudProgram::sourceFrom))

DORVAN_JSON_RECORD(GetQeltoProgramListRespondQeltoData,
    rec::opt(g_jCount, &GetQeltoProgramListRespondQeltoData::count),
    rec::opt(g_jProgramList, &GetQeltoProgramListRespondQeltoData::programList))

DORVAN_JSON_RECORD(GetQeltoProgramListRespondQelto,
    rec::opt(g_jHttp_code, &GetQeltoProgramListRespondQelto::http_code),
    rec::opt(g_jData, &GetQeltoProgramListRespondQelto::data),
    rec::opt(g_jStatus, &GetQeltoProgramListRespondQelto::status))

DORVAN_JSON_RECORD(GetQeltoProgramListRespondPalmoList,
    rec::opt(g_jThumbnailAddress, &HostProgram::thumbnailAddress),
    rec::opt(g_jWorkgroup, &HostProgram::workgroup),
    rec::opt(g_jName, &HostProgram::name),
    rec::opt(g_jWidth, &HostProgram::width),
    rec::opt(g_jHeight, &HostProgram::height),
    rec::opt(g_jId, &HostProgram::id),
    rec::opt(g_jIsReleasable, &HostProgram::isReleasable),
    rec::opt<rec::I64>(g_jProgramSize, &HostProgram::programSize),
    rec::opt(g_jSourceFrom, &HostProgram::sourceFrom))

DORVAN_JSON_RECORD(GetQeltoProgramListRespondPalmo,
    rec::opt(g_jList, &GetQeltoProgramListRespondPalmo::list))

}  // namespace ns
