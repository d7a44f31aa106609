// The kit's built-in list of time zones with their display names.
#pragma once

#include <string>

#include "completioncallback.h"
#include "dorvancorecommon/imodule.h"

class IFtpClient;

class TimeZoneList : public IModule {
public:
    TimeZoneList(IDorvanRequester& requester, IDataManager& dataManager, IFtpClient& ftpClient);

    // Ignores json; answers (0, the list) before returning.
    void getTimeZone(const std::string& json, CompletionCallback callback);
    // The list: one JSON object of 83 zones in a fixed order.
    static const char* timeZoneText();

private:
    IFtpClient& m_ftpClient;
};
