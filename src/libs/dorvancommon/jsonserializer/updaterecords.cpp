/*
 * Binds the embedded helper records and the update and play-solution records to JSON, one table
 * per struct, with every readable key optional. Embedded members such as CSUpdate::source,
 * SolutionStart::solutions and SolutionStartResponse::appliedInfos go through their own types'
 * conversions. The two AppendParsedList lists add parsed elements after those already held.
 * Reading into a reused UpdateTask or CSUpdate therefore grows conditions or tasks instead of
 * replacing them, so clear them first for a fresh result. Each task inside tasks is parsed by the
 * UpdateTask table, so its packageType and executionType stay at their defaults after a CSUpdate
 * is read.
 */
#include "jsonserializer/updaterecords.h"

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonrecord.h"

namespace ns {

// On a fresh object, a missing isTextSync or duration leaves false and 0, which a reader cannot
// tell apart from those values being sent.
DORVAN_JSON_RECORD(BackgroundMusic,
    rec::opt(g_jIsTextSync, &BackgroundMusic::isTextSync),
    rec::opt(g_jDuration, &BackgroundMusic::duration))

DORVAN_JSON_RECORD(OffSetInfo,
    rec::opt(g_jX, &OffSetInfo::x),
    rec::opt(g_jY, &OffSetInfo::y))

DORVAN_JSON_RECORD(NtpData,
    rec::opt(g_jEnable, &NtpData::enable),
    rec::opt(g_jServer, &NtpData::server))

DORVAN_JSON_RECORD(UpdateInfo,
    rec::opt(g_jUpgradeFilePath, &UpdateInfo::upgradeFilePath),
    rec::opt(g_jWorkingDirectory, &UpdateInfo::workingDirectory),
    rec::opt(g_jversion, &UpdateInfo::version),
    rec::opt(g_jIsUpdate, &UpdateInfo::isUpdate))

DORVAN_JSON_RECORD(UpDateSource,
    rec::opt(g_jType, &UpDateSource::type),
    rec::opt(g_jPlatform, &UpDateSource::platform))

// Written as well as read, so that an UpdateTask reads back what it wrote.
DORVAN_JSON_RECORD(UpdateCondition,
    rec::opt(g_jStart, &UpdateCondition::start),
    rec::opt(g_jCorn, &UpdateCondition::corn),
    rec::opt(g_jEnd, &UpdateCondition::end))

DORVAN_JSON_RECORD(UpdateTask,
    rec::writeOnly(g_jPackageType, &UpdateTask::packageType),
    rec::opt(g_jversion, &UpdateTask::version),
    rec::writeOnly(g_jExecutionType, &UpdateTask::executionType),
    rec::opt(g_jSource, &UpdateTask::source),
    rec::opt<rec::AppendParsedList<UpdateCondition>>(g_jConditions, &UpdateTask::conditions),
    rec::opt<rec::I64Strict>(g_jSize, &UpdateTask::size),
    rec::opt(g_jMd5, &UpdateTask::md5),
    rec::opt(g_jUpdateType, &UpdateTask::updateType),
    rec::opt(g_jStartupAfterInstalled, &UpdateTask::startupAfterInstalled),
    rec::opt(g_jStartupAfterBoot, &UpdateTask::startupAfterBoot),
    rec::opt(g_jCheckFeasibility, &UpdateTask::checkFeasibility))

DORVAN_JSON_RECORD(CSUpdate,
    rec::opt(g_jType, &CSUpdate::type),
    rec::opt(g_jIsLocal, &CSUpdate::isLocal).never(),
    rec::opt(g_jSource, &CSUpdate::source),
    rec::opt<rec::AppendParsedList<UpdateTask>>(g_jTasks, &CSUpdate::tasks))

DORVAN_JSON_RECORD(Solution,
    rec::opt(g_jName, &Solution::name),
    rec::opt(g_jidentifier, &Solution::identifier))

DORVAN_JSON_RECORD(SolutionStart,
    rec::opt(g_jDeviceIdentifier, &SolutionStart::deviceIdentifier),
    rec::opt<rec::I64Strict>(g_jTotalSize, &SolutionStart::totalSize),
    rec::opt(g_jType, &SolutionStart::type),
    rec::opt(g_jSource, &SolutionStart::source),
    rec::opt(g_jLocal, &SolutionStart::local),
    rec::opt(g_jSolutions, &SolutionStart::solutions))

DORVAN_JSON_RECORD(AppliedInfo,
    rec::opt(g_jName, &AppliedInfo::name),
    rec::opt(g_jidentifier, &AppliedInfo::identifier),
    rec::opt(g_jUploaUrl, &AppliedInfo::uploadUrl),
    rec::opt(g_jSource, &AppliedInfo::source),
    rec::opt(g_jStatusCode, &AppliedInfo::statusCode))

DORVAN_JSON_RECORD(SolutionStartResponse,
    rec::opt(g_jCanTranster, &SolutionStartResponse::canTranster),
    rec::opt(g_jUploadMediaUrl, &SolutionStartResponse::uploadMediaUrl),
    rec::opt(g_jErrorCode, &SolutionStartResponse::errorCode),
    rec::opt(g_jAppliedInfos, &SolutionStartResponse::appliedInfos))

}  // namespace ns
