// A terminal's clock, time zone and network time, screenshots, rotation,
// display information and FTP credentials.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "completioncallback.h"
#include "dorvancorecommon/imodule.h"

class IFtpClient;
class RequestDataHelper;

namespace ns {
struct TimingInfo;
struct TimingVertifyInfo;
}  // namespace ns

class ScreenManager : public IModule {
public:
    ScreenManager(IDorvanRequester& requester, IDataManager& dataManager, IFtpClient& ftpClient);
    ~ScreenManager() override;

    // {"sn"}: a get of command/subCode, the reply passed on unchanged.
    void commonGetMethod(const std::string& json, CompletionCallback callback, uint16_t command, uint16_t subCode);
    void getCurrentTimeAndZone(const std::string& json, CompletionCallback callback);
    // TimeAndZone: "utcTimeMillis" is computed from "currentTime" (UTC).
    void calibrateTime(const std::string& json, CompletionCallback callback);
    void getIsUseDayLightTime(const std::string& json, CompletionCallback callback);
    void setTimeAndZone(const std::string& json, CompletionCallback callback);
    // Task-array form for firmware 1.4.1 and newer, command 50 before.
    void getNetTimingInfo(const std::string& json, CompletionCallback callback);
    void setNetTimingInfo(const std::string& json, CompletionCallback callback);

    // Takes a screenshot and fetches it over FTP into the host's folder.
    void downLoadScreenshot(const std::string& json, CompletionCallback callback);
    // Has the terminal upload a screenshot to object storage.
    void setScreenShot(const std::string& json, CompletionCallback callback);

    void setRotation(const std::string& json, CompletionCallback callback);
    void getRotation(const std::string& json, CompletionCallback callback);
    void getDisplayInfo(const std::string& json, CompletionCallback callback);
    // The answer holds the password: it is never logged.
    void getFTPPassword(const std::string& json, CompletionCallback callback);

    // -1 older than 1.4.1, 0 equal, 1 newer or nothing stored.
    int versionCompare(const std::string& sn);
    // The task-array answer for a classic timing reply.
    std::string getTimingInfoCallbackConvert(const uint16_t& code, const ns::TimingInfo& info);
    // The classic body for a task-array timing setting.
    std::string setTimeingParseInfo(const ns::TimingVertifyInfo& info);
    // Local "yyyy-MM-dd hh:mm:ss" as epoch seconds; -1 for a shorter text.
    static int64_t dataToTimeStamp(const std::string& text);

private:
    struct Screenshot;
    void fetchScreenshot(const std::shared_ptr<Screenshot>& shot, const std::string& replyText);

    IFtpClient& m_ftpClient;
    std::shared_ptr<RequestDataHelper> m_requestDataHelper;
};
