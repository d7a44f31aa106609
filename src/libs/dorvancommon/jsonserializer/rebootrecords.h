// Task-array system functions: reboot now, timed reboot policy, media
// clearing, synchronous play and the source-out mode policy; the classic
// reboot task envelopes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "jsonserializer/advancedrecords.h"
#include "jsonserializer/source.h"
#include "jsonserializer/tasksetrecords.h"

namespace ns {

// ---- data records of the setters (every key required) ----

struct ImmediatelyRebootTaskArrayData {
    // The only key is "reason", required, so a reboot request without a reason fails to read.
    std::string reason;
};

// One timed rule, reused as the element of both the setter's conditions and the timed-reboot
// reply's conditions, so changing its keys changes both directions.
struct SetTimingRebootTaskArrayDataInfo {
    // A list of cron texts under "cron", required, even when the rule is disabled.
    std::vector<std::string> cron;
    bool enable = false;
};

// Wraps the rule list under the "conditions" key, so the timed-reboot envelope's data is an object
// holding the list, not a bare array.
struct SetTimingRebootTaskArrayDataConditions {
    std::vector<SetTimingRebootTaskArrayDataInfo> conditions;
};

// Read from the key named by g_jscope; the meaning of each scope value is not defined here.
struct ClearMediaTaskArrayData {
    int32_t scope = 0;
};

struct SyncPlayTaskArrayDataFor0x99 {
    bool enable = false;
};

// The setter's data pairs the source with the mode text; both are required.
struct SetPolicySourceOutModeTaskArrayData {
    Source source;
    std::string currentSourceOutMode;
};

// ---- envelopes, task items and requests ----

using SetImmediatelyRebootData = TaskSetEnvelope<ImmediatelyRebootTaskArrayData>;
using SetImmediatelyRebootTaskArray = TaskSetItem<ImmediatelyRebootTaskArrayData>;
using SetImmediatelyRebootInfo = TaskSetRequest<ImmediatelyRebootTaskArrayData>;
using SetTimingRebootData = TaskSetEnvelope<SetTimingRebootTaskArrayDataConditions>;
using SetTimingRebootTaskArray = TaskSetItem<SetTimingRebootTaskArrayDataConditions>;
using SetTimingRebootInfo = TaskSetRequest<SetTimingRebootTaskArrayDataConditions>;
using ClearMediaFor0x99 = TaskSetEnvelope<ClearMediaTaskArrayData>;
using ClearMediaTaskArray = TaskSetItem<ClearMediaTaskArrayData>;
using ClearMediaDataFor0x99 = TaskSetRequest<ClearMediaTaskArrayData>;
using SyncPlayFor0x99 = TaskSetEnvelope<SyncPlayTaskArrayDataFor0x99>;
using SyncPlayTaskArrayFor0x99 = TaskSetItem<SyncPlayTaskArrayDataFor0x99>;
using SyncPlayDataFor0x99 = TaskSetRequest<SyncPlayTaskArrayDataFor0x99>;

// The source-out envelope carries the mode itself, not a "data" record.
struct SetPolicySourceOutModeData {
    // Unlike the other setters, this envelope has no nested data record and is built from a field
    // list, not the task-envelope macro.
    std::string sn;
    // The mode sits beside "sn" at the top of the envelope, under the same key the task data uses.
    std::string currentSourceOutMode;
};
using SetPolicySourceOutModeTaskArray = TaskSetItem<SetPolicySourceOutModeTaskArrayData>;
using SetPolicySourceOutModeInfo = TaskSetRequest<SetPolicySourceOutModeTaskArrayData>;

// ---- replies (every key required; the item "orderId" is read as an int32) ----

struct GetTimingRebootResponseTaskArrayData {
    // Both keys required, so a reply without "source" fails to read.
    Source source;
    // Same record type as the setter's rules, so "cron" and "enable" read the same way in requests
    // and replies.
    std::vector<SetTimingRebootTaskArrayDataInfo> conditions;
};

using GetTimingRebootResponseTaskArray = TaskReplyItem<GetTimingRebootResponseTaskArrayData>;

// Top level of the timed-reboot reply: the answering source plus the reply items under
// "taskArray", both required.
struct GetTimingRebootResponseData {
    Source source;
    std::vector<GetTimingRebootResponseTaskArray> taskArray;
};

// Data of one source-out reply item; both keys required.
struct PolicySourceOutModeTaskArrayData {
    std::string currentSourceOutMode;
    // This "orderId" inside the data is serialized as a 64-bit integer with rec::I64, unlike the
    // item-level "orderId", which the reply item macro reads as an int32.
    int64_t orderId = 0;
};

using PolicySourceOutModeTaskArray = TaskReplyItem<PolicySourceOutModeTaskArrayData>;
using PolicySourceOutModeInfo = TaskArrayReply<PolicySourceOutModeTaskArray>;

// Unused by the modules; both keys read only when present.
struct SyncPlayResponseData {
    // Both keys use rec::opt, so an absent key leaves the field as it was.
    bool enable = false;
    // Serialized with rec::I64 when present.
    int64_t orderId = 0;
};

// ---- classic reboot task envelopes ("taskInfo"/"rebootInfo" required) ----

struct RebootTaskData {
    // The reboot details go under the key named by g_jReboottaskinfo; "sn" is also required.
    std::string sn;
    RebootInfo taskInfo;
};

// Same payload type as RebootTaskData, but under the key named by g_jRebootInfo, so the two
// envelopes are not interchangeable on the wire.
struct RebootData {
    std::string sn;
    RebootInfo rebootInfo;
};

// The definitions come from the record macros in rebootrecords.cpp, and nlohmann finds them by
// argument lookup in ns. Each alias above names a distinct template specialization, so each has
// its own overload pair. A new alias for a specialization already listed would declare the same
// pair again, and a second macro for it would define it twice.
void to_json(nlohmann::json& j, const ImmediatelyRebootTaskArrayData& r);
void from_json(const nlohmann::json& j, ImmediatelyRebootTaskArrayData& r);
void to_json(nlohmann::json& j, const SetTimingRebootTaskArrayDataInfo& r);
void from_json(const nlohmann::json& j, SetTimingRebootTaskArrayDataInfo& r);
void to_json(nlohmann::json& j, const SetTimingRebootTaskArrayDataConditions& r);
void from_json(const nlohmann::json& j, SetTimingRebootTaskArrayDataConditions& r);
void to_json(nlohmann::json& j, const ClearMediaTaskArrayData& r);
void from_json(const nlohmann::json& j, ClearMediaTaskArrayData& r);
void to_json(nlohmann::json& j, const SyncPlayTaskArrayDataFor0x99& r);
void from_json(const nlohmann::json& j, SyncPlayTaskArrayDataFor0x99& r);
void to_json(nlohmann::json& j, const SetPolicySourceOutModeTaskArrayData& r);
void from_json(const nlohmann::json& j, SetPolicySourceOutModeTaskArrayData& r);
void to_json(nlohmann::json& j, const SetImmediatelyRebootData& r);
void from_json(const nlohmann::json& j, SetImmediatelyRebootData& r);
void to_json(nlohmann::json& j, const SetImmediatelyRebootTaskArray& r);
void from_json(const nlohmann::json& j, SetImmediatelyRebootTaskArray& r);
void to_json(nlohmann::json& j, const SetImmediatelyRebootInfo& r);
void from_json(const nlohmann::json& j, SetImmediatelyRebootInfo& r);
void to_json(nlohmann::json& j, const SetTimingRebootData& r);
void from_json(const nlohmann::json& j, SetTimingRebootData& r);
void to_json(nlohmann::json& j, const SetTimingRebootTaskArray& r);
void from_json(const nlohmann::json& j, SetTimingRebootTaskArray& r);
void to_json(nlohmann::json& j, const SetTimingRebootInfo& r);
void from_json(const nlohmann::json& j, SetTimingRebootInfo& r);
void to_json(nlohmann::json& j, const ClearMediaFor0x99& r);
void from_json(const nlohmann::json& j, ClearMediaFor0x99& r);
void to_json(nlohmann::json& j, const ClearMediaTaskArray& r);
void from_json(const nlohmann::json& j, ClearMediaTaskArray& r);
void to_json(nlohmann::json& j, const ClearMediaDataFor0x99& r);
void from_json(const nlohmann::json& j, ClearMediaDataFor0x99& r);
void to_json(nlohmann::json& j, const SyncPlayFor0x99& r);
void from_json(const nlohmann::json& j, SyncPlayFor0x99& r);
void to_json(nlohmann::json& j, const SyncPlayTaskArrayFor0x99& r);
void from_json(const nlohmann::json& j, SyncPlayTaskArrayFor0x99& r);
void to_json(nlohmann::json& j, const SyncPlayDataFor0x99& r);
void from_json(const nlohmann::json& j, SyncPlayDataFor0x99& r);
void to_json(nlohmann::json& j, const SetPolicySourceOutModeData& r);
void from_json(const nlohmann::json& j, SetPolicySourceOutModeData& r);
void to_json(nlohmann::json& j, const SetPolicySourceOutModeTaskArray& r);
void from_json(const nlohmann::json& j, SetPolicySourceOutModeTaskArray& r);
void to_json(nlohmann::json& j, const SetPolicySourceOutModeInfo& r);
void from_json(const nlohmann::json& j, SetPolicySourceOutModeInfo& r);
void to_json(nlohmann::json& j, const GetTimingRebootResponseTaskArrayData& r);
void from_json(const nlohmann::json& j, GetTimingRebootResponseTaskArrayData& r);
void to_json(nlohmann::json& j, const GetTimingRebootResponseTaskArray& r);
void from_json(const nlohmann::json& j, GetTimingRebootResponseTaskArray& r);
void to_json(nlohmann::json& j, const GetTimingRebootResponseData& r);
void from_json(const nlohmann::json& j, GetTimingRebootResponseData& r);
void to_json(nlohmann::json& j, const PolicySourceOutModeTaskArrayData& r);
void from_json(const nlohmann::json& j, PolicySourceOutModeTaskArrayData& r);
void to_json(nlohmann::json& j, const PolicySourceOutModeTaskArray& r);
void from_json(const nlohmann::json& j, PolicySourceOutModeTaskArray& r);
void to_json(nlohmann::json& j, const PolicySourceOutModeInfo& r);
void from_json(const nlohmann::json& j, PolicySourceOutModeInfo& r);
void to_json(nlohmann::json& j, const SyncPlayResponseData& r);
void from_json(const nlohmann::json& j, SyncPlayResponseData& r);
void to_json(nlohmann::json& j, const RebootTaskData& r);
void from_json(const nlohmann::json& j, RebootTaskData& r);
void to_json(nlohmann::json& j, const RebootData& r);
void from_json(const nlohmann::json& j, RebootData& r);

}  // namespace ns
