// Package installation through the public header: verification by the
// terminal, the upload to the right FTP account (real FTP servers) with its
// progress, then the update command on the right link; stop and refusals.
// Each TEST runs in its own process: one core each.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "datamanager/idatamanager.h"
#include "dorvancore.h"
#include "dorvanerror.h"
#include "exporthost.h"
#include "filehelper.h"
#include "ftpserver.h"

using dorvan_test::FakeReply;
using dorvan_test::ReceivedRequest;
using dorvan_test::Answer;
using dorvan_test::FtpServer;
using json = nlohmann::json;

namespace {

const std::string kSn = "SN-UPD-1";
const std::string kFtpPassword = "Ftp-test-Pw1";
// The description packed into every test package. The verify body is expected to carry its
// version, 2.4.1, and, except on Tarvine players, its isUpgradeAppAfterOS field.
const std::string kDescription =
    R"({"version":"2.4.1","totalSize":11,"description":"d","packetType":"NUZIP","executionType":"IMMEDIATELY",)"
    R"("createdDate":"2026-01-01","packages":[{"type":"APP","version":"2.4.1","name":"player","identifier":"p",)"
    R"("size":11,"startupAfterInstalled":true,"isUpgradeAppAfterOS":"false","supportedProducts":["R8"],)"
    R"("supportedPlatforms":["a"]}]})";

// Both FTP accounts share one password. hold is passed on as holdAfterBytes, which HeldInstall
// sets so that an upload stays in progress.
FtpServer::Options account(const std::string& user, int64_t hold = 0) {
    FtpServer::Options o;
    o.user = user;
    o.password = kFtpPassword;
    o.holdAfterBytes = hold;
    return o;
}

class PackageInstall : public dorvan_test::ExportHost {
protected:
    void SetUp() override {
        ExportHost::SetUp();
        // One server for each FTP account. The admin server is the one whose address storeFtp
        // records, and the supervisor's port is stored as syssetFtpPort in ready.
        m_supervisor = std::make_unique<FtpServer>(account("supervisor", holdAfterBytes()));
        m_admin = std::make_unique<FtpServer>(account("admin", holdAfterBytes()));
        ASSERT_TRUE(m_supervisor->running() && m_admin->running());
        // Default terminal replies: method 19 answers with verify true, and method 8 accepts the
        // update. Single tests override these.
        m_term.reply(12, 0, 19, FakeReply::ok(R"({"verify":true})"));
        m_term.reply(12, 0, 8, FakeReply::ok(R"({"update":"accepted"})"));
    }
    void TearDown() override {
        // Releasing the held servers first lets a running upload finish, so the join below cannot
        // block.
        if (m_supervisor) m_supervisor->release();
        if (m_admin) m_admin->release();
        if (m_running.joinable()) m_running.join();
        ExportHost::TearDown();
    }
    // Bytes each server accepts before it holds; 0 here means no hold, and HeldInstall overrides
    // it.
    virtual int64_t holdAfterBytes() const { return 0; }

    // Both links logged in, the FTP accounts stored, the records cleared.
    void ready(const std::string& product, const std::string& mainVersion, const std::string& firmwareProduct) {
        // The SYSSET link is logged in as well, because some cases expect the update command on
        // that link.
        ASSERT_NO_FATAL_FAILURE(loginSettled(kSn));
        ASSERT_TRUE(loginLink(kSn, en_SYSSET));
        storeFtp(kSn, *m_admin);
        store().setStringWithSN(kSn, DorvanFieldName::syssetFtpPort, std::to_string(m_supervisor->port()));
        store().setStringWithSN(kSn, DorvanFieldName::productName, product);
        store().setStringWithSN(kSn, DorvanFieldName::firmwareInfo,
                                json{{"mainVersion", mainVersion}, {"productName", firmwareProduct}}.dump());
        // Records are cleared so that later request counts see only the install under test.
        m_term.clearRecords();
    }

    // A package: a zip archive carrying the description, under that name.
    std::string package(const std::string& name) {
        m_root.write("pkgsrc/package_description.json", kDescription);
        m_root.write("pkgsrc/payload.bin", std::string(5000, 'x'));
        const std::string path = m_root.file(name);
        // Any earlier archive is removed, so compressFile writes a fresh one.
        std::remove(path.c_str());
        EXPECT_TRUE(FileHelper::compressFile(m_root.file("pkgsrc"), path));
        return path;
    }

    // Requests the terminal received on 12, filtered by method.
    std::vector<ReceivedRequest> requests(uint8_t method) {
        std::vector<ReceivedRequest> out;
        for (const auto& r : m_term.requests(12))
            if (r.method == method) out.push_back(r);
        return out;
    }

    std::unique_ptr<FtpServer> m_supervisor;
    std::unique_ptr<FtpServer> m_admin;
    std::thread m_running;
};

TEST_F(PackageInstall, PathsByFirmwareAndProduct) {
    struct Case {
        const char* label;
        bool otherApp;
        bool os;
        std::string product, mainVersion, firmwareProduct;
        bool verifies;
        bool onAdmin;  // the player's account, else "supervisor"
        std::string remote;
        EnTerminalTcpMode link;
        std::string source;
        std::string packageType;
    };
    // The software player's cache path: the upload goes there on the admin account, and the update
    // source repeats it with a leading slash.
    const std::string cache = "sdcard/kelm/dorvan_terminal/cache/";
    // Verification happens only for 1.5.0 RK8 firmware and always on the normal link, never for
    // 1.3.9 or the QX10 line. Tarvine app uploads go to admin with the update on the normal link.
    // startUploadApk on Tarvine uses supervisor with type APP.
    const Case cases[] = {
        {"app, recent firmware", false, false, "R8", "1.5.0", "RK8", true, false, "app.nuzip", en_SYSSET,
         "/cache/app.nuzip", "NUZIP"},
        {"os, old firmware", false, true, "R8", "1.3.9", "RK8", false, false, "app.nuzip", en_SYSSET,
         "/cache/app.nuzip", "NUZIP"},
        {"app, QX line", false, false, "R8", "2.0.0", "QX10", false, false, "app.nuzip", en_SYSSET,
         "/cache/app.nuzip", "NUZIP"},
        {"app, software player", false, false, "Tarvine", "1.5.0", "RK8", true, true, cache + "app.nuzip",
         en_NORMAL, "/" + cache + "app.nuzip", "NUZIP"},
        {"other app, software player", true, false, "Tarvine", "1.5.0", "RK8", false, false, "app.nuzip",
         en_SYSSET, "/" + cache + "app.nuzip", "APP"},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Login happens once; later cases only rewrite the product and firmware fields.
        if (first) {
            ASSERT_NO_FATAL_FAILURE(ready(c.product, c.mainVersion, c.firmwareProduct));
        }
        first = false;
        store().setStringWithSN(kSn, DorvanFieldName::productName, c.product);
        store().setStringWithSN(kSn, DorvanFieldName::firmwareInfo,
                                json{{"mainVersion", c.mainVersion}, {"productName", c.firmwareProduct}}.dump());
        m_term.clearRecords();
        const std::string pkg = package("app.nuzip");
        const std::string bytes = dorvan_test::TestRoot::read(pkg);
        // startUploadApk takes packageName, apkFile and startAfterInstall, while updateApp and
        // updateOS take only sn and filePath.
        const std::string param = c.otherApp ? json{{"sn", kSn}, {"packageName", "x"}, {"apkFile", pkg},
                                                    {"startAfterInstall", false}}
                                                   .dump()
                                             : json{{"sn", kSn}, {"filePath", pkg}}.dump();
        const std::vector<Answer> answers = call(c.otherApp ? startUploadApk : c.os ? updateOS : updateApp, param.c_str());
        ASSERT_GE(answers.size(), 3u);
        // The stream: 65320 reports, the last with every byte sent, 65321, then the terminal's answer.
        EXPECT_EQ(answers.back(), (Answer{0, R"({"update":"accepted"})"}));
        const Answer& status = answers[answers.size() - 2];
        EXPECT_EQ(status.code, ERR_UPDATEPACKAGE_UPLOAD_FINISHED);
        // The finished report names OS for updateOS and APP for both other calls.
        EXPECT_EQ(json::parse(status.text)["packageType"], c.os ? "OS" : "APP");
        const Answer& done = answers[answers.size() - 3];
        EXPECT_EQ(done, (Answer{ERR_UPDATEPACKAGE_UPLOADING,
                                json{{"bytesSent", bytes.size()}, {"bytesTotal", bytes.size()}, {"status", 2}}.dump()}));
        // Every answer before the last three must be a progress report.
        for (size_t i = 0; i + 3 < answers.size(); ++i) EXPECT_EQ(answers[i].code, ERR_UPDATEPACKAGE_UPLOADING);

        FtpServer& server = c.onAdmin ? *m_admin : *m_supervisor;
        // The file lands on the account that onAdmin picks, at the case's remote path.
        EXPECT_EQ(server.readFile(c.remote), bytes) << "byte for byte";
        EXPECT_EQ(requests(19).size(), c.verifies ? 1u : 0u);
        if (c.verifies) {
            EXPECT_EQ(requests(19)[0].link, en_NORMAL);
            const json body = json::parse(requests(19)[0].body);
            EXPECT_EQ(body["version"], "2.4.1");
            // Tarvine players receive the package entry without isUpgradeAppAfterOS.
            EXPECT_EQ(body["packages"][0].contains("isUpgradeAppAfterOS"), c.product != "Tarvine");
        }
        const auto updates = requests(8);
        ASSERT_EQ(updates.size(), 1u);
        EXPECT_EQ(updates[0].link, c.link);
        const json command = json::parse(updates[0].body);
        EXPECT_EQ(command["type"], "UPDATE");
        EXPECT_EQ(command["tasks"][0]["source"], c.source);
        EXPECT_EQ(command["tasks"][0]["packageType"], c.packageType);
        // The command's md5 must equal FileHelper's digest of the local archive.
        EXPECT_EQ(command["tasks"][0]["md5"], FileHelper::getFileMD5Code(pkg));
        EXPECT_EQ(command["tasks"][0]["startupAfterInstalled"], true);
    }
}

TEST_F(PackageInstall, RefusalsEndTheStreamOnce) {
    ASSERT_NO_FATAL_FAILURE(ready("R8", "1.5.0", "RK8"));
    const std::string pkg = package("app.nuzip");
    // The terminal refuses the package: no upload.
    m_term.reply(12, 0, 19, FakeReply::error(7, R"({"reason":"model"})"));
    EXPECT_EQ(call(updateApp, json{{"sn", kSn}, {"filePath", pkg}}.dump().c_str()),
              (std::vector<Answer>{{7, R"({"reason":"model"})"}}));
    EXPECT_FALSE(m_supervisor->exists("app.nuzip"));
    // No package file, malformed JSON.
    EXPECT_EQ(call(updateApp, json{{"sn", kSn}, {"filePath", m_root.file("none.nuzip")}}.dump().c_str()),
              (std::vector<Answer>{{ERR_PATH_NOT_EXIST, "Path not exist"}}));
    const std::vector<Answer> bad = call(updateOS, "{bad");
    ASSERT_EQ(bad.size(), 1u);
    EXPECT_EQ(bad[0].code, ERR_JSON);
    // A direct verify for an old terminal.
    store().setStringWithSN(kSn, DorvanFieldName::firmwareInfo, R"({"mainVersion":"1.0.0","productName":"RK8"})");
    // Firmware 1.0.0 makes updateVerify answer ERR_VERSION_NOT_SUPPORT_ROLLBACK.
    EXPECT_EQ(one(updateVerify, json{{"sn", kSn}, {"verifyInfo", json::parse(kDescription)}}.dump()),
              (Answer{ERR_VERSION_NOT_SUPPORT_ROLLBACK, "current version not support version rollback"}));
    // Nothing running: a stop is answered at once.
    EXPECT_EQ(one(stopCurrentUpdateTask, "{}"), (Answer{0, "Success"}));
}

class HeldInstall : public PackageInstall {
protected:
    // Each server takes 4096 bytes and then holds, so a 16 MiB upload stays in progress until it
    // is stopped or released.
    int64_t holdAfterBytes() const override { return 4096; }
};

TEST_F(HeldInstall, StopEndsTheUploadAndASecondIsRefused) {
    ASSERT_NO_FATAL_FAILURE(ready("R8", "1.3.0", "RK8"));
    const std::string big = m_root.write("big/app.nuzip", std::string(16 * 1024 * 1024, 'b'));
    std::vector<Answer> answers;
    m_running = std::thread([&] { answers = call(updateApp, json{{"sn", kSn}, {"filePath", big}}.dump().c_str()); });
    // The remote file appears once the upload has started, so the refusal and the stop below both
    // land mid-upload.
    ASSERT_TRUE(m_term.waitFor([&] { return m_supervisor->exists("app.nuzip"); }, std::chrono::seconds(10)));
    // One application installation at a time; the first goes on.
    EXPECT_EQ(call(startUploadApk, json{{"sn", kSn}, {"packageName", "x"}, {"apkFile", big},
                                        {"startAfterInstall", true}}.dump().c_str()),
              (std::vector<Answer>{{ERR_SYSTEM_ERROR, "ERR_SYSTEM_ERROR"}}));
    // The stop is answered with Success. The running install then ends with code 0 and "stop
    // update", and sends no update command.
    EXPECT_EQ(one(stopCurrentUpdateTask, "{}"), (Answer{0, "Success"}));
    m_running.join();
    ASSERT_FALSE(answers.empty());
    EXPECT_EQ(answers.back(), (Answer{0, "stop update"}));
    EXPECT_TRUE(requests(8).empty());
}

TEST_F(HeldInstall, LostLinkEnds65363) {
    ASSERT_NO_FATAL_FAILURE(ready("R8", "1.3.0", "RK8"));
    const std::string big = m_root.write("big/app.nuzip", std::string(16 * 1024 * 1024, 'b'));
    std::vector<Answer> answers;
    m_running = std::thread([&] { answers = call(updateOS, json{{"sn", kSn}, {"filePath", big}}.dump().c_str()); });
    ASSERT_TRUE(m_term.waitFor([&] { return m_supervisor->exists("app.nuzip"); }, std::chrono::seconds(10)));
    // Logging the SYSSET link out mid-upload ends the OS install with ERR_FTP_SEND_ERROR, and no
    // update command is sent.
    ASSERT_TRUE(logout(en_SYSSET));
    m_running.join();
    ASSERT_FALSE(answers.empty());
    EXPECT_EQ(answers.back(), (Answer{ERR_FTP_SEND_ERROR, "network connection lost, ftp send file error"}));
    EXPECT_TRUE(requests(8).empty());
}

}  // namespace
