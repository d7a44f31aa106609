// Keyed record writes that share one commit. A busy thread (the thread that
// serves every terminal link) hands its record writes over and goes on; a
// writer thread commits whatever has gathered in one transaction, so many
// records' writes cost one commit instead of one each. Until a write is
// committed, find() answers it, so a read through the store sees the write
// from the moment it was handed over.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

class GroupedWrites {
public:
    // (table, key) -> column -> value; a later write of a column replaces the earlier.
    using Batch = std::map<std::pair<std::string, std::string>, std::map<std::string, std::string>>;
    // Commits a batch; runs with `lock` held, on the writer thread or on a
    // thread that drains.
    using Apply = std::function<void(const Batch&)>;

    explicit GroupedWrites(std::recursive_mutex& lock);
    // Commits what is left, then stops the writer.
    ~GroupedWrites();
    GroupedWrites(const GroupedWrites&) = delete;
    GroupedWrites& operator=(const GroupedWrites&) = delete;

    // What commits a batch; set once, before the first write.
    void setApply(Apply apply);
    // Hands the columns of one record over; returns at once.
    void write(const std::string& table, const std::string& key, const std::map<std::string, std::string>& columns);
    // The value of a column handed over and not yet committed.
    bool find(const std::string& table, const std::string& key, const std::string& column, std::string& value) const;
    // Commits everything handed over so far on the calling thread (under
    // `lock`, also from inside a transaction of the caller). Every other
    // operation on the records drains first, so that it comes after them.
    void drain();
    // Commits made so far (test hook).
    uint64_t commits() const;

private:
    void run();
    bool takeAndApply();

    std::recursive_mutex& m_lock;  // the store's lock
    Apply m_apply;  // set before the first write, then only read
    mutable std::mutex m_mutex;  // everything below; a leaf lock
    std::condition_variable m_wake;
    Batch m_pending;
    Batch m_applying;  // taken, being committed
    bool m_stop = false;
    bool m_started = false;
    uint64_t m_commits = 0;
    std::thread m_thread;
};
