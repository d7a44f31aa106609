// The one rule that turns (language, node key) into a cloud host, read from
// the node table in the store (field NODE_LIST_QELTO) on every call.
#pragma once

#include <string>

class IDataManager;

namespace cloudhost {

enum class Kind {
    Node,      // "node": host of the account REST interface
    Bind,      // "bind_host": base address of the older player binding
    Routine,   // "fast_cloud_host": base address of the routine service
    Platform,  // "platform_host": base address of the account management
};

// The "en" list when lang is exactly "en", the "zh-cn" list otherwise; the
// last entry whose "key" equals nodeKey gives the host, "" when none does.
// A stored table that is not JSON throws the JSON library's exception.
// Node look-ups log each key they pass unless logKeys is false.
std::string lookup(IDataManager& store, const std::string& lang, const std::string& nodeKey, Kind kind,
                   bool logKeys = true);

}  // namespace cloudhost
