#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "datamanager/datamanager.h"
#include "dorvancorecommon/dorvancorecommon.h"
#include "dorvanerror.h"
#include "dorvansettings.h"
#include "exporthost.h"
#include "fakesearchresponder.h"
#include "faketerminal.h"
#include "kelmfunc.h"
#include "login/serchterminal.h"
#include "tcp/tcphelper.h"
#include "tempstore.h"
#include "udp/xudp.h"

using dorvan_test::CallbackProbe;
using dorvan_test::TempStore;

namespace serchterminal_test {

using dorvan_test::FakeSearchResponder;
using json = nlohmann::json;
using namespace std::chrono_literals;

namespace {

class SerchTerminalTest : public TempStore {
protected:
    // The responder is created first because its port is only known once it is bound, and
    // searchPort must carry that port before the module is built.
    void SetUp() override {
        TempStore::SetUp();
        m_net = std::make_unique<FakeSearchResponder>("127.0.0.1");
        dorvan::Settings s = dorvan::Settings::get();
        s.searchAddress = "127.0.0.1";
        s.searchLocalPort = 0;
        s.searchPort = m_net->port();
        dorvan::Settings::overrideForTest(s);
        m_module = std::make_unique<SerchTerminal>(DataManager::getInstance(), 0);
    }
    // Reverse of SetUp: the module goes first, then the responder, then the temporary store, so
    // the module no longer exists when the store it writes to is removed.
    void TearDown() override {
        m_module.reset();
        m_net.reset();
        TempStore::TearDown();
    }

    // True only when all three extra loopback addresses can be bound; the && stops at the first
    // one that fails.
    static bool manyAddresses() {
        return FakeSearchResponder::canBind("127.0.0.2") && FakeSearchResponder::canBind("127.0.0.3") &&
               FakeSearchResponder::canBind("127.0.0.4");
    }
    // Responders on further loopback addresses, all on the search port: m_net
    // and the search move to a port that is free on every one of them.
    std::vector<std::unique_ptr<FakeSearchResponder>> respondersAt(std::vector<std::string> addresses) {
        // m_net's own address is put first so that the front of the returned group becomes the new
        // m_net.
        addresses.insert(addresses.begin(), m_net->address());
        // The old responder is dropped before the group is made so that its address is free to be
        // bound again on the shared port.
        m_net.reset();
        auto group = FakeSearchResponder::onOnePort(addresses);
        m_net = std::move(group.front());
        group.erase(group.begin());
        // The shared port differs from the one SetUp stored, so searchPort is overridden again;
        // the remaining responders come back in the order the addresses were given.
        dorvan::Settings s = dorvan::Settings::get();
        s.searchPort = m_net->port();
        dorvan::Settings::overrideForTest(s);
        return group;
    }
    // Reads one field of the SN table row as text; the tests compare numbers in their stored
    // string form, such as "5001".
    std::string column(const std::string& sn, DorvanFieldName f) {
        return DataManager::getInstance().getStringFromSN(sn, f);
    }
    // at() throws when fewer than i+1 answers arrived, and parse throws when the text is not JSON,
    // so either case fails the test.
    static json answer(const CallbackProbe& probe, size_t i) { return json::parse(probe.results().at(i).text); }
    // Waits for n answers, then a little longer so that a surplus one shows.
    static bool settlesAt(const CallbackProbe& probe, size_t n) {
        // False when n answers never arrive; otherwise, after a 50 ms pause, true only if the
        // count is still exactly n, so a duplicate or late extra answer fails the check.
        if (!probe.waitFor(n)) return false;
        std::this_thread::sleep_for(50ms);
        return probe.count() == n;
    }

    std::unique_ptr<FakeSearchResponder> m_net;
    std::unique_ptr<SerchTerminal> m_module;
};

}  // namespace

// With the extra addresses, three terminals answer from three senders; otherwise only SN-A
// answers, and the expectations below use the same flag.
TEST_F(SerchTerminalTest, BroadcastCollectsEveryAnswerAndStoresTheSenderAddress) {
    const bool many = manyAddresses();
    // SN-A reports TCP port 5001 and sysset port 5002, its fourth argument is false, and it names
    // two logged-in users.
    m_net->addTerminal(FakeSearchResponder::description("SN-A", 5001, 5002, false, {"alice", "bob"}));
    if (many) {
        m_net->addTerminal(FakeSearchResponder::description("SN-B", 6001), "127.0.0.2");
        m_net->addTerminal(FakeSearchResponder::description("SN-C", 7001), "127.0.0.3");
    }
    CallbackProbe probe;
    m_module->serchTerminal(probe.callback(), false, "127.0.0.1", 16601);
    // Three answers when the extra addresses are bound, one otherwise.
    const size_t n = many ? 3 : 1;
    ASSERT_TRUE(settlesAt(probe, n)) << probe.count();

    // SN-A's answer is read as the first one, so this test relies on the answers arriving in the
    // order the terminals were added.
    json a = answer(probe, 0);
    EXPECT_EQ(a["sn"], "SN-A");
    EXPECT_EQ(a["ip"], "127.0.0.1");  // not the address the terminal believes it has
    EXPECT_EQ(a["tcpPort"], 5001);
    EXPECT_EQ(a["hasPassWord"], false);
    EXPECT_EQ(a["password"], "");
    EXPECT_EQ(a["terminalState"], 0);
    EXPECT_EQ(probe.results()[0].code, 0);

    // The answer is also written to the store: the sender's address, both ports, and fields the
    // test never passed, such as width 1920.
    EXPECT_EQ(column("SN-A", DorvanFieldName::ip), "127.0.0.1");
    EXPECT_EQ(column("SN-A", DorvanFieldName::tcpPort), "5001");
    EXPECT_EQ(column("SN-A", DorvanFieldName::syssetTcpPort), "5002");
    EXPECT_EQ(column("SN-A", DorvanFieldName::width), "1920");
    EXPECT_EQ(column("SN-A", DorvanFieldName::rotation), "0");
    EXPECT_EQ(column("SN-A", DorvanFieldName::privacy), "0");
    EXPECT_EQ(column("SN-A", DorvanFieldName::loginedbyothers), "0");
    // The user list is stored as compact JSON array text.
    EXPECT_EQ(column("SN-A", DorvanFieldName::loginedUsernames), R"(["alice","bob"])");
    if (many) {
        EXPECT_EQ(answer(probe, 1)["ip"], "127.0.0.2");
        EXPECT_EQ(answer(probe, 2)["ip"], "127.0.0.3");
        EXPECT_EQ(column("SN-B", DorvanFieldName::ip), "127.0.0.2");
        EXPECT_EQ(column("SN-C", DorvanFieldName::ip), "127.0.0.3");
        // A terminal described without users stores the text "null" in that column.
        EXPECT_EQ(column("SN-B", DorvanFieldName::loginedUsernames), "null");
    }
}

// The store and the login states are seeded before the search, so the answers must mix stored
// values with the datagram.
TEST_F(SerchTerminalTest, AnswersAreCompletedFromTheStoreAndTheLoginStates) {
    auto& dm = DataManager::getInstance();
    dm.setStringWithSN("SN-P", DorvanFieldName::password, "s3cret");
    dm.setStringWithSN("SN-P", DorvanFieldName::ignoreTime, "1700000000000");
    dm.setStringWithSN("SN-P", DorvanFieldName::firmwareInfo, R"({"mainVersion":"2.0.0","fpga":"F1"})");
    dm.setStringWithSN("SN-P", DorvanFieldName::version, "1.5.0");
    dm.setIntWithBindingSN("SN-P", DorvanFieldName::width, 1);
    // SN-Q is set to logged in before it answers, and its answer carries that state.
    DorvanCoreCommon::setTerminalStates("SN-Q", en_NORMAL, en_LOGGED_IN);
    m_net->addTerminal(FakeSearchResponder::description("SN-P", 5001, 0, true));
    m_net->addTerminal(FakeSearchResponder::description("SN-Q", 5003, 0, true));
    // The same datagram again is the same answer (handled once); a changed one is a new answer.
    m_net->addTerminal(FakeSearchResponder::description("SN-P", 5001, 0, true));
    // Same serial number, different TCP port: handled as a third answer, and the stored tcpPort
    // ends up 5004.
    m_net->addTerminal(FakeSearchResponder::description("SN-P", 5004, 0, true));

    CallbackProbe probe;
    m_module->serchAppointIp(probe.callback(), true, "127.0.0.1", 16601);
    // Three answers are expected: SN-P, SN-Q and the changed SN-P; the repeated identical datagram
    // adds none.
    ASSERT_TRUE(settlesAt(probe, 3)) << probe.count();
    json p = answer(probe, 0);
    EXPECT_EQ(p["password"], "s3cret");
    EXPECT_EQ(p["hasPassWord"], true);
    EXPECT_EQ(p["ignoreTime"], 1700000000000LL);
    // With the fourth description argument true, this search reports SN-P as logged in by another,
    // and the loginedbyothers column becomes 1.
    EXPECT_EQ(p["terminalState"], en_LOGGED_BY_OTHER);
    EXPECT_EQ(p["firmwareInfo"]["mainVersion"], "2.0.0");
    // Only mainVersion is taken from the stored firmware document; fpga comes back empty although
    // "F1" is stored.
    EXPECT_EQ(p["firmwareInfo"]["fpga"], "");  // only the main version comes from the store
    EXPECT_EQ(p["upgradeStatus"], 1);
    EXPECT_EQ(column("SN-P", DorvanFieldName::loginedbyothers), "1");
    // The binding width seeded as 1 is overwritten with the answered 1920, and height 1080 is
    // added.
    EXPECT_EQ(dm.getStringFromSNBindingSN("SN-P", DorvanFieldName::width), "1920");
    EXPECT_EQ(dm.getStringFromSNBindingSN("SN-P", DorvanFieldName::height), "1080");
    EXPECT_EQ(answer(probe, 1)["terminalState"], en_LOGGED_IN);
    EXPECT_EQ(answer(probe, 2)["sn"], "SN-P");
    EXPECT_EQ(answer(probe, 2)["tcpPort"], 5004);
    EXPECT_EQ(column("SN-P", DorvanFieldName::tcpPort), "5004");
}

TEST_F(SerchTerminalTest, AddressSearchReachesOnlyThatAddress) {
    if (!manyAddresses()) GTEST_SKIP() << "only 127.0.0.1 is usable here";
    auto others = respondersAt({"127.0.0.2"});
    auto& other = others.at(0);
    other->addTerminal(FakeSearchResponder::description("SN-2", 5001));
    m_net->addTerminal(FakeSearchResponder::description("SN-1", 5001));
    CallbackProbe probe;
    m_module->serchAppointIp(probe.callback(), true, "127.0.0.2", 16601);
    ASSERT_TRUE(settlesAt(probe, 1)) << probe.count();
    EXPECT_EQ(answer(probe, 0)["sn"], "SN-2");
    EXPECT_EQ(answer(probe, 0)["ip"], "127.0.0.2");
    EXPECT_EQ(m_net->searches(), 0u);
}

TEST_F(SerchTerminalTest, RangeSearchSendsToEachAddressAndCompletesFromTheStore) {
    if (!manyAddresses()) GTEST_SKIP() << "only 127.0.0.1 is usable here";
    auto others = respondersAt({"127.0.0.2", "127.0.0.3", "127.0.0.4"});
    auto& r2 = others.at(0);
    auto& r3 = others.at(1);
    auto& r4 = others.at(2);
    r2->addTerminal(FakeSearchResponder::description("SN-2", 5001, 0, true));
    r4->addTerminal(FakeSearchResponder::description("SN-4", 5001));
    auto& dm = DataManager::getInstance();
    dm.setStringWithSN("SN-2", DorvanFieldName::firmwareInfo, R"({"mainVersion":"2.0.0","fpga":"F1"})");
    dm.setStringWithSN("SN-2", DorvanFieldName::screenMosaicInfo, R"({"order":3,"videoSource":1})");
    dm.setStringWithSN("SN-2", DorvanFieldName::screenLogFileSize, "77");

    CallbackProbe probe;
    m_module->serchAppointRangeIp(probe.callback(), "127.0.0.2", "127.0.0.4", 16601);
    // Two answers: SN-2 from .2 and SN-4 from .4.
    ASSERT_TRUE(probe.waitFor(2));
    // The silent address's responder may count its frame after the answers came.
    EXPECT_TRUE(r3->waitForSearches(1));
    EXPECT_EQ(r2->searches(), 1u);
    EXPECT_EQ(r3->searches(), 1u);
    EXPECT_EQ(r4->searches(), 1u);
    EXPECT_EQ(m_net->searches(), 0u);
    // The order of the two answers is not fixed, so the SN-2 answer is picked by its serial
    // number.
    json a = answer(probe, 0)["sn"] == "SN-2" ? answer(probe, 0) : answer(probe, 1);
    EXPECT_EQ(a["ip"], "127.0.0.2");
    EXPECT_EQ(a["terminalState"], 0);  // the range search does not mark logins by others
    // Unlike the single-address search, the range search returns the full stored firmware
    // document, including fpga.
    EXPECT_EQ(a["firmwareInfo"]["fpga"], "F1");
    EXPECT_EQ(a["screenMosaicInfo"]["order"], 3);
    // The stored string "77" comes back as a JSON number.
    EXPECT_EQ(a["screenLogFileSize"], 77);
    EXPECT_EQ(column("SN-4", DorvanFieldName::ip), "127.0.0.4");
}

// Begin equal to end is a range of one address: exactly one frame and, since m_net holds no
// terminal, no answer.
TEST_F(SerchTerminalTest, RangeOfOneAddressSendsOnce) {
    CallbackProbe probe;
    m_module->serchAppointRangeIp(probe.callback(), "127.0.0.1", "127.0.0.1", 16601);
    ASSERT_TRUE(m_net->waitForSearches(1));
    // The pause gives a second frame time to arrive before the count is checked.
    std::this_thread::sleep_for(30ms);
    EXPECT_EQ(m_net->searches(), 1u);
    EXPECT_EQ(probe.count(), 0u);
}

TEST_F(SerchTerminalTest, RangeSearchesFromSeveralThreadsAtOnce) {
    // Host threads may search at the same time; the module's range values are
    // shared (a race that ThreadSanitizer shows).
    constexpr int kRounds = 40;
    CallbackProbe probe;
    auto searchMany = [&] {
        for (int i = 0; i < kRounds; ++i) {
            m_module->serchAppointRangeIp(probe.callback(), "127.0.0.1", "127.0.0.1", 16601);
        }
    };
    std::thread other(searchMany);
    searchMany();
    other.join();
    EXPECT_TRUE(m_net->waitForSearches(2 * kRounds));
    // A parameter error here could only come from one thread's range values being seen by the
    // other, since every call passes valid input.
    EXPECT_FALSE(probe.contains(ERR_PARAM_IS_EXCEPTION));
}

// Each case pairs a range with the error code it must produce; two networks or a reversed range
// give ERR_VALUE_RANGE, and any address that does not parse gives ERR_PARAM_IS_EXCEPTION.
TEST_F(SerchTerminalTest, MalformedAddressesAndRangesAnswerAnErrorAndSendNothing) {
    struct Case {
        const char* begin;
        const char* end;
        uint16_t code;
    } cases[] = {
        {"127.0.0.1", "127.0.1.1", ERR_VALUE_RANGE},       // two networks
        {"127.0.0.9", "127.0.0.5", ERR_VALUE_RANGE},       // begin after end
        {"127.0.0.x", "127.0.0.2", ERR_PARAM_IS_EXCEPTION},
        {"127.0.0.250", "127.0.0.300", ERR_PARAM_IS_EXCEPTION},
        {"127.0.1", "127.0.1", ERR_PARAM_IS_EXCEPTION},
        {"", "", ERR_PARAM_IS_EXCEPTION},
        {"127.0.0.1.5", "127.0.0.1.6", ERR_PARAM_IS_EXCEPTION},
        {" 127.0.0.1", "127.0.0.2", ERR_PARAM_IS_EXCEPTION},
        {"127.0.0.-1", "127.0.0.2", ERR_PARAM_IS_EXCEPTION},
    };
    // A fresh probe per case; the answer must already be there when the call returns, and its text
    // must be the one descriptionWithError gives for the code.
    for (const Case& c : cases) {
        CallbackProbe probe;
        m_module->serchAppointRangeIp(probe.callback(), c.begin, c.end, 16601);
        ASSERT_EQ(probe.count(), 1u) << c.begin << " " << c.end;  // on the calling thread
        EXPECT_EQ(probe.first().code, c.code) << c.begin << " " << c.end;
        EXPECT_EQ(probe.first().text, descriptionWithError(c.code));
    }
    // Single-address search applies the same parsing, and hex notation, three parts or a part
    // above 255 are all refused.
    for (const char* ip : {"not-an-ip", "", "127.0.0.256", "127.0.0", "0x7f.0.0.1"}) {
        CallbackProbe probe;
        m_module->serchAppointIp(probe.callback(), true, ip, 16601);
        ASSERT_EQ(probe.count(), 1u) << ip;
        EXPECT_EQ(probe.first().code, ERR_PARAM_IS_EXCEPTION) << ip;
    }
    CallbackProbe probe;
    // A null address is answered with a parameter error too.
    m_module->serchTerminal(probe.callback(), false, nullptr, 16601);
    EXPECT_EQ(probe.first().code, ERR_PARAM_IS_EXCEPTION);
    // After a pause, the responder has counted no search and received no bytes from any of the
    // refused calls.
    std::this_thread::sleep_for(30ms);
    EXPECT_EQ(m_net->searches(), 0u);
    EXPECT_TRUE(m_net->received().empty());
}

TEST_F(SerchTerminalTest, EmptyCallbackSendsNothing) {
    // A default-constructed callback cannot be answered, so both searches return without sending a
    // frame.
    m_module->serchTerminal(CompletionCallback(), false, "127.0.0.1", 16601);
    m_module->serchAppointRangeIp(CompletionCallback(), "127.0.0.1", "127.0.0.1", 16601);
    std::this_thread::sleep_for(30ms);
    EXPECT_TRUE(m_net->received().empty());
}

// Six unusable datagrams are queued before one good terminal; only the good one may yield an
// answer or a store row.
TEST_F(SerchTerminalTest, UnusableAnswersAreDropped) {
    std::string wrongMagic = FakeSearchResponder::answerFrame(FakeSearchResponder::description("SN-M", 1));
    // Overwrites byte 1 of an otherwise valid frame.
    wrongMagic[1] = 'Z';
    m_net->addAnswer(wrongMagic);
    // The same description framed with 0x5251 as the extra answerFrame argument instead of the
    // default.
    m_net->addAnswer(FakeSearchResponder::answerFrame(FakeSearchResponder::description("SN-K", 1), 0x5251));
    m_net->addAnswer(FakeSearchResponder::answerFrame("not json"));
    // The remaining cases are: a body that is not JSON, a width that is not a number, no sn, and
    // an sn of 1100 characters.
    m_net->addAnswer(FakeSearchResponder::answerFrame(R"({"sn":"SN-T","width":"wide"})"));
    m_net->addAnswer(FakeSearchResponder::answerFrame(R"({"productName":"no serial"})"));
    m_net->addAnswer(FakeSearchResponder::answerFrame(R"({"sn":")" + std::string(1100, 'x') + "\"}"));
    m_net->addTerminal(FakeSearchResponder::description("SN-OK", 5001));
    CallbackProbe probe;
    m_module->serchTerminal(probe.callback(), false, "127.0.0.1", 16601);
    ASSERT_TRUE(settlesAt(probe, 1)) << probe.count();
    EXPECT_EQ(answer(probe, 0)["sn"], "SN-OK");
    // Exactly one row in the SN table: none of the dropped datagrams left a record.
    EXPECT_EQ(DataManager::getInstance().getAllDataFromSNTable().size(), 1u);
}

TEST_F(SerchTerminalTest, PortInUseAnswers65302) {
    // The holder keeps a system-chosen port bound, and a second module is then built on that same
    // port.
    XUdp holder;
    ASSERT_EQ(holder.CreateSocket(), 0);
    ASSERT_TRUE(holder.Bind(0));
    SerchTerminal blocked(DataManager::getInstance(), holder.localPort());
    CallbackProbe probe;
    blocked.serchTerminal(probe.callback(), false, "127.0.0.1", 16601);
    // The failure is answered at once on the calling thread with ERR_UDP_ADDRINUSE and its fixed
    // text.
    ASSERT_EQ(probe.count(), 1u);
    EXPECT_EQ(probe.first().code, ERR_UDP_ADDRINUSE);
    EXPECT_EQ(probe.first().text, "The UDP-port of binding in used, please release the port");
    CallbackProbe range;
    blocked.serchAppointRangeIp(range.callback(), "127.0.0.1", "127.0.0.2", 16601);
    // A range of two addresses gives one ERR_UDP_ADDRINUSE answer for each address.
    EXPECT_EQ(range.codes(), (std::vector<uint16_t>{ERR_UDP_ADDRINUSE, ERR_UDP_ADDRINUSE}));
}

// A search stores SN-L, the test adds more fields by hand, and SN-E is a row made only by hand.
TEST_F(SerchTerminalTest, ListingAfterASearch) {
    m_net->addTerminal(FakeSearchResponder::description("SN-L", 5001, 5002, false, {"carol"}));
    CallbackProbe probe;
    m_module->serchTerminal(probe.callback(), false, "127.0.0.1", 16601);
    ASSERT_TRUE(probe.waitFor(1));
    auto& dm = DataManager::getInstance();
    dm.setStringWithSN("SN-L", DorvanFieldName::password, "pw");
    dm.setStringWithSN("SN-L", DorvanFieldName::logined, "1");
    dm.setStringWithSN("SN-L", DorvanFieldName::CloudMemoryValue, "12.5");
    dm.setStringWithSN("SN-L", DorvanFieldName::productInfo, R"({"productInfo":{"productName":"P","modelId":4}})");
    // SN-E's empty tcpPort and logined "yes" are values the listing must convert: they appear as
    // port 0 and false.
    dm.setStringWithSN("SN-E", DorvanFieldName::tcpPort, "");
    dm.setStringWithSN("SN-E", DorvanFieldName::logined, "yes");
    DorvanCoreCommon::setTerminalStates("SN-L", en_NORMAL, en_LOGGED_IN);

    CallbackProbe list;
    m_module->findAllTerminalsFromDb(list.callback());
    // The listing answers once, before findAllTerminalsFromDb returns.
    ASSERT_EQ(list.count(), 1u);  // before the call returned
    EXPECT_EQ(list.first().code, 0);
    json all = json::parse(list.first().text);
    ASSERT_EQ(all.size(), 2u);
    json l = all[0]["sn"] == "SN-L" ? all[0] : all[1];
    json e = all[0]["sn"] == "SN-L" ? all[1] : all[0];
    EXPECT_EQ(l["ip"], "127.0.0.1");
    EXPECT_EQ(l["tcpPort"], 5001);
    EXPECT_EQ(l["syssetTcpPort"], 5002);
    // Stored array text is turned back into a JSON array, and the stored productInfo text is
    // nested as an object.
    EXPECT_EQ(l["loginedUsernames"], json::array({"carol"}));
    EXPECT_EQ(l["password"], "pw");
    EXPECT_EQ(l["hasPassWord"], true);
    EXPECT_EQ(l["logined"], true);
    // CloudMemoryValue "12.5" is listed as remainSpace; a row without it gets -1.
    EXPECT_DOUBLE_EQ(l["remainSpace"].get<double>(), 12.5);
    EXPECT_EQ(l["productInfo"]["productInfo"]["modelId"], 4);
    EXPECT_EQ(l["terminalState"], 5);
    EXPECT_EQ(e["tcpPort"], 0);
    EXPECT_EQ(e["logined"], false);
    EXPECT_DOUBLE_EQ(e["remainSpace"].get<double>(), -1.0);
    // A row with no stored user list gets an empty array, not null.
    EXPECT_EQ(e["loginedUsernames"], json::array());
}

TEST_F(SerchTerminalTest, ListingOfAnEmptyStoreAndOfABrokenDocument) {
    CallbackProbe empty;
    m_module->findAllTerminalsFromDb(empty.callback());
    EXPECT_EQ(empty.first().code, 0);
    // No rows: code 0 and an empty JSON array.
    EXPECT_EQ(empty.first().text, "[]");

    DataManager::getInstance().setStringWithSN("SN-X", DorvanFieldName::firmwareInfo, "{broken");
    CallbackProbe broken;
    m_module->findAllTerminalsFromDb(broken.callback());
    ASSERT_EQ(broken.count(), 1u);
    // One unparsable stored document turns the whole listing into a single ERR_JSON answer.
    EXPECT_EQ(broken.first().code, ERR_JSON);
    // The module mutex was released: a second listing runs.
    CallbackProbe again;
    m_module->findAllTerminalsFromDb(again.callback());
    EXPECT_EQ(again.count(), 1u);
}

TEST_F(SerchTerminalTest, ListingWithoutCallbackIsRefusedBeforeAnyRead) {
    // A listing without a callback throws instead of answering.
    EXPECT_ANY_THROW(m_module->findAllTerminalsFromDb(CompletionCallback()));
}

TEST_F(SerchTerminalTest, DestroyingTheModuleFreesItsPort) {
    // The fixture's module was built with local port 0, so a nonzero port shows one was assigned
    // at bind time.
    const uint16_t port = m_module->localPort();
    ASSERT_NE(port, 0);
    m_module.reset();
    XUdp again;
    ASSERT_EQ(again.CreateSocket(), 0);
    // Binding the same port succeeds only once the destroyed module has let go of it.
    EXPECT_TRUE(again.Bind(port));
}

TEST_F(SerchTerminalTest, BrokenStoredDocumentIsReportedNotHidden) {
    DataManager::getInstance().setStringWithSN("SN-B", DorvanFieldName::firmwareInfo, "{broken");
    m_net->addTerminal(FakeSearchResponder::description("SN-B", 5001));
    m_net->addTerminal(FakeSearchResponder::description("SN-G", 5002));
    CallbackProbe probe;
    m_module->serchTerminal(probe.callback(), false, "127.0.0.1", 16601);
    // SN-B was added first, so its answer comes first and carries ERR_JSON, while SN-G's answer is
    // still delivered with code 0.
    ASSERT_TRUE(probe.waitFor(2));
    EXPECT_EQ(probe.results()[0].code, ERR_JSON);
    EXPECT_EQ(probe.results()[1].code, 0);
    // The failed answer does not stop the address from being stored.
    EXPECT_EQ(column("SN-B", DorvanFieldName::ip), "127.0.0.1");  // stored all the same
}

TEST_F(SerchTerminalTest, LinkAfterSearchReachesTheTerminalAtTheStoredAddress) {
    dorvan_test::FakeTerminal term;
    // The search advertises the fake terminal's real ports for both modes, so a link only works if
    // the stored record is right.
    m_net->addTerminal(FakeSearchResponder::description("SN-T", term.port(en_NORMAL), term.port(en_SYSSET)));
    CallbackProbe found;
    m_module->serchTerminal(found.callback(), false, "127.0.0.1", 16601);
    ASSERT_TRUE(found.waitFor(1));
    // The address a link takes is the stored record, as the search left it.
    TcpHelper links([this](const std::string& sn, EnTerminalTcpMode mode) {
        TcpHelper::Endpoint ep;
        ep.ip = column(sn, DorvanFieldName::ip);
        ep.port = stringToInt(column(sn, mode == en_NORMAL ? DorvanFieldName::tcpPort : DorvanFieldName::syssetTcpPort));
        return ep;
    });
    // One open request per mode; each must report ConnectionSuccess, and the terminal must see two
    // connections.
    for (EnTerminalTcpMode mode : {en_NORMAL, en_SYSSET}) {
        DorvanRequestData open;
        open.command = 119;
        open.sn = "SN-T";
        open.mode = mode;
        CallbackProbe link;
        links.request(open, link.callback());
        EXPECT_TRUE(link.waitForCode(ConnectionSuccess)) << mode;
    }
    EXPECT_TRUE(term.waitForConnections(2));
}

}  // namespace serchterminal_test
