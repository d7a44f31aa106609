// The status numbers the cloud's replies carry, one name each. Replies of
// the account REST interface hold them in a "status" list, the routine
// service in "statusCode".
#pragma once

namespace cloudstatus {

// Account REST interface.
constexpr long long kRestDone = 10000000;     // name free, file stored
constexpr long long kRestOk = 10000001;
constexpr long long kRestCreated = 10000002;  // program made, media registered
constexpr long long kRestDeleted = 10000004;
constexpr long long kRestRefused = 20000000;  // name taken, heartbeat refused
constexpr long long kRestFailed = 20000001;
constexpr long long kRestNotFound = 20000004;
constexpr long long kRestNameInUse = 20000005;
constexpr long long kRestNoApi = 30000001;
constexpr long long kRestNoWorkgroup = 30000002;
constexpr long long kRestTokenOver = 40000001;
constexpr long long kRestRefusedAsJson = 70000000;
constexpr long long kRestMediaInOtherGroup = 20707001;
constexpr long long kRestNoStorage = 20707002;
constexpr long long kRestUrlFormat = 50102101;
// The media name checks answer in numbers of their own.
constexpr long long kMediaNamesFailed = 2000002;
constexpr long long kMediaNamesTokenOver = 40000000;
// Control plans, account login and registration, program sending.
constexpr long long kPlanOk = 11312001;
constexpr long long kPlanNoRight = 21312002;
constexpr long long kLoginOk = 10106001;
constexpr long long kAccountCodeSent = 10102001;
constexpr long long kAccountRegistered = 10101001;
constexpr long long kSendPlanMade = 110250010101LL;

// Routine service, and the older binding service (its "status" list).
constexpr long long kRoutineOk = 10000;
constexpr long long kRoutinePartly = 10001;
constexpr long long kRoutineRefused = 20000;
constexpr long long kRoutineNotLoggedIn = 20009;
constexpr long long kRoutineNameTaken = 20013;
constexpr long long kRoutineSystem = 80000;

}  // namespace cloudstatus
