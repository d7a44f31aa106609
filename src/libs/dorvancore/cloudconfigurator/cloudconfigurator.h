// The cloud half of screen management: player binding on the terminal and
// through the binding service, screen binding, lists, status and renaming
// on the routine service, control plans, and the account's cloud media.
// Every operation answers through its callback; the cloud's replies come on
// the HTTP client's worker threads.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "completioncallback.h"
#include "dorvancorecommon/imodule.h"

class IHttpHelper;

namespace ns {
struct BindScreenForPalmo;
struct BindScreenForPalmoScreenList;
struct GetOssUploadAuthInfoResponse;
struct UploadMediaData;
}  // namespace ns

class CloudConfigurator : public IModule {
public:
    CloudConfigurator(IDorvanRequester& requester, IDataManager& dataManager, IHttpHelper& http);
    ~CloudConfigurator() override;

    // ---- hosts and the binding key (cloudconfigurator.cpp)
    std::string getNode(const std::string& lang, const std::string& nodeKey);
    std::string getBindUrl(const std::string& lang, const std::string& nodeKey);
    std::string getRoutineUrl(const std::string& lang, const std::string& nodeKey);
    // PEM text of the configured binding key (DORVAN_BIND_PUBLIC_KEY), read
    // from the settings at each call: a key set after start-up counts.
    static std::string initPublicKey();
    // Base64 of the RSA (PKCS #1 v1.5) cipher of text; "" when it cannot be made.
    std::string rsaEncode(const std::string& text, const std::string& pemPublicKey);

    // ---- player binding (cloudplayers.cpp)
    // Command 32 on the terminal's main link: {"sn"}; the answer is the terminal's.
    void getBindPlayer(const std::string& json, CompletionCallback callback);
    // Binding service queries, each one POST to the base address the
    // parameter names; the cloud's reply is answered unread.
    void isCommonCloud(const std::string& json, CompletionCallback callback);
    void getToken(const std::string& json, CompletionCallback callback);
    void getPlayerIdentifer(const std::string& json, CompletionCallback callback);
    void isExistPlayerName(const std::string& json, CompletionCallback callback);
    void newSetBindPlayer(const std::string& json, CompletionCallback callback);
    void getCloudPlayerList(const std::string& json, CompletionCallback callback);
    // Writes a binding record to the terminal (command 32); the first
    // player's identifier gains "##" and its percent-encoded name.
    void setBindPlayer(const std::string& json, CompletionCallback callback);

    // ---- screens (cloudscreens.cpp, cloudbinding.cpp)
    void deleteScreen(const std::string& json, CompletionCallback callback);
    void updateScreenName(const std::string& json, CompletionCallback callback);
    // Each of the next three keeps the calling thread until every cloud reply
    // is in, and runs one call at a time.
    void checkScreenStatus(const std::string& json, CompletionCallback callback);
    void getBindingScreenList(const std::string& json, CompletionCallback callback);
    void bindScreen(const std::string& json, CompletionCallback callback);
    void getBindedScreenList(const std::string& json, CompletionCallback callback);
    // Remembers the request's first screen as a failed binding.
    void setErrorBindingSn(const ns::BindScreenForPalmo& request);
    // Posts the host's control plan to the command path as it is.
    void setQeltoControlPlan(const std::string& json, CompletionCallback callback);
    // Sends nothing; answers 1 once. No exported function leads here.
    void getQeltoControlPlan(const std::string& json, CompletionCallback callback);

    // ---- cloud media (cloudmediaops.cpp)
    void getQeltoMediaList(const std::string& json, CompletionCallback callback);
    void deleteMedia(const std::string& json, CompletionCallback callback);
    // Downloads the file at DORVAN_MEDIA_DOWNLOAD_URL to <kit root>/test/1.mp4
    // and answers the download's code; 1 and nothing sent when no address is set.
    void getDownLoadMedia(const std::string& json, CompletionCallback callback);

    // ---- media upload (cloudupload.cpp)
    // Reports 65362 progress, then ends with 0 and the summary or a failure
    // code; 2106 when cancelTask stopped it.
    void uploadMedia(const std::string& json, CompletionCallback callback);
    // {"type"}: "upload" stops the running upload; answers 0.
    void cancelTask(const std::string& json, CompletionCallback callback);
    // The cloud's view of media names: {"type", "name": [...]}.
    void programNameCheck(const std::string& json, const std::string& node, const std::string& lang,
                          CompletionCallback callback);

private:
    struct OlderBinding;
    struct MediaUpload;
    std::string newerBindingBody(const ns::BindScreenForPalmo& request,
                                 const std::vector<ns::BindScreenForPalmoScreenList>& screens);
    void writeBindingRow(const ns::BindScreenForPalmoScreenList& screen, const char* key);
    void runOlderBinding(std::shared_ptr<OlderBinding> binding);
    void bindOneScreen(const ns::BindScreenForPalmo& request, const std::vector<std::string>& routineHeaders,
                       const CompletionCallback& cb);
    void bindBatch(const ns::BindScreenForPalmo& request, const std::vector<std::string>& routineHeaders,
                   const CompletionCallback& cb);
    void onNameCheck(const std::shared_ptr<MediaUpload>& up, uint16_t code, const std::string& text,
                     const std::string& namesText);
    void onExistence(const std::shared_ptr<MediaUpload>& up, const std::vector<std::string>& known, uint16_t code,
                     const std::string& text);
    void onRegistered(const std::shared_ptr<MediaUpload>& up, uint16_t code, const std::string& text);
    void mediaUpload(const std::shared_ptr<MediaUpload>& up, const ns::GetOssUploadAuthInfoResponse& auth,
                     const ns::UploadMediaData& media);
    void startUploadProgress(const std::shared_ptr<MediaUpload>& up);
    void onFileReply(const std::shared_ptr<MediaUpload>& up, uint16_t code, const std::string& text, bool sent);

    IHttpHelper& m_ihttpHelper;
    std::mutex m_statusCheckMutex;  // one screen status check at a time
    std::mutex m_bindingListMutex;  // one binding-screen list at a time
    std::mutex m_bindBatchMutex;    // one batch binding at a time
    std::mutex m_uploadMutex;       // guards m_upload
    std::shared_ptr<MediaUpload> m_upload;  // the latest upload, for cancelTask
};
