// The store fields the HTTP client reads and writes.
#pragma once

#include <string>

namespace dorvan {
namespace http {

enum class HttpStoreField { RootDir, TimingServers, NodeServers, NodeList };

std::string httpStoreGet(HttpStoreField field);
void httpStoreSet(HttpStoreField field, const std::string& value);

}  // namespace http
}  // namespace dorvan
