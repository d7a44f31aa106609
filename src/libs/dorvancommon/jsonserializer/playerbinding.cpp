/*
 * Binds the player-to-cloud and time-source records to JSON keys, with every key read only when
 * present. PlayerBoundingInfo is asymmetric: windows are read from the window key by
 * AppendParsedList, and .never() keeps that entry out of output. A separate writeOnly entry writes
 * them under the windows key, so a round trip moves the list to the other key. IdentifierList
 * appends through AppendTexts, and ServerType reads its flag through BoolFromInt.
 */
#include "jsonserializer/playerbinding.h"

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonrecord.h"

namespace ns {

using P = PlayerBoundingInfo;

// P is only a short alias. Both window entries share one member, so reading into an object that
// already holds windows appends to them rather than replacing them.
DORVAN_JSON_RECORD(PlayerBoundingInfo,
    rec::opt(g_jProductName, &P::productName),
    rec::opt(g_jPlatform, &P::platform),
    rec::opt(g_jPlatformSystem, &P::platformSystem),
    rec::opt(g_jHostName, &P::hostName),
    rec::opt(g_jHostIp, &P::hostIp),
    rec::opt(g_jSoftwareName, &P::softwareName),
    rec::opt(g_jSoftwareVersion, &P::softwareVersion),
    rec::opt(g_jPlayerType, &P::playerType),
    rec::opt(g_jPlayerIdentifier, &P::playerIdentifier),
    rec::opt(g_jidentifier, &P::identifier),
    rec::opt<rec::AppendParsedList<Window>>(g_jWindow, &P::windows).never(),
    rec::writeOnly(g_jWindows, &P::windows))

DORVAN_JSON_RECORD(PlayerName,
    rec::opt(g_jPlayerName, &PlayerName::playerName),
    rec::opt(g_jToken, &PlayerName::token))

DORVAN_JSON_RECORD(PlayerNumber,
    rec::opt(g_jNumber, &PlayerNumber::number),
    rec::opt(g_jToken, &PlayerNumber::token))

DORVAN_JSON_RECORD(IdentifierList,
    rec::opt<rec::AppendTexts>(g_jIdentifierList, &IdentifierList::identifierList))

DORVAN_JSON_RECORD(BaseUrl,
    rec::opt(g_jBaseUrl, &BaseUrl::baseUrl))

DORVAN_JSON_RECORD(ValidPlayerName,
    rec::opt(g_jValue, &ValidPlayerName::value))

DORVAN_JSON_RECORD(ServerType,
    rec::opt<rec::BoolFromInt>(g_jValue, &ServerType::value))

DORVAN_JSON_RECORD(UserInfo,
    rec::opt(g_jUsername, &UserInfo::username),
    rec::opt(g_jPassword, &UserInfo::password))

DORVAN_JSON_RECORD(Ntp,
    rec::opt(g_jEnable, &Ntp::enable),
    rec::opt(g_jServer, &Ntp::server))

DORVAN_JSON_RECORD(Lora,
    rec::opt(g_jEnable, &Lora::enable),
    rec::opt(g_jAddress, &Lora::address),
    rec::opt(g_jChannel, &Lora::channel),
    rec::opt(g_jGroupId, &Lora::groupId),
    rec::opt(g_jMode, &Lora::mode))

DORVAN_JSON_RECORD(Gps,
    rec::opt(g_jEnable, &Gps::enable))

}  // namespace ns
