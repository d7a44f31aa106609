// The list operations both server-list modules share: each runs one
// ModuleAssist list function through the request wrapper on one pair of
// store fields and answers once.
#pragma once

#include <string>

#include "completioncallback.h"
#include "datamanager/dorvanfieldname.h"

class IDataManager;

namespace serverlists {

void get(IDataManager& store, const std::string& json, CompletionCallback cb, DorvanFieldName serviceField,
         DorvanFieldName userField);
void add(IDataManager& store, const std::string& json, CompletionCallback cb, DorvanFieldName userField);
void remove(IDataManager& store, const std::string& json, CompletionCallback cb, DorvanFieldName userField);
void update(IDataManager& store, const std::string& json, CompletionCallback cb, DorvanFieldName userField);
void addList(IDataManager& store, const std::string& json, CompletionCallback cb, DorvanFieldName userField);

}  // namespace serverlists
