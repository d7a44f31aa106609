/*
 * Binds IP audio immediate playback and timed playback policy records to JSON in both directions,
 * with every key required except a media entry's gender. Each data record appears twice: wrapped
 * by DORVAN_JSON_TASK_INFO_ENVELOPE, and held directly under data of a task array entry that
 * DORVAN_JSON_TASK_REQUEST wraps into a request. The immediate and policy chains share the media
 * list and end policy records.
 */
#include "jsonserializer/ipaudiorecords.h"

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonrecord.h"

namespace ns {

// size goes through rec::I64 for its 64-bit field, and a condition's priority goes through
// rec::NumberAsText. A missing gender leaves the field as it was. volume is a float in both data
// records.
DORVAN_JSON_RECORD(IpAudioMediaList,
    rec::req(g_jId, &IpAudioMediaList::id),
    rec::req(g_jMid, &IpAudioMediaList::mid),
    rec::req(g_jName, &IpAudioMediaList::name),
    rec::req(g_jType, &IpAudioMediaList::type),
    rec::req(g_jMd5, &IpAudioMediaList::md5),
    rec::req<rec::I64>(g_jSize, &IpAudioMediaList::size),
    rec::req(g_jContent, &IpAudioMediaList::content),
    rec::opt(g_jGender, &IpAudioMediaList::gender))

DORVAN_JSON_RECORD(IpAudioPolicy,
    rec::req(g_jEndType, &IpAudioPolicy::endType),
    rec::req(g_jEndValue, &IpAudioPolicy::endValue))

DORVAN_JSON_RECORD(IpAudioData,
    rec::req(g_jOperate, &IpAudioData::operate),
    rec::req(g_jVolume, &IpAudioData::volume),
    rec::req(g_jMediaList, &IpAudioData::mediaList),
    rec::req(g_jPolicy, &IpAudioData::policy))

DORVAN_JSON_TASK_INFO_ENVELOPE(IpAudioDataInfo)

DORVAN_JSON_RECORD(IpAudioTaskArray,
    rec::req(g_jType, &IpAudioTaskArray::type),
    rec::req(g_jOrderId, &IpAudioTaskArray::orderId),
    rec::req(g_jAction, &IpAudioTaskArray::action),
    rec::req(g_jData, &IpAudioTaskArray::data))

DORVAN_JSON_TASK_REQUEST(IpAudioRequestInfo)

DORVAN_JSON_RECORD(IpAudioDataConditions,
    rec::req(g_jOperate, &IpAudioDataConditions::operate),
    rec::req<rec::NumberAsText>(g_jPriority, &IpAudioDataConditions::priority),
    rec::req(g_jMediaList, &IpAudioDataConditions::mediaList),
    rec::req(g_jPolicy, &IpAudioDataConditions::policy),
    rec::req(g_jCron, &IpAudioDataConditions::cron),
    rec::req(g_jEnable, &IpAudioDataConditions::enable),
    rec::req(g_jVolume, &IpAudioDataConditions::volume))

DORVAN_JSON_RECORD(IpAudioDataPolicy,
    rec::req(g_jCallback, &IpAudioDataPolicy::callback),
    rec::req(g_jConditions, &IpAudioDataPolicy::conditions))

DORVAN_JSON_TASK_INFO_ENVELOPE(IpAudioDataPolicyInfo)

DORVAN_JSON_RECORD(IpAudioDataPolicyTaskArray,
    rec::req(g_jType, &IpAudioDataPolicyTaskArray::type),
    rec::req(g_jOrderId, &IpAudioDataPolicyTaskArray::orderId),
    rec::req(g_jAction, &IpAudioDataPolicyTaskArray::action),
    rec::req(g_jData, &IpAudioDataPolicyTaskArray::data))

DORVAN_JSON_TASK_REQUEST(IpAudioDataPolicyRequestInfo)

}  // namespace ns
