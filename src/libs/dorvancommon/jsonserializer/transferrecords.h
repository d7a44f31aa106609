// Small records shared by the transports and several modules: one FTP
// transfer, byte progress, a program's file set, a play-list identifier and
// a template size.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace ns {

// Kind of file in a transfer; only package installs set one.
enum FtpFileTag : uint32_t {
    FtpFileTagNone = 0,
    FtpFileTagApp = 2,  // player or other application package
    FtpFileTagOS = 3,   // operating-system package
};

struct FtpFileInfo {
    std::string fileName;
    FtpFileTag tag = FtpFileTagNone;
};

// One file transfer with a terminal; every key required when read.
struct FtpParam {
    std::string hostIp;
    uint16_t port = 0;  // unsigned: FTP ports above 32767 must work
    std::string username;
    std::string sn;  // the FTP password is looked up in the store under it
    std::string remotePath;
    std::string localPath;
    FtpFileInfo fileInfo;
};

// Byte progress of a transfer (written only).
struct Progress {
    int64_t m_curBytes = 0;
    int64_t m_totalBytes = 0;
};

struct SendProgramFilePaths {
    std::string programPath;
    std::map<std::string, std::string> mediasPath;  // local media path -> carried text
};

struct Identifier {
    std::string identifier;
};

struct TemplateSize {
    int32_t height = 400;
    int32_t width = 400;
};

void to_json(nlohmann::json& j, const FtpFileInfo& r);
void from_json(const nlohmann::json& j, FtpFileInfo& r);
void to_json(nlohmann::json& j, const FtpParam& r);
void from_json(const nlohmann::json& j, FtpParam& r);
void to_json(nlohmann::json& j, const Progress& r);
void to_json(nlohmann::json& j, const SendProgramFilePaths& r);
void from_json(const nlohmann::json& j, SendProgramFilePaths& r);
void to_json(nlohmann::json& j, const Identifier& r);
void from_json(const nlohmann::json& j, Identifier& r);
void to_json(nlohmann::json& j, const TemplateSize& r);
void from_json(const nlohmann::json& j, TemplateSize& r);

}  // namespace ns
