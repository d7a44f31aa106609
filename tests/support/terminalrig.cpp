/*
 * Builds the rig: a DorvanRequester over a TcpHelper that resolves through the fake terminal's
 * lookup, with very long link limits. The constructor opens the main link with command 119, waits
 * for ConnectionSuccess, then marks the serial number logged in; the destructor marks the link
 * closed before destroying the requester. run clears the terminal's records, runs one operation
 * and gathers its answers and sent requests. expectOutcome checks them against one table row.
 */
#include "terminalrig.h"

#include <utility>

#include <gtest/gtest.h>

#include "dorvancorecommon/dorvancorecommon.h"
#include "dorvancorecommon/dorvanrequester.h"
#include "dorvanerror.h"
#include "tcp/tcphelper.h"

namespace dorvan_test {

namespace {

constexpr uint16_t kRigConnectCommand = 119;

// Link limits far beyond any test's wait: a loaded machine never loses the link.
TcpTimings rigTimings() {
    TcpTimings t;
    t.connectTimeoutMs = 1000 * 1000;
    t.watchdogMs = 1000 * 1000;
    return t;
}

}  // namespace

TerminalRig::TerminalRig(std::string sn)
    : m_sn(std::move(sn)),
      m_requester(std::make_unique<DorvanRequester>(std::make_unique<TcpHelper>(term.lookup(), rigTimings()))) {
    DorvanRequestData open;
    open.command = kRigConnectCommand;
    open.sn = m_sn;
    open.mode = en_NORMAL;
    m_requester->request(open, m_link.callback());
    // A failed wait leaves linked() false, but the login state below is set regardless.
    m_linked = m_link.waitForCode(ConnectionSuccess);
    DorvanCoreCommon::setTerminalStates(m_sn, en_NORMAL, en_LOGGED_IN);
}

TerminalRig::~TerminalRig() {
    DorvanCoreCommon::setTerminalStates(m_sn, en_NORMAL, en_LINK_CLOSED);
    m_requester.reset();
}

IDorvanRequester& TerminalRig::requester() { return *m_requester; }

TerminalRig::Outcome TerminalRig::run(const std::function<void(CompletionCallback)>& op) {
    term.clearRecords();
    CallbackProbe probe;
    op(probe.callback());
    Outcome out;
    // The sent requests are read only if an answer came; otherwise sent stays empty.
    if (probe.waitFor(1)) out.sent = term.requests();
    out.answers = probe.results();
    return out;
}

void TerminalRig::expectOutcome(const Outcome& out, uint16_t code, const std::string& text, const Sent* sent) {
    ASSERT_EQ(out.answers.size(), 1u);
    EXPECT_EQ(out.answers[0].code, code);
    if (!text.empty()) {
        EXPECT_EQ(out.answers[0].text, text);
    }
    if (!sent) {
        EXPECT_TRUE(out.sent.empty());
        return;
    }
    ASSERT_EQ(out.sent.size(), 1u);
    EXPECT_EQ(out.sent[0].command, sent->command);
    EXPECT_EQ(out.sent[0].subCode, sent->subCode);
    EXPECT_EQ(out.sent[0].method, sent->method);
    // Only parameter 0 on the main link passes.
    EXPECT_EQ(out.sent[0].param, 0);
    EXPECT_EQ(out.sent[0].link, en_NORMAL);
    EXPECT_EQ(out.sent[0].body, sent->body);
}

}  // namespace dorvan_test
