/*
 * Imports a legacy dump of program rows and page templates into the local store in two passes. The
 * request lambda in dataBaseMigration parses the text into ns::DBData and rejects a dump with
 * neither programs nor templates. The first pass checks every row's "ID" and builds its plan text,
 * parsing the row's page document on the way. The second pass runs inside one m_dataManager.batch:
 * it appends the templates to the stored list, then writes each program's generated documents,
 * page document, plan, width and height, and finally stores the template list once. Every record
 * goes into the store as the text that textOf produces.
 */
#include "databasemigration/databasemigration.h"

#include <stdexcept>
#include <utility>
#include <vector>

#include "datamanager/idatamanager.h"
#include "dorvancommon.h"
#include "dorvancorecommon/dorvancorecommon.h"
#include "dorvanerror.h"
#include "jsonserializer/dbdata.h"
#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonmodel.h"
#include "jsonserializer/programdocument.h"
#include "jsonserializer/programtemplate.h"
#include "programeditor/programdocuments.h"
#include "spdlogger.h"

namespace {

// Column names of the legacy program table.
const char* const kColumnId = "ID";
// Keys are matched exactly: a row spelling one in another case counts as not having it, which
// makes column throw for "PLAYLIST" and setDataValue skip "Width" or "Height".
const char* const kColumnPlaylist = "PLAYLIST";
const char* const kColumnWidth = "Width";
const char* const kColumnHeight = "Height";

// The plan of an imported program carries the digests of these fixed texts,
// which is what terminals were given for imported programs before.
const char* const kBuiltInPlaySolution =
    R"({"name": "play_solution.json","itemCount": 1,"source": {"type": 1,"platform": 1},"target": [1],"version": "1.0.0","pickType": "DEFAULT","uuid": "","items": {"id": 1,"name":"local_net_program_task","zOrder": 1,"layout": {"y": "0","height": "100%","x": "0","width": "100%"}}})";
const char* const kBuiltInRelation =
    R"({"id":1,"name":"playSolutionRelation.json","relations": [{"taskId": 1,"playSolutionSource": "play_solution.json","scheduleConstraints": [{"constraintSource": "schedule_constraint.json","playlists": [{"playlistId": 1,"playlistSource": "playlist.json"}],"constraintId": 1}]}]})";
// The digests are taken from these exact bytes, so any change to their spacing or order changes
// the digests every imported plan carries.
const char* const kBuiltInSchedule =
    R"({"constraints":[{"startTime":"1970-01-01T00:00:00Z+8:00","id":1,"endTime":"4017-12-30T23:59:59Z+8:00","cron":[],"name":"schedule_constraint.json","priority":1000}]})";

// Serializes any record through ns::to_string into a fresh string; every document this file stores
// is made this way.
template <class R>
std::string textOf(const R& record) {
    std::string text;
    ns::to_string(record, text);
    return text;
}

// Returns a reference into the row, valid only while the row lives. A missing key throws, naming
// the row's position, e.g. program row 2 has no "PLAYLIST".
const std::string& column(const std::map<std::string, std::string>& row, const char* key, size_t index) {
    const auto it = row.find(key);
    if (it == row.end())
        throw std::runtime_error("program row " + std::to_string(index) + " has no \"" + key + "\"");
    return it->second;
}

// The row's "ID" as the program number: leading blanks and a sign allowed,
// anything after the digits ignored. Ids start at 1, as the program list
// only looks there.
int32_t programId(const std::map<std::string, std::string>& row, size_t index) {
    const std::string& text = column(row, kColumnId, index);
    int value = 0;
    try {
        // " 42abc" gives 42; "abc" or "99999999999" throw, become 0 and are refused below; "-5"
        // parses and is refused as well.
        value = std::stoi(text);
    } catch (const std::exception&) {
        value = 0;
    }
    if (value < 1)
        throw std::runtime_error("program row " + std::to_string(index) + ": \"" + kColumnId + "\" \"" + text +
                                 "\" is no program number from 1 to 2147483647");
    return value;
}

}  // namespace

DatabaseMigration::DatabaseMigration(IDorvanRequester& requester, IDataManager& dataManager)
    : IModule(requester, dataManager) {}

void DatabaseMigration::setPlaysolutionJson(int32_t id) {
    m_dataManager.setStringWithProgramID(id, DorvanFieldName::PLAYSOLUTION, textOf(ProgramDocuments::playSolution(id)));
}

void DatabaseMigration::setPlaysolutionrelationJson(int32_t id) {
    m_dataManager.setStringWithProgramID(id, DorvanFieldName::PLAYSOLUTIONRELATION,
                                         textOf(ProgramDocuments::relation(id)));
}

void DatabaseMigration::setScheduleJson(int32_t id) {
    ns::ConstraintFileInfo doc = ProgramDocuments::schedule(id);
    doc.constraints.front().cron = {""};  // one empty entry, as imported programs always had
    m_dataManager.setStringWithProgramID(id, DorvanFieldName::SCHEDULECONSTRAINT, textOf(doc));
}

void DatabaseMigration::setDataValue(const std::string& key, DorvanFieldName field, int32_t id,
                                     const std::map<std::string, std::string>& row) {
    const auto it = row.find(key);
    // With no such key nothing is written, and the field keeps whatever the store held for that
    // id.
    if (it != row.end()) m_dataManager.setStringWithProgramID(id, field, it->second);
}

std::string DatabaseMigration::getPlanJson(int32_t id, size_t index, const ns::DBData& request) {
    ns::PlanFileInfo plan = ProgramDocuments::plan(id, DorvanCommon::getStringMD5(kBuiltInRelation),
                                                   DorvanCommon::getStringMD5(kBuiltInPlaySolution),
                                                   DorvanCommon::getStringMD5(kBuiltInSchedule));
    ns::Playlist playlist;
    // The page document is parsed here, during the checking pass, so a row whose document does not
    // parse stops the import before the batch writes anything.
    ns::from_string(column(request.program.at(index), kColumnPlaylist, index), playlist);
    // Free widgets only: windows and groups were never listed for imports.
    for (const auto& scene : playlist.sceneItems)
        for (const auto& widget : scene.page.widgets)
            if (ProgramDocuments::isMedia(widget.type)) plan.resources.push_back(ProgramDocuments::resource(widget));
    return textOf(plan);
}

// Templates with ids 2, 7, 3 in that order give 4, not 8; an empty list gives 1.
int32_t DatabaseMigration::setTemplateID(const ns::Templates& list) {
    // The last template decides, not the largest id.
    return list.templates.empty() ? 1 : list.templates.back().tplID + 1;
}

void DatabaseMigration::tplDataMigration(const ns::TemplateInfo& info, ns::Templates& list) {
    // Only the first window list is kept; any later ones in info.data are dropped.
    if (info.data.empty()) throw std::out_of_range("template without window lists");
    ns::Template added;
    // Each added template is pushed before the next call, so importing three after a list ending
    // in 5 gives them 6, 7 and 8.
    added.tplID = setTemplateID(list);
    added.data = info.data.front().data;
    added.size = info.size;
    added.isSystemTpl = false;
    list.templates.push_back(std::move(added));
}

void DatabaseMigration::dataBaseMigration(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string& param, CompletionCallback cb) {
            ns::DBData request;
            ns::from_string(param, request);
            if (request.program.empty() && request.templates.empty()) {
                cb(ERR_OLD_DATABASE_ISEMPTY, descriptionWithError(ERR_OLD_DATABASE_ISEMPTY).c_str());
                return;
            }
            // Every row is checked and its plan built before anything is
            // written, so a bad row leaves no half-imported programs.
            std::vector<std::pair<int32_t, std::string>> plans;
            plans.reserve(request.program.size());
            // Two rows with the same "ID" both pass; the later row's values are written after the
            // earlier one's.
            for (size_t i = 0; i < request.program.size(); ++i) {
                const int32_t id = programId(request.program[i], i);
                plans.emplace_back(id, getPlanJson(id, i, request));
            }
            // Stays success unless the stored template list turns out to be missing.
            uint16_t code = DORVAN_SUCCESS;
            // One transaction: no other store access between reading the
            // template list and writing it back, and one commit for all.
            m_dataManager.batch([&] {
                ns::Templates list;
                // The stored list is read only when templates are imported; a dump holding only
                // programs never touches PROGRAMTEMPLATE.
                if (!request.templates.empty()) {
                    const std::string stored = m_dataManager.getString(DorvanFieldName::PROGRAMTEMPLATE);
                    if (stored.empty()) {
                        DLOG_ERROR("addTpl failed");
                        code = ERR_PROGRAMTEMPLATE_DATABASE_EMPTY;
                        // Leaves the batch before any program is written, so this code comes with
                        // no program data stored.
                        return;
                    }
                    ns::from_string(stored, list);
                    // A template without window lists throws here, while still inside the batch
                    // and before any program write.
                    for (const auto& info : request.templates) tplDataMigration(info, list);
                }
                for (size_t i = 0; i < request.program.size(); ++i) {
                    const auto& row = request.program[i];
                    // plans[i] belongs to row i, since both loops walk request.program in the same
                    // order.
                    const int32_t id = plans[i].first;
                    setPlaysolutionJson(id);
                    setPlaysolutionrelationJson(id);
                    setScheduleJson(id);
                    setDataValue(kColumnPlaylist, DorvanFieldName::PLAYLIST, id, row);
                    m_dataManager.setStringWithProgramID(id, DorvanFieldName::PLAN, plans[i].second);
                    setDataValue(kColumnWidth, DorvanFieldName::width, id, row);
                    setDataValue(kColumnHeight, DorvanFieldName::height, id, row);
                }
                // The whole list, old entries plus the appended ones, is written back once after
                // all programs.
                if (!request.templates.empty()) m_dataManager.setString(DorvanFieldName::PROGRAMTEMPLATE, textOf(list));
            });
            // Runs after the batch has returned, with the template error code or success.
            cb(code, descriptionWithError(code).c_str());
        },
        json, std::move(callback));
}
