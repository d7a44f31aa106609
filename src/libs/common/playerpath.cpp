#include "playerpath.h"

#include <QString>

#include "filehelper.h"
#include "qtextconv.h"

bool PlayerPath::createDir(const std::string& path) {
    // File names are bytes: a name that is not valid UTF-8 is made as given,
    // not under a mangled text of it.
    return FileHelper::mkNativePath(path);
}

bool PlayerPath::createDir(const QString& path) { return FileHelper::mkPath(dorvan::qtext::s(path)); }

std::string PlayerPath::toLocal8Bit(const std::string& text) {
    return std::string(QString::fromUtf8(text.c_str()).toLocal8Bit().constData());
}
