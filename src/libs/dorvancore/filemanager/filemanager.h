// Checks on one terminal file over the system-settings link (command 2):
// digest, existence, deletion. Each answer is the terminal's, unchanged.
#pragma once

#include <string>

#include "completioncallback.h"
#include "dorvancorecommon/imodule.h"

class FileManager : public IModule {
public:
    FileManager(IDorvanRequester& requester, IDataManager& dataManager);

    // {"sn", "data": {"url"}}; subCode -1 sends none.
    void getFunction(const std::string& json, CompletionCallback callback, int method, int subCode);
    void getFileMD5(const std::string& json, CompletionCallback callback);
    void isFileExisted(const std::string& json, CompletionCallback callback);
    void deleteFile(const std::string& json, CompletionCallback callback);
};
