/*
 * Connects the search answer and the address-search requests to their JSON keys.
 * SearchResponseData is the widest record: it reads nested firmware, package, product, capability
 * and mosaic records through those records' own functions, three 64-bit members go through the
 * I64Strict reader, and hasPassWord uses writeOnly. The two requests differ: the single-address
 * one takes its key as optional, while the range one requires both ends.
 */
#include "jsonserializer/terminalsearch.h"

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonrecord.h"

namespace ns {

using R = SearchResponseData;

// The alias R only shortens the member pointers. I64Strict is used for ignoreTime, screenLogTime
// and screenLogFileSize, the members wider than 32 bits. With writeOnly, hasPassWord goes out in
// every answer, while a value read from JSON keeps its own hasPassWord, false for a fresh one.
DORVAN_JSON_RECORD(SearchResponseData,
    rec::opt(g_jSn, &R::sn),
    rec::opt(g_jProductName, &R::productName),
    rec::opt(g_jWidth, &R::width),
    rec::opt(g_jHeight, &R::height),
    rec::opt(g_jAliasName, &R::aliasName),
    rec::opt(g_jFtpPort, &R::ftpPort),
    rec::opt(g_jTcpPort, &R::tcpPort),
    rec::opt(g_jSyssetFtpPort, &R::syssetFtpPort),
    rec::opt(g_jSyssetTcpPort, &R::syssetTcpPort),
    rec::opt(g_jLogined, &R::logined),
    rec::opt(g_jUsername, &R::username),
    rec::opt(g_jPlatform, &R::platform),
    rec::opt(g_jKey, &R::key),
    rec::opt(g_jPrivacy, &R::privacy),
    rec::writeOnly(g_jHasPassWord, &R::hasPassWord),
    rec::opt(g_jLoginedUsernames, &R::loginedUsernames),
    rec::opt(g_jIp, &R::ip),
    rec::opt(g_jTerminalState, &R::terminalState),
    rec::opt(g_jPassword, &R::password),
    rec::opt<rec::I64Strict>(g_jIgnoreTime, &R::ignoreTime),
    rec::opt(g_jFirewareInfo, &R::firmwareInfo),
    rec::opt(g_jInstalledPackageVersions, &R::installedPackageVersions),
    rec::opt(g_jConfigInfo, &R::configInfo),
    rec::opt(g_jProductInfo, &R::productInfo),
    rec::opt(g_jScreenMosaicInfo, &R::screenMosaicInfo),
    rec::opt(g_jScreenLogFileName, &R::screenLogFileName),
    rec::opt<rec::I64Strict>(g_jScreenLogTime, &R::screenLogTime),
    rec::opt(g_jScreenLogUrl, &R::screenLogUrl),
    rec::opt<rec::I64Strict>(g_jScreenLogFileSize, &R::screenLogFileSize),
    rec::opt(g_jRemainSpace, &R::remainSpace),
    rec::opt(g_jUpgradeStatus, &R::upgradeStatus))

DORVAN_JSON_RECORD(SerchAppointIpRequest,
    rec::opt(g_jIp, &SerchAppointIpRequest::ip))

DORVAN_JSON_RECORD(SerchRangeIpRequest,
    rec::req(g_jIpStart, &SerchRangeIpRequest::ipStart),
    rec::req(g_jIpEnd, &SerchRangeIpRequest::ipEnd))

DORVAN_JSON_RECORD(ValueData,
    rec::opt(g_jRemainSpace, &ValueData::remainSpace))

}  // namespace ns
