/*
 * Tests the static helpers of DorvanCoreCommon. These are request, which runs a piece of work and
 * turns its exceptions into one coded answer; the process-wide source; and the terminal state map
 * keyed by serial number and link mode. The state tests write through setTerminalStates and read
 * back through lookupTerminalState and getTerminalStates, including from several threads at once.
 * Because m_source and the state map are static, values set by one test stay visible to later
 * tests in the same process.
 */
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "dorvancorecommon/dorvancorecommon.h"
#include "dorvanerror.h"
#include "exporthost.h"

using dorvan_test::CallbackProbe;

namespace {

struct ThrowCase {
    const char* name;
    DorvanCoreCommon::Work work;
    bool answers;
    uint16_t code;
    std::string text;  // empty: check only that it is not empty
};

// Returns the library's own message for a failed parse, so the expected text matches exactly.
// Returns an empty string if the text parses.
std::string jsonMessage(const std::string& text) {
    try {
        const nlohmann::json j = nlohmann::json::parse(text);
        (void)j;
    } catch (const nlohmann::json::exception& e) {
        return e.what();
    }
    return {};
}

TEST(DorvanCoreCommon, RequestTurnsFailuresIntoCodes) {
    // JSON failures of any kind, std::bad_alloc, and a runtime_error reading "bad allocation" all
    // give 16 with the exception's text. Another standard exception gives 1. A thrown value that
    // is not an exception is swallowed and answers nothing.
    const std::vector<ThrowCase> cases = {
        {"answers itself", [](const std::string& j, CompletionCallback cb) { cb(0, j.c_str()); },
         true, 0, "{\"k\":1}"},
        {"malformed json",
         [](const std::string&, CompletionCallback) {
             const nlohmann::json j = nlohmann::json::parse("{bad");
             (void)j;
         }, true,
         16, jsonMessage("{bad")},
        {"missing key",
         [](const std::string& j, CompletionCallback) {
             (void)nlohmann::json::parse(j).at("absent").get<int>();
         },
         true, 16, ""},
        {"wrong type",
         [](const std::string& j, CompletionCallback) {
             (void)nlohmann::json::parse(j).at("k").get<std::string>();
         },
         true, 16, ""},
        {"bad allocation text",
         [](const std::string&, CompletionCallback) { throw std::runtime_error("bad allocation"); },
         true, 16, "bad allocation"},
        {"real bad_alloc", [](const std::string&, CompletionCallback) { throw std::bad_alloc(); },
         true, 16, std::bad_alloc().what()},
        {"other standard failure",
         [](const std::string&, CompletionCallback) { throw std::out_of_range("index 9"); }, true, 1,
         "index 9"},
        {"not a standard failure", [](const std::string&, CompletionCallback) { throw 42; }, false,
         0, ""},
    };
    for (const auto& c : cases) {
        CallbackProbe probe;
        // request must not let the work's failure escape, whatever was thrown.
        EXPECT_NO_THROW(DorvanCoreCommon::request(c.work, "{\"k\":1}", probe.callback())) << c.name;
        ASSERT_EQ(probe.count(), c.answers ? 1u : 0u) << c.name;
        if (!c.answers) continue;
        EXPECT_EQ(probe.first().code, c.code) << c.name;
        if (c.text.empty()) EXPECT_FALSE(probe.first().text.empty()) << c.name;
        else EXPECT_EQ(probe.first().text, c.text) << c.name;
    }
}

// An empty callback is refused with a throw derived from std::exception, checked before the work
// runs.
TEST(DorvanCoreCommon, EmptyCallbackIsRefusedWithoutRunningTheWork) {
    bool ran = false;
    EXPECT_THROW(DorvanCoreCommon::request([&](const std::string&, CompletionCallback) { ran = true; },
                                           "{}", CompletionCallback()),
                 std::exception);
    EXPECT_FALSE(ran);
}

// The work's runtime_error is reported through the callback once. When that callback throws, its
// logic_error reaches the caller, and request does not call the callback a second time.
TEST(DorvanCoreCommon, FailureOfTheCallbackItselfReachesTheCaller) {
    int calls = 0;
    auto throwing = [&calls](uint16_t, const char*) {
        ++calls;
        throw std::logic_error("host");
    };
    EXPECT_THROW(DorvanCoreCommon::request(
                     [](const std::string&, CompletionCallback) { throw std::runtime_error("w"); },
                     "{}", throwing),
                 std::logic_error);
    EXPECT_EQ(calls, 1);
}

TEST(DorvanCoreCommon, SourceAndTerminalStates) {
    // The defaults of type 0 and platform 1 hold only if nothing earlier in this process called
    // setSource.
    EXPECT_EQ(DorvanCoreCommon::m_source.type, 0);
    EXPECT_EQ(DorvanCoreCommon::m_source.platform, 1);
    DorvanCoreCommon::setSource(1, 3);
    EXPECT_EQ(DorvanCoreCommon::m_source.type, 1);
    EXPECT_EQ(DorvanCoreCommon::m_source.platform, 3);

    // An unknown serial and mode read as en_LINK_CLOSED.
    EXPECT_EQ(DorvanCoreCommon::lookupTerminalState("SN1", en_NORMAL), en_LINK_CLOSED);
    DorvanCoreCommon::setTerminalStates("SN1", en_SYSSET, en_LOGGED_IN);
    EXPECT_EQ(DorvanCoreCommon::lookupTerminalState("SN1", en_SYSSET), en_LOGGED_IN);
    // States are kept per mode, so setting SYSSET leaves NORMAL unknown.
    EXPECT_EQ(DorvanCoreCommon::lookupTerminalState("SN1", en_NORMAL), en_LINK_CLOSED);
    DorvanCoreCommon::setTerminalStates("SN1", en_SYSSET, en_PASSWORD_ERROR);
    const TerminalStateMap map = DorvanCoreCommon::getTerminalStates();
    EXPECT_EQ(map.at("SN1").at(en_SYSSET), en_PASSWORD_ERROR);
    EXPECT_EQ(map.at("SN1").count(en_NORMAL), 0u);  // reading records nothing
    EXPECT_EQ(DorvanCoreCommon::lookupTerminalState("SN-ONLY-READ", en_NORMAL), en_LINK_CLOSED);
    EXPECT_EQ(DorvanCoreCommon::getTerminalStates().count("SN-ONLY-READ"), 0u);
}

TEST(DorvanCoreCommon, StatesAreSafeAcrossThreads) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t] {
            const std::string sn = "T" + std::to_string(t);
            for (int i = 0; i < 500; ++i) {
                DorvanCoreCommon::setTerminalStates(sn, en_NORMAL, i % 2 ? en_LOGGED_IN : en_CONNECTED);
                (void)DorvanCoreCommon::lookupTerminalState("T0", en_SYSSET);
                (void)DorvanCoreCommon::getTerminalStates();
            }
        });
    }
    for (auto& th : threads) th.join();
    const TerminalStateMap map = DorvanCoreCommon::getTerminalStates();
    // Each thread writes only its own serial. After 500 alternating writes, the last one (i = 499,
    // which is odd) leaves en_LOGGED_IN.
    for (int t = 0; t < 4; ++t) {
        EXPECT_EQ(map.at("T" + std::to_string(t)).at(en_NORMAL), en_LOGGED_IN);
    }
}

}  // namespace
