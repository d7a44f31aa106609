/*
 * Supplies the JSON functions for the VPN records in classic and task-array form and for the reply
 * descriptions, with every key marked required. The classic envelope wraps VPNInfoDetail, whose
 * vpnInfo member is converted through VpnInfo's own list. The task-array item carries the same
 * detail under taskArray and reads its order id through rec::I64, while VPNRequestFor0x99 carries
 * the detail under data instead. The reply records nest ConnectInfo and NetWorkInfo in the same
 * way, with keys required at both levels.
 */
#include "jsonserializer/vpnrecords.h"

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonrecord.h"

namespace ns {

// Each key pairs with the member it fills. The reply description VpnInfoResponse uses its own key
// constants for comparable values, such as g_jSessionTime against g_jSessionTimeout and g_jVpnName
// against g_jName.
DORVAN_JSON_RECORD(VpnInfo,
    rec::req(g_jName, &VpnInfo::name),
    rec::req(g_jAddress, &VpnInfo::address),
    rec::req(g_jProtocoltype, &VpnInfo::protocolType),
    rec::req(g_jUsername, &VpnInfo::username),
    rec::req(g_jPassword, &VpnInfo::password),
    rec::req(g_jSharedSecretKey, &VpnInfo::sharedSecretKey),
    rec::req(g_jRedialNumber, &VpnInfo::redialNumber),
    rec::req(g_jRedialInterval, &VpnInfo::redialInterval),
    rec::req(g_jSessionTimeout, &VpnInfo::sessionTimeout),
    rec::req(g_jIsReconnect, &VpnInfo::isReconnect))

DORVAN_JSON_RECORD(VPNInfoDetail,
    rec::req(g_jGuid, &VPNInfoDetail::guid),
    rec::req(g_jTaskAction, &VPNInfoDetail::taskAction),
    rec::req(g_jSource, &VPNInfoDetail::source),
    rec::req(g_jVpnInfo, &VPNInfoDetail::vpnInfo))

DORVAN_JSON_TASK_INFO_ENVELOPE(VPN)

DORVAN_JSON_RECORD(VPNTaskArrayFor0x99,
    rec::req(g_jType, &VPNTaskArrayFor0x99::type),
    rec::req<rec::I64>(g_jOrderId, &VPNTaskArrayFor0x99::orderId),
    rec::req(g_jAction, &VPNTaskArrayFor0x99::action),
    rec::req(g_jTaskArray, &VPNTaskArrayFor0x99::taskArray))

DORVAN_JSON_TASK_REQUEST(VPNRequestDataFor0x99)

DORVAN_JSON_RECORD(VPNRequestFor0x99,
    rec::req(g_jSn, &VPNRequestFor0x99::sn),
    rec::req(g_jAction, &VPNRequestFor0x99::action),
    rec::req(g_jData, &VPNRequestFor0x99::data))

DORVAN_JSON_RECORD(VpnInfoResponse,
    rec::req(g_jGuid, &VpnInfoResponse::guid),
    rec::req(g_jPlatform, &VpnInfoResponse::platform),
    rec::req(g_jTaskAction, &VpnInfoResponse::taskAction),
    rec::req(g_jSoftwareVersion, &VpnInfoResponse::softwareVersion),
    rec::req(g_jPlayerType, &VpnInfoResponse::playerType),
    rec::req(g_jTime, &VpnInfoResponse::time),
    rec::req(g_jVpnName, &VpnInfoResponse::vpnName),
    rec::req(g_jVpnAddress, &VpnInfoResponse::vpnAddress),
    rec::req(g_jVpnType, &VpnInfoResponse::vpnType),
    rec::req(g_jUsername, &VpnInfoResponse::username),
    rec::req(g_jPassword, &VpnInfoResponse::password),
    rec::req(g_jSharedSecretKey, &VpnInfoResponse::sharedSecretKey),
    rec::req(g_jRedialNumber, &VpnInfoResponse::redialNumber),
    rec::req(g_jRedialInterval, &VpnInfoResponse::redialInterval),
    rec::req(g_jSessionTime, &VpnInfoResponse::sessionTime),
    rec::req(g_jIsBolTredial, &VpnInfoResponse::isBolTredial))

DORVAN_JSON_RECORD(ConnectInfo,
    rec::req(g_jConnectStatus, &ConnectInfo::connectStatus),
    rec::req(g_jFailReasonCode, &ConnectInfo::failReasonCode))

DORVAN_JSON_RECORD(NetWorkInfo,
    rec::req(g_jIpAddress, &NetWorkInfo::ipAddress))

DORVAN_JSON_RECORD(VPNInfoDetailResponse,
    rec::req(g_jGuid, &VPNInfoDetailResponse::guid),
    rec::req(g_jTaskAction, &VPNInfoDetailResponse::taskAction),
    rec::req(g_jSource, &VPNInfoDetailResponse::source),
    rec::req(g_jTimeStamp, &VPNInfoDetailResponse::timeStamp),
    rec::req(g_jVpnInfo, &VPNInfoDetailResponse::vpnInfo),
    rec::req(g_jConnectInfo, &VPNInfoDetailResponse::connectInfo),
    rec::req(g_jNetWorkInfo, &VPNInfoDetailResponse::netWorkInfo))

}  // namespace ns
