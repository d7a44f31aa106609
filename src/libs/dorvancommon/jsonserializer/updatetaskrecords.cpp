/*
 * Defines the conversions for the upload progress, the upload report and the update command sent
 * to the terminal. Both status fields share the UpdateUploadStatusConv alias, so changing it
 * changes how progress and report carry status alike. DorvanUpdateData reads tasks with a plain
 * opt entry, each element through the DorvanUpdateTask table.
 */
#include "jsonserializer/updatetaskrecords.h"

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonrecord.h"

namespace ns {

namespace {
using UpdateUploadStatusConv = rec::StrictNumber<UpdatePackageUploadStatus>;
}  // namespace

// The three keys are read independently, so nothing here enforces bytesSent not exceeding
// bytesTotal or ties status to the byte counts.
DORVAN_JSON_RECORD(UpdatePackageUploadProgress,
    rec::opt<UpdateUploadStatusConv>(g_jStatus, &UpdatePackageUploadProgress::status),
    rec::opt<rec::I64Strict>(g_jBytesSent, &UpdatePackageUploadProgress::bytesSent),
    rec::opt<rec::I64Strict>(g_jBytesTotal, &UpdatePackageUploadProgress::bytesTotal))

DORVAN_JSON_RECORD(UpdateStatus,
    rec::opt<UpdateUploadStatusConv>(g_jStatus, &UpdateStatus::status),
    rec::opt(g_jPackageType, &UpdateStatus::packageType),
    rec::opt(g_jPackageName, &UpdateStatus::packageName),
    rec::opt(g_jVersion, &UpdateStatus::version),
    rec::opt(g_jTime, &UpdateStatus::time))

DORVAN_JSON_RECORD(DorvanUpdateConditions,
    rec::opt(g_jStart, &DorvanUpdateConditions::start),
    rec::opt(g_jCorn, &DorvanUpdateConditions::corn),
    rec::opt(g_jEnd, &DorvanUpdateConditions::end))

// The terminal takes no "conditions" key, so the table has none.
DORVAN_JSON_RECORD(DorvanUpdateTask,
    rec::opt(g_jPackageType, &DorvanUpdateTask::packageType),
    rec::opt(g_jVersion, &DorvanUpdateTask::version),
    rec::opt(g_jExecutionType, &DorvanUpdateTask::executionType),
    rec::opt<rec::I64Strict>(g_jSize, &DorvanUpdateTask::size),
    rec::opt(g_jMd5, &DorvanUpdateTask::md5),
    rec::opt(g_jUpdateType, &DorvanUpdateTask::updateType),
    rec::opt(g_jStartupAfterInstalled, &DorvanUpdateTask::startupAfterInstalled),
    rec::opt(g_jStartupAfterBoot, &DorvanUpdateTask::startupAfterBoot),
    rec::opt(g_jSource, &DorvanUpdateTask::source),
    rec::opt(g_jCheckFeasibility, &DorvanUpdateTask::checkFeasibility))

DORVAN_JSON_RECORD(DorvanUpdateData,
    rec::opt(g_jType, &DorvanUpdateData::type),
    rec::opt(g_jIsLocal, &DorvanUpdateData::isLocal),
    rec::opt(g_jSource, &DorvanUpdateData::source),
    rec::opt(g_jTasks, &DorvanUpdateData::tasks))

}  // namespace ns
