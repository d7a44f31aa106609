/*
 * Carries a terminal login over one link per serial number and mode. loginTerminal records the
 * caller and asks the requester to connect; onConnectEvent schedules the login frame after a
 * pause; sendLogin sends it; and onLoginReply settles the terminal state and answers the caller.
 * m_callbacks (one caller per serial and mode) and m_progress (phase, epoch, pending login data)
 * are shared under m_mutex. Wherever m_stateMutex is also held, it is taken first. Every link end
 * bumps the epoch, so timers and replies tagged with an older epoch are dropped. After a
 * successful login, the storage and FTP password reads start; disconnecting and password changes
 * are separate requests.
 */
#include "login.h"

#include <cstdio>
#include <exception>

#include <nlohmann/json.hpp>

#include "datamanager/idatamanager.h"
#include "dorvancoreassist/requestdatahelper.h"
#include "dorvancorecommon/dorvancorecommon.h"
#include "dorvancorecommon/idorvanrequester.h"
#include "dorvanerror.h"
#include "dorvansettings.h"
#include "jsonserializer/jsonmodel.h"
#include "jsonserializer/monitorrecords.h"
#include "jsonserializer/oculorecords.h"
#include "jsonserializer/terminallogin.h"
#include "login/loginsupport.h"
#include "logredact.h"
#include "monitorconfigurator/monitorconfigurator.h"
#include "spdlogger.h"
#include "tcp/eventloop.h"

namespace {

// Key handed to getFor0x99 to read the terminal's FTP password.
const std::string g_tFtpConfig = "FTP_CONFIG";

constexpr uint16_t kCmdLogin = 0;
constexpr uint16_t kCmdConnect = 119;
constexpr uint16_t kCmdDisconnect = 120;
constexpr uint16_t kCmdChangePassword = 18;

// Any loginType other than en_SYSSET maps to en_NORMAL. loginTerminal rejects other values first,
// but disconnectFromTerminal does not, so there an unknown type addresses the normal link.
EnTerminalTcpMode modeOf(int32_t loginType) {
    return loginType == en_SYSSET ? en_SYSSET : en_NORMAL;
}

using loginsupport::answer;
using loginsupport::answerCode;
using loginsupport::guarded;
using loginsupport::textOf;

}  // namespace

// Without a scheduler, the shared EventLoop is kept alive through m_loop. The lambda holds only a
// weak pointer, so a task scheduled after the loop is gone is dropped rather than run.
Login::Login(IDorvanRequester& requester, IDataManager& dataManager, Scheduler scheduler)
    : IModule(requester, dataManager),
      m_requestDataHelper(std::make_shared<RequestDataHelper>(requester, dataManager)),
      m_scheduler(std::move(scheduler)) {
    if (!m_scheduler) {
        m_loop = EventLoop::shared();
        std::weak_ptr<EventLoop> loop = m_loop;
        m_scheduler = [loop](std::chrono::milliseconds delay, std::function<void()> task) {
            if (auto l = loop.lock()) l->runAfter(delay, std::move(task));
        };
    }
}

// Only the pointer is kept, so the helper must outlive this Login.
Login::Login(IDorvanRequester& requester, IDataManager& dataManager, IHttpHelper& http, Scheduler scheduler)
    : Login(requester, dataManager, std::move(scheduler)) {
    m_http = &http;
}

Login::~Login() = default;

// Every requester and timer callback locks this pointer. If Login is not owned by a shared_ptr,
// the pointer is empty and those callbacks do nothing.
std::weak_ptr<Login> Login::weakSelf() { return weak_from_this(); }

CompletionCallback Login::lookupCallback(const std::string& sn, int mode) {
    std::lock_guard<std::mutex> lock(m_mutex);
    return callbackLocked(sn, mode);
}

// Caller must hold m_mutex. It returns a copy of the stored callback, or null when the serial or
// the mode has no entry.
CompletionCallback Login::callbackLocked(const std::string& sn, int mode) const {
    auto entry = m_callbacks.find(sn);
    if (entry == m_callbacks.end()) return nullptr;
    auto cb = entry->second.connectCallbacks.find(mode);
    if (cb == entry->second.connectCallbacks.end()) return nullptr;
    return cb->second;
}

// Only the mode's entry is erased; the serial's entry stays in m_callbacks even when it becomes
// empty. disconnectFromTerminal relies on this difference: it answers "Success" for a known serial
// with no caller, and ERR_TCP_UNCONNECTED for an unknown serial.
bool Login::removeCallback(const std::string& sn, int mode, CompletionCallback& removed) {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto entry = m_callbacks.find(sn);
    if (entry == m_callbacks.end()) return false;
    auto cb = entry->second.connectCallbacks.find(mode);
    if (cb == entry->second.connectCallbacks.end()) return false;
    removed = std::move(cb->second);
    entry->second.connectCallbacks.erase(cb);
    return true;
}

// The newest caller per serial and mode always owns the login. An earlier caller is answered with
// DisConnectSuccess (through its onReplaced notice when one was given), and a new connect goes out
// only when no connect or fresh login is already under way.
void Login::loginTerminal(const std::string& json, CompletionCallback callback, CompletionCallback onReplaced) {
    DorvanCoreCommon::request(
        [this, onReplaced](const std::string& text, CompletionCallback cb) {
            auto data = std::make_shared<ns::LoginData>();
            ns::from_string(text, *data);
            if (data->sn.empty()) {
                answerCode(cb, ERR_SN_IS_ILLEGAL);
                return;
            }
            if (data->loginType != en_NORMAL && data->loginType != en_SYSSET) {
                answer(cb, ERR_JSON, "loginType must be 0 or 1");
                return;
            }
            // A terminal no search has stored has no address to connect to.
            if (!checkSNisVaild(*data)) {
                DLOG_ERROR("Login::loginTerminal: no stored record for {}", data->sn);
                answerCode(cb, ERR_SN_IS_ILLEGAL);
                return;
            }
            const EnTerminalTcpMode mode = modeOf(data->loginType);
            CompletionCallback replaced;
            CompletionCallback replacedNotice;
            bool connect = false;
            bool alreadyIn = false;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                // Asked under the lock a reply handler frees the phase with: a
                // phase found free comes with the state that reply left.
                alreadyIn = DorvanCoreCommon::lookupTerminalState(data->sn, mode) == en_LOGGED_IN;
                if (!alreadyIn) {
                    // The slot is taken and refilled under the lock; the displaced caller is
                    // answered after the lock is released.
                    CompletionCallback& slot = m_callbacks[data->sn].connectCallbacks[mode];
                    replaced = std::move(slot);
                    slot = cb;
                    LoginProgress& progress = m_progress[{data->sn, mode}];
                    replacedNotice = std::move(progress.onReplaced);
                    progress.onReplaced = onReplaced;
                    progress.data = data;
                    // A login frame nobody answered within the first wait is taken as lost.
                    const bool staleLogin = progress.phase == LoginProgress::LoginSent &&
                                            std::chrono::steady_clock::now() - progress.sentAt >
                                                dorvan::scaledMs(kLoginAnswerMs);
                    // Connecting, LoginScheduled and a LoginSent younger than the first wait all
                    // leave connect false. The request already in flight will then answer the
                    // caller just stored.
                    if (progress.phase == LoginProgress::Idle || staleLogin) {
                        progress.phase = LoginProgress::Connecting;
                        connect = true;
                    }
                }
            }
            if (alreadyIn) {
                answerCode(cb, ERR_ALREADY_LOGIN);
                return;
            }
            // The replaced caller would never hear of this link again (a
            // waiting host thread would stay blocked): end it as a close does.
            if (replaced) answerCode(replacedNotice ? replacedNotice : replaced, DisConnectSuccess);
            // A connect or login already on its way answers the newest caller.
            if (!connect) return;
            // Starting from the closed state means that, if this connect fails, onConnectEvent
            // reads en_LINK_CLOSED as the state before. The caller is then answered instead of
            // being treated as already answered by an earlier password error or change.
            DorvanCoreCommon::setTerminalStates(data->sn, mode, en_LINK_CLOSED);

            DorvanRequestData request;
            request.command = kCmdConnect;
            request.data = text;
            request.sn = data->sn;
            request.mode = mode;
            std::weak_ptr<Login> self = weakSelf();
            // A copy is taken, because a later loginTerminal may replace progress.data before the
            // connect reports.
            ns::LoginData linkData = *data;
            m_requester.request(request, [self, linkData](uint16_t code, const char* reply) {
                if (auto login = self.lock()) {
                    guarded("connect event", [&] { login->onConnectEvent(linkData, code, reply); });
                }
            });
        },
        json, std::move(callback));
}

// Success keeps the caller and moves the phase on to LoginScheduled. Any other code returns the
// phase to Idle, bumps the epoch and closes the state. The caller is then answered and removed,
// answered and kept, or left alone, depending on the code and the state the link had reached.
void Login::onConnectEvent(const ns::LoginData& data, uint16_t code, const char* text) {
    const EnTerminalTcpMode mode = modeOf(data.loginType);
    const std::pair<std::string, int> key{data.sn, mode};
    if (code == ConnectionSuccess || code == AlreadyConnection) {
        // The store is asked again, since the record may have changed while the connect was under
        // way.
        if (!checkSNisVaild(data)) {
            DLOG_ERROR("Login::logincallback: sn is illegal");
            answerCode(lookupCallback(data.sn, mode), ERR_SN_IS_ILLEGAL);
            return;
        }
        uint64_t epoch = 0;
        bool orphan = false;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            LoginProgress& progress = m_progress[key];
            // One login frame per connect: a second report of the same link
            // (a retried login meeting a connect under way) sends nothing more.
            if (progress.phase != LoginProgress::Connecting) {
                auto entry = m_callbacks.find(data.sn);
                // A caller removed meanwhile (for example by a DisConnectSuccess event) leaves
                // this link without an owner.
                orphan = entry == m_callbacks.end() || entry->second.connectCallbacks.count(mode) == 0;
                if (!orphan) {
                    DLOG_INFO("link of {} up again ({}); its login is already on its way", data.sn, code);
                    return;
                }
            }
            if (!orphan) {
                progress.phase = LoginProgress::LoginScheduled;
                // AlreadyConnection reuses a link and keeps its epoch. A new link starts a new
                // epoch, so timers and replies from earlier links are dropped.
                if (code == ConnectionSuccess) ++progress.epoch;
                epoch = progress.epoch;
            }
        }
        if (orphan) {
            // A connect that finished after its caller was answered (a
            // disconnect came first): nobody owns the link, so it is closed.
            DLOG_INFO("link of {} came up after its login ended; closing it", data.sn);
            DorvanRequestData request;
            request.command = kCmdDisconnect;
            request.method = 7;
            request.sn = data.sn;
            request.mode = mode;
            m_requester.request(request, [](uint16_t, const char*) {});
            return;
        }
        // The terminal wants a moment before the login frame; wait on a timer,
        // never on the thread that serves every link.
        std::weak_ptr<Login> self = weakSelf();
        const std::string sn = data.sn;
        m_scheduler(dorvan::scaledMs(kLoginPauseMs), [self, sn, mode, epoch] {
            if (auto login = self.lock()) {
                guarded("login", [&] {
                    ns::LoginData next;
                    {
                        std::lock_guard<std::mutex> lock(login->m_mutex);
                        LoginProgress& progress = login->m_progress[{sn, mode}];
                        // The timer is stale if a link end or another connect changed the phase or
                        // epoch, or if no login data was stored for this key.
                        if (progress.phase != LoginProgress::LoginScheduled || progress.epoch != epoch ||
                            !progress.data)
                            return;
                        progress.phase = LoginProgress::LoginSent;
                        progress.sentAt = std::chrono::steady_clock::now();
                        next = *progress.data;
                    }
                    // Sent outside the lock, with the epoch of the link it was scheduled for.
                    login->sendLogin(std::move(next), epoch);
                });
            }
        });
        return;
    }
    // Every other event ends the link: whatever answer of it is still on its
    // way belongs to a connection that is gone.
    TerminalState before;
    {
        // m_stateMutex is taken before m_mutex, as in onLoginReply and markLinkClosed. This keeps
        // a reply and a link end from interleaving their state writes.
        std::lock_guard<std::mutex> stateLock(m_stateMutex);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            LoginProgress& progress = m_progress[key];
            progress.phase = LoginProgress::Idle;
            ++progress.epoch;
        }
        // The state before closing records what the link had reached; the decision below depends
        // on it.
        before = DorvanCoreCommon::lookupTerminalState(data.sn, mode);
        DorvanCoreCommon::setTerminalStates(data.sn, mode, en_LINK_CLOSED);
        if (mode == en_NORMAL) m_dataManager.updateBoolWithSN(data.sn, DorvanFieldName::logined, false);
    }
    if (code == DisConnectSuccess || code == SocketTimeoutError) {
        // A closed link or one that never came up: nothing more can follow,
        // so the caller is answered and forgotten.
        CompletionCallback removed;
        if (removeCallback(data.sn, mode, removed)) {
            answer(removed, code, textOf(text));
        } else {
            DLOG_INFO("link of {} ended ({}), no login callback", data.sn, code);
        }
        return;
    }
    // These states are set when a reply, or a password change, has already answered the caller, so
    // the end of the link adds nothing. en_LOGGED_IN is not among them, so a logged-in link that
    // drops is reported to its caller.
    if (before == en_CONNECTED || before == en_LOGGED_BY_OTHER || before == en_PASSWORD_ERROR ||
        before == en_PASSWORD_CHANGED) {
        DLOG_INFO("link of {} ended ({}) after state {}", data.sn, code, static_cast<int>(before));
        return;
    }
    // The caller is looked up, not removed, so later events on the same key still reach it.
    CompletionCallback cb = lookupCallback(data.sn, mode);
    if (!cb) {
        DLOG_INFO("link event {} of {} without a login callback", code, data.sn);
        return;
    }
    // For RemoteHostClosedError the caller receives the serial number instead of the event text.
    answer(cb, code, code == RemoteHostClosedError ? data.sn : textOf(text));
}

// Bumping the epoch drops any login timer or reply still pending for this link. The caller's
// callback stays registered.
void Login::markLinkClosed(const std::string& sn, EnTerminalTcpMode mode) {
    std::lock_guard<std::mutex> stateLock(m_stateMutex);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        LoginProgress& progress = m_progress[{sn, mode}];
        progress.phase = LoginProgress::Idle;
        ++progress.epoch;
    }
    if (mode == en_NORMAL) m_dataManager.updateBoolWithSN(sn, DorvanFieldName::logined, false);
    DorvanCoreCommon::setTerminalStates(sn, mode, en_LINK_CLOSED);
}

// True only when the store returns this serial for its sn field, that is, when a search has stored
// a record for it.
bool Login::checkSNisVaild(const ns::LoginData& data) {
    return m_dataManager.getStringFromSN(data.sn, DorvanFieldName::sn) == data.sn;
}

// The current epoch is used, so sendLogin's failure path resets the phase only if no link end has
// happened since.
void Login::login(ns::LoginData data) {
    uint64_t epoch = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        epoch = m_progress[{data.sn, modeOf(data.loginType)}].epoch;
    }
    sendLogin(std::move(data), epoch);
}

void Login::sendLogin(ns::LoginData data, uint64_t epoch) {
    const EnTerminalTcpMode mode = modeOf(data.loginType);
    // Grouped with other links' writes: the thread serving every link must
    // not wait for a commit of its own per login.
    m_dataManager.setMapValueFromSNGrouped(data.sn, {{DorvanFieldName::rememberPwd, std::to_string(data.rememberPwd)}});
    data.source = DorvanCoreCommon::m_source;
    std::string body;
    ns::to_string(data, body);
    CompletionCallback cb = lookupCallback(data.sn, mode);
    if (!cb) {
        DLOG_ERROR("no login callback for {}, login not sent", data.sn);
        std::lock_guard<std::mutex> lock(m_mutex);
        LoginProgress& progress = m_progress[{data.sn, mode}];
        // A newer link's phase is left untouched when the epoch has moved on.
        if (progress.epoch == epoch) progress.phase = LoginProgress::Idle;
        return;
    }
    const std::string sn = data.sn;
    std::weak_ptr<Login> self = weakSelf();
    // The lambda's own callback is unused. The caller is looked up afresh when the reply arrives,
    // so a caller that replaced this one hears it.
    DorvanCoreCommon::request(
        [this, sn, mode, self, epoch](const std::string& text, CompletionCallback) {
            DorvanRequestData request;
            request.command = kCmdLogin;
            request.data = text;
            request.sn = sn;
            request.mode = mode;
            m_requester.request(request, [self, sn, mode, epoch](uint16_t code, const char* reply) {
                if (auto login = self.lock()) {
                    guarded("login reply", [&] { login->onLoginReply(sn, mode, epoch, code, textOf(reply)); });
                }
            });
        },
        body, cb);
}

// A reply is first checked against the link's epoch. It then sets the state, frees the phase with
// settle, and answers the caller outside m_stateMutex. A reply for a successful login also starts
// the follow-up reads once.
void Login::onLoginReply(const std::string& sn, EnTerminalTcpMode mode, uint64_t epoch, uint16_t code,
                         const std::string& text) {
    std::unique_lock<std::mutex> stateLock(m_stateMutex);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // A newer epoch means the link ended after this frame went out.
        if (m_progress[{sn, mode}].epoch != epoch) {
            // The link this login went out on has ended since; its end set the
            // state and told the caller.
            DLOG_INFO("login answer of {} for an ended link dropped: {}", sn, code);
            return;
        }
    }
    // Runs under m_stateMutex only, after the epoch check has passed.
    if (m_replyHook) m_replyHook();
    // Frees the phase once the reply's state is set, and takes the caller
    // that hears the reply in the same step: a login arriving before then
    // shares this reply, one arriving after finds the state it left.
    auto settle = [&]() -> CompletionCallback {
        std::lock_guard<std::mutex> lock(m_mutex);
        LoginProgress& progress = m_progress[{sn, mode}];
        if (progress.epoch == epoch && progress.phase == LoginProgress::LoginSent) progress.phase = LoginProgress::Idle;
        return callbackLocked(sn, mode);
    };
    if (code == RemoteHostClosedError || code == DisConnectSuccess || code == ERR_TCP_UNCONNECTED) {
        // No reply: the link went before the terminal answered. That is a
        // closed link, not a refused login; the link's own event has already
        // told the caller of a loss or a close.
        DLOG_INFO("login of {} ended without a reply: {}", sn, code);
        DorvanCoreCommon::setTerminalStates(sn, mode, en_LINK_CLOSED);
        if (mode == en_NORMAL) m_dataManager.updateBoolWithSN(sn, DorvanFieldName::logined, false);
        CompletionCallback cb = settle();
        stateLock.unlock();
        // Of the three codes, only ERR_TCP_UNCONNECTED is answered here; the other two are left to
        // the link's own event.
        if (code == ERR_TCP_UNCONNECTED) answer(cb, code, text);
        return;
    }
    uint16_t answerCodeValue = code;
    int r = 0;
    try {
        r = loginReplyHandle(sn, mode, code, text);
    } catch (const nlohmann::json::exception& e) {
        // A reply we cannot read is a failed login, answered like a JSON failure.
        DLOG_ERROR("login reply of {} unreadable: {}", sn, e.what());
        // An unreadable reply leaves the link connected but not logged in, the same as a refused
        // login in loginReplyHandle.
        DorvanCoreCommon::setTerminalStates(sn, mode, en_CONNECTED);
        if (mode == en_NORMAL) m_dataManager.updateBoolWithSN(sn, DorvanFieldName::logined, false);
        CompletionCallback cb = settle();
        stateLock.unlock();
        answer(cb, ERR_JSON, e.what());
        return;
    }
    // settle runs after loginReplyHandle, so a login arriving after the phase is freed sees the
    // new state.
    CompletionCallback cb = settle();
    stateLock.unlock();
    if (r == -2) {
        answerCode(cb, ERR_LOGIN_SN_IS_ILLEGAL);
        return;
    }
    bool readsPending = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // erase reports whether the serial was marked, so the reads start once per successful
        // login, and outside every lock.
        readsPending = m_followUpPending.erase(sn) > 0;
    }
    if (readsPending) {
        startStorageRead(sn);
        startFtpPasswordRead(sn);
    }
    if (!cb) {
        DLOG_INFO("login reply of {} without a login callback", sn);
        return;
    }
    // -1 means the stored password was cleared after a wrong password. The caller then gets
    // ERR_PASSWORD_CLEARED in place of the terminal's code.
    if (r == -1 && mode == en_NORMAL) answerCodeValue = ERR_PASSWORD_CLEARED;
    answer(cb, answerCodeValue, text);
}

void Login::setReplyHookForTest(std::function<void()> hook) { m_replyHook = std::move(hook); }

// Returns 0, -1 when a wrong password cleared the stored one, or -2 when the reply names another
// serial. A nonzero code leaves the link at en_CONNECTED. For example, logined true with
// validition true gives en_LOGGED_IN; validition alone gives en_LOGGED_BY_OTHER; and neither gives
// en_PASSWORD_ERROR.
int Login::loginReplyHandle(const std::string& sn, EnTerminalTcpMode mode, const uint16_t& code,
                            const std::string& text) {
    const bool mainLink = mode == en_NORMAL;
    if (code != 0) {
        DorvanCoreCommon::setTerminalStates(sn, mode, en_CONNECTED);
        if (mainLink) m_dataManager.updateBoolWithSN(sn, DorvanFieldName::logined, false);
        return 0;
    }
    ns::LoginReplyData reply;
    ns::from_string(text, reply);
    // A reply naming another terminal is not this terminal's login.
    if (!reply.sn.empty() && reply.sn != sn) {
        DLOG_ERROR("login reply names {} instead of {}", reply.sn, sn);
        DorvanCoreCommon::setTerminalStates(sn, mode, en_CONNECTED);
        return -2;
    }
    if (reply.logined && reply.validition) {
        if (mainLink) {
            m_dataManager.setMapValueFromSNGrouped(sn, {{DorvanFieldName::logined, "1"},
                                                 {DorvanFieldName::username, reply.username},
                                                 {DorvanFieldName::validition, "1"},
                                                 {DorvanFieldName::password, reply.password}});
        }
        DorvanCoreCommon::setTerminalStates(sn, mode, en_LOGGED_IN);
        // The storage and FTP password reads start once the state is settled.
        std::lock_guard<std::mutex> lock(m_mutex);
        // Only marked here. onLoginReply starts the reads after it has released the locks.
        m_followUpPending.insert(sn);
        return 0;
    }
    if (reply.validition) {
        DorvanCoreCommon::setTerminalStates(sn, mode, en_LOGGED_BY_OTHER);
        if (mainLink) {
            m_dataManager.setMapValueFromSNGrouped(sn, {{DorvanFieldName::encrypt, reply.encrypt},
                                                        {DorvanFieldName::username, reply.username},
                                                        {DorvanFieldName::logined, "0"}});
        }
        return 0;
    }
    DorvanCoreCommon::setTerminalStates(sn, mode, en_PASSWORD_ERROR);
    // Only the main link keeps login fields in the store.
    if (!mainLink) return 0;
    int result = 0;
    // The reply's writes land in one transaction.
    m_dataManager.batch([&] {
        m_dataManager.setMapValueFromSN(sn, {{DorvanFieldName::encrypt, reply.encrypt},
                                             {DorvanFieldName::username, reply.username},
                                             {DorvanFieldName::logined, "0"}});
        // With no stored password there is nothing to clear, and the result stays 0.
        if (m_dataManager.getStringFromSN(sn, DorvanFieldName::password).empty()) return;
        DLOG_INFO("wrong password for {}, stored password cleared (rememberPwd {})", sn,
                  m_dataManager.getIntFromSN(sn, DorvanFieldName::rememberPwd));
        m_dataManager.setStringWithSN(sn, DorvanFieldName::password, "");
        // ignoreTime is reset together with the cleared password, within the same batch.
        m_dataManager.setIntWithSN(sn, DorvanFieldName::ignoreTime, 0);
        result = -1;
    });
    return result;
}

// The monitor object is a local, and the answer writes through a reference to the shared data
// manager. Available sizes of all disks are summed in a float and stored as "%f" text. For
// example, two disks of 1073741824 bytes store "2147483648.000000".
void Login::startStorageRead(const std::string& sn) {
    std::string param;
    ns::to_string(sn, param);
    IDataManager& store = m_dataManager;
    MonitorConfigurator monitor(m_requester, m_dataManager);
    monitor.getAvailableStorageData(param, [&store, sn](uint16_t code, const char* text) {
        guarded("storage answer", [&] {
            const std::string reply = textOf(text);
            if (code != 0) {
                DLOG_INFO("storage of {} not read: {} {}", sn, code, reply);
                return;
            }
            ns::GetAvailableStorageData data;
            try {
                ns::from_string(reply, data);
            } catch (const nlohmann::json::exception& e) {
                DLOG_INFO("storage of {} unreadable: {} {}", sn, e.what(), reply);
                return;
            }
            float total = 0;
            for (const auto& info : data.storageInfos) {
                // Logged in GiB by dividing by 2^30; the stored total stays in bytes.
                DLOG_DEBUG("storage of {}: {} GiB", sn, info.diskAvailableSize / 1073741824.0);
                total += info.diskAvailableSize;
            }
            char buf[64];
            std::snprintf(buf, sizeof buf, "%f", static_cast<double>(total));
            store.setMapValueFromSNGrouped(sn, {{DorvanFieldName::CloudMemoryValue, buf}});
        });
    });
}

// Runs after a successful login. A successful read overwrites passWordFtp with the text returned.
void Login::startFtpPasswordRead(const std::string& sn) {
    IDataManager& store = m_dataManager;
    getFtpPasswordFromT(sn, [&store, sn](uint16_t code, const char* text) {
        // A failed read keeps the password we have: a message text is no password.
        if (code != 0) {
            DLOG_INFO("FTP password of {} not read: {}", sn, code);
            return;
        }
        store.setMapValueFromSNGrouped(sn, {{DorvanFieldName::passWordFtp, textOf(text)}});
    });
}

// The code from getFor0x99 is not checked. A failure shows up only as unparsable text, an empty
// taskArray, or a nonzero errorCode on the first task, and each of these answers
// ERR_CALLBACK_DATA. Otherwise the first task's password is answered with code 0.
void Login::getFtpPasswordFromT(const std::string& sn, CompletionCallback callback) {
    m_requestDataHelper->getFor0x99(sn, g_tFtpConfig, [callback](uint16_t, const char* text) {
        guarded("FTP password answer", [&] {
            ns::GetFTPPasswordResponse reply;
            try {
                ns::from_string(textOf(text), reply);
            } catch (const nlohmann::json::exception&) {
                answerCode(callback, ERR_CALLBACK_DATA);
                return;
            }
            if (reply.taskArray.empty() || reply.taskArray.front().errorCode != 0) {
                answerCode(callback, ERR_CALLBACK_DATA);
                return;
            }
            answer(callback, 0, reply.taskArray.front().data.password);
        });
    });
}

// An unknown serial answers ERR_TCP_UNCONNECTED. A known serial whose mode has no caller answers
// "Success" without sending anything. Otherwise the disconnect goes out, and its answer closes the
// link state through markLinkClosed before the caller hears the code, whatever that code is.
void Login::disconnectFromTerminal(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string& text, CompletionCallback cb) {
            ns::DissConnectData data;
            ns::from_string(text, data);
            const EnTerminalTcpMode mode = modeOf(data.loginType);
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                auto entry = m_callbacks.find(data.sn);
                if (entry == m_callbacks.end()) {
                    answerCode(cb, ERR_TCP_UNCONNECTED);
                    return;
                }
                if (entry->second.connectCallbacks.count(mode) == 0) {
                    answer(cb, 0, "Success");
                    return;
                }
            }
            DorvanRequestData request;
            request.command = kCmdDisconnect;
            request.method = 7;
            request.sn = data.sn;
            request.mode = mode;
            const std::string sn = data.sn;
            std::weak_ptr<Login> self = weakSelf();
            m_requester.request(request, [self, sn, mode, cb](uint16_t code, const char* reply) {
                guarded("disconnect answer", [&] {
                    if (auto login = self.lock()) login->markLinkClosed(sn, mode);
                    if (!cb) {
                        DLOG_ERROR("disconnect of {} answered without a callback", sn);
                        return;
                    }
                    cb(code, reply ? reply : "");
                });
            });
        },
        json, std::move(callback));
}

// The old password must match the stored one before anything is sent. On success, the new password
// and logined=false are written in one batch, and the state becomes en_PASSWORD_CHANGED, which a
// later link end in onConnectEvent treats as already answered. data is captured by value, so the
// answer does not depend on the request's text.
void Login::changePassWord(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string& text, CompletionCallback cb) {
            ns::ChangePasswordWithSN data;
            ns::from_string(text, data);
            const ns::ChangePassword& info = data.reSetInfo;
            if (data.sn.empty() || info.username.empty() || info.password.empty() || info.newPassword.empty()) {
                answerCode(cb, ERR_PARAM_IS_EXCEPTION);
                return;
            }
            if (info.password != m_dataManager.getStringFromSN(data.sn, DorvanFieldName::password)) {
                answer(cb, ERR_OLD_PASSWORD, "old password error");
                return;
            }
            DorvanRequestData request;
            request.command = kCmdChangePassword;
            request.subCode = 0;
            request.method = 1;
            request.sn = data.sn;
            request.mode = en_NORMAL;
            ns::to_string(info, request.data);
            IDataManager& store = m_dataManager;
            m_requester.request(request, [&store, data, cb](uint16_t code, const char* reply) {
                guarded("password change answer", [&] {
                    if (code != 0) {
                        answer(cb, code, "changepassword fail," + textOf(reply));
                        return;
                    }
                    store.batch([&] {
                        store.setStringWithSN(data.sn, DorvanFieldName::password, data.reSetInfo.newPassword);
                        store.setBoolWithSN(data.sn, DorvanFieldName::logined, false);
                    });
                    DorvanCoreCommon::setTerminalStates(data.sn, en_NORMAL, en_PASSWORD_CHANGED);
                    answer(cb, 0, "changepassword success ");
                });
            });
        },
        json, std::move(callback));
}
