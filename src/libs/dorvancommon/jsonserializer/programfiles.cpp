/*
 * Gives the terminal's program files their JSON readers and writers. The plan names the relation,
 * solution, play-list and constraint files by file name and digest and lists the media; alongside
 * it come the schedule constraints, the play solution with its layered tasks, and the relation
 * file. The relation records nest three deep: a relation per task holds its schedule constraints,
 * and each of those holds its play lists, all by id and source text. Records refer to one another
 * only by type, so reading a plan reads its SolutionFileInfo and ResourceFileInfo lists through
 * their own records.
 */
#include "jsonserializer/programfiles.h"

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonrecord.h"

namespace ns {

// Media and thumbnail sizes go through rec::I64, not the I64Strict used for durations and
// play-list ids elsewhere. TaskItem's layout is read by the DisplayRect record, and ConstraintInfo
// repeats the scene Constraints keys and adds id, name and priority.
DORVAN_JSON_RECORD(SourceInfo,
    rec::opt(g_jType, &SourceInfo::type),
    rec::opt(g_jPlatform, &SourceInfo::platform))

DORVAN_JSON_RECORD(SolutionFileInfo,
    rec::opt(g_jFileName, &SolutionFileInfo::fileName),
    rec::opt(g_jMd5, &SolutionFileInfo::md5))

DORVAN_JSON_RECORD(ResourceFileInfo,
    rec::opt(g_jType, &ResourceFileInfo::type),
    rec::opt(g_jId, &ResourceFileInfo::id),
    rec::opt<rec::I64>(g_jSize, &ResourceFileInfo::size),
    rec::opt(g_jFileName, &ResourceFileInfo::fileName),
    rec::opt(g_jMd5, &ResourceFileInfo::md5))

DORVAN_JSON_RECORD(ThumbnailInfo,
    rec::opt(g_jId, &ThumbnailInfo::id),
    rec::opt<rec::I64>(g_jSize, &ThumbnailInfo::size),
    rec::opt(g_jFileName, &ThumbnailInfo::fileName),
    rec::opt(g_jMd5, &ThumbnailInfo::md5),
    rec::opt(g_jUrl, &ThumbnailInfo::url))

DORVAN_JSON_RECORD(PlanFileInfo,
    rec::opt(g_jSource, &PlanFileInfo::source),
    rec::opt(g_jId, &PlanFileInfo::id),
    rec::opt(g_jName, &PlanFileInfo::name),
    rec::opt(g_jPlayRelations, &PlanFileInfo::playRelations),
    rec::opt(g_jPlaySolutions, &PlanFileInfo::playSolutions),
    rec::opt(g_jPlaylists, &PlanFileInfo::playlists),
    rec::opt(g_jScheduleConstraints, &PlanFileInfo::scheduleConstraints),
    rec::opt(g_jResources, &PlanFileInfo::resources))

DORVAN_JSON_RECORD(ConstraintInfo,
    rec::opt(g_jId, &ConstraintInfo::id),
    rec::opt(g_jName, &ConstraintInfo::name),
    rec::opt(g_jPriority, &ConstraintInfo::priority),
    rec::opt(g_jStartTime, &ConstraintInfo::startTime),
    rec::opt(g_jCron, &ConstraintInfo::cron),
    rec::opt(g_jEndTime, &ConstraintInfo::endTime))

DORVAN_JSON_RECORD(ConstraintFileInfo,
    rec::opt(g_jConstraints, &ConstraintFileInfo::constraints))

DORVAN_JSON_RECORD(BackgroundMusicInfo,
    rec::opt(g_jEnable, &BackgroundMusicInfo::enable),
    rec::opt(g_jAudioGroup, &BackgroundMusicInfo::audioGroup))

DORVAN_JSON_RECORD(TaskItem,
    rec::opt(g_jId, &TaskItem::id),
    rec::opt(g_jName, &TaskItem::name),
    rec::opt(g_jLayout, &TaskItem::layout),
    rec::opt(g_jZOrder, &TaskItem::zOrder))

DORVAN_JSON_RECORD(PlaySolutionFileInfo,
    rec::opt(g_jVersion, &PlaySolutionFileInfo::version),
    rec::opt(g_jSource, &PlaySolutionFileInfo::source),
    rec::opt(g_jName, &PlaySolutionFileInfo::name),
    rec::opt(g_jUuid, &PlaySolutionFileInfo::uuid),
    rec::opt(g_jTarget, &PlaySolutionFileInfo::target),
    rec::opt(g_jPickType, &PlaySolutionFileInfo::pickType),
    rec::opt(g_jItemCount, &PlaySolutionFileInfo::itemCount),
    rec::opt(g_jItems, &PlaySolutionFileInfo::items))

DORVAN_JSON_RECORD(RelationPlaylist,
    rec::opt(g_jPlaylistId, &RelationPlaylist::playlistId),
    rec::opt(g_jPlaylistSource, &RelationPlaylist::playlistSource))

DORVAN_JSON_RECORD(RelationScheduleConstraint,
    rec::opt(g_jConstraintId, &RelationScheduleConstraint::constraintId),
    rec::opt(g_jConstraintSource, &RelationScheduleConstraint::constraintSource),
    rec::opt(g_jPlaylists, &RelationScheduleConstraint::playlists))

DORVAN_JSON_RECORD(Relation,
    rec::opt(g_jTaskId, &Relation::taskId),
    rec::opt(g_jPlaySolutionSource, &Relation::playSolutionSource),
    rec::opt(g_jScheduleConstraints, &Relation::scheduleConstraints))

DORVAN_JSON_RECORD(RelationFileInfo,
    rec::opt(g_jId, &RelationFileInfo::id),
    rec::opt(g_jName, &RelationFileInfo::name),
    rec::opt(g_jRelations, &RelationFileInfo::relations))

DORVAN_JSON_RECORD(RelationMedialist,
    rec::opt(g_jPageId, &RelationMedialist::pageId),
    rec::opt(g_jWidgetContainerID, &RelationMedialist::widgetContainerId),
    rec::opt(g_jSource, &RelationMedialist::source))

}  // namespace ns
