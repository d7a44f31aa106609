// How a terminal's screen is spliced with others: manual settings (command
// 73, sub-code 0) and automatic ones (sub-code 1).
#pragma once

#include <string>

#include "completioncallback.h"
#include "dorvancorecommon/imodule.h"

class IFtpClient;

class LEDSplicer : public IModule {
public:
    LEDSplicer(IDorvanRequester& requester, IDataManager& dataManager, IFtpClient& ftpClient);

    void GetSpliceInfo(const std::string& json, CompletionCallback callback);  // {"sn"}
    // {"sn", "SpliceInfo": {...}}; the order and video source are also kept
    // in the terminal's record (field 48) before sending.
    void SetSpliceInfo(const std::string& json, CompletionCallback callback);
    void getAutoSpliceInfo(const std::string& json, CompletionCallback callback);  // {"sn"}
    // {"sn", "data": {"enable", "info": {"direction", "totalLength", "mode"}}}
    void setAutoSpliceInfo(const std::string& json, CompletionCallback callback);

private:
    IFtpClient& m_ftpClient;
};
