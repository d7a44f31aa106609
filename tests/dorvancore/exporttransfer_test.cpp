// Program transfer through the public header, against the fake terminal and
// the real FTP server on loopback. Each TEST runs in its own process.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "datamanager/idatamanager.h"
#include "dorvancore.h"
#include "dorvancorecommon/dorvancorecommon.h"
#include "dorvanerror.h"
#include "exporthost.h"
#include "filehelper.h"
#include "ftpserver.h"

namespace exporttransfer_test {

using dorvan_test::FakeReply;
using dorvan_test::ReceivedRequest;
using json = nlohmann::json;
using dorvan_test::Answer;
using dorvan_test::CallbackProbe;
using Answers = std::vector<Answer>;

namespace {

// Drives whole program transfers through startTransferProgram and stopProgramTransfer against a
// scripted fake terminal and a loopback FTP server, and gathers every report the host gets through
// one shared probe. TransferBase logs a terminal in, writes a small program folder and an icon,
// and scripts the terminal's start answer (command 30, sub 3, method 9) and end answer (method
// 13). Tests then rescript those answers, run transfers, and check both the files that reached the
// FTP root and the requests the terminal recorded. ExportTransferSlow runs each transfer on its
// own thread against a server that holds uploads after a set byte count, so that a stop or a lost
// link arrives while an upload is still running. Each transfer clears the shared probe first, so
// its answer list holds only that call's reports.
const std::string kSn = "SN-SEND-1";
const std::string kUploadUrl = "program/7";
const std::string kMediaUrl = "umedia";

// Every answer the host heard, from any call.
CallbackProbe g_transferAnswers;

// Plain function with the callback's signature that forwards each report into g_transferAnswers,
// so tests can read the reports after a transfer or while it runs.
void host(unsigned short code, const char* text) { g_transferAnswers.callback()(code, text); }

// Scripted start answer: program files go under appliedInfos.uploadUrl and media under
// uploadMediaUrl. An empty directoryInfos list leaves the media in kMediaUrl, as the storage
// test's first row shows.
json startAnswer(const json& directories = json::array()) {
    return {{"canTranster", true},
            {"uploadMediaUrl", kMediaUrl},
            {"appliedInfos", {{"uploadUrl", kUploadUrl}}},
            {"directoryInfos", directories}};
}

// Fixture shared by both suites; holdAfterBytes reaches the FTP server's options, and 0 is what
// the plain suite passes.
class TransferBase : public dorvan_test::ExportHost {
protected:
    explicit TransferBase(int64_t holdAfterBytes = 0)
        : m_ftp(dorvan_test::FtpServer::Options{"admin", "Ftp-test-Pw1", 0, holdAfterBytes}) {}

    // Order matters: the answer for command 153 is scripted before login() because the login reads
    // the FTP password through that request. The wait then confirms the password was stored before
    // any transfer needs it.
    void SetUp() override {
        ExportHost::SetUp();
        ASSERT_TRUE(m_ftp.running());
        // The login's follow-up read of the FTP password.
        m_term.reply(153, FakeReply::ok(json{{"taskArray",
                                              {{{"type", "FTP_CONFIG"}, {"action", 5}, {"status", 0}, {"errorCode", 0},
                                                {"data", {{"password", m_ftp.password()}}}}}}}
                                            .dump()));
        // The terminal and its FTP account are stored before login so that the login and later
        // transfers can find them by serial number.
        storeTerminal(kSn);
        storeFtp(kSn, m_ftp);
        login(kSn);
        ASSERT_TRUE(m_term.waitFor([] { return store().getStringFromSN(kSn, DorvanFieldName::passWordFtp) == "Ftp-test-Pw1"; }));
        // Drops the login traffic so that transferRequests and requests(30) count only the
        // transfer's own requests.
        m_term.clearRecords();
        m_programDir = m_root.path() + "/out/program7";
        m_root.write("out/program7/planlist.json", R"({"plan":1})");
        m_root.write("out/program7/program7.json", R"({"pages":[]})");
        m_icon = m_root.write("icon.png", "PNG-ICON");
        // Default script: a start answer with no storages and an empty-object end answer. Tests
        // that rescript either one keep that script for every later transfer in the same test.
        scriptStart(FakeReply::ok(startAnswer().dump()));
        scriptEnd(FakeReply::ok("{}"));
    }

    // Arguments are command, sub-code and method; a later reply for the same triple replaces the
    // earlier one, which the table-driven loops rely on when they rescript per row.
    void scriptStart(FakeReply r) { m_term.reply(30, 3, 9, std::move(r)); }
    void scriptEnd(FakeReply r) { m_term.reply(30, 3, 13, std::move(r)); }

    std::string media(const std::string& name, const std::string& content) {
        return m_root.write("media/" + name, content);
    }

    // mediasPath maps each local media path to its name. localFontPath points at root/fonts, which
    // only the fonts test fills.
    json param(const std::map<std::string, std::string>& mediasPath, const json& fonts = json::array()) {
        return {{"sn", kSn},
                {"programName", "Shop front"},
                {"deviceIdentifier", "dev-1"},
                {"iconPath", m_icon},
                {"iconName", "icon.png"},
                {"localFontPath", m_root.path() + "/fonts"},
                {"fonts", fonts},
                {"sendProgramFilePaths", {{"programPath", m_programDir}, {"mediasPath", mediasPath}}}};
    }

    // Runs one transfer on this thread; every answer the host heard.
    Answers transfer(const json& p) {
        // Clearing first makes the returned list hold only this call's reports; the call runs to
        // its end on this thread before results() is read.
        g_transferAnswers.clear();
        startTransferProgram(p.dump().c_str(), host);
        return g_transferAnswers.results();
    }

    Answer stop() { return one(stopProgramTransfer, json{{"sn", kSn}}.dump()); }

    // Keeps only the program-transfer requests (command 30, sub 3) with the given method: 9 for
    // the start, 13 for the end.
    std::vector<ReceivedRequest> transferRequests(uint8_t method) {
        std::vector<ReceivedRequest> out;
        for (const auto& r : m_term.requests(30))
            if (r.subCode == 3 && r.method == method) out.push_back(r);
        return out;
    }

    // The remote media name is the MD5 of the file's content plus a suffix. Two files with the
    // same bytes therefore map to the same remote name.
    static std::string remoteName(const std::string& path, const std::string& suffix) {
        return FileHelper::getFileMD5Code(path) + "." + suffix;
    }

    dorvan_test::FtpServer m_ftp;
    std::string m_programDir;
    std::string m_icon;
};

class ExportTransfer : public TransferBase {};

// Progress reports: code 0, counts never falling nor above the total; the
// final report is the only non-zero code and comes last.
void expectProgressThen(const Answers& got, uint16_t finalCode, int64_t total) {
    // At least the opening zero report and the final report must be present.
    ASSERT_GE(got.size(), 2u);
    EXPECT_EQ(got.front(), (Answer{0, R"({"m_curBytes":0,"m_totalBytes":0})"}));
    int64_t last = 0;
    // Only the middle entries are progress; each must have code 0, carry the given total, and
    // exceed the previous count, so a repeated count fails as well as a falling one.
    for (size_t i = 1; i + 1 < got.size(); ++i) {
        ASSERT_EQ(got[i].code, 0) << got[i].text;
        const json p = json::parse(got[i].text);
        EXPECT_EQ(p["m_totalBytes"], total);
        EXPECT_GT(p["m_curBytes"].get<int64_t>(), last);
        EXPECT_LE(p["m_curBytes"].get<int64_t>(), total);
        last = p["m_curBytes"];
    }
    EXPECT_EQ(got.back().code, finalCode) << got.back().text;
}

// Full happy path: program files, icon and media reach the server, then the start and end requests
// carry the expected fields.
TEST_F(ExportTransfer, SendsTheProgramByteForByteAndAsksTheTerminalToPlayIt) {
    const std::string a = media("a.jpg", std::string(300000, 'a'));
    const std::string b = media("clip", std::string(120000, 'b'));  // no suffix: the name is the suffix
    // 300000 bytes of a.jpg plus 120000 bytes of clip; the program files and icon are not part of
    // this total.
    const int64_t total = 420000;
    const Answers got = transfer(param({{a, "a.jpg"}, {b, "clip"}}));
    // The reports must run from the zero report, through rising counts up to 420000, to the finish
    // code.
    expectProgressThen(got, ERR_ALL_MEDIA_UPDATE_FINISH, total);
    EXPECT_EQ(got.back().text, "all media update finish");

    auto& ftp = m_ftp;
    EXPECT_EQ(ftp.readFile(kUploadUrl + "/planlist.json"), R"({"plan":1})");
    EXPECT_EQ(ftp.readFile(kUploadUrl + "/program7.json"), R"({"pages":[]})");
    EXPECT_EQ(ftp.readFile(kUploadUrl + "/icon.png"), "PNG-ICON");
    // Media land under uploadMediaUrl with content-derived names, while program files keep their
    // own names under uploadUrl.
    EXPECT_EQ(ftp.readFile(kMediaUrl + "/" + remoteName(a, "jpg")), std::string(300000, 'a'));
    EXPECT_EQ(ftp.readFile(kMediaUrl + "/" + remoteName(b, "clip")), std::string(120000, 'b'));

    // Exactly one start and one end request for a single transfer.
    const auto starts = transferRequests(9);
    const auto ends = transferRequests(13);
    ASSERT_EQ(starts.size(), 1u);
    ASSERT_EQ(ends.size(), 1u);
    const json start = json::parse(starts[0].body);
    EXPECT_EQ(start["deviceIdentifier"], "dev-1");
    // totalSize is the same media-only total that the progress reports carry.
    EXPECT_EQ(start["totalSize"], total);
    EXPECT_EQ(start["type"], "DEFAULT");
    EXPECT_EQ(start["source"], 0);
    EXPECT_EQ(start["local"], false);
    EXPECT_EQ(start["solutions"]["name"], "Shop front");
    // No stored plan: the digest of the empty text, then the Unix seconds.
    const std::string identifier = start["solutions"]["identifier"];
    EXPECT_EQ(identifier.substr(0, 32), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_GT(identifier.size(), 32u);
    // The end body must match exactly, with the plan list and thumbnail URLs built from uploadUrl
    // and the file names.
    EXPECT_EQ(json::parse(ends[0].body),
              json::parse(R"({"playImmediately":true,"confirmedInfos":{"name":")" + identifier +
                          R"(","identifier":"Shop front","planListUrl":"program/7/planlist.json",)"
                          R"("thumbnailUrl":"program/7/icon.png","isSupportMd5Checkout":false,"source":0}})"));
    // The start went out before any file, the end after the last.
    EXPECT_LT(starts[0].sequence, ends[0].sequence);
    // The FTP password read at login must never show up in the log.
    EXPECT_EQ(logText().find(ftp.password()), std::string::npos);
}

// A stop holds every later transfer back until a program is made; the made
// program then goes out as written.
TEST_F(ExportTransfer, AStopHoldsUntilAProgramIsMade) {
    const std::string a = media("a.jpg", "AAAA");
    // The stop is sent before any transfer exists.
    EXPECT_EQ(stop().code, 0);  // nothing running: only the latch
    const Answers held = transfer(param({{a, "a"}}));
    ASSERT_EQ(held.size(), 1u);
    // The held transfer gives one report and never reaches the terminal's start request.
    EXPECT_EQ(held[0].code, ERR_CURLE_ABORTED_BY_CALLBACK);
    EXPECT_TRUE(transferRequests(9).empty());

    const dorvan_test::Answer created = one(
        createProgram, json{{"name", "Made"}, {"width", 64}, {"height", 32}, {"tplID", 1}, {"winInfo", json::object()}}.dump());
    ASSERT_EQ(created.code, 0) << created.text;
    // The program id comes from the onSuccess object of createProgram's answer and names the
    // folder that makeProgram writes.
    const long long id = json::parse(created.text)["onSuccess"]["programID"];
    const std::string out = m_root.path() + "/made";
    const dorvan_test::Answer made = one(makeProgram, json{{"outPutPath", out}, {"programID", id}}.dump());
    EXPECT_EQ(made.code, 0) << made.text;
    // makeProgram writes into outPutPath/program<id>; the next transfer is pointed there.
    m_programDir = out + "/program" + std::to_string(id);
    const Answers got = transfer(param({{a, "a"}}));
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.back().code, ERR_ALL_MEDIA_UPDATE_FINISH) << got.back().text;
    EXPECT_EQ(transferRequests(9).size(), 1u);
    // The made program's files reach uploadUrl unchanged, including the id-named playlist.
    EXPECT_EQ(m_ftp.readFile(kUploadUrl + "/planlist.json"), dorvan_test::TestRoot::read(m_programDir + "/planlist.json"));
    const std::string playlist = "/playlist" + std::to_string(id) + ".json";
    EXPECT_EQ(m_ftp.readFile(kUploadUrl + playlist), dorvan_test::TestRoot::read(m_programDir + playlist));
}

TEST_F(ExportTransfer, MediaTheTerminalHoldsAreSkipped) {
    // Both files are eight bytes, so a held copy counts as the same only if it is also eight bytes
    // long.
    const std::string a = media("a.jpg", "AAAAAAAA");
    const std::string b = media("b.png", "BBBBBBBB");
    // Same name and size: kept as it is. Same name, other size: sent again.
    m_ftp.putFile(kMediaUrl + "/" + remoteName(a, "jpg"), "held-A!!");
    m_ftp.putFile(kMediaUrl + "/" + remoteName(b, "png"), "short");
    const Answers got = transfer(param({{a, "a"}, {b, "b"}}));
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.back().code, ERR_ALL_MEDIA_UPDATE_FINISH);
    EXPECT_EQ(m_ftp.readFile(kMediaUrl + "/" + remoteName(a, "jpg")), "held-A!!");
    EXPECT_EQ(m_ftp.readFile(kMediaUrl + "/" + remoteName(b, "png")), "BBBBBBBB");
    // Only the sent file counts towards the total.
    for (const auto& r : got) {
        if (r.code == 0) {
            // Only b's eight bytes are in the total, so no progress report may pass 8.
            EXPECT_LE(json::parse(r.text)["m_curBytes"].get<int64_t>(), 8);
        }
    }
}

TEST_F(ExportTransfer, ProgramWithoutMediaReportsZeroOnceThenSuccess) {
    // With an empty media map there is nothing to count: one zero report, then the finish code.
    const Answers got = transfer(param({}));
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], (Answer{0, R"({"m_curBytes":0,"m_totalBytes":0})"}));
    EXPECT_EQ(got[1].code, ERR_ALL_MEDIA_UPDATE_FINISH);
}

TEST_F(ExportTransfer, StorageChoiceAtItsBoundaries) {
    // One sparse media file just over 10 MiB.
    const int64_t need = 10485762;
    const std::string big = media("big.mp4", "");
    // truncate grows the empty file to the needed size without writing its content.
    ASSERT_EQ(::truncate(big.c_str(), need), 0);
    const std::string name = remoteName(big, "mp4");
    struct Row {
        const char* what;
        json directories;
        uint16_t code;
        std::string folder;  // where the media must land
    };
    // With one storage, availableSize may equal the need, and too little space gives
    // ERR_NO_SPACE_FOR_MEDIA. With several storages a later one needs strictly more than the need,
    // and a refusal gives ERR_USB_NO_SPACE_FOR_MEDIA. Media sent to the first storage still land
    // in kMediaUrl; only a later storage's directoryUrl is used.
    const Row rows[] = {
        {"no storages listed", json::array(), ERR_ALL_MEDIA_UPDATE_FINISH, kMediaUrl},
        {"first storage empty", json::parse(R"([{"availableSize":0,"directoryUrl":"d1"}])"), ERR_NO_SPACE_FOR_MEDIA, ""},
        {"need equals the first", json::parse(R"([{"availableSize":10485762,"directoryUrl":"d1"}])"),
         ERR_ALL_MEDIA_UPDATE_FINISH, kMediaUrl},
        {"one storage, too small", json::parse(R"([{"availableSize":10485761,"directoryUrl":"d1"}])"),
         ERR_NO_SPACE_FOR_MEDIA, ""},
        {"first at 10 MiB", json::parse(R"([{"availableSize":10485760},{"availableSize":99999999,"directoryUrl":"d2"}])"),
         ERR_USB_NO_SPACE_FOR_MEDIA, ""},
        {"second only equal", json::parse(R"([{"availableSize":10485761},{"availableSize":10485762,"directoryUrl":"d2"}])"),
         ERR_USB_NO_SPACE_FOR_MEDIA, ""},
        {"third strictly larger",
         json::parse(R"([{"availableSize":10485761},{"availableSize":10485762,"directoryUrl":"d2"},)"
                     R"({"availableSize":10485763,"directoryUrl":"d3"}])"),
         ERR_ALL_MEDIA_UPDATE_FINISH, "d3"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        scriptStart(FakeReply::ok(startAnswer(row.directories).dump()));
        // An empty folder marks a row that is expected to be refused.
        const std::string target = row.folder.empty() ? "" : row.folder + "/" + name;
        const Answers got = transfer(param({{big, "big"}}));
        ASSERT_FALSE(got.empty());
        EXPECT_EQ(got.back().code, row.code) << got.back().text;
        if (!target.empty()) {
            // The uploaded copy is removed so that the next row uploads again instead of skipping
            // a file of the same name and size.
            EXPECT_TRUE(m_ftp.exists(target));
            ::unlink((m_ftp.root() + "/" + target).c_str());
        } else {
            // A refused row reports once, before even the zero progress report.
            EXPECT_EQ(got.size(), 1u);  // refused before any upload
        }
    }
    // Three rows succeed (no storages, equal to the first, third larger), and only those send an
    // end request.
    EXPECT_EQ(transferRequests(13).size(), 3u);
}

TEST_F(ExportTransfer, RefusalsEndWithOneReport) {
    const std::string a = media("a.jpg", "AAAA");
    struct Row {
        const char* what;
        FakeReply start;
        FakeReply end;
        Answer last;
    };
    // A refused start gives its own error code with a fixed text, while a refused end passes the
    // terminal's code and text through.
    const Row rows[] = {
        {"start refused", FakeReply::error(7, R"({"why":"busy"})"), FakeReply::ok("{}"),
         {7, "getTransferProgramUrl error"}},
        {"end refused", FakeReply::ok(startAnswer().dump()), FakeReply::error(9, "no plan"), {9, "no plan"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Both answers are rescripted per row because the previous row's script stays in place.
        scriptStart(row.start);
        scriptEnd(row.end);
        const Answers got = transfer(param({{a, "a"}}));
        ASSERT_FALSE(got.empty());
        EXPECT_EQ(got.back(), row.last);
    }
    // Replies that do not parse end with 16.
    scriptStart(FakeReply::ok("not json"));
    // The unparsable start answer ends the transfer before any progress report.
    auto got = transfer(param({{a, "a"}}));
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].code, ERR_JSON);
    scriptStart(FakeReply::ok(startAnswer().dump()));
    scriptEnd(FakeReply::ok("{broken"));
    got = transfer(param({{a, "a"}}));
    EXPECT_EQ(got.back().code, ERR_JSON);

    // Checked before anything is sent.
    m_term.clearRecords();
    json bad = param({{a, "a"}});
    // An icon name holding "..", "/" or "\\" is refused with a single report.
    for (const char* icon : {"../x.png", "a/b.png", "a\\b.png"}) {
        bad["iconName"] = icon;
        got = transfer(bad);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].code, ERR_PARAM_IS_EXCEPTION) << icon;
    }
    // A number where programPath should be a string is treated as a JSON error.
    got = transfer(json{{"sn", kSn}, {"sendProgramFilePaths", {{"programPath", 5}}}});
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].code, ERR_JSON);
    EXPECT_TRUE(m_term.requests(30).empty());

    // A terminal no longer logged in on the main link.
    m_term.closeLinks();
    // The transfer is started only after the state has changed, so the test cannot race the link
    // teardown.
    ASSERT_TRUE(m_term.waitFor(
        [] { return DorvanCoreCommon::lookupTerminalState(kSn, en_NORMAL) != en_LOGGED_IN; }));
    got = transfer(param({{a, "a"}}));
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], (Answer{ERR_CURLE_ABORTED_BY_CALLBACK, "FTP_ABORTED_BY_CALLBACK"}));
    EXPECT_TRUE(m_term.requests(30).empty());
}

TEST_F(ExportTransfer, AnUnansweredRequestEndsTheTransferAndFreesTheSlot) {
    const std::string a = media("a.jpg", "AAAA");
    // With no start answer, the transfer ends with one timeout report.
    scriptStart(FakeReply::none());
    auto got = transfer(param({{a, "a"}}));
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], (Answer{SocketTimeoutError, "SocketTimeoutError"}));
    scriptStart(FakeReply::ok(startAnswer().dump()));
    // A missing end answer also times out, after the media have gone out.
    scriptEnd(FakeReply::none());
    got = transfer(param({{a, "a"}}));
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.back().code, SocketTimeoutError);
    // The third transfer succeeding shows the timed-out transfers did not keep the
    // running-transfer slot, which would refuse it as already running.
    scriptEnd(FakeReply::ok("{}"));
    got = transfer(param({{a, "a"}}));
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.back().code, ERR_ALL_MEDIA_UPDATE_FINISH);
}

TEST_F(ExportTransfer, ASecondTransferWhileOneRunsIsRefused) {
    const std::string a = media("a.jpg", "AAAA");
    // The first transfer waits for its start answer until the second call is over.
    m_term.holdReplies(true);
    Answers first;
    // The thread clears the shared probe before its start request goes out, so the refusal
    // recorded later sits at the front of its list.
    std::thread t([&] { first = transfer(param({{a, "a"}})); });
    const bool started = m_term.waitFor([&] { return !transferRequests(9).empty(); });
    // If the start request never shows, the second call is skipped and the holds are still
    // released so that the thread can end.
    if (started) {
        startTransferProgram(param({{a, "a"}}).dump().c_str(),
                             [](unsigned short code, const char* text) { host(code, text); });
    }
    m_term.holdReplies(false);
    m_term.releaseHeldReplies();
    t.join();
    // Asserted only after join, since leaving a joinable std::thread to be destroyed would call
    // std::terminate.
    ASSERT_TRUE(started);
    // The refused call's answer landed in the shared list first.
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.front(), (Answer{ERR_COMMON, "a program transfer is already running"}));
    EXPECT_EQ(first.back().code, ERR_ALL_MEDIA_UPDATE_FINISH);
    // The refused call sent no start request of its own.
    EXPECT_EQ(transferRequests(9).size(), 1u);
}

TEST_F(ExportTransfer, FontsBeforeTheStartRequest) {
    const std::string a = media("a.jpg", "AAAA");
    m_root.write("fonts/A.ttf", "font-A");
    const json fonts = json::parse(R"([{"name":"Sans","file":["A.ttf"],"style":["bold"]}])");
    // Scripted once for all rows: the font path answer (51, 0, 5) and the install answer (51, 2,
    // 8). Only the list answer (51, 1, 5) changes per row.
    m_term.reply(51, 0, 5, FakeReply::ok(R"({"fontPath":"/fonts"})"));
    m_term.reply(51, 2, 8, FakeReply::ok("{}"));
    struct Row {
        const char* what;
        json fonts;
        FakeReply list;
        bool installs;
    };
    // An empty, missing, unreadable or refused list never stops the transfer; each such row
    // expects one font request and no install.
    const Row rows[] = {
        {"no fonts in the program", json::array(), FakeReply::ok(R"({"supportFonts":[{"name":"X"}]})"), false},
        {"terminal lists none", fonts, FakeReply::ok(R"({"supportFonts":[]})"), false},
        {"terminal answers {}", fonts, FakeReply::ok("{}"), false},
        {"list unreadable", fonts, FakeReply::ok("[not json"), false},
        {"list refused", fonts, FakeReply::error(5), false},
        {"terminal lists the same font", fonts, FakeReply::ok(R"({"supportFonts":[{"name":"Sans"}]})"), true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Cleared per row, so the font request count belongs to this row alone.
        m_term.clearRecords();
        m_term.reply(51, 1, 5, row.list);
        const Answers got = transfer(param({{a, "a"}}, row.fonts));
        ASSERT_FALSE(got.empty());
        EXPECT_EQ(got.back().code, ERR_ALL_MEDIA_UPDATE_FINISH);
        const auto fontRequests = m_term.requests(51);
        // Zero font requests when the program has no fonts, three when an install follows,
        // otherwise only the list request.
        EXPECT_EQ(fontRequests.size(), row.fonts.empty() ? 0u : row.installs ? 3u : 1u);
        if (row.installs) {
            EXPECT_EQ(m_ftp.readFile("fonts/A.ttf"), "font-A");
            ASSERT_EQ(transferRequests(9).size(), 1u);
            // The install request goes out before the start request.
            EXPECT_LT(fontRequests.back().sequence, transferRequests(9)[0].sequence);
            EXPECT_EQ(json::parse(fontRequests.back().body)["fonts"], fonts);  // the whole list, though one is there
        }
        EXPECT_EQ(transferRequests(9).size(), 1u);  // the start request exactly once
    }
}

// An FTP server that holds every upload after its first MiB, so that a stop
// or a lost link surely meets a running upload (the loopback buffers take a
// few MiB more, far from the 8 MiB files these tests send).
constexpr int64_t kHeldFileBytes = 8 << 20;

// Fixture whose FTP server holds each upload after its first MiB until m_ftp.release() is called.
class ExportTransferSlow : public TransferBase {
protected:
    ExportTransferSlow() : TransferBase(1 << 20) {}

    // Releases the terminal holds and the FTP hold before joining, so a test that stopped early
    // neither hangs nor destroys a joinable thread.
    void TearDown() override {
        // A test that stopped at a failed assertion leaves nothing held.
        if (m_thread.joinable()) {
            m_term.holdReplies(false);
            m_term.releaseHeldReplies();
            m_ftp.release();
            m_thread.join();
        }
        TransferBase::TearDown();
    }

    // Starts a transfer on its own thread.
    void startAsync(const json& p) {
        g_transferAnswers.clear();
        // p is captured by value because the caller's json is often a temporary that dies before
        // the thread reads it.
        m_thread = std::thread([p] { startTransferProgram(p.dump().c_str(), host); });
    }
    // Waits for the transfer's final report (any code but 0), then lets the
    // held uploads go, so that a transfer the test failed to end still ends.
    Answers join() {
        // Waits up to ten seconds for any non-zero report. The upload is released whether or not
        // one came, so that join cannot block forever.
        const bool ended = g_transferAnswers.waitForAnswer([](const Answer& a) { return a.code != 0; }, std::chrono::seconds(10));
        m_ftp.release();
        m_thread.join();
        EXPECT_TRUE(ended) << "the transfer went on while its upload was held";
        return g_transferAnswers.results();
    }
    bool waitForProgressAbove(int64_t bytes) {
        return g_transferAnswers.waitForAnswer(
            [bytes](const Answer& a) {
                // Only code-0 reports are parsed, since the final report's text is not progress
                // JSON.
                return a.code == 0 && json::parse(a.text)["m_curBytes"].get<int64_t>() > bytes;
            },
            std::chrono::seconds(10));
    }

    std::thread m_thread;
};

TEST_F(ExportTransferSlow, StopDuringTheProgramFiles) {
    // An 8 MiB program file, so the program-file upload is held while the stop arrives.
    m_root.write("out/program7/zbig.bin", std::string(kHeldFileBytes, 'z'));
    const std::string a = media("a.jpg", "AAAA");
    startAsync(param({{a, "a"}}));
    // Once the file exists on the server, its upload is running and held.
    ASSERT_TRUE(m_term.waitFor([&] { return m_ftp.exists(kUploadUrl + "/zbig.bin"); },
                                         std::chrono::seconds(10)));
    EXPECT_EQ(stop(), (Answer{0, "Success"}));
    const Answers got = join();
    // The stop comes before the media pass, so the abort is the only report.
    ASSERT_EQ(got.size(), 1u);  // no media pass, so no progress
    EXPECT_EQ(got[0], (Answer{ERR_CURLE_ABORTED_BY_CALLBACK, "FTP_ABORTED_BY_CALLBACK"}));
    // Neither the end request nor any media followed the stop.
    EXPECT_TRUE(transferRequests(13).empty());
    EXPECT_FALSE(m_ftp.exists(kMediaUrl + "/" + remoteName(a, "jpg")));
}

TEST_F(ExportTransferSlow, StopDuringTheMediaThenTheLatchHolds) {
    // Two 8 MiB media files, so the total is 16777216 and the stop lands during the first.
    const std::string a = media("a.mp4", std::string(kHeldFileBytes, 'a'));
    const std::string b = media("b.mp4", std::string(kHeldFileBytes, 'b'));
    startAsync(param({{a, "a"}, {b, "b"}}));
    ASSERT_TRUE(waitForProgressAbove(0));
    EXPECT_EQ(stop().code, 0);
    const Answers got = join();
    expectProgressThen(got, ERR_CURLE_ABORTED_BY_CALLBACK, 2 * kHeldFileBytes);
    EXPECT_TRUE(transferRequests(13).empty());
    // The second media file was never sent.
    EXPECT_FALSE(m_ftp.exists(kMediaUrl + "/" + remoteName(b, "mp4")));

    // Until a program is made again, every transfer stops before its start request.
    m_term.clearRecords();
    // The stop leaves its latch set, so each of two later transfers is aborted with one report.
    for (int i = 0; i < 2; ++i) {
        const Answers again = transfer(param({{a, "a"}}));
        ASSERT_EQ(again.size(), 1u);
        EXPECT_EQ(again[0].code, ERR_CURLE_ABORTED_BY_CALLBACK);
    }
    EXPECT_TRUE(transferRequests(9).empty());
}

TEST_F(ExportTransferSlow, StopAfterTheMediaPassDoesNotTouchThatTransfer) {
    const std::string a = media("a.jpg", "AAAA");
    // The end request's answer waits until the stop is in.
    m_term.onRequest([this](const ReceivedRequest& r, FakeReply&) {
        if (r.command == 30 && r.subCode == 3 && r.method == 13) m_term.holdReplies(true);
        return false;
    });
    startAsync(param({{a, "a"}}));
    ASSERT_TRUE(m_term.waitFor([&] { return !transferRequests(13).empty(); }, std::chrono::seconds(10)));
    // The stop is sent while that transfer waits for its end answer.
    EXPECT_EQ(stop().code, 0);
    m_term.holdReplies(false);
    m_term.releaseHeldReplies();
    const Answers got = join();
    ASSERT_FALSE(got.empty());
    // That transfer still finishes with success.
    EXPECT_EQ(got.back().code, ERR_ALL_MEDIA_UPDATE_FINISH);
}

TEST_F(ExportTransferSlow, LoginLostDuringTheMedia) {
    const std::string a = media("a.mp4", std::string(kHeldFileBytes, 'a'));
    startAsync(param({{a, "a"}}));
    ASSERT_TRUE(waitForProgressAbove(0));
    // Dropping the links while the media upload is held must end the transfer.
    m_term.closeLinks();
    const Answers got = join();  // the held upload ends only if it is aborted
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.back().code, ERR_CURLE_ABORTED_BY_CALLBACK);
    // No end request follows the lost login.
    EXPECT_TRUE(transferRequests(13).empty());
}

}  // namespace

}  // namespace exporttransfer_test
