/*
 * Checks that TcpHelper, built with no lookup argument, takes a terminal's ip and ports from the
 * DataManager record for its serial each time a link of a given mode connects. One fake terminal
 * gets a normal and a sysset link. The stored port is then changed and the normal link reconnected
 * to a second fake. Last, a serial with no record is asked for. CallbackProbe objects collect each
 * request's answer codes.
 */
#include <gtest/gtest.h>

#include "datamanager/datamanager.h"
#include "dorvanerror.h"
#include "exporthost.h"
#include "faketerminal.h"
#include "tcp/tcphelper.h"
#include "tempstore.h"

using dorvan_test::CallbackProbe;
using dorvan_test::TempStore;

namespace tcpstore_test {

using dorvan_test::FakeTerminal;

namespace {

using F = DorvanFieldName;
using TcpStoreTest = TempStore;

// Builds a request for one serial and link mode; commands 119 and 120 carry an empty body, every
// other command carries "{}".
DorvanRequestData req(uint16_t command, const std::string& sn, EnTerminalTcpMode mode) {
    DorvanRequestData d;
    d.command = command;
    d.data = command == 119 || command == 120 ? "" : "{}";
    d.sn = sn;
    d.mode = mode;
    return d;
}

TEST_F(TcpStoreTest, AddressesComeFromTheTerminalRecordReadAtEachConnect) {
    FakeTerminal first, second;
    DataManager dm;
    dm.setStringWithSN("SN1", F::ip, FakeTerminal::address());
    // Each mode reads its own port field, tcpPort for en_NORMAL and syssetTcpPort for en_SYSSET,
    // so the loop below reaches the first fake on both of its ports.
    dm.setIntWithSN("SN1", F::tcpPort, first.port(en_NORMAL));
    dm.setIntWithSN("SN1", F::syssetTcpPort, first.port(en_SYSSET));
    dm.setBoolWithSN("SN1", F::privacy, true);

    TcpHelper helper;  // the store is the default address lookup
    for (EnTerminalTcpMode mode : {en_NORMAL, en_SYSSET}) {
        CallbackProbe link, done;
        helper.request(req(119, "SN1", mode), link.callback());
        ASSERT_TRUE(link.waitForCode(ConnectionSuccess)) << mode;
        // Command 42 goes out only after 119 answered ConnectionSuccess, so it rides the link just
        // opened for that mode.
        helper.request(req(42, "SN1", mode), done.callback());
        ASSERT_TRUE(done.waitFor(1));
        EXPECT_EQ(done.first().code, 0);
    }
    // Both command-42 requests reached the first fake, tagged with the link they came in on, in
    // loop order.
    auto got = first.requests(42);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].link, en_NORMAL);
    EXPECT_EQ(got[1].link, en_SYSSET);

    // A changed record counts at the next connect of the same link.
    CallbackProbe closed, again;
    helper.request(req(120, "SN1", en_NORMAL), closed.callback());
    // The port changes between command 120 and the next 119, so reaching the second fake proves
    // the record is read again at reconnect.
    dm.setIntWithSN("SN1", F::tcpPort, second.port(en_NORMAL));
    helper.request(req(119, "SN1", en_NORMAL), again.callback());
    ASSERT_TRUE(again.waitForCode(ConnectionSuccess));
    EXPECT_TRUE(second.waitForConnections(1));

    // No record: empty address and port 0, the connect fails.
    CallbackProbe none;
    helper.request(req(119, "NORECORD", en_NORMAL), none.callback());
    ASSERT_TRUE(none.waitFor(1));
    // With nothing stored, the attempt ends in SocketTimeoutError instead of a connection code.
    EXPECT_EQ(none.first().code, SocketTimeoutError);
}

}  // namespace

}  // namespace tcpstore_test
