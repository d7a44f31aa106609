/*
 * Binds the FTP password task reply and the receiving-card selection request to JSON. The reply
 * nests GetFTPPasswordData inside a task item whose keys are all required, and
 * DORVAN_JSON_TASK_REPLY wraps that item using rec::opt. The card request nests a list of region
 * entries under info.
 */
#include "jsonserializer/monitorrecords.h"

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonrecord.h"

namespace ns {

// The password is read only when present, so an empty data object still reads.
DORVAN_JSON_RECORD(GetFTPPasswordData,
    rec::opt(g_jPassword, &GetFTPPasswordData::password))

DORVAN_JSON_RECORD(GetFTPPasswordTaskArray,
    rec::req(g_jType, &GetFTPPasswordTaskArray::type),
    rec::req(g_jAction, &GetFTPPasswordTaskArray::action),
    rec::req(g_jStatus, &GetFTPPasswordTaskArray::status),
    rec::req(g_jErrorCode, &GetFTPPasswordTaskArray::errorCode),
    rec::req(g_jData, &GetFTPPasswordTaskArray::data))

DORVAN_JSON_TASK_REPLY(GetFTPPasswordResponse, rec::opt)

DORVAN_JSON_RECORD(receiveCardRegionData,
    rec::req(g_jConnectedIndex, &receiveCardRegionData::connectedIndex),
    rec::req(g_jPortIndex, &receiveCardRegionData::portIndex))

DORVAN_JSON_RECORD(receiveCardRegionWrapper,
    rec::req(g_jReceiveCardRegionInfo, &receiveCardRegionWrapper::receiveCardRegionInfo))

DORVAN_JSON_RECORD(receiveCardRegionRequest,
    rec::req(g_jSn, &receiveCardRegionRequest::sn),
    rec::req(g_jInfo, &receiveCardRegionRequest::info))

}  // namespace ns
