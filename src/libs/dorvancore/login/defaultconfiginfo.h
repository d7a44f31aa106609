// Built-in capability and device documents for terminals whose firmware is
// too old to describe itself. Static functions only; nothing is stored.
#pragma once

#include <cstdint>
#include <string>

class DefaultConfigInfo {
public:
    // Major, minor, patch as unsigned bytes; compared in that order.
    struct Version {
        uint8_t major = 0;
        uint8_t minor = 0;
        uint8_t patch = 0;
    };

    DefaultConfigInfo() = delete;

    // A capability profile for (firmware version cut to three parts, product
    // name), or "" when the terminal must be asked.
    static std::string getDefaultConfig(std::string version, std::string productName);
    // A device profile, or "" when the terminal must be asked.
    static std::string getDefaultDevice(std::string version, std::string productName);
    // Below 1.3.3; a "QX-" version never is.
    static bool getVersionLess1_3_3(std::string version);
    // Each dot-separated part read as atoi reads it, low eight bits kept;
    // parts beyond the third are ignored, missing ones stay 0.
    static void getVersion(std::string version, Version& out);
};
