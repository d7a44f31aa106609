#include "dorvanerror.h"

// Placeholder table until the full one is generated.
const std::map<uint16_t, std::string> g_mapErrs = {
    {0, "Success"}, {1, "ERR_COMMON"}, {16, "json error"},
};

std::string descriptionWithError(uint16_t code) {
    auto it = g_mapErrs.find(code);
    return it == g_mapErrs.end() ? std::string() : it->second;
}

uint16_t getQeltoErrorCode(int) { return 1; }
