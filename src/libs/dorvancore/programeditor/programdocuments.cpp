/*
 * Builds the fixed set of documents that describes one local program: the play solution, the
 * relation that ties it to its schedule constraint and play list, the schedule itself, and the
 * plan that lists them. Every document name is a stem, then the program id, then the JSON suffix,
 * so the names the relation and plan point to match the files the other builders name. plan needs
 * the digests of the relation, solution and schedule texts, so the caller builds and hashes those
 * three first. isMedia and resource turn a media widget into a resource entry.
 */
#include "programeditor/programdocuments.h"

#include "dorvancommon.h"
#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/widget.h"

namespace {

const char* const kPlanName = "local_net_plan1";
constexpr int32_t kConstraintPriority = 1000;

}  // namespace

// Example: id 7 gives the stem, then "7", then g_strJsonSuffix. The same id must be used for every
// document of one program, or the cross-references break.
std::string ProgramDocuments::fileName(const char* stem, long long id) {
    return stem + std::to_string(id) + g_strJsonSuffix;
}

ns::PlaySolutionFileInfo ProgramDocuments::playSolution(long long id) {
    ns::PlaySolutionFileInfo doc;
    doc.version = g_strPlaySolutionVersion;
    doc.source = {1, 1};
    doc.name = fileName(g_strPlaySolution, id);
    doc.target = {1};
    doc.pickType = "DEFAULT";
    doc.itemCount = 1;
    ns::TaskItem task;
    task.id = 1;
    task.name = g_strLocalNetProgramTask;
    task.zOrder = 1;
    task.layout.x = g_strLayoutX;
    task.layout.y = g_strLayoutY;
    task.layout.width = g_strLayoutWidth;
    task.layout.height = g_strLayoutHeight;
    doc.items = {task};
    return doc;
}

ns::RelationFileInfo ProgramDocuments::relation(long long id) {
    // Built inside out: the play list goes into the constraint, the constraint into the relation,
    // and the relation into the file. Each level is id 1 and carries the file name of the level it
    // stands for.
    ns::RelationPlaylist playlist{1, fileName(g_strPlayList, id)};
    ns::RelationScheduleConstraint constraint{1, fileName(g_strScheduleConstraint, id), {playlist}};
    ns::Relation relation{1, fileName(g_strPlaySolution, id), {constraint}};
    return ns::RelationFileInfo{1, fileName(g_strPlaySolutionRelation, id), {relation}};
}

ns::ConstraintFileInfo ProgramDocuments::schedule(long long id) {
    ns::ConstraintInfo constraint;
    constraint.id = 1;
    constraint.name = fileName(g_strScheduleConstraint, id);
    constraint.priority = kConstraintPriority;
    constraint.startTime = g_strConstraintStart;
    constraint.endTime = g_strConstraintEnd;
    return ns::ConstraintFileInfo{{constraint}};
}

// The three digests are stored beside the file names they belong to, in the order relation,
// solution, schedule. They are not checked here.
ns::PlanFileInfo ProgramDocuments::plan(long long id, const std::string& relationMd5, const std::string& solutionMd5,
                                        const std::string& scheduleMd5) {
    ns::PlanFileInfo doc;
    doc.source = {1, 1};
    doc.id = 1;  // the same for every program
    doc.name = kPlanName;
    doc.playRelations = {{fileName(g_strPlaySolutionRelation, id), relationMd5}};
    doc.playSolutions = {{fileName(g_strPlaySolution, id), solutionMd5}};
    doc.scheduleConstraints = {{fileName(g_strScheduleConstraint, id), scheduleMd5}};
    return doc;
}

bool ProgramDocuments::isMedia(const std::string& type) { return type == "PICTURE" || type == "GIF" || type == "VIDEO"; }

// The size is taken from originalDataSource, while the file name and md5 come from dataSource, so
// a widget needs both set for a full entry.
ns::ResourceFileInfo ProgramDocuments::resource(const ns::Widget& widget) {
    ns::ResourceFileInfo entry;
    entry.type = widget.type;
    entry.id = widget.id;
    entry.size = DorvanCommon::getSignalFileSize(widget.originalDataSource);
    entry.fileName = widget.dataSource;
    entry.md5 = DorvanCommon::throughNameGetMD5(widget.dataSource);
    return entry;
}
