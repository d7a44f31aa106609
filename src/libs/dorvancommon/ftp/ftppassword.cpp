/*
 * Builds the terminal FTP password from a serial number and the configured suffix.
 */
#include "ftp/ftppassword.h"

#include "dorvansettings.h"

namespace ftppassword {

std::string derive(const std::string &serialNumber) {
    static const char kFtpPasswordFiller = '0';
    std::string tail = serialNumber.size() >= 8 ? serialNumber.substr(serialNumber.size() - 8) : serialNumber;
    // For example, "AB12" becomes "0000AB12" before the suffix is added.
    tail.insert(0, 8 - tail.size(), kFtpPasswordFiller);
    return tail + dorvan::Settings::get().ftpPasswordSuffix;
}

}  // namespace ftppassword
