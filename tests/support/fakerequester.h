// A requester for module tests: records every request and answers it the way
// the test scripted (now, later from another thread, or not at all; once or
// several times).
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "dorvancorecommon/idorvanrequester.h"

namespace dorvan_test {

struct RequesterReply {
    enum Delivery { Now, Later, Never };

    uint16_t code = 0;
    std::string text;
    Delivery delivery = Now;
    int times = 1;  // how often the callback is called with (code, text)
    std::chrono::milliseconds delay{0};  // Later: pause before answering

    static RequesterReply now(uint16_t code, std::string text, int times = 1);
    static RequesterReply later(uint16_t code, std::string text,
                                std::chrono::milliseconds delay = std::chrono::milliseconds(5),
                                int times = 1);
    static RequesterReply never();  // kept; answer it with FakeRequester::answerHeld
};

class FakeRequester : public IDorvanRequester {
public:
    FakeRequester() = default;
    ~FakeRequester() override;  // joins the answering threads

    // Replies are used in order, one per request; when none is left the
    // default reply answers (at first: now, code 0, empty text).
    void script(RequesterReply reply);
    void setDefault(RequesterReply reply);

    void request(const DorvanRequestData& data, CompletionCallback callback) override;

    std::vector<DorvanRequestData> requests() const;
    DorvanRequestData last() const;  // a default record when none came
    size_t count() const;
    // Blocks until n requests came or the timeout passed; true when they came.
    bool waitForRequests(size_t n, std::chrono::milliseconds timeout) const;

    // Answers every request held by a Never reply, oldest first, and forgets them.
    size_t answerHeld(uint16_t code, const std::string& text);

private:
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_cv;
    std::vector<DorvanRequestData> m_requests;
    std::deque<RequesterReply> m_script;
    RequesterReply m_default;
    std::vector<CompletionCallback> m_held;
    std::vector<std::thread> m_threads;
};

}  // namespace dorvan_test
