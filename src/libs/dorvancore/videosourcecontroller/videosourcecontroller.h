// A logged-in terminal's video input: source control and EDID (command 39),
// and the manual source and timed switching policy as task-array tasks
// ("VIDEO_SOURCE_SWITCH_MANUAL", "VIDEO_SOURCE_SWITCH_POLICY").
#pragma once

#include <memory>
#include <string>

#include <QObject>

#include "completioncallback.h"
#include "dorvancorecommon/imodule.h"

class RequestDataHelper;

// A QObject with no signals or slots: nothing connects to it.
class VideoSourceController : public QObject, public IModule {
    Q_OBJECT
public:
    VideoSourceController(IDorvanRequester& requester, IDataManager& dataManager);
    ~VideoSourceController() override;

    void getVideoControlInfo(const std::string& json, CompletionCallback callback);
    // Sends the caller's "videdSourceInfo" with its own "source"; members it
    // leaves out go as 0, false and empty.
    void setVideoControlInfo(const std::string& json, CompletionCallback callback);
    void getVideoEDID(const std::string& json, CompletionCallback callback);
    // Always sends "fieldRate" 60.
    void setVideoEDID(const std::string& json, CompletionCallback callback);

    void getVideoSourceManualFor0x99(const std::string& json, CompletionCallback callback);
    void setVideoSourceManualFor0x99(const std::string& json, CompletionCallback callback);
    void getVideoSourcePolicyFor0x99(const std::string& json, CompletionCallback callback);
    void setVideoSourcePolicyFor0x99(const std::string& json, CompletionCallback callback);

private:
    std::shared_ptr<RequestDataHelper> m_requestDataHelper;
};
