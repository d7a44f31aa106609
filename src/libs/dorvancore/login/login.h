// Login to a terminal on one of its links, the link's life (connect events,
// disconnect), the password change and the reads that follow a good login.
// Must be owned by a std::shared_ptr: link handlers hold it weakly, so a
// handler that comes after the module is gone does nothing.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "completioncallback.h"
#include "dorvancorecommon/imodule.h"
#include "dorvanrequestdata.h"

class EventLoop;
class IHttpHelper;
class RequestDataHelper;

namespace ns {
struct LoginData;
}

// The callbacks of one terminal's login, one per link mode.
struct TerminalCallBack {
    std::map<int, CompletionCallback> connectCallbacks;
};

// Where the login of one link stands. One connect and one login frame are on
// their way at a time, whatever the number of callers; the link's epoch
// changes with every connection made or ended, so an answer that belongs to
// an earlier connection cannot set the state of the present one.
struct LoginProgress {
    enum Phase { Idle, Connecting, LoginScheduled, LoginSent };
    Phase phase = Idle;
    uint64_t epoch = 0;
    std::chrono::steady_clock::time_point sentAt{};
    std::shared_ptr<const ns::LoginData> data;  // the newest caller's request
    CompletionCallback onReplaced;              // how the present caller hears it was replaced
};

class Login : public IModule, public std::enable_shared_from_this<Login> {
public:
    // Runs a task once after the delay, off the calling thread.
    using Scheduler = std::function<void(std::chrono::milliseconds, std::function<void()>)>;

    // The scheduler defaults to the process-wide event loop's timers.
    Login(IDorvanRequester& requester, IDataManager& dataManager, Scheduler scheduler = nullptr);
    // With the cloud client the permission refresh goes through; without it
    // the refresh answers 1.
    Login(IDorvanRequester& requester, IDataManager& dataManager, IHttpHelper& http, Scheduler scheduler = nullptr);
    ~Login() override;

    // {"sn","username","password","loginType","rememberPwd"}. Answers through
    // the callback, possibly many times over the life of the link.
    // onReplaced, when set, receives the (65346, "DisConnectSuccess") that
    // ends this call when a later login for the same link replaces it;
    // otherwise the callback does.
    void loginTerminal(const std::string& json, CompletionCallback callback,
                       CompletionCallback onReplaced = nullptr);
    // {"sn","loginType"}.
    void disconnectFromTerminal(const std::string& json, CompletionCallback callback);
    // {"sn","reSetInfo":{"username","password","newPassword"}}, main link.
    void changePassWord(const std::string& json, CompletionCallback callback);
    // Answers (0, the plain password) or (65379, "callback data is error").
    void getFtpPasswordFromT(const std::string& sn, CompletionCallback callback);

    // True when the stored record of data.sn carries that serial number.
    bool checkSNisVaild(const ns::LoginData& data);
    // Maps a login reply to a state and store writes; -1 when it cleared a
    // stored password, else 0.
    int loginReplyHandle(const std::string& sn, EnTerminalTcpMode mode, const uint16_t& code,
                         const std::string& text);
    // Sends the login request of a connected link.
    void login(ns::LoginData data);

    // Runs on the reply's thread each time a login reply is about to be
    // handled (the reply's lock held); tests widen that moment with it. Set
    // it before any login starts.
    void setReplyHookForTest(std::function<void()> hook);

    // Time between a connect and the login frame, unscaled.
    static constexpr int64_t kLoginPauseMs = 500;
    // A login frame unanswered this long no longer holds back a new one, unscaled.
    static constexpr int64_t kLoginAnswerMs = 20000;

    // ---- What a terminal is (loginqueries.cpp). Main link, parameter {"sn"}
    // unless noted; answers are stored in the terminal's record.
    // Capability document; a built-in profile for older firmware, 65361
    // before the firmware version is known.
    void getconfiguration(const std::string& json, CompletionCallback callback);
    // Product document; a built-in profile for older firmware, 65361 as above.
    void getProductInfo(const std::string& json, CompletionCallback callback);
    // Firmware description; also keeps the version and marks cloud-bound
    // records whose firmware rose past 2.3.0.0.0.
    void getFirmwareInfos(const std::string& json, CompletionCallback callback);
    // {"sn","packageInfo":{"packageName":[...]}}.
    void getInstalledPackageVersions(const std::string& json, CompletionCallback callback);

    // ---- Local records and the settings document (loginrecords.cpp). Each
    // answers exactly once, on the calling thread, before it returns.
    // {"sn","type":"setIgnoreTime","value"}.
    void setTerminalInfo(const std::string& json, CompletionCallback callback);
    // An array of terminals in the form the search answers them.
    void setScreenInfo(const std::string& json, CompletionCallback callback);
    // {"sn","type"}: "clearPassWord" or "deleteTerminal".
    void delTerminalInfo(const std::string& json, CompletionCallback callback);
    // Merges the host's settings into the stored settings document.
    void setSystemInfo(const std::string& json, CompletionCallback callback);
    // {"type":"getSystemInfo"}: the settings document with the cloud login,
    // the node list and the permissions (refreshed when a day old).
    void getTerminalInfo(const std::string& json, CompletionCallback callback);

    // ---- Cloud account (logincloud.cpp)
    // The node host of node key `nodeKey` in the stored node table ("" when none).
    std::string getNode(const std::string& lang, const std::string& nodeKey);
    // {"node","lang"}: the user's settings from the cloud with the stored
    // tokens; answers once before it returns.
    void getQeltoUserInfo(const std::string& json, CompletionCallback callback);
    // Forgets the stored cloud login; answers once before it returns.
    void logOut(CompletionCallback callback);
    // Logs in to the cloud by password or verification code and keeps the
    // login state in the store; answers once, from the HTTP client's thread
    // once the first request is out.
    void loginQelto(const std::string& json, CompletionCallback callback);
    // Asks the cloud to send a verification code; answers once.
    void getVerifyCode(const std::string& json, CompletionCallback callback);
    // Registers a cloud account; answers once.
    void registerQelto(const std::string& json, CompletionCallback callback);

    // ---- Cloud permissions (loginrecords.cpp)
    // Every function's name: the rights of a user whose node grants no
    // per-user rights, and of one the cloud never told us about.
    static const std::vector<std::string>& allPermissions();
    // The platform host of node key `node` in the stored node table ("" when
    // none or the table is unreadable).
    std::string getPlatformNode(const std::string& lang, const std::string& node);
    // Asks the platform for the user's permissions and caches them; answers
    // once before it returns.
    void getUserPermission(const std::string& lang, const std::string& node, const std::string& uid,
                           CompletionCallback callback);

private:
    struct CloudLogin;  // one cloud login's request and what it learnt
    void loginQeltoFunc(const std::shared_ptr<CloudLogin>& login, const std::string& url,
                        const std::vector<std::string>& headers, const std::string& body, CompletionCallback cb);
    void onCloudLoginReply(CloudLogin& login, uint16_t code, const std::string& reply, const CompletionCallback& cb);
    void storeCloudLogin(const CloudLogin& login);

    void onConnectEvent(const ns::LoginData& data, uint16_t code, const char* text);
    void onLoginReply(const std::string& sn, EnTerminalTcpMode mode, uint64_t epoch, uint16_t code,
                      const std::string& text);
    void sendLogin(ns::LoginData data, uint64_t epoch);
    void markLinkClosed(const std::string& sn, EnTerminalTcpMode mode);
    void startStorageRead(const std::string& sn);
    void startFtpPasswordRead(const std::string& sn);
    CompletionCallback lookupCallback(const std::string& sn, int mode);
    CompletionCallback callbackLocked(const std::string& sn, int mode) const;  // m_mutex held
    bool removeCallback(const std::string& sn, int mode, CompletionCallback& removed);
    std::weak_ptr<Login> weakSelf();
    // Sends a description query on the main link.
    void sendQuery(const std::string& sn, uint16_t command, uint8_t subCode, std::string body,
                   CompletionCallback callback);
    // The stored-version check and built-in answer of the capability and
    // product queries; false when the terminal must be asked.
    bool answerFromProfile(const std::string& sn, bool capability, const CompletionCallback& callback,
                           std::string& version);
    void onCapabilityReply(const std::string& sn, const std::string& version, uint16_t code,
                           const std::string& text, const CompletionCallback& callback);
    void onFirmwareReply(const std::string& sn, uint16_t code, const std::string& text,
                         const CompletionCallback& callback);

    std::mutex m_mutex;  // m_callbacks and m_progress; never held while calling out
    std::map<std::string, TerminalCallBack> m_callbacks;
    std::map<std::pair<std::string, int>, LoginProgress> m_progress;
    // Held while a link's state and stored login flag change, so that the
    // answer of a login and the end of its link land in the order they happen.
    std::mutex m_stateMutex;
    std::shared_ptr<RequestDataHelper> m_requestDataHelper;
    std::set<std::string> m_followUpPending;  // good logins whose reads are still to start
    std::shared_ptr<EventLoop> m_loop;  // default scheduler's timers
    Scheduler m_scheduler;
    IHttpHelper* m_http = nullptr;  // the core's cloud client
    std::function<void()> m_replyHook;
};
