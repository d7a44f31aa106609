// Many terminals at once: a search, then one password for every listed
// terminal it found, then the same receiving-card file or screen attributes
// on each. Each batch answers once with {"data":[{"sn","errorCode"}]}.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "completioncallback.h"
#include "dorvancorecommon/imodule.h"

class Login;
class ScreenConfiguration;
class SerchTerminal;

// The modules a batch drives, as the core holds them at the moment of asking
// (the core may replace the search module); empty when it holds none.
class IBatchPeers {
public:
    virtual ~IBatchPeers() = default;
    virtual std::shared_ptr<SerchTerminal> search() const = 0;
    virtual std::shared_ptr<Login> login() const = 0;
    virtual std::shared_ptr<ScreenConfiguration> screen() const = 0;
};

class BatchSetAPI : public IModule {
public:
    BatchSetAPI(IDorvanRequester& requester, IDataManager& dataManager);

    // Set by the core once it has built its modules; until then a batch
    // finds none of them.
    void setPeers(std::shared_ptr<const IBatchPeers> peers);

    // Starts a search; every answer of a terminal nobody is logged into is
    // collected, in order of arrival, until the next search.
    void searchTeminal();
    // Searches, waits 5 s, then logs in with password to each terminal of
    // sns that the search found. Answers the terminals whose login
    // succeeded; each terminal counts once.
    void batchLogin(const std::string& password, const std::vector<std::string>& sns, CompletionCallback callback);
    // The receiving-card file (screen attributes) of json on each terminal of
    // sns that the last search found; every terminal listed with its code.
    void batchSetRecvCardFile(const std::string& json, const std::vector<std::string>& sns,
                              CompletionCallback callback);
    void batchSetScreenAttribute(const std::string& json, const std::vector<std::string>& sns,
                                 CompletionCallback callback);

    // The terminals the last search collected, in order of arrival.
    std::vector<std::string> collected() const;

private:
    struct Batch;
    // What one search collected; its answers may arrive after the batch moved on.
    struct Collected {
        std::mutex mutex;
        std::vector<std::string> sns;
    };
    // The collected terminals that sns names, each once, in order of arrival.
    std::vector<std::string> addressed(const std::vector<std::string>& sns) const;
    template <class Record, class Send>
    void batchSet(const std::string& json, const std::vector<std::string>& sns, CompletionCallback callback,
                  Send send);

    std::shared_ptr<const IBatchPeers> peers() const;

    mutable std::mutex m_mutex;
    std::shared_ptr<Collected> m_terminalSns;
    std::shared_ptr<const IBatchPeers> m_peers;
};
