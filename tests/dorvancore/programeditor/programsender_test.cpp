// The transfer's own rules with a scripted FTP client and requester: the
// byte count of the progress reports, failed program files, media failures,
// the stop latch and the small name rules.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "datamanager/datamanager.h"
#include "dorvancommon.h"
#include "dorvanerror.h"
#include "exporthost.h"
#include "fakerequester.h"
#include "ftp/iftpclient.h"
#include "jsonserializer/programtransfer.h"
#include "playfont/playfont.h"
#include "programeditor/programsender.h"
#include "tempstore.h"

using dorvan_test::Answer;
using dorvan_test::RequesterReply;
using dorvan_test::TempStore;
using json = nlohmann::json;

namespace {

// Uploads "happen" in steps of a few bytes; the byte counter keeps its last
// value between uploads, as libcurl's does.
class ScriptedFtp : public IFtpClient {
public:
    // Paths missing from the map finish with code 0; the code is looked up only after the bytes
    // have gone, so a failed upload still moves both counters.
    std::map<std::string, uint16_t> failures;  // remote path -> code
    std::vector<ns::FileInfo> listing;

    // Downloads are not scripted: each get finishes at once with code 0 and empty text.
    void get(const ns::FtpParam&, CompletionCallback cb) override { cb(0, ""); }
    void put(const ns::FtpParam& param, CompletionCallback cb) override {
        struct stat st {};
        // A local file that cannot be stat'ed counts as 0 bytes, so the loop below never runs and
        // the counter stays at 0.
        const int64_t size = ::stat(param.localPath.c_str(), &st) == 0 ? st.st_size : 0;
        // Connection set-up: the counter still shows the last upload's bytes.
        std::this_thread::sleep_for(std::chrono::milliseconds(15));
        // The reset comes only after the pause. For example, after the 5000-byte planlist.json, a
        // poll during a.jpg's set-up still reads 5000 although a.jpg has sent nothing.
        m_counter = 0;
        // A prefix test: only uploads whose remote path starts with "/m/" count as media bytes.
        const bool media = param.remotePath.rfind("/m/", 0) == 0;
        for (int64_t done = 0; done < size;) {
            // Steps are an eighth of the file plus one, cut to what is left. For the 3000-byte
            // a.jpg that is seven steps of 376 (2632) and a last one of 368.
            const int64_t step = std::min(size - done, size / 8 + 1);
            done += step;
            // The media total grows before the counter shows the step, so a poll of the counter
            // never runs ahead of mediaSent(), which the report hook in run() relies on.
            if (media) m_mediaSent += step;
            m_counter = done;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Puts may run on another thread while the test reads puts(), hence the lock.
            m_puts.push_back(param.remotePath);
        }
        const auto f = failures.find(param.remotePath);
        const uint16_t code = f == failures.end() ? 0 : f->second;
        cb(code, code ? "failed" : "{}");
    }
    void terminatePut() override {}
    // Only m_curBytes is filled; the total is left at its default.
    ns::Progress getUploadProgress() override {
        ns::Progress p;
        p.m_curBytes = m_counter;
        return p;
    }
    ns::Progress getDownloadProgress() override { return {}; }
    // Every listing request gets the same scripted list whatever its parameters, so a test can
    // make media look present already.
    std::vector<ns::FileInfo> getFileLists(const ns::FtpParam&) override { return listing; }
    int connect(const ns::FtpParam&) override { return 0; }
    void closeFtp() override {}

    // Media bytes really sent so far, over all transfers.
    int64_t mediaSent() const { return m_mediaSent; }

    // Returns a copy taken under the lock, so the caller can iterate it while uploads go on.
    std::vector<std::string> puts() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_puts;
    }

private:
    // Atomic because put() writes these while the sender may poll getUploadProgress() from another
    // thread.
    std::atomic<int64_t> m_counter{0};
    std::atomic<int64_t> m_mediaSent{0};
    std::mutex m_mutex;
    std::vector<std::string> m_puts;
};

class ProgramSenderTest : public TempStore {
protected:
    void SetUp() override {
        TempStore::SetUp();
        // The stop latch is cleared through the class, not an instance, and the stop-latch test
        // sets it, so every test starts from a cleared latch.
        ProgramSender::clearStopLatch();
        // The directory name ends in 7, the same program ID the playlist test stores its playlist
        // under.
        m_programDir = dir() + "program7";
        // Media are 3000 + 7000 = 10000 bytes, the total the progress reports must reach; the
        // program file is not part of it.
        write(m_programDir + "/planlist.json", std::string(5000, 'p'));  // leaves the counter at 5000
        m_a = write(dir() + "a.jpg", std::string(3000, 'a'));
        m_b = write(dir() + "b.mp4", std::string(7000, 'b'));
        m_icon = write(dir() + "icon.png", "icon");
    }

    // mkdir makes only the last directory level and its failure is ignored, so this works for
    // dir() and one folder below it.
    static std::string write(const std::string& path, const std::string& content) {
        ::mkdir(path.substr(0, path.rfind('/')).c_str(), 0755);
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    // With an empty iconPath no icon is uploaded; mediasPath maps each local media path to its
    // name.
    json request(const std::string& iconPath = "") const {
        return {{"sn", "SN-MOD-1"},
                {"programName", "p"},
                {"iconPath", iconPath},
                {"iconName", "icon.png"},
                {"sendProgramFilePaths", {{"programPath", m_programDir}, {"mediasPath", {{m_a, "a"}, {m_b, "b"}}}}}};
    }

    // Runs one transfer; every report, the final one last.
    // endRequest: whether the transfer gets as far as the end request.
    std::vector<Answer> run(const json& req, bool endRequest = true) {
        // The start request's reply gives "m" and "u" as upload folders, which the remote paths
        // "/m/..." and "/u/..." in the tests match.
        m_requester.script(RequesterReply::now(0, json{{"uploadMediaUrl", "m"}, {"appliedInfos", {{"uploadUrl", "u"}}}}.dump()));
        // Left out for runs that are expected to stop before the end request.
        if (endRequest) m_requester.script(RequesterReply::now(0, "{}"));
        dorvan_test::CallbackProbe got;
        // mediaSent() keeps growing over the fixture's life; subtracting the earlier value keeps
        // the check to this transfer.
        const int64_t sentBefore = m_ftp.mediaSent();
        // A report never counts a byte that has not gone out.
        got.setHook([this, sentBefore](const Answer& a) {
            // Only code-0 reports carry the progress JSON; the final report's code is nonzero.
            if (a.code == 0) {
                EXPECT_LE(json::parse(a.text)["m_curBytes"].get<int64_t>(), m_ftp.mediaSent() - sentBefore);
            }
        });
        m_sender.startTransferProgram(req.dump(), got.callback());
        // Any nonzero code is the final report; the wait gives up after 10 s.
        EXPECT_TRUE(got.waitForAnswer([](const Answer& a) { return a.code != 0; }, std::chrono::seconds(10)));
        // Nothing may follow the final report.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        return got.results();
    }

    dorvan_test::FakeRequester m_requester;
    ScriptedFtp m_ftp;
    // Declared after m_requester and m_ftp and before m_sender, so each is built before the member
    // that takes it.
    PlayFont m_fonts{m_requester, DataManager::getInstance(), m_ftp};
    ProgramSender m_sender{m_requester, DataManager::getInstance(), m_ftp, m_fonts};
    std::string m_programDir, m_a, m_b, m_icon;
};

// Media go up as "/<folder>/<md5>.<extension>"; for example remote("m", m_a, "jpg") is the path
// a.jpg is put under.
std::string remote(const std::string& folder, const std::string& path, const char* suffix) {
    return "/" + folder + "/" + DorvanCommon(DataManager::getInstance()).getFileMD5(path, false) + "." + suffix;
}

TEST_F(ProgramSenderTest, ProgressCountsEachByteOnceAndEndsAtTheTotal) {
    for (int round = 0; round < 2; ++round) {  // a second transfer counts only its own media
        const auto got = run(request());
        ASSERT_GE(got.size(), 3u);
        // The first report comes before any byte counts: 0 of 0.
        EXPECT_EQ(got.front(), (Answer{0, R"({"m_curBytes":0,"m_totalBytes":0})"}));
        int64_t last = 0;
        // Only the reports between the first and the final one are progress reports.
        for (size_t i = 1; i + 1 < got.size(); ++i) {
            ASSERT_EQ(got[i].code, 0);
            const json p = json::parse(got[i].text);
            EXPECT_EQ(p["m_totalBytes"], 10000);
            // Strictly rising: a repeated value, or a stale counter left by the previous upload,
            // fails here.
            EXPECT_GT(p["m_curBytes"].get<int64_t>(), last) << got[i].text;
            EXPECT_LE(p["m_curBytes"].get<int64_t>(), 10000) << got[i].text;
            last = p["m_curBytes"];
        }
        // The last progress report shows every media byte: 3000 + 7000.
        EXPECT_EQ(last, 10000);
        EXPECT_EQ(got.back().code, ERR_ALL_MEDIA_UPDATE_FINISH);
    }
}

TEST_F(ProgramSenderTest, SkippedMediaKeepTheCountBelowTheTotal) {
    // b.mp4's remote name is listed with its full size, so the sender treats it as present and
    // skips it.
    m_ftp.listing = {{DorvanCommon(DataManager::getInstance()).getFileMD5(m_b, false) + ".mp4", 7000}};
    const auto got = run(request());
    ASSERT_GE(got.size(), 2u);
    EXPECT_EQ(got.back().code, ERR_ALL_MEDIA_UPDATE_FINISH);
    // The report before the final one stays at a.jpg's 3000 bytes, below the total of 10000.
    EXPECT_EQ(json::parse(got[got.size() - 2].text)["m_curBytes"], 3000);
    for (const auto& p : m_ftp.puts()) EXPECT_NE(p, remote("m", m_b, "mp4"));
}

TEST_F(ProgramSenderTest, AFailedProgramFileEndsTheTransferWithoutTheEndRequest) {
    const struct {
        uint16_t put;
        uint16_t reported;
    } rows[] = {{ERR_CURLE_REMOTE_ACCESS_DENIED, ERR_CURLE_COULDNT_CONNECT},
                {ERR_CURLE_COULDNT_CONNECT, ERR_CURLE_COULDNT_CONNECT},
                {ERR_CURLE_ABORTED_BY_CALLBACK, ERR_CURLE_ABORTED_BY_CALLBACK}};
    for (const auto& row : rows) {
        m_ftp.failures = {{"/u/planlist.json", row.put}};
        const size_t before = m_requester.count();
        const auto got = run(request(), false);
        // Only the final report arrives, without even the 0-of-0 report a full pass starts with.
        ASSERT_EQ(got.size(), 1u) << row.put;
        EXPECT_EQ(got[0].code, row.reported);
        EXPECT_EQ(m_requester.count(), before + 1);  // the start request only
    }
}

TEST_F(ProgramSenderTest, IconOnlyWhenNamedAndItsFailureIsNoFailure) {
    auto got = run(request());
    EXPECT_EQ(got.back().code, ERR_ALL_MEDIA_UPDATE_FINISH);
    for (const auto& p : m_ftp.puts()) EXPECT_EQ(p.find("icon"), std::string::npos);

    // The icon now fails; the transfer must still end as finished.
    m_ftp.failures = {{"/u/icon.png", ERR_CURLE_REMOTE_ACCESS_DENIED}};
    got = run(request(m_icon));
    EXPECT_EQ(got.back().code, ERR_ALL_MEDIA_UPDATE_FINISH);
    // In the second run the icon goes first, then the program file and the two media, so it is
    // fourth from the end.
    EXPECT_EQ(m_ftp.puts().at(m_ftp.puts().size() - 4), "/u/icon.png");
}

TEST_F(ProgramSenderTest, MediaFailuresAreRecordedAndThePassGoesOn) {
    const struct {
        uint16_t put;
        uint16_t reported;
    } rows[] = {{ERR_CURLE_COULDNT_CONNECT, ERR_CURLE_ABORTED_BY_CALLBACK},
                {ERR_CURLE_ABORTED_BY_CALLBACK, ERR_CURLE_ABORTED_BY_CALLBACK},
                {ERR_CURLE_UPLOAD_FAILED, ERR_CURLE_COULDNT_CONNECT}};
    for (const auto& row : rows) {
        // Only a.jpg fails; the program file and b.mp4 succeed.
        m_ftp.failures = {{remote("m", m_a, "jpg"), row.put}};
        const size_t before = m_ftp.puts().size();
        const auto got = run(request(), false);
        ASSERT_FALSE(got.empty());
        EXPECT_EQ(got.back().code, row.reported);
        // b.mp4 is still put after a.jpg has failed.
        EXPECT_EQ(m_ftp.puts().size(), before + 3);  // program file, then both media
    }
}

TEST_F(ProgramSenderTest, TheStopLatchHoldsUntilItIsCleared) {
    // Stopping with no transfer running answers 0 and "Success", and the latch stays set.
    m_sender.stopProgramTransfer("{}", [](uint16_t code, const char* text) {
        EXPECT_EQ(code, 0);
        EXPECT_STREQ(text, "Success");
    });
    for (int i = 0; i < 2; ++i) {
        // Any request sent would get this reply; the count check below shows that none goes out.
        m_requester.setDefault(RequesterReply::now(ERR_JSON, "nothing may be sent"));
        const auto got = run(request(), false);
        ASSERT_EQ(got.size(), 1u);
        // Each run ends at once as aborted, and the second run shows that a run does not use up
        // the latch.
        EXPECT_EQ(got[0].code, ERR_CURLE_ABORTED_BY_CALLBACK);
    }
    EXPECT_EQ(m_requester.count(), 0u);
    ProgramSender::clearStopLatch();  // what making a program does
    EXPECT_EQ(run(request()).back().code, ERR_ALL_MEDIA_UPDATE_FINISH);
}

TEST(ProgramSenderRules, NamesAndSums) {
    // The extension comes from the last dot of the file name; the dot in a directory name does not
    // count.
    EXPECT_EQ(ProgramSender::mediaRemoteName("abc", "/x/y.z/movie.final.mp4"), "abc.mp4");
    // A file name without a dot is used whole as the extension.
    EXPECT_EQ(ProgramSender::mediaRemoteName("abc", "/x/y.z/clip"), "abc.clip");
    // An empty checksum still gets the dot and extension.
    EXPECT_EQ(ProgramSender::mediaRemoteName("", "/x/a.jpg"), ".jpg");
    for (const char* ok : {"", "icon.png", "a b.png"}) EXPECT_TRUE(ProgramSender::plainFileName(ok)) << ok;
    // Either slash and ".." are refused.
    for (const char* bad : {"../i.png", "a/b.png", "a\\b.png", ".."}) EXPECT_FALSE(ProgramSender::plainFileName(bad)) << bad;
    EXPECT_EQ(ProgramSender::currentByteTotle({}), 0);
    // The sum is 64-bit: 5000000000 alone is too big for 32 bits.
    EXPECT_EQ(ProgramSender::currentByteTotle({5000000000LL, 7}), 5000000007LL);
}

}  // namespace

namespace {

TEST_F(ProgramSenderTest, PlaylistMediaJoinTheRequestsAndTheModifyTimeIsStored) {
    const std::string c = write(dir() + "c.gif", std::string(500, 'c'));
    // A GIF with a new file, a TEXT widget whose file is never written, and a PICTURE that repeats
    // a.jpg.
    json widgets = json::array({{{"type", "GIF"}, {"name", "c"}, {"originalDataSource", c}},
                                {{"type", "TEXT"}, {"name", "t"}, {"originalDataSource", dir() + "t.txt"}},
                                {{"type", "PICTURE"}, {"name", "again"}, {"originalDataSource", m_a}}});
    const json playlist = {{"sceneItems", {{{"page", {{"widgetContainers", {{{"contents", {{"widgets", widgets}}}}}}}}}}}};
    // The playlist is stored under ID 7, matching the program7 directory.
    DataManager::getInstance().setStringWithProgramID(7, DorvanFieldName::PLAYLIST, playlist.dump());
    const auto got = run(request());
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.back().code, ERR_ALL_MEDIA_UPDATE_FINISH) << got.back().text;
    const auto puts = m_ftp.puts();
    EXPECT_NE(std::find(puts.begin(), puts.end(), remote("m", c, "gif")), puts.end());
    EXPECT_EQ(puts.size(), 4u);  // program file, a, b, c: the text widget and the repeated path add nothing
    // The start request's total is 3000 + 7000 + 500 = 10500: c.gif is added, and the repeated
    // a.jpg is counted once.
    EXPECT_EQ(json::parse(m_requester.requests().at(0).data)["totalSize"], 10500);
    EXPECT_FALSE(DataManager::getInstance().getStringFromProgramID(7, DorvanFieldName::MODIFY_TIME).empty());

    // A playlist that is not valid JSON ends the transfer with ERR_JSON and a single report.
    DataManager::getInstance().setStringWithProgramID(7, DorvanFieldName::PLAYLIST, "{broken");
    const auto bad = run(request(), false);
    ASSERT_EQ(bad.size(), 1u);
    EXPECT_EQ(bad[0].code, ERR_JSON);
}

}  // namespace
