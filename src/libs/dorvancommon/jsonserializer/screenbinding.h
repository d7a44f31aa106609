// Screen binding through the routine service: the host's binding request,
// the service's body and reply, the screens' binding and online state, and
// the unbind, delete and rename requests.
// Every key is read only when present; a value that is no object reads
// nothing, and a list element that is no object is a default record.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace ns {

// ---- binding ----

struct BindScreenForPalmoScreenList {
    std::string sn;
    int32_t width = 0;
    int32_t height = 0;
    std::string password;
    std::string userName;
    std::string version;
    std::string screenName;
};

struct BindScreenForPalmo {
    int32_t type = 2;  // 1 binds the first screen alone, else the list as a batch
    std::string node;
    std::string routineToken;
    // Reads as "en" when the key is absent, because nlohmann's get default-constructs the record
    // before from_json fills the keys that are present.
    std::string lang = "en";
    std::vector<BindScreenForPalmoScreenList> screenList;
};

// Per-screen entry of the routine-service body. It has no password or userName, unlike
// BindScreenForPalmoScreenList.
struct BindScreenForQeltoSnModels {
    std::string sn;  // encrypted and Base64-encoded
    std::string screenName;
    int32_t width = 0;
    int32_t height = 0;
    std::string version;
};

// Body for the routine service; its list is read and written under the key g_jPalmoSnModels.
struct BindScreenForQelto {
    int32_t type = 0;
    int32_t platform = 0;
    int32_t systemPlatform = 0;
    std::vector<BindScreenForQeltoSnModels> palmoSnModels;
};

// One screen in the reply's success or fail list, keyed with g_jSnName and g_jSnCode, the same
// constants UpdateScreenNameRoutineRequest uses.
struct BindScreenForQeltoResponseDataInfo {
    std::string date;
    std::string snName;
    std::string snCode;
};

// Both lists share one element type, so only which list holds an entry tells its outcome.
struct BindScreenForQeltoResponseData {
    std::vector<BindScreenForQeltoResponseDataInfo> success;
    std::vector<BindScreenForQeltoResponseDataInfo> fail;
};

// Routine-service reply.
struct BindScreenForQeltoResponse {
    // Filled through cloud::statusCode, cloud::message and cloud::data rather than rec::opt, the
    // same three helpers GetBindingScreenListResPonse4Qelto uses.
    int32_t statusCode = 0;
    std::string message;
    BindScreenForQeltoResponseData data;
};

// One screen's outcome, held in the data list of BindScreenResponseForPalmo.
struct BindScreenResponseInfoForPalmo {
    std::string sn;
    int32_t status = 0;
};

struct BindScreenResponseForPalmo {
    std::vector<BindScreenResponseInfoForPalmo> data;
};

// ---- binding and online state ----

struct CheckScreenStatusRequestForPalmo {
    std::vector<std::string> sn;  // a list despite the singular key
    std::string routineToken;
    std::string node;
    std::string lang;
};

// Its serial list is keyed g_jSnList, whereas CheckScreenStatusRequestForPalmo uses g_jSn for its
// list.
struct CheckScreenStatusRequestForQelto {
    std::vector<std::string> snList;
    int32_t platform = 0;
};

// Each list holds plain texts, read under g_jOnLine and g_jNotOnline.
struct CheckScreenStatusResponsetDataForQelto {
    std::vector<std::string> online;
    std::vector<std::string> notOnline;
};

// Cloud REST reply.
struct CheckScreenStatusResponsetForQelto {
    // Read through cloud::httpCode, cloud::statusList and cloud::data, the same envelope as
    // GetBindedScreenListQeltoResponse; status is a list of codes, not one value.
    int32_t http_code = 0;
    std::vector<int32_t> status;
    CheckScreenStatusResponsetDataForQelto data;
};

struct CheckScreenStatusResponseDataForPalmo {
    std::string sn;
    // Codes 1 and 2 match the status values of GetBindingScreenListResPonseData4Palmo.
    int32_t status = 0;  // 0 bound, 1 listed, 2 failed binding, 3 online, 4 not online
};

struct CheckScreenStatusResponseForPalmo {
    std::vector<CheckScreenStatusResponseDataForPalmo> data;
};

// ---- unbind, delete and rename ----

struct UnBindScreen {
    std::string routineToken;
    int32_t type = 0;
    std::string lang;
    std::string node;
    std::vector<std::string> sn;  // a list of serial numbers
};

// Carries its serials under g_jSnList, while UnBindScreen above uses g_jSn for the same kind of
// list.
struct DeleteScreenRoutineRequest {
    std::string routineToken;
    std::vector<std::string> snList;
    int32_t platform = 0;
};

// UpdateScreenNameRoutineRequest keys its pair of texts g_jSnCode and g_jSnName, where this record
// uses g_jSn and g_jScreenName.
struct UpdateScreenName {
    std::string routineToken;
    std::string sn;
    std::string screenName;
    std::string lang;
    std::string node;
};

struct UpdateScreenNameRoutineRequest {
    std::string routineToken;
    std::string snCode;
    std::string snName;
    int32_t platform = 0;
};

// Routine-service reply without "data".
struct UpdateScreenNameRoutineResponse {
    int32_t statusCode = 0;
    std::string message;
};

// Bare reply with a single code under g_jCode and no message or data.
struct UnBindScreenResponse {
    int32_t code = 0;
};

// Each record has a to_json and from_json pair in namespace ns. nlohmann's argument-dependent
// lookup finds them for forms such as json j = r or j.get<T>(). Their bodies come from
// DORVAN_JSON_RECORD in screenbinding.cpp.
void to_json(nlohmann::json& j, const BindScreenForPalmoScreenList& r);
void from_json(const nlohmann::json& j, BindScreenForPalmoScreenList& r);
void to_json(nlohmann::json& j, const BindScreenForPalmo& r);
void from_json(const nlohmann::json& j, BindScreenForPalmo& r);
void to_json(nlohmann::json& j, const BindScreenForQeltoSnModels& r);
void from_json(const nlohmann::json& j, BindScreenForQeltoSnModels& r);
void to_json(nlohmann::json& j, const BindScreenForQelto& r);
void from_json(const nlohmann::json& j, BindScreenForQelto& r);
void to_json(nlohmann::json& j, const BindScreenForQeltoResponseDataInfo& r);
void from_json(const nlohmann::json& j, BindScreenForQeltoResponseDataInfo& r);
void to_json(nlohmann::json& j, const BindScreenForQeltoResponseData& r);
void from_json(const nlohmann::json& j, BindScreenForQeltoResponseData& r);
void to_json(nlohmann::json& j, const BindScreenForQeltoResponse& r);
void from_json(const nlohmann::json& j, BindScreenForQeltoResponse& r);
void to_json(nlohmann::json& j, const BindScreenResponseInfoForPalmo& r);
void from_json(const nlohmann::json& j, BindScreenResponseInfoForPalmo& r);
void to_json(nlohmann::json& j, const BindScreenResponseForPalmo& r);
void from_json(const nlohmann::json& j, BindScreenResponseForPalmo& r);
void to_json(nlohmann::json& j, const CheckScreenStatusRequestForPalmo& r);
void from_json(const nlohmann::json& j, CheckScreenStatusRequestForPalmo& r);
void to_json(nlohmann::json& j, const CheckScreenStatusRequestForQelto& r);
void from_json(const nlohmann::json& j, CheckScreenStatusRequestForQelto& r);
void to_json(nlohmann::json& j, const CheckScreenStatusResponsetDataForQelto& r);
void from_json(const nlohmann::json& j, CheckScreenStatusResponsetDataForQelto& r);
void to_json(nlohmann::json& j, const CheckScreenStatusResponsetForQelto& r);
void from_json(const nlohmann::json& j, CheckScreenStatusResponsetForQelto& r);
void to_json(nlohmann::json& j, const CheckScreenStatusResponseDataForPalmo& r);
void from_json(const nlohmann::json& j, CheckScreenStatusResponseDataForPalmo& r);
void to_json(nlohmann::json& j, const CheckScreenStatusResponseForPalmo& r);
void from_json(const nlohmann::json& j, CheckScreenStatusResponseForPalmo& r);
void to_json(nlohmann::json& j, const UnBindScreen& r);
void from_json(const nlohmann::json& j, UnBindScreen& r);
void to_json(nlohmann::json& j, const DeleteScreenRoutineRequest& r);
void from_json(const nlohmann::json& j, DeleteScreenRoutineRequest& r);
void to_json(nlohmann::json& j, const UpdateScreenName& r);
void from_json(const nlohmann::json& j, UpdateScreenName& r);
void to_json(nlohmann::json& j, const UpdateScreenNameRoutineRequest& r);
void from_json(const nlohmann::json& j, UpdateScreenNameRoutineRequest& r);
void to_json(nlohmann::json& j, const UpdateScreenNameRoutineResponse& r);
void from_json(const nlohmann::json& j, UpdateScreenNameRoutineResponse& r);
void to_json(nlohmann::json& j, const UnBindScreenResponse& r);
void from_json(const nlohmann::json& j, UnBindScreenResponse& r);

}  // namespace ns
