/*
 * Key tables for binding players to the cloud and listing them, built on the status-list and data
 * helpers of cloudenvelope.h. Every entry uses rec::req or an envelope helper, except three
 * list-return tables (PlayerListReturnPlayerList, PlayerListReturnData,
 * GetCloudPlayerListReturnData) and velaPlayerRegister, which use rec::opt. Bind records nest
 * inside one another: SetBindPlayer and GetBindPlayer hold their player info, which holds a
 * BindPlayerData with its player list. Key constants differ only in case between some tables
 * (g_jUsername and g_jUserName, g_jPlayerType and g_jplayerType), so each table reads exactly the
 * constant it names.
 */
#include "jsonserializer/cloudplayers.h"

#include "jsonserializer/cloudenvelope.h"

namespace ns {

namespace {
// Passed to cloud::statusList only by BindPlayerInfo and getPlayerListResponseInfo.
// GetIdentifierResponceData and GetCloudPlayerListReturnData call statusList without it and so get
// the helper's default read mode.
constexpr rec::Read kCloudPlayersRequired = rec::Read::Required;
}  // namespace

// rec::req marks the key as required, as in every table down to GetIdentifierResponceData.
DORVAN_JSON_RECORD(GetBindPlayerSn,
    rec::req(g_jSn, &GetBindPlayerSn::sn))

DORVAN_JSON_RECORD(BindPlayerPlayerList,
    rec::req(g_jIdentifier, &BindPlayerPlayerList::identifier),
    rec::req(g_jIsUsed, &BindPlayerPlayerList::isUsed),
    rec::req(g_jName, &BindPlayerPlayerList::name),
    rec::req(g_jPlayerIdentifier, &BindPlayerPlayerList::playerIdentifier))

DORVAN_JSON_RECORD(BindPlayerData,
    rec::req(g_jToken, &BindPlayerData::token),
    rec::req(g_jBindPlayerPlayerList, &BindPlayerData::playerList))

DORVAN_JSON_RECORD(BindPlayerInfo,
    rec::req(g_jIsBind, &BindPlayerInfo::isBind),
    rec::req(g_jErrorDescription, &BindPlayerInfo::errorDescription),
    rec::req(g_jBaseUrl, &BindPlayerInfo::baseUrl),
    rec::req(g_jPassword, &BindPlayerInfo::password),
    rec::req(g_jUsername, &BindPlayerInfo::username),
    rec::req(g_jServerPlayerName, &BindPlayerInfo::serverPlayerName),
    cloud::statusList(&BindPlayerInfo::status, kCloudPlayersRequired),
    rec::req(g_jBindPlayerData, &BindPlayerInfo::data))

DORVAN_JSON_RECORD(GetBindPlayer,
    rec::req(g_jSn, &GetBindPlayer::sn),
    rec::req(g_jBindPlayerInfo, &GetBindPlayer::playerInfo))

DORVAN_JSON_RECORD(SetBindPlayerInfo,
    rec::req(g_jBaseUrl, &SetBindPlayerInfo::baseUrl),
    rec::req(g_jIsNewQelto, &SetBindPlayerInfo::isNewQelto),
    rec::req(g_jPassword, &SetBindPlayerInfo::password),
    rec::req(g_jUsername, &SetBindPlayerInfo::username),
    rec::req(g_jBindPlayerData, &SetBindPlayerInfo::data))

DORVAN_JSON_RECORD(SetBindPlayer,
    rec::req(g_jSn, &SetBindPlayer::sn),
    rec::req(g_jSetBindPlayerInfo, &SetBindPlayer::playerInfo))

DORVAN_JSON_RECORD(Number,
    rec::req(g_jNumber, &Number::number))

DORVAN_JSON_RECORD(Name,
    rec::req(g_jPlayerName, &Name::playerName))

DORVAN_JSON_RECORD(PlayerNumberData,
    rec::req(g_jData, &PlayerNumberData::data),
    rec::req(g_jBaseUrl, &PlayerNumberData::baseUrl))

DORVAN_JSON_RECORD(PlayerNameData,
    rec::req(g_jData, &PlayerNameData::data),
    rec::req(g_jBaseUrl, &PlayerNameData::baseUrl))

DORVAN_JSON_RECORD(newPlayerBoundingInfo,
    rec::req(g_jData, &newPlayerBoundingInfo::data),
    rec::req(g_jBaseUrl, &newPlayerBoundingInfo::baseUrl),
    rec::req(g_jToken, &newPlayerBoundingInfo::token))

// The binding service sends "data" as {"identifierList": [...]} or as the list alone.
using IdentifierData = rec::RecordOrMember<IdentifierList, std::vector<std::string>, &IdentifierList::identifierList,
                                           nlohmann::json::value_t::array, rec::Texts>;

// status uses statusList's default mode. data goes through the IdentifierData adapter, so both
// shapes fill the same member. For example, {"identifierList":["a","b"]} and the bare ["a","b"]
// both give identifierList {"a","b"}.
DORVAN_JSON_RECORD(GetIdentifierResponceData,
    cloud::statusList(&GetIdentifierResponceData::status),
    cloud::data<IdentifierData>(&GetIdentifierResponceData::data))

DORVAN_JSON_RECORD(CloudPlayerListPlayerInfoData,
    rec::req(g_jUsername, &CloudPlayerListPlayerInfoData::username),
    rec::req(g_jPassword, &CloudPlayerListPlayerInfoData::password),
    rec::req(g_jPlayerType, &CloudPlayerListPlayerInfoData::playerType))

DORVAN_JSON_RECORD(CloudPlayerListPlayerInfo,
    rec::req(g_jHost, &CloudPlayerListPlayerInfo::host),
    rec::req(g_jCloudPlayerListPlayerInfoData, &CloudPlayerListPlayerInfo::data))

DORVAN_JSON_RECORD(CloudPlayerList,
    rec::req(g_jSn, &CloudPlayerList::sn),
    rec::req(g_jCloudPlayerListPlayerInfo, &CloudPlayerList::playerInfo))

DORVAN_JSON_RECORD(GetCloudPlayerListData,
    rec::req(g_jUrl, &GetCloudPlayerListData::url),
    rec::req(g_jUsername, &GetCloudPlayerListData::username),
    rec::req(g_jPassword, &GetCloudPlayerListData::password),
    rec::req(g_jplayerType, &GetCloudPlayerListData::playerType))

DORVAN_JSON_RECORD(PlayerListReturnPlayerList,
    rec::opt(g_jName, &PlayerListReturnPlayerList::name),
    rec::opt(g_jIdentifier, &PlayerListReturnPlayerList::identifier),
    rec::opt(g_jIsUsed, &PlayerListReturnPlayerList::isUsed),
    rec::opt(g_jPlayerIdentifier, &PlayerListReturnPlayerList::playerIdentifier),
    rec::opt(g_jVelaPlayerRegister, &PlayerListReturnPlayerList::velaPlayerRegister))

DORVAN_JSON_RECORD(PlayerListReturnData,
    rec::opt(g_jToken, &PlayerListReturnData::token),
    rec::opt(g_jPlayerListReturnPlayerList, &PlayerListReturnData::playerListReturnPlayerList))

DORVAN_JSON_RECORD(GetCloudPlayerListReturnData,
    cloud::statusList(&GetCloudPlayerListReturnData::status),
    rec::opt(g_jPlayerListReturnData, &GetCloudPlayerListReturnData::playerListReturnData))

DORVAN_JSON_RECORD(GetPlayerListResponseplayerList,
    rec::req(g_jName, &GetPlayerListResponseplayerList::name),
    rec::req(g_jIdentifier, &GetPlayerListResponseplayerList::identifier),
    rec::req(g_jIsUsed, &GetPlayerListResponseplayerList::isUsed),
    rec::req<rec::TextKeepOnNull>(g_jPlayerIdentifier, &GetPlayerListResponseplayerList::playerIdentifier),
    rec::opt(g_jVelaPlayerRegister, &GetPlayerListResponseplayerList::velaPlayerRegister))

DORVAN_JSON_RECORD(GetPlayerListResponseData,
    rec::req(g_jToken, &GetPlayerListResponseData::token),
    rec::req(g_jGetPlayerListResponseplayerList, &GetPlayerListResponseData::playerList))

DORVAN_JSON_RECORD(getPlayerListResponseInfo,
    cloud::statusList(&getPlayerListResponseInfo::status, kCloudPlayersRequired),
    rec::req(g_jCloudPlayerListPlayerInfoData, &getPlayerListResponseInfo::data))

DORVAN_JSON_RECORD(getBindPlayerResponseInfo,
    rec::req(g_jIsBind, &getBindPlayerResponseInfo::isBind),
    rec::req(g_jBaseUrl, &getBindPlayerResponseInfo::baseUrl),
    rec::req(g_jUserName, &getBindPlayerResponseInfo::username),
    rec::req(g_jPassword, &getBindPlayerResponseInfo::password),
    rec::req(g_jCloudPlayerListPlayerInfoData, &getBindPlayerResponseInfo::data))

}  // namespace ns
