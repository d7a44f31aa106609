/*
 * Runs one request against many terminals at once. searchTeminal replaces the collected-serial set
 * and fills it from a background search. batchLogin and batchSet keep the caller's serials that
 * are also in that set, send each terminal its own copy through the login or screen module taken
 * from the peers, and gather the answers in a shared Batch. The Batch calls back once, when every
 * addressed terminal has answered. m_mutex guards the peers and the collected-set pointer; each
 * Collected and Batch has its own mutex.
 */
#include "batchsetapi.h"

#include <algorithm>
#include <iostream>
#include <set>
#include <thread>

#include "dorvanerror.h"
#include "dorvansettings.h"
#include "jsonserializer/batchrecords.h"
#include "jsonserializer/jsonmodel.h"
#include "jsonserializer/recvcardrecords.h"
#include "jsonserializer/terminallogin.h"
#include "jsonserializer/terminalsearch.h"
#include "login/login.h"
#include "login/serchterminal.h"
#include "modulecommon/terminalrequest.h"
#include "screenconfiguration/screenconfiguration.h"
#include "spdlogger.h"

namespace {

const char* const kBatchUser = "admin";
constexpr int64_t kAnswerPauseMs = 10;
constexpr int64_t kSearchWaitMs = 5000;
constexpr int64_t kLoginPauseMs = 500;

// Every pause goes through dorvan::scaledMs, so the settings scale the durations below.
void sleepScaled(int64_t ms) { std::this_thread::sleep_for(dorvan::scaledMs(ms)); }

}  // namespace

// One batch: the terminals it addresses, who has answered, and its one answer.
struct BatchSetAPI::Batch {
    std::mutex mutex;
    // Set once, before any request is sent; the answer that brings answered up to this size
    // completes the batch.
    size_t expected = 0;
    std::set<std::string> answered;
    ns::BatchLoginResponseInfo results;
    CompletionCallback callback;
    bool keepFailures = true;  // logins list only the terminals that succeeded

    // A terminal's first answer counts; the last one expected answers the batch.
    void onAnswer(const std::string& sn, uint16_t code) {
        std::string text;
        CompletionCallback done;
        {
            std::lock_guard<std::mutex> lock(mutex);
            // A repeated answer from the same serial is dropped, so only its first code counts.
            if (!answered.insert(sn).second) return;
            // With keepFailures false, only code 0 is listed, yet a failure still counts toward
            // expected.
            if (code == 0 || keepFailures) results.data.push_back({sn, code});
            if (answered.size() != expected) return;
            ns::to_string(results, text);
            // The callback is moved out under the lock, so it can be taken only once; it is then
            // called after the lock is released.
            done = std::move(callback);
        }
        if (done) done(0, text.c_str());
    }
};

BatchSetAPI::BatchSetAPI(IDorvanRequester& requester, IDataManager& dataManager)
    : IModule(requester, dataManager), m_terminalSns(std::make_shared<Collected>()) {}

void BatchSetAPI::setPeers(std::shared_ptr<const IBatchPeers> peers) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_peers = std::move(peers);
}

std::shared_ptr<const IBatchPeers> BatchSetAPI::peers() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_peers;
}

std::vector<std::string> BatchSetAPI::collected() const {
    std::shared_ptr<Collected> current;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The pointer is copied under m_mutex, and then only the collection's own mutex is held; a
        // search that replaces the pointer meanwhile leaves this copy readable.
        current = m_terminalSns;
    }
    std::lock_guard<std::mutex> lock(current->mutex);
    return current->sns;
}

// Order follows the collected list and duplicates are dropped. For example, collected {A,B,A,C}
// with sns {C,A} gives {A,C}.
std::vector<std::string> BatchSetAPI::addressed(const std::vector<std::string>& sns) const {
    std::vector<std::string> out;
    for (const std::string& sn : collected()) {
        if (std::find(sns.begin(), sns.end(), sn) == sns.end()) continue;
        if (std::find(out.begin(), out.end(), sn) != out.end()) continue;
        out.push_back(sn);
    }
    return out;
}

void BatchSetAPI::searchTeminal() {
    // A fresh collection for each search means answers still arriving for an earlier search fill
    // the old set, not this one.
    auto current = std::make_shared<Collected>();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_terminalSns = current;
    }
    const std::shared_ptr<const IBatchPeers> found = peers();
    std::shared_ptr<SerchTerminal> search = found ? found->search() : nullptr;
    if (!search) {
        DLOG_ERROR("BatchSetAPI::searchTeminal: no search module");
        return;
    }
    // The worker holds current and search by shared_ptr, so both stay alive after this call
    // returns.
    modulecommon::startWorker([current, search] {
        const dorvan::Settings& settings = dorvan::Settings::get();
        search->serchTerminal(
            [current](uint16_t, const char* text) {
                sleepScaled(kAnswerPauseMs);
                ns::SearchResponseData answer;
                try {
                    ns::from_string(text ? text : "", answer);
                } catch (const std::exception&) {
                    return;  // a status message, not a terminal
                }
                // Terminals already logged in and answers without a serial are not collected.
                if (answer.logined || answer.sn.empty()) return;
                std::cout << answer.sn << std::endl;
                std::lock_guard<std::mutex> lock(current->mutex);
                current->sns.push_back(answer.sn);
            },
            false, settings.searchAddress.c_str(), settings.searchPort);
    });
}

void BatchSetAPI::batchLogin(const std::string& password, const std::vector<std::string>& sns,
                             CompletionCallback callback) {
    searchTeminal();
    // Blocks the caller for the scaled search wait; only terminals collected by then are
    // addressed.
    sleepScaled(kSearchWaitMs);
    const std::vector<std::string> list = addressed(sns);
    auto batch = std::make_shared<Batch>();
    batch->expected = list.size();
    batch->keepFailures = false;
    batch->callback = std::move(callback);
    if (list.empty()) {
        // Nothing to address: answers at once with code 0 and an empty data list.
        if (batch->callback) batch->callback(0, R"({"data":[]})");
        return;
    }
    const std::shared_ptr<const IBatchPeers> found = peers();
    std::shared_ptr<Login> login = found ? found->login() : nullptr;
    for (const std::string& sn : list) {
        ns::LoginData data;
        data.sn = sn;
        data.username = kBatchUser;
        data.password = password;
        data.loginType = 0;
        std::string text;
        ns::to_string(data, text);
        // Each per-terminal callback holds the batch by shared_ptr, keeping it alive until its
        // answer arrives.
        CompletionCallback onLogin = [batch, sn](uint16_t code, const char*) { batch->onAnswer(sn, code); };
        if (login) login->loginTerminal(text, onLogin);
        else onLogin(ERR_SYSTEM_ERROR, "");
        // Pauses between logins, so the whole loop takes about half a second per terminal, scaled.
        sleepScaled(kLoginPauseMs);
    }
}

template <class Record, class Send>
void BatchSetAPI::batchSet(const std::string& json, const std::vector<std::string>& sns, CompletionCallback callback,
                           Send send) {
    Record record;
    // A malformed parameter answers once, before any terminal is addressed.
    bool readable = false;
    modulecommon::guarded(callback, [&] {
        ns::from_string(json, record);
        readable = true;
    });
    // readable stays false only when parsing did not finish; guarded is handed the callback for
    // that case.
    if (!readable) return;
    const std::vector<std::string> list = addressed(sns);
    auto batch = std::make_shared<Batch>();
    batch->expected = list.size();
    batch->callback = std::move(callback);
    if (list.empty()) {
        if (batch->callback) batch->callback(0, R"({"data":[]})");
        return;
    }
    const std::shared_ptr<const IBatchPeers> found = peers();
    std::shared_ptr<ScreenConfiguration> screen = found ? found->screen() : nullptr;
    for (const std::string& sn : list) {
        // The one parsed record is reused and only its serial is overwritten for each terminal.
        record.sn = sn;
        std::string text;
        ns::to_string(record, text);
        CompletionCallback onSet = [batch, sn](uint16_t code, const char*) { batch->onAnswer(sn, code); };
        // Without a screen module, each terminal answers ERR_SYSTEM_ERROR, which keepFailures
        // lists.
        if (screen) send(*screen, text, onSet);
        else onSet(ERR_SYSTEM_ERROR, "");
    }
}

void BatchSetAPI::batchSetRecvCardFile(const std::string& json, const std::vector<std::string>& sns,
                                       CompletionCallback callback) {
    // Receiving-card file settings, parsed as RecvCardFileData and sent through SetRecvCardFile.
    batchSet<ns::RecvCardFileData>(json, sns, std::move(callback),
                                   [](ScreenConfiguration& screen, const std::string& text, CompletionCallback cb) {
                                       screen.SetRecvCardFile(text, std::move(cb));
                                   });
}

void BatchSetAPI::batchSetScreenAttribute(const std::string& json, const std::vector<std::string>& sns,
                                          CompletionCallback callback) {
    // Screen attributes, parsed as ScreenAttributeInfos and sent through setScreenAttributeSDK.
    batchSet<ns::ScreenAttributeInfos>(json, sns, std::move(callback),
                                       [](ScreenConfiguration& screen, const std::string& text, CompletionCallback cb) {
                                           screen.setScreenAttributeSDK(text, std::move(cb));
                                       });
}
