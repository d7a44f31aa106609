// Reads a terminal's FTP "LIST" reply: the files it names, folders and names
// unsafe as local file names left out. Stateless; the text is outside input.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "jsonserializer/fileinfo.h"

class FtpListing {
public:
    // One long-form line (perms links owner group size month day time name);
    // false for folders, summary lines and anything else that names no file.
    static bool parseLine(std::string_view line, ns::FileInfo& out);
    // Every file of a whole reply, in order; lines end at "\n" ("\r\n" too).
    static std::vector<ns::FileInfo> parse(std::string_view listing);
    // parse of a reply saved in a file; nothing when it cannot be read.
    static std::vector<ns::FileInfo> parseFile(const std::string& path);
};
