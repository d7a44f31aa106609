/*
 * Defines the object-storage upload conversions. The form fields get a writer only. The three
 * result shapes get tables with optional keys; they differ in whether name, status and the media
 * fields are vectors or single values.
 */
#include "jsonserializer/uploadinfooss.h"

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonrecord.h"

namespace ns {

// Writer only: no from_json exists for this type, so its form fields cannot be parsed back into
// it. The entries follow the struct's field order.
DORVAN_JSON_WRITER(UploadInfoOSS,
    rec::writeOnly(g_jOSSAccessKeyId, &UploadInfoOSS::OSSAccessKeyId),
    rec::writeOnly(g_jPolicy, &UploadInfoOSS::policy),
    rec::writeOnly(g_jSignature, &UploadInfoOSS::signature),
    rec::writeOnly(g_jCallback, &UploadInfoOSS::callback),
    rec::writeOnly(g_jKey, &UploadInfoOSS::key),
    rec::writeOnly(g_jFile, &UploadInfoOSS::file))

DORVAN_JSON_RECORD(UploadInfoSuccesPalmoOSS,
    rec::opt(g_jSuccessCount, &UploadInfoSuccesPalmoOSS::successCount),
    rec::opt(g_jFailCount, &UploadInfoSuccesPalmoOSS::failCount),
    rec::opt(g_jOrnMedia, &UploadInfoSuccesPalmoOSS::ornMedia),
    rec::opt(g_jVelaMedia, &UploadInfoSuccesPalmoOSS::velaMedia))

DORVAN_JSON_RECORD(UploadInfoSuccessStatusOSS,
    rec::opt(g_jStatus, &UploadInfoSuccessStatusOSS::status))

DORVAN_JSON_RECORD(UploadInfoSuccessOSS,
    rec::opt(g_jName, &UploadInfoSuccessOSS::name),
    rec::opt(g_jStatus, &UploadInfoSuccessOSS::status),
    rec::opt(g_jOrnMedia, &UploadInfoSuccessOSS::ornMedia),
    rec::opt(g_jVelaMedia, &UploadInfoSuccessOSS::velaMedia))

DORVAN_JSON_RECORD(UploadInfoSuccessNoVectorOSS,
    rec::opt(g_jName, &UploadInfoSuccessNoVectorOSS::name),
    rec::opt(g_jStatus, &UploadInfoSuccessNoVectorOSS::status),
    rec::opt(g_jOrnMedia, &UploadInfoSuccessNoVectorOSS::ornMedia),
    rec::opt(g_jVelaMedia, &UploadInfoSuccessNoVectorOSS::velaMedia))

}  // namespace ns
