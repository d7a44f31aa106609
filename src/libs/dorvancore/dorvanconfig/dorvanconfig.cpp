/*
 * Reads the optional configuration file beside the running program once per process: getInstance
 * builds the singleton, whose constructor calls getConfIni. That resolves the path from
 * /proc/self/exe, reads the file line by line while converting each byte from Latin-1 to UTF-8,
 * and parses the result with nlohmann::json without exceptions. Only "version" as a string and
 * "uploadDumpFile" as a boolean are taken; anything else leaves the defaults.
 */
#include "dorvanconfig/dorvanconfig.h"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "jsonserializer/jsonkeys.h"

namespace {

const char* const kUploadDumpFile = "uploadDumpFile";

// Each byte is one Latin-1 character; written back as UTF-8.
void appendLatin1(std::string& out, const std::string& bytes) {
    // Byte 0x41 stays 'A'; byte 0xE9 becomes the two bytes 0xC3 0xA9.
    for (unsigned char c : bytes) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
}

}  // namespace

DorvanConfigInfo::DorvanConfigInfo() : m_values(getConfIni()) {}

DorvanConfigInfo& DorvanConfigInfo::getInstance() {
    static DorvanConfigInfo instance;
    return instance;
}

std::string DorvanConfigInfo::configPath() {
    std::error_code ec;
    // Where /proc/self/exe cannot be read, ec is set and the relative path below is used.
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    std::string dir = ec ? std::string() : exe.parent_path().string();
    // Without a program directory the path stays relative to the working directory.
    if (dir.empty()) return "./config/conf.ini";
    if (dir.back() != '/') dir.push_back('/');
    // For a program in /opt/app this gives "/opt/app/./config/conf.ini".
    return dir + "./config/conf.ini";
}

DorvanConfigInfo::Values DorvanConfigInfo::getConfIni() { return getConfIni(configPath()); }

DorvanConfigInfo::Values DorvanConfigInfo::getConfIni(const std::string& path) {
    Values v;
    std::string text;
    if (!readConfigInfo(path, text) || text.empty()) return v;
    // Passing false for exceptions makes bad JSON come back as a discarded value instead of
    // throwing.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return v;
    auto version = doc.find(g_jVersion);
    if (version != doc.end() && version->is_string()) v.version = version->get<std::string>();
    auto dump = doc.find(kUploadDumpFile);
    // A value of another type, such as "true" as a string, is ignored and the flag stays false.
    if (dump != doc.end() && dump->is_boolean()) v.uploadDumpFile = dump->get<bool>();
    return v;
}

bool DorvanConfigInfo::readConfigInfo(const std::string& path, std::string& out) {
    std::ifstream in(path);
    if (!in.is_open()) return false;
    std::string line;
    while (std::getline(in, line)) {
        // Strips the carriage return of CRLF line endings before conversion.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        auto nul = line.find('\0');
        if (nul != std::string::npos) line.resize(nul);
        appendLatin1(out, line);
        // Every line, including the last one, ends in '\n' in the output.
        out.push_back('\n');
    }
    return true;
}
