// Terminal fonts, file downloads and local file queries through the public
// header, against the fake terminal and the real FTP server on loopback.
// Each TEST runs in its own process: one core each.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "dorvancore.h"
#include "dorvanerror.h"
#include "exporthost.h"
#include "ftpserver.h"

namespace exportfiles_test {

using dorvan_test::FakeReply;
using dorvan_test::ReceivedRequest;
using dorvan_test::Answer;
using json = nlohmann::json;

namespace {

// Serial number used for the login, the stored FTP server and every request parameter in this
// file.
const std::string kSn = "SN-FILES-1";

// Each test starts with kSn logged in, m_ftp stored as its FTP server and the terminal's request
// records cleared. Request counts therefore see only the test's own traffic.
class ExportFiles : public dorvan_test::ExportHost {
protected:
    void SetUp() override {
        ExportHost::SetUp();
        // The ASSERT stops the test here when the loopback FTP server did not start, before any
        // login is tried.
        ASSERT_TRUE(m_ftp.running());
        login(kSn);
        storeFtp(kSn, m_ftp);
        // Clearing after login keeps the login's own requests out of fontRequests().
        m_term.clearRecords();
    }

    // Every font operation in this file sends command 51, so its records are the font traffic
    // alone.
    std::vector<ReceivedRequest> fontRequests() { return m_term.requests(51); }

    // The terminal names its font folder and answers the final font list.
    void scriptFontFolder(const std::string& folderReply) {
        // Scripted answer to the folder query (sub-code 0, method 5), which the install sends
        // before it uploads.
        m_term.reply(51, 0, 5, FakeReply::ok(folderReply));
        // The handler takes only the update request (sub-code 2, method 8) and returns false for
        // every other request. It snapshots both font files on the FTP server at that moment, so a
        // test can tell whether the uploads had finished before the terminal was told.
        m_term.onRequest([this](const ReceivedRequest& req, FakeReply& reply) {
            if (req.command != 51 || req.subCode != 2 || req.method != 8) return false;
            // What the FTP server holds when the terminal hears of the new fonts.
            m_filesAtUpdate = {m_ftp.readFile("fonts/A.ttf"), m_ftp.readFile("fonts/B.ttf")};
            reply = FakeReply::ok(R"({"updated":true})");
            return true;
        });
    }

    // One font, Sans in bold, with the given file names; localFontPath is the folder the uploads
    // read those names from.
    std::string updateParam(const json& files, const std::string& localFolder) {
        return json{{"sn", kSn},
                    {"localFontPath", localFolder},
                    {"taskInfo", {{"fonts", {{{"name", "Sans"}, {"style", {"bold"}}, {"file", files}}}}}}}
            .dump();
    }

    dorvan_test::FtpServer m_ftp;
    // Filled only when the update request reaches the terminal, so it stays empty when the install
    // stops earlier.
    std::vector<std::string> m_filesAtUpdate;
};

// getTerminalFont hands back the terminal's reply text unchanged, and deleteFont passes on the
// terminal's own error code, here 9.
TEST_F(ExportFiles, FontListAndDeleteReachTheTerminal) {
    m_term.reply(51, 1, 5, FakeReply::ok(R"({"supportFonts":[{"name":"Sans","src":"/f/s.ttf"}]})"));
    auto list = one(getTerminalFont, json{{"sn", kSn}}.dump());
    EXPECT_EQ(list, (Answer{0, R"({"supportFonts":[{"name":"Sans","src":"/f/s.ttf"}]})"}));

    m_term.reply(51, 2, 3, FakeReply::error(9, "busy"));
    auto removed =
        one(deleteFont, json{{"sn", kSn}, {"taskInfo", {{"fonts", {{{"name", "Sans"}}}}}}}.dump());
    EXPECT_EQ(removed.code, 9);

    auto requests = fontRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].subCode, 1);
    EXPECT_EQ(requests[0].method, 5);
    // The list query sends an empty body; the delete sends only the taskInfo contents.
    EXPECT_EQ(requests[0].body, "");
    EXPECT_EQ(requests[1].subCode, 2);
    EXPECT_EQ(requests[1].method, 3);
    EXPECT_EQ(requests[1].body, R"({"fonts":[{"name":"Sans"}]})");

    EXPECT_EQ(one(deleteFont, json{{"sn", kSn}}.dump()).code, ERR_JSON);
    EXPECT_EQ(one(getTerminalFont, "{not json").code, ERR_JSON);
    // Still two requests, so neither the missing taskInfo nor the unreadable text reached the
    // terminal.
    EXPECT_EQ(fontRequests().size(), 2u);
}

TEST_F(ExportFiles, FontInstallUploadsBeforeTheTerminalHearsOfIt) {
    const std::string local = m_root.path() + "/fonts";
    m_root.write("fonts/A.ttf", "font-a-bytes");
    // A 70000-byte file next to a tiny one, and both must arrive complete.
    m_root.write("fonts/B.ttf", std::string(70000, 'b'));
    scriptFontFolder(R"({"fontPath":"/fonts"})");

    // A repeated name right after itself goes up once.
    auto result = one(updateFont, updateParam({"A.ttf", "A.ttf", "B.ttf"}, local));
    // The update's reply text becomes the host's answer.
    EXPECT_EQ(result, (Answer{0, R"({"updated":true})"}));
    // Both files are on the server in full when the update arrives, so every upload completed
    // first.
    EXPECT_EQ(m_filesAtUpdate, (std::vector<std::string>{"font-a-bytes", std::string(70000, 'b')}));

    auto requests = fontRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].subCode, 0);
    EXPECT_EQ(requests[0].method, 5);
    EXPECT_EQ(requests[1].method, 8);
    // The terminal gets the file list exactly as given, duplicate included.
    EXPECT_EQ(json::parse(requests[1].body),
              json::parse(R"({"fonts":[{"name":"Sans","style":["bold"],"file":["A.ttf","A.ttf","B.ttf"]}]})"));
}

// Each row gives the folder reply, the names and the expected code. It also counts the command-51
// requests sent: 1 means only the folder query went out, 0 means a bad name was refused before
// anything was sent.
TEST_F(ExportFiles, FontInstallFailures) {
    const std::string local = m_root.path() + "/fonts";
    m_root.write("fonts/A.ttf", "a");
    struct Row {
        const char* name;
        std::string folderReply;
        json files;
        uint16_t code;
        size_t fontRequests;  // requests of command 51 the terminal saw
    };
    const Row rows[] = {
        {"no folder named", R"({"fontPath":""})", {"A.ttf"}, ERR_PATH_NOT_EXIST, 1},
        {"unreadable folder reply", "[1,2", {"A.ttf"}, ERR_JSON, 1},
        {"missing local file", R"({"fontPath":"/fonts"})", {"A.ttf", "gone.ttf"}, ERR_FTP_LOCAL_FILE_NOT_EXIST, 1},
        {"name leaving the folder", R"({"fontPath":"/fonts"})", {"A.ttf", "../A.ttf"}, ERR_PARAM_IS_EXCEPTION, 0},
        {"name with a slash", R"({"fontPath":"/fonts"})", {"sub/A.ttf"}, ERR_PARAM_IS_EXCEPTION, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Cleared per row so fontRequests() counts only that row.
        m_term.clearRecords();
        scriptFontFolder(row.folderReply);
        auto result = one(updateFont, updateParam(row.files, local));
        EXPECT_EQ(result.code, row.code) << result.text;
        EXPECT_EQ(fontRequests().size(), row.fontRequests);
    }
    // A refused name sends nothing, not even the folder query; nothing lands outside the folder.
    EXPECT_FALSE(m_ftp.exists("A.ttf"));
    // Without taskInfo the parameter is refused as ERR_JSON.
    EXPECT_EQ(one(updateFont, json{{"sn", kSn}}.dump()).code, ERR_JSON);
}

// The JSON object keeps its keys sorted, so files are handled a, b, c, d whatever their written
// order. b is missing on the server and d's local name leaves the folder, so d, the last failure,
// gives the code.
TEST_F(ExportFiles, DownloadsEachFileInKeyOrderAndKeepsNamesInsideTheFolder) {
    m_ftp.putFile("logs/a.txt", "alpha");
    m_ftp.putFile("logs/c.txt", "gamma");
    m_ftp.putFile("logs/d.txt", "delta");
    const std::string folder = m_root.path() + "/down";
    // Writing an empty file creates the download folder.
    m_root.write("down/keep", "");
    const json param = {{"sn", kSn},
                        {"downLoadDirectoryPath", folder},
                        {"fileType", "log"},
                        {"remotePathsAndFileNames",
                         {{"logs/d.txt", "../escaped.txt"},
                          {"logs/c.txt", "c.txt"},
                          {"logs/b.txt", "b.txt"},
                          {"logs/a.txt", "a.txt"}}}};
    auto result = one(downLoadFiles, param.dump());
    // The last failing file in key order gives the code.
    EXPECT_EQ(result.code, ERR_PARAM_IS_EXCEPTION);
    EXPECT_EQ(json::parse(result.text), json::parse(R"({"data":[
        {"path":"logs/a.txt","isDownloadSuccess":true},
        {"path":"logs/b.txt","isDownloadSuccess":false},
        {"path":"logs/c.txt","isDownloadSuccess":true},
        {"path":"logs/d.txt","isDownloadSuccess":false}]})"));
    EXPECT_EQ(dorvan_test::TestRoot::read(folder + "/a.txt"), "alpha");
    EXPECT_EQ(dorvan_test::TestRoot::read(folder + "/c.txt"), "gamma");
    // Empty, so nothing was written beside the download folder.
    EXPECT_EQ(dorvan_test::TestRoot::read(m_root.path() + "/escaped.txt"), "");

    // Only the missing remote file fails: its own code.
    auto missing = one(downLoadFiles, json{{"sn", kSn},
                                           {"downLoadDirectoryPath", folder},
                                           {"fileType", ""},
                                           {"remotePathsAndFileNames", {{"logs/b.txt", "b.txt"}}}}
                                          .dump());
    // With one file that is missing remotely, the code is the transfer's own not-found code.
    EXPECT_EQ(missing.code, ERR_CURLE_REMOTE_FILE_NOT_FOUND);

    auto none = one(downLoadFiles, json{{"sn", kSn},
                                        {"downLoadDirectoryPath", folder},
                                        {"fileType", ""},
                                        {"remotePathsAndFileNames", json::object()}}
                                       .dump());
    // An empty map answers 0 with an empty data list.
    EXPECT_EQ(none, (Answer{0, R"({"data":[]})"}));
    EXPECT_EQ(one(downLoadFiles, json{{"sn", kSn}, {"downLoadDirectoryPath", folder}}.dump()).code, ERR_JSON);
}

TEST_F(ExportFiles, LocalQueryListsEachFolderInTurn) {
    // This local `one` hides ExportHost::one, so the calls below name it in full.
    const std::string one = m_root.path() + "/one";
    const std::string two = m_root.path() + "/two";
    m_root.write("one/x.mp4", "");
    m_root.write("one/y.txt", "");
    m_root.write("two/z.MP4", "");
    m_root.write("two/w.mp4", "");

    // Folder two, then one, then a folder that does not exist, with one pattern; y.txt must not
    // match.
    auto found = ExportHost::one(queryFileByType,
                                 json{{"paths", {two, one, m_root.path() + "/none"}}, {"types", {"*.mp4"}},
                                      {"pageIndex", 0}, {"pageSize", 1}}
                                     .dump());
    ASSERT_EQ(found.code, 0);
    const std::vector<std::string> files = json::parse(found.text)["files"];
    // The second folder's findings come after all of the first's.
    ASSERT_GE(files.size(), 2u);
    // The last result is one's only .mp4 file, and everything before it comes from two. The
    // missing folder adds nothing after it.
    EXPECT_EQ(files.back(), one + "/x.mp4");
    EXPECT_TRUE(std::all_of(files.begin(), files.end() - 1,
                            [&](const std::string& f) { return f.rfind(two + "/", 0) == 0; }));

    // No paths at all is not an error: code 0 and an empty list.
    EXPECT_EQ(ExportHost::one(queryFileByType, "{}"), (Answer{0, R"({"files":[]})"}));
    // A string where a list of paths belongs is refused as ERR_JSON.
    EXPECT_EQ(ExportHost::one(queryFileByType, R"({"paths":"x"})").code, ERR_JSON);
}

}  // namespace

}  // namespace exportfiles_test
