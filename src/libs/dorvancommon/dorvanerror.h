// Status codes of the kit and their message texts. One table, one place:
// every module reports a failure as (code, descriptionWithError(code)).
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "dorvancore/dorvan_export.h"

// Most codes are used by number; these have names because the kit's own
// code refers to them.
enum DorvanError : uint16_t {
    DORVAN_SUCCESS = 0,
    ERR_COMMON = 1,
    ERR_JSON = 16,
    DisConnectSuccess = 65346,
    ERR_CALLBACK_TIMEOUT = 65535,
};

// Code -> message; a code without an entry has no message.
DORVAN_API extern const std::map<uint16_t, std::string> g_mapErrs;

// Message text of a code, or "" when the table has none.
DORVAN_API std::string descriptionWithError(uint16_t code);

// Cloud-service error number -> kit code.
DORVAN_API uint16_t getQeltoErrorCode(int cloudCode);
