// Path helpers used at start-up.
#pragma once

#include <string>

class QString;

class PlayerPath {
public:
    // True when the folder exists; otherwise creates it with every missing
    // parent and tells whether that worked. The std::string form takes the
    // path's bytes as the file system's name, whatever their encoding.
    static bool createDir(const std::string& path);
    static bool createDir(const QString& path);
    // UTF-8 text (up to its first zero byte) in the local 8-bit encoding.
    static std::string toLocal8Bit(const std::string& text);
};
