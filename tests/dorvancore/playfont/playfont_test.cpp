// Font install progress and abort on the module, with a scripted requester
// and the real FTP server (holding each upload after its first MiB, so a
// transfer is surely in flight until the test releases it).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "datamanager/datamanager.h"
#include "dorvanerror.h"
#include "dorvansettings.h"
#include "exporthost.h"
#include "fakerequester.h"
#include "ftp/ftpclient.h"
#include "ftpserver.h"
#include "playfont/playfont.h"
#include "tempstore.h"
#include "terminalrig.h"
#include "testroot.h"

using dorvan_test::Answer;
using dorvan_test::CallbackProbe;
using dorvan_test::TempStore;
using json = nlohmann::json;
using namespace std::chrono_literals;

namespace {

const std::string kSn = "SN-FONT-1";
constexpr int64_t kFontBytes = 16 << 20;

class PlayFontTest : public TempStore {
protected:
    void SetUp() override {
        TempStore::SetUp();
        dorvan::Settings s = dorvan::Settings::get();
        s.timeScale = 0.1;  // a report every 50 ms
        dorvan::Settings::overrideForTest(s);
        ASSERT_TRUE(m_ftp.running());
        DataManager::getInstance().setMapValueFromSN(kSn, {{DorvanFieldName::sn, kSn},
                                                           {DorvanFieldName::ip, "127.0.0.1"},
                                                           {DorvanFieldName::ftpPort, std::to_string(m_ftp.port())},
                                                           {DorvanFieldName::passWordFtp, m_ftp.password()}});
        m_requester.script(dorvan_test::RequesterReply::now(0, R"({"fontPath":"/fonts"})"));
        m_root.write("fonts/big.ttf", std::string(kFontBytes, 'f'));
    }

    std::string installParam() {
        return json{{"sn", kSn},
                    {"localFontPath", m_root.path() + "/fonts"},
                    {"taskInfo", {{"fonts", {{{"name", "Big"}, {"style", json::array()}, {"file", {"big.ttf"}}}}}}}}
            .dump();
    }

    // Held after 1 MiB: the loopback buffers take a few MiB more, far from
    // the 16 MiB a font holds.
    dorvan_test::FtpServer m_ftp{dorvan_test::FtpServer::Options{"admin", "Ftp-test-Pw1", 0, 1 << 20}};
    dorvan_test::TestRoot m_root;
    dorvan_test::FakeRequester m_requester;
    FtpClient m_client{DataManager::getInstance()};
};

TEST_F(PlayFontTest, ProgressEndsWithItsInstall) {
    PlayFont fonts(m_requester, DataManager::getInstance(), m_client);
    CallbackProbe progress, answer;
    // Asked before the install: it reports that install's upload.
    fonts.uploadFontsProcess(progress.callback());
    fonts.updateFont(installParam(), answer.callback());
    // A report shows the upload held part way.
    const auto inFlight = [](const Answer& item) {
        const json p = json::parse(item.text, nullptr, false);
        return p.is_object() && p.value("m_curBytes", int64_t(0)) > 0 && p.value("m_curBytes", int64_t(0)) < kFontBytes;
    };
    EXPECT_TRUE(progress.waitForAnswer(inFlight, 10s));
    EXPECT_TRUE(answer.results().empty()) << "the install answered while its upload was held";
    m_ftp.release();
    ASSERT_TRUE(answer.waitFor(1, 10s));
    EXPECT_EQ(answer.results()[0].code, 0);
    EXPECT_EQ(int64_t(m_ftp.readFile("fonts/big.ttf").size()), kFontBytes);
    // The terminal heard of the fonts after the upload.
    ASSERT_EQ(m_requester.count(), 2u);
    EXPECT_EQ(m_requester.last().method, 8);

    const size_t reports = progress.count();
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(progress.count(), reports) << "a report after the install ended";
    ASSERT_GE(reports, 2u);
    int64_t last = -1;
    for (const Answer& item : progress.results()) {
        EXPECT_EQ(item.code, 0);
        const json p = json::parse(item.text);
        const int64_t cur = p["m_curBytes"];
        EXPECT_EQ(p["m_totalBytes"], kFontBytes);
        EXPECT_GE(cur, last);
        EXPECT_LE(cur, kFontBytes);
        last = cur;
    }
}

TEST_F(PlayFontTest, AbortedUploadAnswersItsOwnCodeAndSendsNoFontList) {
    PlayFont fonts(m_requester, DataManager::getInstance(), m_client);
    CallbackProbe answer;
    fonts.updateFont(installParam(), answer.callback());
    // Stop once bytes flow.
    dorvan_test::waitUntil([this] { return m_client.getUploadProgress().m_curBytes > 0; });
    m_client.terminatePut();
    ASSERT_TRUE(answer.waitFor(1, 10s));
    EXPECT_EQ(answer.results()[0].code, ERR_CURLE_ABORTED_BY_CALLBACK);
    EXPECT_EQ(m_requester.count(), 1u);  // only the folder query
}

// The font folder query on its own, against the fake terminal.
TEST(PlayFontFolder, UploadPathQueryAndItsRefusals) {
    using dorvan_test::FakeReply;
    using dorvan_test::TerminalRig;
    TerminalRig rig("SN-FONT-DIR");
    ASSERT_TRUE(rig.linked());
    FtpClient ftp;
    PlayFont fonts(rig.requester(), DataManager::getInstance(), ftp);
    const TerminalRig::Case rows[] = {
        {"folder", R"({"sn":"SN-FONT-DIR","more":1})", FakeReply::ok(R"({"fontPath":"/sdcard/fonts"})"), true, 0,
         R"({"fontPath":"/sdcard/fonts"})"},
        // The reply is passed on as it came, an empty folder included.
        {"empty folder", R"({"sn":"SN-FONT-DIR"})", FakeReply::ok(R"({"fontPath":""})"), true, 0,
         R"({"fontPath":""})"},
        {"terminal refuses", R"({"sn":"SN-FONT-DIR"})", FakeReply::error(12, "no fonts"), true, 12, "no fonts"},
        {"not logged in", R"({"sn":"SN-FONT-NONE"})", FakeReply::ok(), false, ERR_NOT_LOGINED, "not logined"},
        {"no sn", R"({"serial":"SN-FONT-DIR"})", FakeReply::ok(), false, ERR_JSON, ""},
        {"sn not a text", R"({"sn":7})", FakeReply::ok(), false, ERR_JSON, ""},
        {"not JSON", "sn=SN-FONT-DIR", FakeReply::ok(), false, ERR_JSON, ""},
    };
    const TerminalRig::Sent folderQuery{51, 0, 5, ""};
    for (const TerminalRig::Case& row : rows) {
        SCOPED_TRACE(row.name);
        rig.term.reply(51, row.reply);
        const TerminalRig::Outcome out =
            rig.run([&](CompletionCallback cb) { fonts.getPlayFontUploadPath(row.params, cb); });
        TerminalRig::expectOutcome(out, row.code, row.text, row.sends ? &folderQuery : nullptr);
    }
}

}  // namespace
