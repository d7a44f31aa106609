// Upgrade packages through the public header against the local HTTPS cloud:
// download with digest check and resume, stop, refusals; the downloaded list
// and deletion; the cloud list and the online catalogue; local archives.
// Each TEST runs in its own process: one core each.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "datamanager/idatamanager.h"
#include "dorvancore.h"
#include "dorvanerror.h"
#include "dorvansettings.h"
#include "exporthost.h"
#include "filehelper.h"
#include "localcloud.h"
#include "logupload/computebase64code.h"

using dorvan_test::Answer;
using json = nlohmann::json;

namespace {

// Builds a request's md5 field from the exact bytes served, so a matching digest means the
// downloaded file is byte-identical to the served one.
std::string md5Of(const std::string& bytes) { return ComputeBase64Code::encryptionPassword(bytes); }

// Points the settings at the local HTTPS cloud and keeps a background thread for a download the
// test stops or waits on.
class UpgradePackages : public dorvan_test::ExportHost {
protected:
    void SetUp() override {
        ExportHost::SetUp();
        dorvan::Settings s = dorvan::Settings::get();
        // The connectivity check and the description host are sent to the local server, and the
        // region hosts are cleared so that only the stored node list chooses a host.
        s.internetCheckHost = "localhost";
        s.upgradeDescriptionHost = m_cloud.host();
        s.regionHosts.clear();
        // The catalogue's 30 s limit must hold two HTTPS requests on a loaded machine.
        s.timeScale = 0.2;
        dorvan::Settings::overrideForTest(s);
    }
    void TearDown() override {
        // Held files block their response until released, so releasing first lets a still-running
        // download end and keeps the join from hanging.
        m_cloud.releaseStalls();
        if (m_running.joinable()) m_running.join();
        ExportHost::TearDown();
    }
    std::string request(const std::string& url, const std::string& address, const std::string& md5) const {
        return json{{"url", url}, {"address", address}, {"md5", md5}}.dump();
    }
    // Reads the DownloadCompleted column of the failed-download row keyed by digest. The tests
    // expect "2" after success and "3" after a failed or stopped download.
    std::string rowState(const std::string& md5) {
        return store().firmwareUpgradeFailedDownloadingGetString(md5, DorvanFieldName::DownloadCompleted);
    }

    // Built from the base fixture's root, which is already constructed because base-class members
    // are initialised before derived ones.
    dorvan_test::LocalCloud m_cloud{m_root.path()};
    std::thread m_running;
};

TEST_F(UpgradePackages, DownloadsAreDigestChecked) {
    // The body is much longer than the 1000-byte part written below, so a resume has to fetch the
    // rest.
    const std::string content(300000, 'u');
    const std::string md5 = md5Of(content);
    m_cloud.serveFile("/pkg/p.nuzip", content);
    const std::string address = m_root.file("dl/p.nuzip");
    const std::string temp = m_root.file("dl/p.temp");

    // Resumed from a part left by an earlier attempt.
    m_root.write("dl/p.temp", content.substr(0, 1000));
    // call collects every answer the callback delivers. All but the last must be progress reports,
    // and the last must be Success.
    std::vector<Answer> answers = call(downloadUpgradeFile, request(m_cloud.url("/pkg/p.nuzip"), address, md5).c_str());
    ASSERT_FALSE(answers.empty());
    EXPECT_EQ(answers.back(), (Answer{0, "Success"}));
    for (size_t i = 0; i + 1 < answers.size(); ++i) EXPECT_EQ(answers[i].code, ERR_ONLINE_PACKAGE_DOWNLOADING);
    EXPECT_EQ(dorvan_test::TestRoot::read(address), content);
    // After success the .temp part is gone and only the final address holds the bytes.
    EXPECT_FALSE(FileHelper::fileExist(temp));
    // The last request asks for bytes from 1000 on, the length of the part already on disk, which
    // shows the download resumed instead of restarting.
    EXPECT_EQ(m_cloud.requests("/pkg/p.nuzip").back().header("range"), "bytes=1000-");
    EXPECT_EQ(rowState(md5), "2");

    // Present already: at once, nothing fetched.
    const size_t fetched = m_cloud.requests("/pkg/p.nuzip").size();
    answers = call(downloadUpgradeFile, request(m_cloud.url("/pkg/p.nuzip"), address, md5).c_str());
    EXPECT_EQ(answers, (std::vector<Answer>{{0, "Success"}}));
    EXPECT_EQ(m_cloud.requests("/pkg/p.nuzip").size(), fetched);

    // A file whose digest differs: deleted, the rows interrupted.
    const std::string other = m_root.file("dl/q.nuzip");
    const std::string wrongMd5 = md5Of("something else");
    // Same URL but a digest that the served body does not match: the whole file is fetched, fails
    // verification, and both the final file and the temp file are removed.
    answers = call(downloadUpgradeFile, request(m_cloud.url("/pkg/p.nuzip"), other, wrongMd5).c_str());
    ASSERT_FALSE(answers.empty());
    EXPECT_EQ(answers.back(), (Answer{ERR_FILE_VERIFY_FAILED, ""}));
    EXPECT_FALSE(FileHelper::fileExist(other));
    EXPECT_FALSE(FileHelper::fileExist(m_root.file("dl/q.temp")));
    EXPECT_EQ(rowState(wrongMd5), "3");

    // A digest that is no digest: nothing fetched or stored.
    for (const std::string& bad : {std::string(""), std::string("abc"), std::string(32, 'g')}) {
        // Empty, too short, and 32 non-hex characters are all refused as parameter errors.
        answers = call(downloadUpgradeFile, request(m_cloud.url("/pkg/p.nuzip"), other, bad).c_str());
        EXPECT_EQ(answers, (std::vector<Answer>{{ERR_PARAM_IS_EXCEPTION, "PARAM_IS_EXCEPTION"}})) << bad;
    }
    // Only the wrong-digest download added a request, so none of the three bad digests reached the
    // server.
    EXPECT_EQ(m_cloud.requests("/pkg/p.nuzip").size(), fetched + 1);
    // Text that is not JSON gets exactly one answer, with ERR_JSON.
    const std::vector<Answer> malformed = call(downloadUpgradeFile, "{oops");
    ASSERT_EQ(malformed.size(), 1u);
    EXPECT_EQ(malformed[0].code, ERR_JSON);
}

TEST_F(UpgradePackages, StopEndsTheDownloadAndASecondIsRefused) {
    const std::string content(400000, 's');
    const std::string md5 = md5Of(content);
    // The server holds the response after 50000 of the 400000 bytes, so the download stays in
    // progress until it is stopped or released.
    m_cloud.serveHeldFile("/pkg/s.nuzip", content, 50000);
    const std::string address = m_root.file("dl/s.nuzip");
    // A stop with nothing running is answered with Success at once.
    EXPECT_EQ(one(stopDownloadUpgradeFile, "{}"), (Answer{0, "Success"}));
    std::vector<Answer> answers;
    m_running = std::thread([&] {
        answers = call(downloadUpgradeFile, request(m_cloud.url("/pkg/s.nuzip"), address, md5).c_str());
    });
    ASSERT_TRUE(m_cloud.waitForRequests("/pkg/s.nuzip", 1));
    // Waiting for bytes in the temp file makes the stops below land in the middle of the transfer.
    ASSERT_TRUE(m_term.waitFor([&] { return FileHelper::getFileSize(m_root.file("dl/s.temp")) > 0; },
                               std::chrono::seconds(10)));
    // A second download while one is running is refused with ERR_SYSTEM_ERROR.
    EXPECT_EQ(call(downloadUpgradeFile, request(m_cloud.url("/pkg/s.nuzip"), m_root.file("dl/t.nuzip"), md5Of("t")).c_str()),
              (std::vector<Answer>{{ERR_SYSTEM_ERROR, "ERR_SYSTEM_ERROR"}}));
    // Two stops at once: each is answered, whichever ends the download.
    Answer otherStop;
    std::thread stopping([&] { otherStop = one(stopDownloadUpgradeFile, "{}"); });
    EXPECT_EQ(one(stopDownloadUpgradeFile, "{}"), (Answer{0, "Success"}));
    stopping.join();
    EXPECT_EQ(otherStop, (Answer{0, "Success"}));
    m_running.join();
    ASSERT_FALSE(answers.empty());
    // The stopped download ends with the stop code and marks its row "3". It keeps its partial
    // .temp for a later resume and never creates the final file.
    EXPECT_EQ(answers.back(), (Answer{ERR_PACKAGE_DOWNLOAD_STOP, "update pacakage download stop"}));
    EXPECT_EQ(rowState(md5), "3");
    EXPECT_GT(FileHelper::getFileSize(m_root.file("dl/s.temp")), 0);
    EXPECT_FALSE(FileHelper::fileExist(address));
}

TEST_F(UpgradePackages, CloudListStoredAndAnsweredAgainOffline) {
    // Stored region list that maps language en and key eu to the local cloud host. The request's
    // lang and node pick this entry.
    store().setString(DorvanFieldName::NODE_LIST_QELTO,
                      json{{"qelto", {{"en", {{{"key", "eu"}, {"node", m_cloud.host()}}}}, {"zh-cn", json::array()}}}}.dump());
    const std::string folder = m_root.file("fw");
    FileHelper::mkPath(folder);
    const std::string done = "done package";
    // a.nuzip is the only package file on disk, and its content matches the digest listed for it,
    // so it alone reads as downloaded (2).
    m_root.write("fw/a.nuzip", done);
    const json reply = {
        {"http_code", 200},
        {"status", {0}},
        {"data",
         {{{"md5", md5Of(done)}, {"size", std::to_string(done.size())}, {"packageName", "a.nuzip"},
           {"packageVersion", "V020300CN0601"}, {"downloadAddress", "https://x/a.nuzip"},
           {"product", json::parse(R"([{"name":"R8"},{"name":"R5M"}])")}},
          {{"md5", md5Of("b")}, {"size", "1000"}, {"packageName", "../b.nuzip"}, {"packageVersion", "V020310CN0601"},
           {"product", {{{"name", "R4"}}}}},
          {{"md5", md5Of("c")}, {"size", "1000"}, {"packageName", "c.nuzip"}, {"packageVersion", "V021000CN0601"},
           {"product", {{{"name", "R4"}}}}}}}};
    // Three packages: a.nuzip for R8 and R5M, ../b.nuzip whose name climbs out of the folder, and
    // c.nuzip for R4.
    m_cloud.reply("GET", "/Rest/Player/palmoUpdatePackage", 200, reply.dump());
    const std::string param = json{{"lang", "en"}, {"node", "eu"}, {"path", folder}}.dump();
    const Answer good = one(getsCloudUpgradePackageList, param);
    ASSERT_EQ(good.code, 0) << good.text;
    const json list = json::parse(good.text)["packageAndModel"];
    ASSERT_EQ(list.size(), 2u);  // the unsafe name is not read
    // Ordered by model sort ("R8" is unknown: 0, before "R4": 2).
    EXPECT_EQ(list[0]["model"], "RK5M/RK8");
    // Product names come back sorted, and the model text joins the RK names of both products.
    EXPECT_EQ(list[0]["productName"], json::array({"R5M", "R8"}));
    EXPECT_EQ(list[0]["package"]["transitionVersion"], true);
    EXPECT_EQ(list[0]["package"]["downloadCompleted"], 2);
    EXPECT_EQ(list[1]["model"], "RK4");
    // V021000CN0601 is shown as 2.1.0.0601 by the version text rule.
    EXPECT_EQ(list[1]["package"]["packageVersion"], "2.1.0.0601");
    EXPECT_EQ(list[1]["package"]["downloadCompleted"], 0);
    // The answer is stored verbatim. The non-JSON case below serves this stored list again, with
    // its download states recomputed.
    EXPECT_EQ(store().getString(DorvanFieldName::CloudUpgradePackageList), good.text);

    // The downloaded list shows the verified package; deleting it clears it.
    const Answer downloaded = one(getDownloadedFirmwarePackagesList, "{}");
    EXPECT_EQ(downloaded, (Answer{0, R"({"getDownloadedFirmwarePackagesList":[{"model":"RK5M/RK8","packageName":"a.nuzip","packageVersion":"2.3.0.0601"}]})"}));
    // A packageName with a parent-directory step is refused, and the file is left in place.
    EXPECT_EQ(one(deleteSpecifiedFirmwarePackage, json{{"path", folder + "/"}, {"data", {{{"packageName", "../x"}}}}}.dump()),
              (Answer{ERR_PARAM_IS_EXCEPTION, "PARAM_IS_EXCEPTION"}));
    EXPECT_TRUE(FileHelper::fileExist(folder + "/a.nuzip"));

    // Token expired, then a reply that is not JSON: the stored list, refreshed.
    m_cloud.reply("GET", "/Rest/Player/palmoUpdatePackage", 200, R"({"status":[40000001]})");
    // A reply status of 40000001 is answered as ERR_QELTO_TOKEN_OVER.
    EXPECT_EQ(one(getsCloudUpgradePackageList, param), (Answer{ERR_QELTO_TOKEN_OVER, "ERR_QELTO_TOKEN_OVER"}));
    EXPECT_EQ(one(deleteSpecifiedFirmwarePackage, json{{"path", folder + "/"}, {"data", {{{"packageName", "a.nuzip"}}}}}.dump()),
              (Answer{0, "Success"}));
    EXPECT_FALSE(FileHelper::fileExist(folder + "/a.nuzip"));
    // A reply that is not JSON falls back to the stored list under ERR_QELTO_FIRMWARE_LIST.
    // a.nuzip was just deleted, so its state now reads 0.
    m_cloud.reply("GET", "/Rest/Player/palmoUpdatePackage", 200, "<html>busy</html>");
    const Answer offline = one(getsCloudUpgradePackageList, param);
    ASSERT_EQ(offline.code, ERR_QELTO_FIRMWARE_LIST);
    EXPECT_EQ(json::parse(offline.text)["packageAndModel"][0]["package"]["downloadCompleted"], 0);
    // With a.nuzip deleted, the downloaded list is empty.
    EXPECT_EQ(one(getDownloadedFirmwarePackagesList, "{}"), (Answer{0, R"({"getDownloadedFirmwarePackagesList":[]})"}));
}

TEST_F(UpgradePackages, OnlineCatalogueAndLocalArchives) {
    // Descriptions are looked up under this path, once for the product name and once for the name
    // with _STABLE appended.
    const std::string base = "/cn/qelto_system/product_upgrade/upgrade_description/";
    // The plain entry answers 200 with an error body, which counts as absent. Only the STABLE
    // entry is reported, with its size text turned into the number 1024.
    m_cloud.reply("GET", base + "T9/ProductUpgradeDescription.json", 200, "<Error><Code>NoSuchKey</Code></Error>");
    m_cloud.reply("GET", base + "T9_STABLE/ProductUpgradeDescription.json", 200,
                  R"({"downloadAddress":"https://x/s.nuzip","productVersion":"2.0","size":"1024","md5":"m"})");
    EXPECT_EQ(one(getOnlineUpgradeFile, R"({"productName":"T9"})"),
              (Answer{0, R"({"onlineUpdatePackageInfos":[{"md5":"m","size":1024,"type":"STABLE","url":"https://x/s.nuzip","version":"2.0"}]})"}));
    // Neither description in the store: its missing-file answer for both.
    for (const char* missing : {"none", "none_STABLE"})
        m_cloud.reply("GET", base + missing + "/ProductUpgradeDescription.json", 404, "<Error><Code>NoSuchKey</Code></Error>");
    // Both lookups answer 404, so the request fails with ERR_GET_ONLINE_PACKAGE_FAILED.
    EXPECT_EQ(one(getOnlineUpgradeFile, R"({"productName":"none"})").code, ERR_GET_ONLINE_PACKAGE_FAILED);

    m_root.write("zsrc/package_description.json", R"({"version":"9"})");
    // An empty member, used to reach the empty-description refusal.
    m_root.write("zsrc/empty.json", "");
    const std::string zip = m_root.file("z.nuzip");
    ASSERT_TRUE(FileHelper::compressFile(m_root.file("zsrc"), zip));
    const auto read = [](const std::vector<std::string>& paths, const std::vector<std::string>& members) {
        return json{{"zipFilePaths", paths}, {"dFileNames", members}}.dump();
    };
    // The missing archive and the missing member name are skipped. The answer pairs each content
    // found with the archive it came from.
    EXPECT_EQ(call(readFileContentFromZipFile, read({m_root.file("none.zip"), zip}, {"a", "package_description.json"}).c_str()),
              (std::vector<Answer>{{0, json{{"zipFileContents", {R"({"version":"9"})"}}, {"zipFilePaths", {zip}}}.dump()}}));
    EXPECT_EQ(call(readFileContentFromZipFile, read({zip}, {"empty.json"}).c_str()),
              (std::vector<Answer>{{ERR_DESCRIPTION_JSON_NULL, "Description json file is empty"}}));
    EXPECT_EQ(call(readFileContentFromZipFile, read({zip}, {"missing.json"}).c_str()),
              (std::vector<Answer>{{ERR_FILE_NUZIP_FAILED, "Compressed file nuzip failed"}}));
    EXPECT_TRUE(FileHelper::fileExist(zip));  // read in place
    const std::vector<Answer> found =
        call(queryUpdateFileByType, json{{"paths", {m_root.file("zsrc")}}, {"types", {"*.json"}}}.dump().c_str());
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(json::parse(found[0].text)["files"].size(), 2u);
}

}  // namespace
