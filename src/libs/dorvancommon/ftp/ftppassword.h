// The terminal FTP password the kit derives from a serial number.
#pragma once

#include <string>

namespace ftppassword {

// Last 8 characters of the serial number (front-padded with "0") followed by
// the DORVAN_FTP_PASSWORD_SUFFIX text.
std::string derive(const std::string &serialNumber);

}  // namespace ftppassword
