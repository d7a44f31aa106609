// Font install progress and abort on the module, with a scripted requester
// and the real FTP server (holding each upload after its first MiB, so a
// transfer is surely in flight until the test releases it).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "datamanager/datamanager.h"
#include "dorvanerror.h"
#include "dorvansettings.h"
#include "fakerequester.h"
#include "ftp/ftpclient.h"
#include "ftpserver.h"
#include "playfont/playfont.h"
#include "tempstore.h"
#include "testroot.h"

using json = nlohmann::json;
using namespace std::chrono_literals;

namespace {

const std::string kSn = "SN-FONT-1";
constexpr int64_t kFontBytes = 16 << 20;

// Callback calls seen from any thread.
struct Calls {
    std::mutex mutex;
    std::condition_variable cv;
    std::vector<std::pair<uint16_t, std::string>> items;
    void add(uint16_t code, const char* text) {
        // Notified under the lock: the waiting test may end, and take these
        // with it, as soon as the lock is free.
        std::lock_guard<std::mutex> lock(mutex);
        items.emplace_back(code, text ? text : "");
        cv.notify_all();
    }
    bool waitFor(size_t n, std::chrono::milliseconds t = 10s) {
        return waitUntil([&] { return items.size() >= n; }, t);
    }
    template <class Pred>
    bool waitUntil(Pred pred, std::chrono::milliseconds t = 10s) {
        std::unique_lock<std::mutex> lock(mutex);
        return cv.wait_for(lock, t, pred);
    }
    std::vector<std::pair<uint16_t, std::string>> all() {
        std::lock_guard<std::mutex> lock(mutex);
        return items;
    }
};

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
        m_requester.script(FakeReply::now(0, R"({"fontPath":"/fonts"})"));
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
    FakeRequester m_requester;
    FtpClient m_client{DataManager::getInstance()};
};

TEST_F(PlayFontTest, ProgressEndsWithItsInstall) {
    PlayFont fonts(m_requester, DataManager::getInstance(), m_client);
    Calls progress, answer;
    // Asked before the install: it reports that install's upload.
    fonts.uploadFontsProcess([&](uint16_t code, const char* text) { progress.add(code, text); });
    fonts.updateFont(installParam(), [&](uint16_t code, const char* text) { answer.add(code, text); });
    // A report shows the upload held part way.
    const auto inFlight = [](const std::pair<uint16_t, std::string>& item) {
        const json p = json::parse(item.second, nullptr, false);
        return p.is_object() && p.value("m_curBytes", int64_t(0)) > 0 && p.value("m_curBytes", int64_t(0)) < kFontBytes;
    };
    EXPECT_TRUE(progress.waitUntil([&] { return std::any_of(progress.items.begin(), progress.items.end(), inFlight); }));
    EXPECT_TRUE(answer.all().empty()) << "the install answered while its upload was held";
    m_ftp.release();
    ASSERT_TRUE(answer.waitFor(1));
    EXPECT_EQ(answer.all()[0].first, 0);
    EXPECT_EQ(int64_t(m_ftp.readFile("fonts/big.ttf").size()), kFontBytes);
    // The terminal heard of the fonts after the upload.
    ASSERT_EQ(m_requester.count(), 2u);
    EXPECT_EQ(m_requester.last().method, 8);

    const size_t reports = progress.all().size();
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(progress.all().size(), reports) << "a report after the install ended";
    ASSERT_GE(reports, 2u);
    int64_t last = -1;
    for (const auto& item : progress.all()) {
        EXPECT_EQ(item.first, 0);
        const json p = json::parse(item.second);
        const int64_t cur = p["m_curBytes"];
        EXPECT_EQ(p["m_totalBytes"], kFontBytes);
        EXPECT_GE(cur, last);
        EXPECT_LE(cur, kFontBytes);
        last = cur;
    }
}

TEST_F(PlayFontTest, AbortedUploadAnswersItsOwnCodeAndSendsNoFontList) {
    PlayFont fonts(m_requester, DataManager::getInstance(), m_client);
    Calls answer;
    fonts.updateFont(installParam(), [&](uint16_t code, const char* text) { answer.add(code, text); });
    // Stop once bytes flow.
    const auto end = std::chrono::steady_clock::now() + 5s;
    while (m_client.getUploadProgress().m_curBytes == 0 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(5ms);
    m_client.terminatePut();
    ASSERT_TRUE(answer.waitFor(1));
    EXPECT_EQ(answer.all()[0].first, ERR_CURLE_ABORTED_BY_CALLBACK);
    EXPECT_EQ(m_requester.count(), 1u);  // only the folder query
}

}  // namespace
