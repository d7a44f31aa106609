// The three reply envelopes of the cloud and the status-only view of a
// progress report.
//
// An envelope is not a base type: each reply record declares its own
// envelope members and names them in its field table through the helpers
// below, so the keys, types and reading rules stay the same in every record:
//   cloud REST:       httpCode, statusList, data      {"http_code","status","data"}
//   routine service:  statusCode, message, data       {"statusCode","message","data"}
//   upload gateway:   logid, gatewayStatus, errmsg, data
// Every helper reads the key when present unless given rec::Read::Required.
// Example (in the record's .cpp, inside namespace ns):
//   DORVAN_JSON_RECORD(LoginQeltoResponse,
//       cloud::httpCode(&LoginQeltoResponse::http_code),
//       cloud::statusList(&LoginQeltoResponse::status),
//       cloud::data(&LoginQeltoResponse::data))
// Include this from record .cpp files only (it brings in jsonrecord.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonrecord.h"

namespace ns {

// The state number of a progress report; every other key is ignored.
struct Status {
    int32_t status = 0;
};

void to_json(nlohmann::json& j, const Status& r);
void from_json(const nlohmann::json& j, Status& r);

namespace cloud {

template <class C, class T, class M>
rec::Field<T, M, rec::ConvFor<C, M>> envelopeField(const char* key, M T::*m, rec::Read rule) {
    return {key, m, rule, {}};
}

// ---- cloud REST reply ----------------------------------------------------

// "http_code": a 32-bit integer (numbers cut toward zero, booleans as 1/0).
template <class T>
auto httpCode(int32_t T::*m, rec::Read rule = rec::Read::IfPresent) {
    return envelopeField<rec::I32>(g_jHttp_code, m, rule);
}

// "status": an array of numbers. The element conversion follows the member:
// int32 and float take numbers and booleans; a 64-bit list must name
// rec::I64 (booleans too) or rec::I64Strict (numbers only).
template <class E, class M>
struct StatusListConv {
    using type = rec::List<E>;
};
template <class M>
struct StatusListConv<rec::Auto, M> {
    using type = rec::ConvFor<rec::Auto, M>;
};

template <class E = rec::Auto, class T, class M>
auto statusList(M T::*m, rec::Read rule = rec::Read::IfPresent) {
    return envelopeField<typename StatusListConv<E, M>::type>(g_jStatus, m, rule);
}

// "data" of any envelope, read by its own type's reader: a record that is no
// object stays at its defaults; a list or text of another JSON type fails.
template <class C = rec::Auto, class T, class M>
auto data(M T::*m, rec::Read rule = rec::Read::IfPresent) {
    return envelopeField<C>(g_jData, m, rule);
}

// ---- routine-service reply -----------------------------------------------

template <class T>
auto statusCode(int32_t T::*m, rec::Read rule = rec::Read::IfPresent) {
    return envelopeField<rec::I32>(g_jStatusCode, m, rule);
}

template <class T>
auto message(std::string T::*m, rec::Read rule = rec::Read::IfPresent) {
    return envelopeField<rec::Text>(g_jMessage, m, rule);
}

// ---- upload-gateway reply ------------------------------------------------

template <class T>
auto logid(std::string T::*m, rec::Read rule = rec::Read::IfPresent) {
    return envelopeField<rec::Text>(g_jLogid, m, rule);
}

// The gateway's "status" is one number, not a list.
template <class T>
auto gatewayStatus(int32_t T::*m, rec::Read rule = rec::Read::IfPresent) {
    return envelopeField<rec::I32>(g_jStatus, m, rule);
}

template <class T>
auto errmsg(std::string T::*m, rec::Read rule = rec::Read::IfPresent) {
    return envelopeField<rec::Text>(g_jErrmsg, m, rule);
}

}  // namespace cloud
}  // namespace ns
