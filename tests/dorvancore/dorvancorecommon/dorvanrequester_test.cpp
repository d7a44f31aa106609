/*
 * Checks the login gate that DorvanRequester puts in front of an ITcpHelper. A request reaches the
 * transport only when its command needs no login or its terminal is logged in on the request's own
 * link mode. Otherwise the callback gets ERR_NOT_LOGINED and "not logined", and the transport
 * never sees the request. RecordingTcp stands in for the transport: it keeps each request it
 * receives and answers at once with a fixed reply.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "dorvancorecommon/dorvancorecommon.h"
#include "dorvancorecommon/dorvanrequester.h"
#include "dorvanerror.h"
#include "exporthost.h"
#include "tcp/itcphelper.h"

using dorvan_test::CallbackProbe;

namespace {

// Records what reaches the transport and answers with a fixed reply.
class RecordingTcp : public ITcpHelper {
public:
    explicit RecordingTcp(std::vector<DorvanRequestData>& seen) : m_seen(seen) {}
    void request(const DorvanRequestData& data, CompletionCallback cb) override {
        m_seen.push_back(data);
        cb(0, "{\"reply\":\"\xE2\x82\xAC\"}");
    }

private:
    // Refers to the test's vector, which is declared before the requester and so outlives it.
    std::vector<DorvanRequestData>& m_seen;
};

DorvanRequestData req(uint16_t command, const std::string& sn, EnTerminalTcpMode mode) {
    DorvanRequestData d;
    d.command = command;
    d.sn = sn;
    d.mode = mode;
    return d;
}

TEST(DorvanRequester, GatePerLinkAndState) {
    std::vector<DorvanRequestData> seen;
    DorvanRequester requester(std::make_unique<RecordingTcp>(seen));
    DorvanCoreCommon::setTerminalStates("A", en_NORMAL, en_LOGGED_IN);
    DorvanCoreCommon::setTerminalStates("B", en_NORMAL, en_CONNECTED);
    DorvanCoreCommon::setTerminalStates("C", en_NORMAL, en_LOGGED_BY_OTHER);
    DorvanCoreCommon::setTerminalStates("D", en_NORMAL, en_PASSWORD_ERROR);
    DorvanCoreCommon::setTerminalStates("E", en_NORMAL, en_PASSWORD_CHANGED);
    DorvanCoreCommon::setTerminalStates("F", en_SYSSET, en_LOGGED_IN);

    struct Case {
        uint16_t command;
        const char* sn;
        EnTerminalTcpMode mode;
        bool passes;
    };
    // Commands 153 and 20 pass only with en_LOGGED_IN on the same mode (A on NORMAL, F on SYSSET).
    // Commands 0, 119 and 120 pass even for an unknown serial, a terminal that is only connected,
    // or one with a password error.
    const Case cases[] = {
        {153, "A", en_NORMAL, true},   {153, "A", en_SYSSET, false}, {153, "B", en_NORMAL, false},
        {153, "C", en_NORMAL, false},  {153, "D", en_NORMAL, false}, {153, "E", en_NORMAL, false},
        {20, "F", en_SYSSET, true},    {20, "F", en_NORMAL, false},  {20, "never", en_NORMAL, false},
        {0, "never", en_NORMAL, true}, {119, "B", en_SYSSET, true},  {120, "D", en_NORMAL, true},
    };
    for (const auto& c : cases) {
        seen.clear();
        CallbackProbe probe;
        requester.request(req(c.command, c.sn, c.mode), probe.callback());
        ASSERT_EQ(probe.count(), 1u) << c.sn << " " << c.command;
        if (c.passes) {
            ASSERT_EQ(seen.size(), 1u) << c.sn;
            EXPECT_EQ(seen[0].command, c.command);
            EXPECT_EQ(seen[0].mode, c.mode);
            EXPECT_EQ(probe.first().code, 0);
            // The transport's reply reaches the caller byte for byte, non-ASCII bytes included.
            EXPECT_EQ(probe.first().text, "{\"reply\":\"\xE2\x82\xAC\"}");
        } else {
            EXPECT_TRUE(seen.empty()) << c.sn;
            EXPECT_EQ(probe.first().code, ERR_NOT_LOGINED);
            EXPECT_EQ(probe.first().text, "not logined");
        }
    }
    // The gate reads the state without recording the pair.
    EXPECT_EQ(DorvanCoreCommon::getTerminalStates().count("never"), 0u);
}

TEST(DorvanRequester, EmptyCallbackIsNotCalled) {
    std::vector<DorvanRequestData> seen;
    DorvanRequester requester(std::make_unique<RecordingTcp>(seen));
    // With no callback, the refused request is dropped without a throw, and the allowed one still
    // reaches the transport, so seen ends with one request.
    EXPECT_NO_THROW(requester.request(req(153, "nobody", en_NORMAL), CompletionCallback()));
    DorvanCoreCommon::setTerminalStates("ok", en_NORMAL, en_LOGGED_IN);
    EXPECT_NO_THROW(requester.request(req(153, "ok", en_NORMAL), CompletionCallback()));
    EXPECT_EQ(seen.size(), 1u);
}

}  // namespace
