// Terminal fonts: which to delete, which to install from a local folder,
// and the terminal's answers about its font folder and font list.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "jsonserializer/tasksetrecords.h"

namespace ns {

struct FontInfo {
    std::string name;
};

struct FontDetail {
    std::vector<FontInfo> fonts;
};

// Parameter of a font delete; "sn" then "taskInfo", both required.
using TerminalFont = TaskInfoEnvelope<FontDetail>;

// One font to install; read in the order "name", "file", "style".
struct UpdateFontInfo {
    std::string name;
    std::vector<std::string> style;
    std::vector<std::string> file;  // file names inside the local font folder
};

struct UpdateFontDetail {
    std::vector<UpdateFontInfo> fonts;
};

// Parameter of a font install; "sn", "localFontPath", "taskInfo" required.
struct UpdateFont {
    std::string sn;
    std::string localFontPath;
    UpdateFontDetail taskInfo;
};

// The terminal's answers (read only).
struct FontPath {
    std::string fontPath;
};

struct SupportFonts {
    std::string name;
    std::string src;
};

struct TerminalFontResponse {
    std::vector<SupportFonts> supportFonts;
};

void to_json(nlohmann::json& j, const FontInfo& r);
void from_json(const nlohmann::json& j, FontInfo& r);
void to_json(nlohmann::json& j, const FontDetail& r);
void from_json(const nlohmann::json& j, FontDetail& r);
void to_json(nlohmann::json& j, const TerminalFont& r);
void from_json(const nlohmann::json& j, TerminalFont& r);
void to_json(nlohmann::json& j, const UpdateFontInfo& r);
void from_json(const nlohmann::json& j, UpdateFontInfo& r);
void to_json(nlohmann::json& j, const UpdateFontDetail& r);
void from_json(const nlohmann::json& j, UpdateFontDetail& r);
void to_json(nlohmann::json& j, const UpdateFont& r);
void from_json(const nlohmann::json& j, UpdateFont& r);
void from_json(const nlohmann::json& j, FontPath& r);
void from_json(const nlohmann::json& j, SupportFonts& r);
void from_json(const nlohmann::json& j, TerminalFontResponse& r);

}  // namespace ns
