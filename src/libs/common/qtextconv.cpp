/*
 * Converts between UTF-8 std::string and QString, passing explicit sizes so embedded zero bytes
 * survive both ways.
 */
#include "qtextconv.h"

#include <QByteArray>
#include <QString>

namespace dorvan::qtext {

QString q(const std::string &utf8) { return QString::fromUtf8(utf8.data(), static_cast<int>(utf8.size())); }

std::string s(const QString &text) {
    const QByteArray b = text.toUtf8();
    return std::string(b.constData(), static_cast<size_t>(b.size()));
}

}  // namespace dorvan::qtext
