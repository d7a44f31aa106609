// A logged-in terminal's screen brightness: adjust mode, value, timed policy
// and ambient reading (commands 24 and 26), and the value and policy as
// task-array tasks ("MANUAL_BRIGHTNESS", "POLICY_BRIGHTNESS").
#pragma once

#include <memory>
#include <string>

#include "completioncallback.h"
#include "dorvancorecommon/imodule.h"

class RequestDataHelper;

class LightController : public IModule {
public:
    LightController(IDorvanRequester& requester, IDataManager& dataManager);

    void setBrightnessAdjustMode(const std::string& json, CompletionCallback callback);
    void getBrightnessAdjustMode(const std::string& json, CompletionCallback callback);
    // Refuses (65288, nothing sent) a ratio whose whole part is outside 0..100.
    void setScreenBrightness(const std::string& json, CompletionCallback callback);
    void getScreenBrightness(const std::string& json, CompletionCallback callback);
    void getBrightnessPolicy(const std::string& json, CompletionCallback callback);
    // Float or integer values and the segment layout follow the terminal's
    // stored capability document and firmware record.
    void setBrightnessPolicy(const std::string& json, CompletionCallback callback);
    void getEnvironmentBrightness(const std::string& json, CompletionCallback callback);

    void setManualBrightnessFor0x99(const std::string& json, CompletionCallback callback);
    void getManualBrightnessFor0x99(const std::string& json, CompletionCallback callback);
    void setPolicyBrightnessFor0x99(const std::string& json, CompletionCallback callback);
    void getPolicyBrightnessFor0x99(const std::string& json, CompletionCallback callback);

    // The policy body for detail's terminal (ScreenBrightnessPolicyDetail or
    // its Int twin): the kit's source, type-2 conditions given the segment
    // table, and the table dropped for firmware 1.3.0 and older or "QX" products.
    template <class Detail>
    void to_reqScreenBrightnessString(std::string& out, Detail& detail);

private:
    template <class Reply>
    void getTask(const std::string& json, const std::string& type, CompletionCallback callback);

    std::shared_ptr<RequestDataHelper> m_requestDataHelper;
};
