#include "playerpath.h"

#include <QDir>
#include <QString>

bool PlayerPath::createDir(const std::string& path) { return createDir(QString::fromUtf8(path.c_str())); }

bool PlayerPath::createDir(const QString& path) {
    QDir dir(path);
    if (dir.exists()) return true;
    return dir.mkpath(QStringLiteral("."));
}

std::string PlayerPath::toLocal8Bit(const std::string& text) {
    return std::string(QString::fromUtf8(text.c_str()).toLocal8Bit().constData());
}
