#include "jsonserializer/mobilenetworkrecords.h"

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonrecord.h"

namespace ns {

// ---- mobile network ----

DORVAN_JSON_RECORD(BasicConfigs,
    rec::req(g_jMobileData, &BasicConfigs::mobileData),
    rec::req(g_jDataRoaming, &BasicConfigs::dataRoaming),
    rec::req(g_jEnable4G, &BasicConfigs::enable4G))

DORVAN_JSON_RECORD(APN,
    rec::req(g_jProviderName, &APN::providerName))

DORVAN_JSON_RECORD(Advanced,
    rec::req(g_jNetworkType, &Advanced::networkType),
    rec::req(g_jAPN, &Advanced::APN))

DORVAN_JSON_RECORD(MobileNetworkInfo,
    rec::req(g_jBasicConfigs, &MobileNetworkInfo::basicConfigs),
    rec::req(g_jAdvanced, &MobileNetworkInfo::advanced))

DORVAN_JSON_RECORD(MobileNetwork,
    rec::req(g_jSn, &MobileNetwork::sn),
    rec::req(g_jMobileData, &MobileNetwork::mobileData))

// ---- APN list ----

DORVAN_JSON_RECORD(APNInfoData,
    rec::opt(g_jCarrier, &APNInfoData::carrier),
    rec::opt(g_jMcc, &APNInfoData::mcc),
    rec::opt(g_jMnc, &APNInfoData::mnc),
    rec::opt(g_jApn, &APNInfoData::Apn),
    rec::opt(g_jUser, &APNInfoData::user),
    rec::opt(g_jPassword, &APNInfoData::password),
    rec::opt(g_jServer, &APNInfoData::server),
    rec::opt(g_jProxy, &APNInfoData::proxy),
    rec::opt(g_jPort, &APNInfoData::port),
    rec::opt(g_jMmsc, &APNInfoData::mmsc),
    rec::opt(g_jMmsproxy, &APNInfoData::mmsproxy),
    rec::opt(g_jMmsport, &APNInfoData::mmsport),
    rec::opt(g_jType, &APNInfoData::type),
    rec::opt(g_jProtocol, &APNInfoData::protocol),
    rec::opt(g_jAuthtype, &APNInfoData::authtype),
    rec::opt(g_jRoamingProtocol, &APNInfoData::roamingProtocol),
    rec::opt(g_jIsUserDefined, &APNInfoData::isUserDefined),
    rec::opt(g_jIsUsed, &APNInfoData::isUsed))

DORVAN_JSON_RECORD(APNInfo,
    rec::opt(g_jSn, &APNInfo::sn),
    rec::opt<rec::AppendParsedList<APNInfoData>>(g_jAPNs, &APNInfo::APNs))

DORVAN_JSON_RECORD(APNSDatas,
    rec::opt<rec::AppendParsedList<APNInfoData>>(g_jAPNs, &APNSDatas::APNs))

// ---- Ethernet ----

DORVAN_JSON_RECORD(Ethernets,
    rec::req(g_jScopeId, &Ethernets::scopeId),
    rec::req(g_jName, &Ethernets::name),
    rec::req(g_jDhcp, &Ethernets::dhcp),
    rec::opt(g_jIp, &Ethernets::ip),
    rec::opt(g_jMask, &Ethernets::mask),
    rec::opt(g_jGateWay, &Ethernets::gateWay),
    rec::opt(g_jDns, &Ethernets::dns))

DORVAN_JSON_RECORD(EthernetDetail,
    rec::req(g_jEthernets, &EthernetDetail::ethernets))

DORVAN_JSON_TASK_INFO_ENVELOPE(EthernetInfo)

// ---- flight mode and 4G ----

DORVAN_JSON_RECORD(FlightModeInfo,
    rec::opt(g_jSn, &FlightModeInfo::sn),
    rec::opt(g_jEnable, &FlightModeInfo::enable))

DORVAN_JSON_RECORD(NetworkStatus4G,
    rec::opt(g_jMobileNetState, &NetworkStatus4G::mobileNetState),
    rec::opt(g_jNetType, &NetworkStatus4G::netType))

// ---- mobile module identity ----

DORVAN_JSON_RECORD(GetModuleInfoResponseData,
    rec::req(g_jImei, &GetModuleInfoResponseData::Imei),
    rec::req(g_jModel, &GetModuleInfoResponseData::model),
    rec::req(g_jVersion, &GetModuleInfoResponseData::version))

DORVAN_JSON_TASK_REPLY_ITEM_BY_NAME(GetModuleInfoResponseTaskArray, rec::I64)

DORVAN_JSON_TASK_REPLY(GetModuleInfoResponse, rec::req)

}  // namespace ns
