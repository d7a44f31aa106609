// A terminal's system functions: sync play, reboots, wiping user data,
// clearing media, OTG/USB mode, output resolution, HDMI output (classic
// command 22, the terminal's reply handed on unchanged) and the reboot,
// media, sync-play and source-out tasks of the task-array command 153.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "completioncallback.h"
#include "dorvancorecommon/imodule.h"

class RequestDataHelper;

class AdvancedFeatures : public IModule {
public:
    AdvancedFeatures(IDorvanRequester& requester, IDataManager& dataManager);
    ~AdvancedFeatures() override;

    // ---- command 22; every key of the shared option is optional ----
    void setSyncPlay(const std::string& json, CompletionCallback callback);             // {"sn","enable"}
    void getSyncPlay(const std::string& json, CompletionCallback callback);             // {"sn"}
    void reboot(const std::string& json, CompletionCallback callback);                  // {"sn","rebootInfo"}
    void setReBootWipeUserData(const std::string& json, CompletionCallback callback);   // {"sn","setInfo"}
    void clearAllMedias(const std::string& json, CompletionCallback callback);          // {"sn"}
    void getOTGUSBMode(const std::string& json, CompletionCallback callback);           // {"sn"}, link 1
    void setOTGUSBMode(const std::string& json, CompletionCallback callback);           // {"sn","modeInfo"}, link 1
    void setCurrentResolutio(const std::string& json, CompletionCallback callback);     // {"sn","resolutionInfo"}
    void getCurrentResolution(const std::string& json, CompletionCallback callback);    // {"sn","requestInfo"}
    void getSupportedResolution(const std::string& json, CompletionCallback callback);  // {"sn","requestInfo"}
    // Required keys from here on.
    void getReBootTask(const std::string& json, CompletionCallback callback);           // {"sn"}
    // {"sn","taskInfo"}: link 1 when "executionType" is exactly "IMMEDIATELY".
    void setReBootTask(const std::string& json, CompletionCallback callback);
    void getTermialStatus(const std::string& json, CompletionCallback callback, int16_t subCode);  // {"sn"}
    void setTermialStatus(const std::string& json, CompletionCallback callback,
                          int16_t subCode);                                             // {"sn","info":{"value"}}
    void getHdmiOutputStatus(const std::string& json, CompletionCallback callback);
    void setHdmiOutputStatus(const std::string& json, CompletionCallback callback);
    // {"sn","info":{"displayMode","width","height"}}
    void setCustomResolution(const std::string& json, CompletionCallback callback);

    // ---- command 153, one task each; sets answer the task's code, reads its data ----
    void setImmediatelyReboot(const std::string& json, CompletionCallback callback);   // {"sn","data":{"reason"}}
    void setTimingReboot(const std::string& json, CompletionCallback callback);        // {"sn","data":{"conditions"}}
    void getTimingReboot(const std::string& json, CompletionCallback callback);        // {"sn"}
    void clearAllMediasFor0x99(const std::string& json, CompletionCallback callback);  // {"sn","data":{"scope"}}
    void setSyncPlayFor0x99(const std::string& json, CompletionCallback callback);     // {"sn","data":{"enable"}}
    void getPolicySourceOutMode(const std::string& json, CompletionCallback callback); // {"sn"}
    void setPolicySourceOutMode(const std::string& json,
                                CompletionCallback callback);                          // {"sn","currentSourceOutMode"}

private:
    template <class Fn>
    void run(const std::string& json, CompletionCallback callback, Fn work);

    std::shared_ptr<RequestDataHelper> m_helper;
};
