#include "groupedwrites.h"

#include <exception>

#include "spdlogger.h"

namespace {
// Set while this thread commits a batch: a drain from inside the commit has
// nothing of its own to add and must not touch the batch being written.
thread_local bool t_groupedApplying = false;
}  // namespace

GroupedWrites::GroupedWrites(std::recursive_mutex& lock) : m_lock(lock) {}

void GroupedWrites::setApply(Apply apply) {
    std::lock_guard<std::mutex> lk(m_mutex);
    if (!m_apply) m_apply = std::move(apply);
}

GroupedWrites::~GroupedWrites() {
    {
        std::lock_guard<std::mutex> lk(m_mutex);
        m_stop = true;
    }
    m_wake.notify_one();
    if (m_thread.joinable()) m_thread.join();
    drain();
}

void GroupedWrites::write(const std::string& table, const std::string& key,
                          const std::map<std::string, std::string>& columns) {
    {
        std::lock_guard<std::mutex> lk(m_mutex);
        auto& row = m_pending[{table, key}];
        for (const auto& [column, value] : columns) row[column] = value;
        if (!m_started && !m_stop) {
            m_started = true;
            m_thread = std::thread([this] { run(); });
        }
    }
    m_wake.notify_one();
}

bool GroupedWrites::find(const std::string& table, const std::string& key, const std::string& column,
                         std::string& value) const {
    std::lock_guard<std::mutex> lk(m_mutex);
    // The newest hand-over first: pending replaces what is being committed.
    for (const Batch* batch : {&m_pending, &m_applying}) {
        auto row = batch->find({table, key});
        if (row == batch->end()) continue;
        auto cell = row->second.find(column);
        if (cell == row->second.end()) continue;
        value = cell->second;
        return true;
    }
    return false;
}

bool GroupedWrites::takeAndApply() {
    // Taken and committed under the store's lock, so batches land in the
    // order they were taken and no other store operation sits between.
    std::lock_guard<std::recursive_mutex> store(m_lock);
    {
        std::lock_guard<std::mutex> lk(m_mutex);
        if (m_pending.empty()) return false;
        for (auto& [row, columns] : m_pending) {
            auto& target = m_applying[row];
            for (auto& [column, value] : columns) target[column] = std::move(value);
        }
        m_pending.clear();
    }
    t_groupedApplying = true;
    try {
        if (m_apply) m_apply(m_applying);
    } catch (const std::exception& e) {
        DLOG_ERROR("grouped store writes failed: {}", e.what());
    }
    t_groupedApplying = false;
    Batch done;
    std::lock_guard<std::mutex> lk(m_mutex);
    done.swap(m_applying);
    ++m_commits;
    return true;
}

void GroupedWrites::drain() {
    if (t_groupedApplying) return;
    {
        std::lock_guard<std::mutex> lk(m_mutex);
        if (m_pending.empty()) return;
    }
    takeAndApply();
}

uint64_t GroupedWrites::commits() const {
    std::lock_guard<std::mutex> lk(m_mutex);
    return m_commits;
}

void GroupedWrites::run() {
    for (;;) {
        {
            std::unique_lock<std::mutex> lk(m_mutex);
            m_wake.wait(lk, [this] { return m_stop || !m_pending.empty(); });
            if (m_pending.empty()) return;  // stopping with nothing left
        }
        takeAndApply();
    }
}
