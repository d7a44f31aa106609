// The user information a terminal keeps about its screen (alias name and
// registered address), command 21. A good set also renames the terminal's
// stored records.
#pragma once

#include <string>

#include "completioncallback.h"
#include "dorvancorecommon/imodule.h"

class UserManager : public IModule {
public:
    UserManager(IDorvanRequester& requester, IDataManager& dataManager);

    // {"sn","userInfo":{"aliasName","registerAddress":{...}}}: the terminal's
    // reply as it came, after the store writes of a success.
    void setUserInfo(const std::string& json, CompletionCallback callback);
    // {"sn"}: the terminal's reply as it came.
    void getUserInfo(const std::string& json, CompletionCallback callback);
};
