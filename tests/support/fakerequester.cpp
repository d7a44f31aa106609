/*
 * Stands in for the requester in module tests: script() and setDefault() fill a queue of replies
 * that request() takes one per request, logging each request under m_mutex and waking
 * waitForRequests(). A Now reply calls back on the caller's thread, a Later reply on a thread kept
 * in m_threads that the destructor joins, and a Never reply parks the callback until answerHeld()
 * flushes it.
 */
#include "fakerequester.h"

#include <utility>

namespace dorvan_test {

RequesterReply RequesterReply::now(uint16_t code, std::string text, int times) {
    RequesterReply r;
    r.code = code;
    r.text = std::move(text);
    r.times = times;
    return r;
}

RequesterReply RequesterReply::later(uint16_t code, std::string text, std::chrono::milliseconds delay,
                                     int times) {
    // later() reuses now() for code, text and times, then only switches the delivery and adds the
    // pause.
    RequesterReply r = now(code, std::move(text), times);
    r.delivery = Later;
    r.delay = delay;
    return r;
}

RequesterReply RequesterReply::never() {
    RequesterReply r;
    r.delivery = Never;
    return r;
}

FakeRequester::~FakeRequester() {
    // The threads are moved out under the lock and joined without it, since an answering thread
    // whose callback issues another request would need m_mutex to get through request().
    std::vector<std::thread> threads;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        threads.swap(m_threads);
    }
    for (auto& t : threads) t.join();
}

void FakeRequester::script(RequesterReply reply) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_script.push_back(std::move(reply));
}

void FakeRequester::setDefault(RequesterReply reply) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_default = std::move(reply);
}

void FakeRequester::request(const DorvanRequestData& data, CompletionCallback callback) {
    RequesterReply reply;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_requests.push_back(data);
        if (m_script.empty()) {
            // With the queue empty each request gets its own copy of m_default, so a default with
            // times 3 answers every such request three times.
            reply = m_default;
        } else {
            reply = std::move(m_script.front());
            m_script.pop_front();
        }
        // A Never reply parks its callback even when it is empty; answerHeld() skips the empty
        // ones.
        if (reply.delivery == RequesterReply::Never) m_held.push_back(callback);
    }
    // Waiters are woken before the answer is delivered, so waitForRequests() can return while a
    // Now reply is still calling back.
    m_cv.notify_all();
    if (!callback) return;
    switch (reply.delivery) {
    case RequesterReply::Now:
        // Now answers inside request(), before it returns; times of zero or less gives no answer
        // at all.
        for (int i = 0; i < reply.times; ++i) callback(reply.code, reply.text.c_str());
        break;
    case RequesterReply::Later: {
        // The lock only guards m_threads; the thread holds copies of reply and callback, so it
        // outlives this call.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_threads.emplace_back([reply, callback] {
            std::this_thread::sleep_for(reply.delay);
            for (int i = 0; i < reply.times; ++i) callback(reply.code, reply.text.c_str());
        });
        break;
    }
    case RequesterReply::Never:
        break;
    }
}

std::vector<DorvanRequestData> FakeRequester::requests() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

DorvanRequestData FakeRequester::last() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests.empty() ? DorvanRequestData() : m_requests.back();
}

size_t FakeRequester::count() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests.size();
}

bool FakeRequester::waitForRequests(size_t n, std::chrono::milliseconds timeout) const {
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_cv.wait_for(lock, timeout, [&] { return m_requests.size() >= n; });
}

size_t FakeRequester::answerHeld(uint16_t code, const std::string& text) {
    std::vector<CompletionCallback> held;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Swapped out first so the callbacks run without the lock; a callback that issues a
        // request answered by Never parks it for the next answerHeld() call, not this one.
        held.swap(m_held);
    }
    for (auto& cb : held) {
        if (cb) cb(code, text.c_str());
    }
    // The count includes empty callbacks that were not called.
    return held.size();
}

}  // namespace dorvan_test
