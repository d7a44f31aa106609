// Solid-state power outputs in task-array form: manual switching, the timed
// policy, output states and whether the terminal has such control at all.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "jsonserializer/relaypowerrecords.h"
#include "jsonserializer/source.h"
#include "jsonserializer/tasksetrecords.h"

namespace ns {

// ---- manual switching (every key required) ----

// Switching and the timed policy speak the relay outputs' records; only the
// host envelopes name their payload "data".
using SolidPowerRequestTaskArrayData = RelayStatus;
using SetManualSolidPowerRequestData = TaskSetEnvelope<std::vector<SolidPowerRequestTaskArrayData>>;
using SolidPowerRequestTaskArray = RelayPowerManualTaskArray;
using SetManualSolidPowerRequestInfo = RelayPowerManualRequest;

// ---- timed policy (every key required) ----

using TimingSolidPowerTaskArrayData = RelayPowerPolicyData;
using TimingSolidPowerRequestData = TaskSetEnvelope<std::vector<TimingSolidPowerTaskArrayData>>;
using TimingSolidPowerTaskarray = RelayPowerPolicyTaskArray;
using TimingSolidPowerRequestInfo = RelayPowerPolicyRequest;

// Reply data and host answer; "orderId" is 32-bit (low bits of the number).
struct TimingSolidPowerResponseTaskArrayData {
    // Required, as are the other three keys of this record.
    bool enable = false;
    // Entries use the same RelayPowerPolicyData record the timed-policy request sends, so reply
    // and request share one shape per entry.
    std::vector<TimingSolidPowerTaskArrayData> relayPolicyTask;
    // Required as a whole here, while Source's own keys stay optional, so an empty object
    // satisfies it.
    Source source;
    // Read with plain rec::req, unlike the surrounding reply item's orderId, which uses rec::I64
    // into an int64_t.
    int32_t orderId = 0;
};

using TimingSolidPowerResponseTaskArray = TaskReplyItem<TimingSolidPowerResponseTaskArrayData>;

// "currentTime" required.
using TimingSolidPowerResponseInfo = TaskArrayReply<TimingSolidPowerResponseTaskArray>;

// ---- output states ----

struct SetSolidPowerStatusRelayStatusInfo {
    // Both keys required by the table.
    std::string type;
    int32_t powerIndex = 0;
};

// Wraps the list under relayStatus, so this setting's data is an object {"relayStatus": [...]},
// whereas manual switching's data is a bare array of RelayStatus.
struct SetSolidPowerStatusRelayStatus {
    std::vector<SetSolidPowerStatusRelayStatusInfo> relayStatus;
};

using SetSolidPowerRequestData = TaskSetEnvelope<SetSolidPowerStatusRelayStatus>;
using SetSolidPowerStatusTaskArray = TaskSetItem<SetSolidPowerStatusRelayStatus>;
using SetSolidPowerRequestDataInfo = TaskSetRequest<SetSolidPowerStatusRelayStatus>;
using GetSolidPowerStatusTADataRelayStatus = RelayStatus;

// Reply data and host answer; every key read only when present.
struct GetSolidPowerStatusTAData {
    // Same RelayStatus record manual switching sends, so a read state has the shape of a switching
    // entry.
    std::vector<GetSolidPowerStatusTADataRelayStatus> relayStatus;
    Source source;
    // Read through rec::I64 when present; otherwise stays 0 on a fresh object.
    int64_t orderId = 0;
};

using GetSolidPowerStatusTaskArray = TaskReplyItem<GetSolidPowerStatusTAData>;
using GetSolidPowerStatusResponseInfo = TaskArrayReply<GetSolidPowerStatusTaskArray>;

// ---- presence ----

struct IsExistSolidPowerTaskArrayData {
    // Both keys required; orderId goes through rec::I64, so it is the 64-bit value, unlike the
    // timed reply's 32-bit one.
    bool isExist = false;
    int64_t orderId = 0;
};

using IsExistSolidPowerTaskArray = TaskReplyItem<IsExistSolidPowerTaskArrayData>;
using IsExistSolidPowerResponseInfo = TaskArrayReply<IsExistSolidPowerTaskArray>;

// A reply item without data; every key required.
struct ResponseTaskArrayFor0x99 {
    // Unlike GetResponseTaskArray, which lets orderId and status default to -1, every key here is
    // required and the defaults are 0.
    std::string type;
    int64_t orderId = 0;
    int32_t action = 0;
    int32_t errorCode = 0;
    int32_t status = 0;
};

// Each alias below names its own template instance and gets exactly one conversion pair; the
// aliases of relay-power types above share those types' conversions. Adding another alias of the
// same instance, for example TaskSetEnvelope<std::vector<RelayStatus>>, would define that
// instance's conversions twice.
void to_json(nlohmann::json& j, const SetManualSolidPowerRequestData& r);
void from_json(const nlohmann::json& j, SetManualSolidPowerRequestData& r);
void to_json(nlohmann::json& j, const TimingSolidPowerRequestData& r);
void from_json(const nlohmann::json& j, TimingSolidPowerRequestData& r);
void to_json(nlohmann::json& j, const TimingSolidPowerResponseTaskArrayData& r);
void from_json(const nlohmann::json& j, TimingSolidPowerResponseTaskArrayData& r);
// Reply item of the timed policy: orderId via rec::I64 and every key, data included, required.
void to_json(nlohmann::json& j, const TimingSolidPowerResponseTaskArray& r);
void from_json(const nlohmann::json& j, TimingSolidPowerResponseTaskArray& r);
void to_json(nlohmann::json& j, const TimingSolidPowerResponseInfo& r);
void from_json(const nlohmann::json& j, TimingSolidPowerResponseInfo& r);
void to_json(nlohmann::json& j, const SetSolidPowerStatusRelayStatusInfo& r);
void from_json(const nlohmann::json& j, SetSolidPowerStatusRelayStatusInfo& r);
void to_json(nlohmann::json& j, const SetSolidPowerStatusRelayStatus& r);
void from_json(const nlohmann::json& j, SetSolidPowerStatusRelayStatus& r);
void to_json(nlohmann::json& j, const SetSolidPowerRequestData& r);
void from_json(const nlohmann::json& j, SetSolidPowerRequestData& r);
// The output-state item; orderId starts at -1 and is written through rec::I64.
void to_json(nlohmann::json& j, const SetSolidPowerStatusTaskArray& r);
void from_json(const nlohmann::json& j, SetSolidPowerStatusTaskArray& r);
void to_json(nlohmann::json& j, const SetSolidPowerRequestDataInfo& r);
void from_json(const nlohmann::json& j, SetSolidPowerRequestDataInfo& r);
void to_json(nlohmann::json& j, const GetSolidPowerStatusTAData& r);
void from_json(const nlohmann::json& j, GetSolidPowerStatusTAData& r);
// Item keys are all required, even though the data's own keys are optional.
void to_json(nlohmann::json& j, const GetSolidPowerStatusTaskArray& r);
void from_json(const nlohmann::json& j, GetSolidPowerStatusTaskArray& r);
void to_json(nlohmann::json& j, const GetSolidPowerStatusResponseInfo& r);
void from_json(const nlohmann::json& j, GetSolidPowerStatusResponseInfo& r);
void to_json(nlohmann::json& j, const IsExistSolidPowerTaskArrayData& r);
void from_json(const nlohmann::json& j, IsExistSolidPowerTaskArrayData& r);
void to_json(nlohmann::json& j, const IsExistSolidPowerTaskArray& r);
void from_json(const nlohmann::json& j, IsExistSolidPowerTaskArray& r);
void to_json(nlohmann::json& j, const IsExistSolidPowerResponseInfo& r);
void from_json(const nlohmann::json& j, IsExistSolidPowerResponseInfo& r);
void to_json(nlohmann::json& j, const ResponseTaskArrayFor0x99& r);
void from_json(const nlohmann::json& j, ResponseTaskArrayFor0x99& r);

}  // namespace ns
