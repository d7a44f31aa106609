// The user's feedback to the cloud: a description, a contact and attachment
// files, sent through the upload gateway (token, object-storage
// authorisation, one form per attachment, then the feedback record).
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "completioncallback.h"
#include "dorvancorecommon/imodule.h"

class IHttpHelper;

namespace ns {
struct FeedBackInfo;
}

class Feedback : public IModule {
public:
    Feedback(IDorvanRequester& requester, IDataManager& dataManager, IHttpHelper& httpHelper);
    ~Feedback() override;

    // {"sn","description","contact","attacheds":[{"dir"}]}: with attachments,
    // 0 {"m_curBytes":0,"m_totalBytes":total,"status":6} and then status-7
    // progress; 65362 once per stored attachment; the final answer is 0 with
    // the gateway's record, "status" 8, or one failure (65376, 2107, 1, 2106,
    // 2042, 2062 stopped, a transfer code, 16).
    void uploadFeedbackInfo(const std::string& json, CompletionCallback callback);
    // Stops the running feedback upload; answers 0.
    void uploadFeedBackFileState(const std::string& json, CompletionCallback callback);

    // The final request's body {"attacheds":[{"dir","type"}],"contact",
    // "description"} for the attachments stored under dir/uploadTime-name.
    static std::string parseFeedBackInfo(const ns::FeedBackInfo& info, const std::string& dir,
                                         const std::string& uploadTime);
    // {"m_curBytes","m_totalBytes","status"}.
    static std::string getCallbackData(int64_t done, int64_t total, int32_t status);

private:
    struct Upload;

    void onAuthorised(const std::shared_ptr<Upload>& up);
    void uploadAttachment(const std::shared_ptr<Upload>& up, size_t index);
    void watchAttachments(const std::shared_ptr<Upload>& up);
    void sendFeedback(const std::shared_ptr<Upload>& up);

    IHttpHelper& m_httpHelper;
    std::mutex m_mutex;
    std::shared_ptr<Upload> m_current;  // the latest upload, for the stop
};
