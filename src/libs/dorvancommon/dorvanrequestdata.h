// One terminal request as modules hand it to the requester.
#pragma once

#include <cstdint>
#include <string>

// The link of a terminal a request travels on; also a login's "loginType".
enum EnTerminalTcpMode : int32_t {
    en_NORMAL = 0,  // main link
    en_SYSSET = 1,  // system-settings link
};

struct DorvanRequestData {
    uint16_t command = 0;  // 119 opens a link, 120 closes it, 153 task array
    uint16_t subCode = 0;  // only the low byte travels
    uint8_t method = 0;    // 5 read, 4 write, others per command
    uint16_t param = 0;    // only the low byte travels
    std::string data;      // JSON body, may be empty
    std::string sn;        // terminal serial number
    EnTerminalTcpMode mode = en_NORMAL;
};
