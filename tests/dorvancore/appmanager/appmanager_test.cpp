// Packages and services: sub-codes, bodies and the system-settings link.
#include <gtest/gtest.h>

#include <string>

#include "appmanager/appmanager.h"
#include "datamanager/datamanager.h"
#include "dorvanerror.h"
#include "exporthost.h"
#include "fakerequester.h"

using dorvan_test::CallbackProbe;
using dorvan_test::FakeRequester;
using dorvan_test::RequesterReply;

namespace {

using Op = void (AppManager::*)(const std::string&, CompletionCallback);

// Each row names an AppManager operation, the parameter text it gets and the request it must hand
// to the FakeRequester. Package operations use command 4 and service operations use 99. Reads go
// as method 5 with an empty body, and writes go as method 4 with a body.
TEST(AppManager, OperationsAndBodies) {
    struct Row {
        const char* name;
        Op op;
        std::string params;
        uint16_t command;
        uint16_t subCode;
        uint8_t method;
        std::string body;
        std::string sn;
    };
    // Uninstall's parameter goes out unchanged as the body, spacing and the extra member "x"
    // included. Force stop, by contrast, keeps only packageName out of its requestInfo.
    const std::string uninstall = R"({ "sn": "S", "packageName": "p", "x": 1 })";
    const Row rows[] = {
        {"installed", &AppManager::getInstalledPackageInfo, R"({"sn":"S"})", 4, 1, 5, "", "S"},
        {"running", &AppManager::getRunningPackageInfo, R"({"sn":"S"})", 4, 6, 5, "", "S"},
        {"third party", &AppManager::getThirdPackageinfos, R"({"sn":"S"})", 4, 7, 5, "", "S"},
        {"force stop", &AppManager::forceStopApp, R"({"sn":"S","requestInfo":{"packageName":"p","x":1}})", 4, 5, 4,
         R"({"packageName":"p"})", "S"},
        {"run", &AppManager::runApp, R"({"sn":"S","requestInfo":{"packageName":"p"}})", 4, 9, 4,
         R"({"packageName":"p"})", "S"},
        {"uninstall", &AppManager::uninstallPackage, uninstall, 4, 4, 4, uninstall, "S"},
        {"install", &AppManager::startUploadApkCore,
         R"({"sn":"S","packageName":"p","apkFile":"a.apk","startAfterInstall":false})", 4, 3, 4,
         R"({"sn":"S","packageName":"p","apkFile":"a.apk","startAfterInstall":false})", "S"},
        {"services", &AppManager::getTerminalService, R"({"sn":"S"})", 99, 1, 5, "", "S"},
        {"start service", &AppManager::startService, R"({"sn":"S"})", 99, 2, 4, R"({"serviceName":""})", "S"},
        {"stop service", &AppManager::stopService, R"({"taskInfo":{"serviceName":"svc"}})", 99, 3, 4,
         R"({"serviceName":"svc"})", ""},
    };
    FakeRequester requester;
    DataManager store;
    AppManager apps(requester, store);
    // The "stop service" row has no sn, so the request's sn is empty. "start service" has no
    // taskInfo, so its serviceName goes out as an empty string.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // One immediate reply is scripted per row, and the callback's first answer must carry its
        // text unchanged.
        requester.script(RequesterReply::now(0, R"({"ok":1})"));
        CallbackProbe probe;
        (apps.*row.op)(row.params, probe.callback());
        const DorvanRequestData sent = requester.last();
        EXPECT_EQ(sent.command, row.command);
        EXPECT_EQ(sent.subCode, row.subCode);
        EXPECT_EQ(sent.method, row.method);
        EXPECT_EQ(sent.param, 0);
        EXPECT_EQ(sent.data, row.body);
        EXPECT_EQ(sent.sn, row.sn);
        // Every operation, reads and writes alike, sends param 0 in en_SYSSET mode.
        EXPECT_EQ(sent.mode, en_SYSSET);
        EXPECT_EQ(probe.first().text, R"({"ok":1})");
    }
    CallbackProbe probe;
    // 65537 does not fit the uint16_t sub-code, yet the request still goes out with sub-code 1.
    apps.getPackageInfo(R"({"sn":"S"})", probe.callback(), 65537);
    EXPECT_EQ(requester.last().subCode, 1);

    // A missing apkFile, a requestInfo without packageName and a non-string serviceName are each
    // answered ERR_JSON by the time the call returns. None of them sends a request, so the count
    // stays as before.
    const size_t before = requester.count();
    CallbackProbe bad;
    apps.startUploadApkCore(R"({"sn":"S","packageName":"p","startAfterInstall":true})", bad.callback());
    apps.runApp(R"({"sn":"S","requestInfo":{}})", bad.callback());
    apps.startService(R"({"sn":"S","taskInfo":{"serviceName":1}})", bad.callback());
    EXPECT_EQ(bad.codes(), (std::vector<uint16_t>{ERR_JSON, ERR_JSON, ERR_JSON}));
    EXPECT_EQ(requester.count(), before);
}

}  // namespace
