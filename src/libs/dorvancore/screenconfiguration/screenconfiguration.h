// Screen attributes (how the receiving cards are laid out and chained) and
// receiving-card files (command 27).
#pragma once

#include <string>

#include "completioncallback.h"
#include "dorvancorecommon/imodule.h"

class IFtpClient;

namespace ns {
struct RecvCardFileData;
}

class ScreenConfiguration : public IModule {
public:
    ScreenConfiguration(IDorvanRequester& requester, IDataManager& dataManager, IFtpClient& ftpClient);

    void getScreenAttribute(const std::string& json, CompletionCallback callback);  // {"sn"}
    // {"sn", "screenAttribute": {"screenAttributes": [...]}}
    void setScreenAttribute(const std::string& json, CompletionCallback callback);
    // {"sn", "width", "height", "xCount", "yCount", "orders", "portNumber"}
    void setScreenAttributeSDK(const std::string& json, CompletionCallback callback);

    // {"sn", "filePath", "fileName"}: asks where the file goes, uploads it
    // over FTP and has the terminal apply it.
    void SetRecvCardFile(const std::string& json, CompletionCallback callback);
    // The three steps of SetRecvCardFile; getUri and SetRecvCardFileSetScreen
    // take the serial number itself, not JSON.
    void getUri(const std::string& sn, CompletionCallback callback);
    void putFile(ns::RecvCardFileData data, const std::string& uri, CompletionCallback callback);
    void SetRecvCardFileSetScreen(const std::string& sn, const std::string& fileName, CompletionCallback callback);

private:
    IFtpClient& m_ftpClient;
};
