// UTF-8 std::string <-> QString, the one pair the file and text helpers use.
#pragma once

#include <string>

class QString;

namespace dorvan::qtext {

QString q(const std::string &utf8);
std::string s(const QString &text);

}  // namespace dorvan::qtext
