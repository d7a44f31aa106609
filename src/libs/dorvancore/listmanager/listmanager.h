// A terminal's play lists: read, delete, play controls and the transfer-error
// notice (command 30). Every answer is the terminal's, unchanged.
#pragma once

#include <string>

#include "completioncallback.h"
#include "dorvancorecommon/imodule.h"

class IFtpClient;

class ListManager : public IModule {
public:
    ListManager(IDorvanRequester& requester, IDataManager& dataManager, IFtpClient& ftpClient);

    void getProgramInfo(const std::string& json, CompletionCallback callback);  // {"sn"}
    // {"sn", "taskInfo": {"solutions": [{"identifier", "name"}]}}
    void deletePlayList(const std::string& json, CompletionCallback callback);
    // {"sn", "identifier"}
    void startPlay(const std::string& json, CompletionCallback callback);
    void resumePlay(const std::string& json, CompletionCallback callback);
    void stopPlay(const std::string& json, CompletionCallback callback);
    void pausePlay(const std::string& json, CompletionCallback callback);
    void playFunction(const std::string& json, CompletionCallback callback, int method);
    // {"sn"}; the body is the serial number itself.
    void playListTransferError(const std::string& json, CompletionCallback callback);

private:
    IFtpClient& m_ftpClient;
};
