// IP audio playback in task-array form (command 153): immediate playback and
// the timed playback policy.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "jsonserializer/source.h"
#include "jsonserializer/tasksetrecords.h"

namespace ns {

// Every key required except "gender".
struct IpAudioMediaList {
    // id and mid are separate required 32-bit numbers.
    int32_t id = 0;
    int32_t mid = 0;
    std::string name;
    std::string type;
    std::string md5;
    // 64-bit, read through rec::I64.
    int64_t size = 0;
    std::string content;
    // The only optional key of an entry; when absent, it is left as it was.
    std::string gender;
};

// Both end keys are required strings, shared by immediate playback and every timed condition.
struct IpAudioPolicy {
    std::string endType;
    std::string endValue;
};

struct IpAudioData {
    std::string operate;
    // A required float; IpAudioDataConditions carries its own volume the same way.
    float volume = 0;
    std::vector<IpAudioMediaList> mediaList;
    IpAudioPolicy policy;
};

using IpAudioDataInfo = TaskInfoEnvelope<IpAudioData>;

// "orderId" is 32-bit here.
struct IpAudioTaskArray {
    std::string type;
    int32_t orderId = 0;
    int32_t action = 0;
    // Held directly, not in the task-info envelope, so a task array entry has no sn of its own.
    IpAudioData data;
};

using IpAudioRequestInfo = TaskArrayRequest<IpAudioTaskArray>;

// "priority" arrives as a number and is sent as its decimal text.
struct IpAudioDataConditions {
    std::string operate;
    std::string priority;
    std::vector<IpAudioMediaList> mediaList;
    IpAudioPolicy policy;
    // A required list of cron strings.
    std::vector<std::string> cron;
    // Required, so a condition must state whether it is on.
    bool enable = false;
    float volume = 0;
};

struct IpAudioDataPolicy {
    std::string callback;
    std::vector<IpAudioDataConditions> conditions;
};

using IpAudioDataPolicyInfo = TaskInfoEnvelope<IpAudioDataPolicy>;

// "orderId" is 32-bit here too.
struct IpAudioDataPolicyTaskArray {
    std::string type;
    int32_t orderId = 0;
    int32_t action = 0;
    // Again the bare policy, not its envelope.
    IpAudioDataPolicy data;
};

using IpAudioDataPolicyRequestInfo = TaskArrayRequest<IpAudioDataPolicyTaskArray>;

// Every record here has both directions; the aliases over TaskInfoEnvelope and TaskArrayRequest
// get their own overloads from the macros in the source.
void to_json(nlohmann::json& j, const IpAudioMediaList& r);
void from_json(const nlohmann::json& j, IpAudioMediaList& r);
void to_json(nlohmann::json& j, const IpAudioPolicy& r);
void from_json(const nlohmann::json& j, IpAudioPolicy& r);
void to_json(nlohmann::json& j, const IpAudioData& r);
void from_json(const nlohmann::json& j, IpAudioData& r);
void to_json(nlohmann::json& j, const IpAudioDataInfo& r);
void from_json(const nlohmann::json& j, IpAudioDataInfo& r);
void to_json(nlohmann::json& j, const IpAudioTaskArray& r);
void from_json(const nlohmann::json& j, IpAudioTaskArray& r);
void to_json(nlohmann::json& j, const IpAudioRequestInfo& r);
void from_json(const nlohmann::json& j, IpAudioRequestInfo& r);
void to_json(nlohmann::json& j, const IpAudioDataConditions& r);
void from_json(const nlohmann::json& j, IpAudioDataConditions& r);
void to_json(nlohmann::json& j, const IpAudioDataPolicy& r);
void from_json(const nlohmann::json& j, IpAudioDataPolicy& r);
void to_json(nlohmann::json& j, const IpAudioDataPolicyInfo& r);
void from_json(const nlohmann::json& j, IpAudioDataPolicyInfo& r);
void to_json(nlohmann::json& j, const IpAudioDataPolicyTaskArray& r);
void from_json(const nlohmann::json& j, IpAudioDataPolicyTaskArray& r);
void to_json(nlohmann::json& j, const IpAudioDataPolicyRequestInfo& r);
void from_json(const nlohmann::json& j, IpAudioDataPolicyRequestInfo& r);

}  // namespace ns
