/*
 * Binds each feedback and upload gateway record to its JSON keys: DORVAN_JSON_RECORD gives a
 * record both to_json and from_json, DORVAN_JSON_WRITER only to_json and DORVAN_JSON_READER only
 * from_json, matching the header's declarations. Keys under rec::req are required when read, and
 * those under rec::opt are read only when present. Request headers, signatures and the upload body
 * are written only, and the token and object-storage authorisation answers are read only. The
 * token answer requires its logid, status and data, while the authorisation answer takes every key
 * as optional, so a sparse authorisation reply still reads.
 */
#include "jsonserializer/feedbackgateway.h"

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonrecord.h"

namespace ns {

// A stored feedback must carry sn and description; a missing contact or attacheds leaves those
// fields untouched.
DORVAN_JSON_RECORD(Attacheds,
    rec::opt(g_jDir, &Attacheds::dir))

DORVAN_JSON_RECORD(FeedBackInfo,
    rec::req(g_jSn, &FeedBackInfo::sn),
    rec::opt(g_jContact, &FeedBackInfo::contact),
    rec::req(g_jDescription, &FeedBackInfo::description),
    rec::opt(g_jAttacheds, &FeedBackInfo::attacheds))

DORVAN_JSON_WRITER(GetTokenHeader,
    rec::writeOnly(g_jAppid, &GetTokenHeader::appid),
    rec::writeOnly(g_jSn, &GetTokenHeader::sn))

DORVAN_JSON_WRITER(Sign,
    rec::writeOnly(g_jSign, &Sign::sign),
    rec::writeOnly(g_jTime, &Sign::time))

DORVAN_JSON_READER(GetTokenResponseInfo,
    rec::req(g_jToken, &GetTokenResponseInfo::token),
    rec::req<rec::I64Strict>(g_jExpire, &GetTokenResponseInfo::expire))

DORVAN_JSON_READER(GetTokenResponse,
    rec::req(g_jLogid, &GetTokenResponse::logid),
    rec::req(g_jStatus, &GetTokenResponse::status),
    rec::opt(g_jErrmsg, &GetTokenResponse::errmsg),
    rec::req(g_jData, &GetTokenResponse::data))

DORVAN_JSON_READER(GetOssUploadAuthInfoResponseData,
    rec::opt(g_jAccessid, &GetOssUploadAuthInfoResponseData::accessid),
    rec::opt(g_jHost, &GetOssUploadAuthInfoResponseData::host),
    rec::opt(g_jPolicy, &GetOssUploadAuthInfoResponseData::policy),
    rec::opt(g_jSignature, &GetOssUploadAuthInfoResponseData::signature),
    rec::opt<rec::I64Strict>(g_jExpire, &GetOssUploadAuthInfoResponseData::expire),
    rec::opt(g_jCallback, &GetOssUploadAuthInfoResponseData::callback),
    rec::opt(g_jDir, &GetOssUploadAuthInfoResponseData::dir))

DORVAN_JSON_READER(GetOssUploadAuthInfoResponse,
    rec::opt(g_jLogid, &GetOssUploadAuthInfoResponse::logid),
    rec::opt(g_jStatus, &GetOssUploadAuthInfoResponse::status),
    rec::opt(g_jErrmsg, &GetOssUploadAuthInfoResponse::errmsg),
    rec::opt(g_jData, &GetOssUploadAuthInfoResponse::data))

DORVAN_JSON_WRITER(AttachedsInfo,
    rec::writeOnly(g_jType, &AttachedsInfo::type),
    rec::writeOnly(g_jDir, &AttachedsInfo::dir))

DORVAN_JSON_WRITER(FeedBackUploadInfo,
    rec::writeOnly(g_jDescription, &FeedBackUploadInfo::description),
    rec::writeOnly(g_jContact, &FeedBackUploadInfo::contact),
    rec::writeOnly(g_jAttacheds, &FeedBackUploadInfo::attacheds))

DORVAN_JSON_RECORD(FeedBackResult,
    rec::opt(g_jLogid, &FeedBackResult::logid),
    rec::opt(g_jStatus, &FeedBackResult::status),
    rec::opt(g_jData, &FeedBackResult::data))

DORVAN_JSON_RECORD(FeedBackState,
    rec::opt(g_jState, &FeedBackState::state))

}  // namespace ns
