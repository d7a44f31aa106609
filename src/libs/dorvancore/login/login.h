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
#include <string>

#include "completioncallback.h"
#include "dorvancorecommon/imodule.h"
#include "dorvanrequestdata.h"

class EventLoop;
class RequestDataHelper;

namespace ns {
struct LoginData;
}

// The callbacks of one terminal's login, one per link mode.
struct TerminalCallBack {
    std::map<int, CompletionCallback> connectCallbacks;
};

class Login : public IModule, public std::enable_shared_from_this<Login> {
public:
    // Runs a task once after the delay, off the calling thread.
    using Scheduler = std::function<void(std::chrono::milliseconds, std::function<void()>)>;

    // The scheduler defaults to the process-wide event loop's timers.
    Login(IDorvanRequester& requester, IDataManager& dataManager, Scheduler scheduler = nullptr);
    ~Login() override;

    // {"sn","username","password","loginType","rememberPwd"}. Answers through
    // the callback, possibly many times over the life of the link.
    void loginTerminal(const std::string& json, CompletionCallback callback);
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

    // Time between a connect and the login frame, unscaled.
    static constexpr int64_t kLoginPauseMs = 500;

private:
    void onConnectEvent(const ns::LoginData& data, uint16_t code, const char* text);
    void onLoginReply(const std::string& sn, EnTerminalTcpMode mode, uint16_t code, const std::string& text);
    void startStorageRead(const std::string& sn);
    void startFtpPasswordRead(const std::string& sn);
    CompletionCallback lookupCallback(const std::string& sn, int mode);
    bool removeCallback(const std::string& sn, int mode, CompletionCallback& removed);
    std::weak_ptr<Login> weakSelf();

    std::mutex m_mutex;  // m_callbacks only; never held while calling out
    std::map<std::string, TerminalCallBack> m_callbacks;
    std::shared_ptr<RequestDataHelper> m_requestDataHelper;
    bool m_ftpPasswordPending = false;
    std::shared_ptr<EventLoop> m_loop;  // default scheduler's timers
    Scheduler m_scheduler;
};
