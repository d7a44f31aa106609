// The optional configuration file: a JSON object read once per process.
#pragma once

#include <string>

class DorvanConfigInfo {
public:
    struct Values {
        std::string version;
        bool uploadDumpFile = false;
    };

    // Reads the file on the first call; the values never change afterwards.
    static DorvanConfigInfo& getInstance();

    std::string getSDKVersion() const { return m_values.version; }
    bool getUploadDumpFile() const { return m_values.uploadDumpFile; }

    // The file beside the running program: its directory, then "/./config/conf.ini".
    static std::string configPath();
    // Reads and parses the file; anything missing or malformed keeps the defaults.
    static Values getConfIni();
    static Values getConfIni(const std::string& path);
    // Appends the file's lines (each cut at its first NUL, one character per
    // byte) to `out`; false when the file cannot be opened.
    static bool readConfigInfo(const std::string& path, std::string& out);

private:
    DorvanConfigInfo();
    Values m_values;
};
