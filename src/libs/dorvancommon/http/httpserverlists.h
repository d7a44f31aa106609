// The built-in cloud server lists and the shape test of fetched ones.
#pragma once

#include <string>

namespace dorvan {
namespace http {

// Compact UTF-8 JSON texts used when no fetched list is usable.
const char* builtinTimeServerList();
const char* builtinNodeServerList();
const char* builtinNodeTable();

// A per-language server list: an object holding at least one language list,
// every language list an array of {"label", "node"} texts.
bool isServerList(const std::string& text);

// A node table: {"qelto": {"en"/"zh-cn": [{"label", "node", "key", ...}]}}
// with at least one node; every member of a node is a text.
bool isNodeTable(const std::string& text);

}  // namespace http
}  // namespace dorvan
