// A logged-in terminal's volume and timed volume plan: per setting (command
// 38) and as task-array tasks ("MANUAL_VOLUME", "POLICY_VOLUME").
#pragma once

#include <memory>
#include <string>

#include "completioncallback.h"
#include "dorvancorecommon/imodule.h"

class RequestDataHelper;

class VolumeController : public IModule {
public:
    VolumeController(IDorvanRequester& requester, IDataManager& dataManager);

    // The command-38 read behind getVolume (subCode -1: sub-code 0) and
    // getTimingVolume (2); parameter {"sn"}.
    void getFunction(const std::string& json, CompletionCallback callback, int subCode);
    void getVolume(const std::string& json, CompletionCallback callback);
    void getTimingVolume(const std::string& json, CompletionCallback callback);
    // Both refuse (65288, nothing sent) a volume outside 0..100.
    void setVolume(const std::string& json, CompletionCallback callback);
    void setTimingVolume(const std::string& json, CompletionCallback callback);

    // Task-array forms; the sets check no range.
    void setVolumeFor0x99(const std::string& json, CompletionCallback callback);
    void getVolumeFor0x99(const std::string& json, CompletionCallback callback);
    void setTimingVolumeFor0x99(const std::string& json, CompletionCallback callback);
    void getTimingVolumeFor0x99(const std::string& json, CompletionCallback callback);

private:
    std::shared_ptr<RequestDataHelper> m_requestDataHelper;
};
