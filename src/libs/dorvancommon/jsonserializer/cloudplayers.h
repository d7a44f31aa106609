// Players of a cloud account: the binding a terminal holds, the requests and
// bodies of the player-identifier, player-name and new-binding queries, and
// the player-list query with its answer forms.
// Most keys are required; the records that read only present keys say so.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "jsonserializer/playerbinding.h"

namespace ns {

// ---- the binding a terminal holds (every key required) ----

struct GetBindPlayerSn {
    // Names a terminal by its sn alone; GetBindPlayer and SetBindPlayer pair the same sn key with
    // the player information read or sent for it.
    std::string sn;
};

// One player under a binding, with the same four members as the entries of both player-list
// answers below, which add velaPlayerRegister; here all four keys are required.
struct BindPlayerPlayerList {
    std::string identifier;
    bool isUsed = false;
    std::string name;
    std::string playerIdentifier;
};

// Token and player list of a binding; the read form BindPlayerInfo and the write form
// SetBindPlayerInfo hold this same record, so data read from one can be assigned to the other
// unchanged.
struct BindPlayerData {
    std::string token;
    std::vector<BindPlayerPlayerList> playerList;
};

// The binding as read: beside the base URL, credentials and data that SetBindPlayerInfo also
// holds, it adds isBind, errorDescription, serverPlayerName and a status list, none of which the
// write form has room for, while isNewQelto exists only there.
struct BindPlayerInfo {
    bool isBind = false;
    std::string errorDescription;
    std::string baseUrl;
    std::string password;
    std::string username;
    std::string serverPlayerName;
    std::vector<int32_t> status;
    BindPlayerData data;
};

struct GetBindPlayer {
    std::string sn;
    BindPlayerInfo playerInfo;
};

struct SetBindPlayerInfo {
    std::string baseUrl;
    bool isNewQelto = false;
    std::string password;
    std::string username;
    BindPlayerData data;
};

struct SetBindPlayer {
    std::string sn;
    SetBindPlayerInfo playerInfo;
};

// ---- player-identifier, player-name and new-binding queries ----

struct Number {
    // Number and Name each hold one value under their own key; the query bodies used below are the
    // records from playerbinding.h instead.
    int32_t number = 0;
};

struct Name {
    std::string playerName;
};

// Each query body from playerbinding.h is paired with a baseUrl text; the new-binding record adds
// a token text after it.
struct PlayerNumberData {
    PlayerNumber data;
    std::string baseUrl;
};

struct PlayerNameData {
    PlayerName data;
    std::string baseUrl;
};

struct newPlayerBoundingInfo {
    PlayerBoundingInfo data;
    std::string baseUrl;
    std::string token;
};

// Cloud REST reply without "http_code"; keys read when present.
struct GetIdentifierResponceData {
    // Since keys are read only when present, an absent status leaves an empty list and an absent
    // data leaves data default-constructed.
    std::vector<int32_t> status;
    IdentifierList data;
};

// ---- player lists ----

struct CloudPlayerListPlayerInfoData {
    // Credentials and player type of one account; CloudPlayerList nests them under playerInfo
    // beside a host, while GetCloudPlayerListData keeps the same three flat beside a url.
    std::string username;
    std::string password;
    int32_t playerType = 0;
};

struct CloudPlayerListPlayerInfo {
    std::string host;
    CloudPlayerListPlayerInfoData data;
};

struct CloudPlayerList {
    std::string sn;
    CloudPlayerListPlayerInfo playerInfo;
};

struct GetCloudPlayerListData {
    std::string url;
    std::string username;
    std::string password;
    int32_t playerType = 0;
};

// Keys read when present.
struct PlayerListReturnPlayerList {
    // Same members as GetPlayerListResponseplayerList below, with different reading: here an
    // absent playerIdentifier leaves empty text, while that record requires the key.
    std::string name;
    std::string identifier;
    bool isUsed = false;
    std::string playerIdentifier;
    bool velaPlayerRegister = false;
};

// Keys read when present.
struct PlayerListReturnData {
    std::string token;
    std::vector<PlayerListReturnPlayerList> playerListReturnPlayerList;
};

// Keys read when present.
struct GetCloudPlayerListReturnData {
    // One of two answer forms for the player-list query: this chain reads only present keys, while
    // getPlayerListResponseInfo requires both status and data.
    std::vector<int32_t> status;
    PlayerListReturnData playerListReturnData;
};

// "playerIdentifier" must be present but may be null (member kept);
// "velaPlayerRegister" is read when present.
struct GetPlayerListResponseplayerList {
    std::string name;
    std::string identifier;
    bool isUsed = false;
    std::string playerIdentifier;
    bool velaPlayerRegister = false;
};

struct GetPlayerListResponseData {
    std::string token;
    std::vector<GetPlayerListResponseplayerList> playerList;
};

struct getPlayerListResponseInfo {
    std::vector<int32_t> status;
    GetPlayerListResponseData data;
};

// Shares GetPlayerListResponseData with getPlayerListResponseInfo, so its entries follow the same
// null rule for playerIdentifier; unlike BindPlayerInfo it has no error text, status list or
// server player name.
struct getBindPlayerResponseInfo {
    bool isBind = false;
    std::string baseUrl;
    std::string username;
    std::string password;
    GetPlayerListResponseData data;
};

// Free functions in ns beside their records, so nlohmann::json finds them by argument-dependent
// lookup whenever a record is stored into or taken out of a json value, including one nested in
// another record or held in a std::vector.
void to_json(nlohmann::json& j, const GetBindPlayerSn& r);
void from_json(const nlohmann::json& j, GetBindPlayerSn& r);
void to_json(nlohmann::json& j, const BindPlayerPlayerList& r);
void from_json(const nlohmann::json& j, BindPlayerPlayerList& r);
void to_json(nlohmann::json& j, const BindPlayerData& r);
void from_json(const nlohmann::json& j, BindPlayerData& r);
void to_json(nlohmann::json& j, const BindPlayerInfo& r);
void from_json(const nlohmann::json& j, BindPlayerInfo& r);
void to_json(nlohmann::json& j, const GetBindPlayer& r);
void from_json(const nlohmann::json& j, GetBindPlayer& r);
void to_json(nlohmann::json& j, const SetBindPlayerInfo& r);
void from_json(const nlohmann::json& j, SetBindPlayerInfo& r);
void to_json(nlohmann::json& j, const SetBindPlayer& r);
void from_json(const nlohmann::json& j, SetBindPlayer& r);
void to_json(nlohmann::json& j, const Number& r);
void from_json(const nlohmann::json& j, Number& r);
void to_json(nlohmann::json& j, const Name& r);
void from_json(const nlohmann::json& j, Name& r);
void to_json(nlohmann::json& j, const PlayerNumberData& r);
void from_json(const nlohmann::json& j, PlayerNumberData& r);
void to_json(nlohmann::json& j, const PlayerNameData& r);
void from_json(const nlohmann::json& j, PlayerNameData& r);
void to_json(nlohmann::json& j, const newPlayerBoundingInfo& r);
void from_json(const nlohmann::json& j, newPlayerBoundingInfo& r);
void to_json(nlohmann::json& j, const GetIdentifierResponceData& r);
void from_json(const nlohmann::json& j, GetIdentifierResponceData& r);
void to_json(nlohmann::json& j, const CloudPlayerListPlayerInfoData& r);
void from_json(const nlohmann::json& j, CloudPlayerListPlayerInfoData& r);
void to_json(nlohmann::json& j, const CloudPlayerListPlayerInfo& r);
void from_json(const nlohmann::json& j, CloudPlayerListPlayerInfo& r);
void to_json(nlohmann::json& j, const CloudPlayerList& r);
void from_json(const nlohmann::json& j, CloudPlayerList& r);
void to_json(nlohmann::json& j, const GetCloudPlayerListData& r);
void from_json(const nlohmann::json& j, GetCloudPlayerListData& r);
void to_json(nlohmann::json& j, const PlayerListReturnPlayerList& r);
void from_json(const nlohmann::json& j, PlayerListReturnPlayerList& r);
void to_json(nlohmann::json& j, const PlayerListReturnData& r);
void from_json(const nlohmann::json& j, PlayerListReturnData& r);
void to_json(nlohmann::json& j, const GetCloudPlayerListReturnData& r);
void from_json(const nlohmann::json& j, GetCloudPlayerListReturnData& r);
void to_json(nlohmann::json& j, const GetPlayerListResponseplayerList& r);
void from_json(const nlohmann::json& j, GetPlayerListResponseplayerList& r);
void to_json(nlohmann::json& j, const GetPlayerListResponseData& r);
void from_json(const nlohmann::json& j, GetPlayerListResponseData& r);
void to_json(nlohmann::json& j, const getPlayerListResponseInfo& r);
void from_json(const nlohmann::json& j, getPlayerListResponseInfo& r);
void to_json(nlohmann::json& j, const getBindPlayerResponseInfo& r);
void from_json(const nlohmann::json& j, getBindPlayerResponseInfo& r);

}  // namespace ns
