#include "playerpath.h"

#include <filesystem>
#include <system_error>

#include <QDir>
#include <QString>

bool PlayerPath::createDir(const std::string& path) {
    // File names are bytes: a name that is not valid UTF-8 is made as given,
    // not under a mangled text of it.
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    return !ec && std::filesystem::is_directory(path, ec);
}

bool PlayerPath::createDir(const QString& path) {
    QDir dir(path);
    if (dir.exists()) return true;
    return dir.mkpath(QStringLiteral("."));
}

std::string PlayerPath::toLocal8Bit(const std::string& text) {
    return std::string(QString::fromUtf8(text.c_str()).toLocal8Bit().constData());
}
