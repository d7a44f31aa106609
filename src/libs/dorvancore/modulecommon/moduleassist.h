// Reads and edits the stored server lists (time servers, node servers): the
// service's per-language list and the user's own list. JSON errors of the
// request or of a stored list propagate as the JSON library's exception
// (the request wrapper answers them with code 16); nothing is written then.
#pragma once

#include <string>

#include "datamanager/dorvanfieldname.h"

class IDataManager;

class ModuleAssist {
public:
    ModuleAssist() = delete;

    // The service's servers for the request's "lang" ("" = "en", islocal
    // false) followed by the user's servers, as a ServerAddressContent text.
    static std::string getServerListInfo(IDataManager& store, const std::string& request,
                                         DorvanFieldName serviceField, DorvanFieldName userField);
    // Appends one server (islocal forced true).
    static void addServerInfo(IDataManager& store, const std::string& request, DorvanFieldName userField);
    // Removes the first server with the request's label and node.
    static void deleteServerInfo(IDataManager& store, const std::string& request, DorvanFieldName userField);
    // Replaces the first server equal to "oldServer" by "newServer".
    static void updateServerInfo(IDataManager& store, const std::string& request, DorvanFieldName userField);
    // Appends every complete server (label and node set) of a list.
    static void addNetTimingInfoList(IDataManager& store, const std::string& request, DorvanFieldName userField);
};
