// The time-server lists: the service's list per language joined with the
// user's own list, and edits of the user's list. Store only; nothing is sent.
#pragma once

#include <string>

#include "completioncallback.h"
#include "dorvancorecommon/imodule.h"

class VerfityTime : public IModule {
public:
    VerfityTime(IDorvanRequester& requester, IDataManager& dataManager);

    // {"lang"}: (0, {"serverInfo":[...]}).
    void getNetTimingListInfo(const std::string& json, CompletionCallback callback);
    // {"label","node","islocal"}: (0, "Success").
    void addNetTimingInfo(const std::string& json, CompletionCallback callback);
    // {"label","node"}: removes the first match; (0, "Success").
    void deleteNetTimingInfo(const std::string& json, CompletionCallback callback);
    // {"oldServer","newServer"}: (0, "Success").
    void updateNetTimingInfo(const std::string& json, CompletionCallback callback);
    // {"serverInfo":[...]}: (0, "Success").
    void addNetTimingInfoList(const std::string& json, CompletionCallback callback);
};
