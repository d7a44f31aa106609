// IP audio playback on a terminal, as task-array tasks: a playback now
// ("IP_MEDIA_IMMEDIATELY") and the timed playback policy ("IP_MEDIA_POLICY").
// The caller's playback goes out unchecked, with the kit's request source.
#pragma once

#include <memory>
#include <string>

#include "completioncallback.h"
#include "dorvancorecommon/imodule.h"

class RequestDataHelper;

class IPAudio : public IModule {
public:
    IPAudio(IDorvanRequester& requester, IDataManager& dataManager);

    void setAudioPlayRealTime(const std::string& json, CompletionCallback callback);
    void setAudioPlayPolicy(const std::string& json, CompletionCallback callback);
    // The first task's code with the terminal's whole reply text.
    void getAudioPlayPolicy(const std::string& json, CompletionCallback callback);

private:
    std::shared_ptr<RequestDataHelper> m_requestDataHelper;
};
