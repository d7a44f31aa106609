// The system, network, VPN and package exports through the public header,
// against the fake terminal logged in on both links. Each TEST runs in its
// own process: one core each.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "dorvancore.h"
#include "dorvancore/dorvancore.h"
#include "dorvanerror.h"
#include "dorvansettings.h"
#include "exporthost.h"
#include "faketerminal.h"
#include "networkconfigurator/networkconfigurator.h"
#include "vpnconnection/vpnconnection.h"

namespace exportsystem_test {

using dorvan_test::FakeReply;
using dorvan_test::ReceivedRequest;
using json = nlohmann::json;
using namespace std::chrono_literals;

namespace {

// Both links in SetUp log in with this serial, and every withSn parameter addresses it.
const std::string kSn = "SN-SYS-1";
// This is the default reply to every request. The table test compares each answer with this exact
// text, which shows the reply is handed on unchanged.
const char* const kReply = R"({"terminal":"answer"})";
// The three secrets are distinct markers. The last test searches the captured console, the log and
// the sent request bodies for each of them.
const char* const kWifiSecret = "wifi-SECRET-7";
const char* const kPskSecret = "psk-SECRET-8";
const char* const kApnSecret = "apn-SECRET-9";

using dorvan_test::Answer;
using dorvan_test::ExportHost;

// One exported call, whatever its shape.
struct Export {
    // Each constructor sets exactly one of the two pointers and leaves the other null. Callers
    // tell the shapes apart by whether `a` is set.
    ExportHost::Exported a = nullptr;
    ExportHost::ExportedObject b = nullptr;
    Export(ExportHost::Exported f) : a(f) {}        // NOLINT: the table lists bare functions
    Export(ExportHost::ExportedObject f) : b(f) {}  // NOLINT
    // Calls with no callback: a null function pointer for the plain shape, or a
    // default-constructed DorvanCompletion for the object shape.
    void withoutCallback(const std::string& text) const {
        if (a) a(text.c_str(), nullptr);
        else b(text.c_str(), DorvanCompletion());
    }
};

// Dispatches to the ExportHost::call overload that matches the shape. The overload returns every
// answer delivered, so tests can check that exactly one came.
std::vector<Answer> callExport(const Export& fn, const std::string& text) {
    return fn.a ? ExportHost::call(fn.a, text.c_str()) : ExportHost::call(fn.b, text.c_str());
}

// The export-test host's time scale makes the 60 s limits 3 s and the 5 s
// ones 250 ms.
class ExportSystem : public dorvan_test::ExportHost {
protected:
    void SetUp() override {
        // Set before the base SetUp runs. The ping test expects this text to yield the two host
        // names split at the comma, with the space dropped.
        setenv("DORVAN_PING_KNOWN_HOSTS", "ping-a.test, ping-b.test", 1);
        ASSERT_NO_FATAL_FAILURE(ExportHost::SetUp());
        // The default reply is set before the logins, so any request they make is answered too.
        m_term.setDefaultReply(FakeReply::ok(kReply));
        ASSERT_TRUE(loginLink(kSn, en_NORMAL));
        // Each login's own reads (storage, FTP account) are out once it returns.
        ASSERT_TRUE(loginLink(kSn, en_SYSSET));
        // Drops the login traffic so each test's request checks see only its own frames.
        m_term.clearRecords();
    }
};

// For example, withSn("") gives {"sn":"SN-SYS-1"}, and withSn("\"enable\":true") gives
// {"sn":"SN-SYS-1","enable":true}.
std::string withSn(const std::string& rest) { return R"({"sn":")" + kSn + "\"" + (rest.empty() ? "" : "," + rest) + "}"; }

// Shared by the VPN table row and the secret test. Its sharedSecretKey carries kPskSecret, which
// must reach the terminal but never the log.
const std::string kVpnInfo = std::string(R"({"name":"n","address":"a","protocolType":1,"username":"u","password":"vpn-pw",)") +
                             R"("sharedSecretKey":")" + kPskSecret +
                             R"(","redialNumber":3,"redialInterval":5,"sessionTimeout":60,"isReconnect":true})";

TEST_F(ExportSystem, EveryExportSendsItsRequestAndPassesTheReplyOn) {
    // A marker compared by value when the body is checked. Rows holding "=" expect the parameter
    // text forwarded unchanged instead of a rebuilt body.
    const std::string self = "=";  // the body is the parameter text itself
    struct Row {
        const char* name;
        Export fn;
        std::string params;
        uint16_t command;
        uint8_t subCode;
        uint8_t method;
        EnTerminalTcpMode link;
        std::string body;
    };
    // The source object the core puts in some bodies. The VPN row shows a caller-given source of
    // {type:9,platform:9} replaced by this one.
    const std::string src = R"({"platform":1,"type":0})";
    // Stray spaces and an unknown "extra" key make this text differ from any re-serialized form.
    // The "=" check therefore proves setFlightMode forwards it byte for byte.
    const std::string flight = " {\"sn\": \"" + kSn + "\", \"enable\": true, \"extra\": [1] }";
    const std::string uninstall = withSn(R"("packageName":"com.p","x":1)");
    const std::string install = withSn(R"("packageName":"com.p","apkFile":"/sdcard/p.apk","startAfterInstall":true)");
    // Expected bodies are rebuilt with sorted keys and defaults for absent members. For example,
    // setAPNetwork with only aliasName sends channelId 6 and empty password and suffix,
    // setOTGUSBMode's value 1 goes out as 1.0, setCustomResolution drops x, and
    // setAPNetworkOpenStatus drops aliasName. SetReBootTask with "IMMEDIATELY" uses the
    // system-settings link, while "IMMEDIATELY " with a trailing space uses the main link.
    const Row rows[] = {
        // ---- system functions ----
        {"setSyncPlay", setSyncPlay, withSn(R"("enable":true)"), 22, 11, 4, en_NORMAL,
         R"({"enable":true,"source":)" + src + R"(,"type":"SYNC_PLAY"})"},
        {"getSyncPlay", getSyncPlay, withSn(""), 22, 11, 5, en_NORMAL, ""},
        {"reboot", reboot, withSn(R"("rebootInfo":{"executionType":"IMMEDIATELY","reason":"r"})"), 22, 1, 4, en_NORMAL,
         R"({"conditions":[],"executionType":"IMMEDIATELY","reason":"r","source":{"platform":1,"type":0},"type":""})"},
        {"setReBootWipeUserData", setReBootWipeUserData, withSn(R"("setInfo":{"reason":"w"})"), 22, 3, 4, en_NORMAL,
         R"({"reason":"w"})"},
        {"clearAllMedias", clearAllMedias, withSn(""), 22, 5, 4, en_NORMAL, ""},
        {"getOTGUSBMode", getOTGUSBMode, withSn(""), 22, 6, 5, en_SYSSET, ""},
        {"setOTGUSBMode", setOTGUSBMode, withSn(R"("modeInfo":{"value":1})"), 22, 6, 4, en_SYSSET, R"({"value":1.0})"},
        {"setCurrentResolutio", setCurrentResolutio, withSn(R"("resolutionInfo":{"displayMode":2,"resolutionValue":"1080p"})"),
         22, 7, 4, en_NORMAL, R"({"displayMode":2,"resolutionValue":"1080p"})"},
        {"getCurrentResolution", getCurrentResolution, withSn(R"("requestInfo":{"displayMode":1})"), 22, 7, 5, en_NORMAL,
         R"({"displayMode":1})"},
        {"getSupportedResolution", getSupportedResolution, withSn(""), 22, 8, 5, en_NORMAL, R"({"displayMode":0})"},
        {"GetReBootTask", GetReBootTask, withSn(""), 22, 1, 5, en_NORMAL, ""},
        {"SetReBootTask immediate", SetReBootTask, withSn(R"("taskInfo":{"executionType":"IMMEDIATELY"})"), 22, 1, 4,
         en_SYSSET, R"({"conditions":[],"executionType":"IMMEDIATELY","reason":"","source":{"platform":1,"type":0},"type":""})"},
        {"SetReBootTask timed", SetReBootTask, withSn(R"("taskInfo":{"executionType":"IMMEDIATELY "})"), 22, 1, 4,
         en_NORMAL, R"({"conditions":[],"executionType":"IMMEDIATELY ","reason":"","source":{"platform":1,"type":0},"type":""})"},
        {"getHdmiOutputStatus", getHdmiOutputStatus, withSn(""), 22, 4, 5, en_NORMAL, ""},
        {"setHdmiOutputStatus", setHdmiOutputStatus, withSn(R"("info":{"value":1})"), 22, 4, 4, en_NORMAL, R"({"value":1})"},
        {"setCustomResolution", setCustomResolution, withSn(R"("info":{"displayMode":1,"width":1920,"height":1080,"x":0})"),
         22, 16, 4, en_NORMAL, R"({"displayMode":1,"height":1080,"width":1920})"},
        // ---- Wi-Fi and access point ----
        {"getWifiList", getWifiList, withSn(""), 19, 5, 5, en_NORMAL, ""},
        {"connectWifiNetwork", connectWifiNetwork, withSn(R"("taskInfo":{"ssid":"net","password":""})"), 19, 3, 4,
         en_NORMAL, R"({"password":"","ssid":"net"})"},
        {"disconnectWifiNetwork", disconnectWifiNetwork, withSn(R"("taskInfo":{"ssid":"net"})"), 19, 4, 4, en_NORMAL,
         R"({"ssid":"net"})"},
        {"sendForgetWifiCommand", sendForgetWifiCommand, withSn(R"("taskInfo":{"ssid":"net"})"), 19, 2, 4, en_NORMAL,
         R"({"ssid":"net"})"},
        {"getWifiEnabled", getWifiEnabled, withSn(""), 19, 1, 5, en_NORMAL, ""},
        {"setWifiEnabled", setWifiEnabled, withSn(R"("taskInfo":{"state":1})"), 19, 1, 4, en_NORMAL, R"({"state":1})"},
        {"setWifiApStationSwitch", setWifiApStationSwitch, withSn(R"("taskInfo":{"state":2,"ssid":"s","password":"p"})"), 17,
         2, 4, en_NORMAL, R"({"hiddenSSID":false,"password":"p","security":"","ssid":"s","state":2})"},
        {"getWifiCurrentStatus", getWifiCurrentStatus, withSn(""), 153, 0, 0, en_NORMAL,
         R"({"source":)" + src + R"(,"taskArray":[{"action":5,"data":"","type":"WIFI_AP_STATION_SWITCH"}]})"},
        {"getAPNetwork", getAPNetwork, withSn(""), 17, 0, 5, en_NORMAL, ""},
        {"setAPNetwork", setAPNetwork, withSn(R"("aliasName":"ap")"), 17, 0, 1, en_NORMAL,
         R"({"aliasName":"ap","channelId":6,"password":"","suffix":""})"},
        {"setAPNetwork channel", setAPNetwork, withSn(R"("channelId":11)"), 17, 0, 1, en_NORMAL,
         R"({"aliasName":"","channelId":11,"password":"","suffix":""})"},
        {"getAPNetworkOpenStatus", getAPNetworkOpenStatus, withSn(""), 17, 1, 34, en_NORMAL, ""},
        {"setAPNetworkOpenStatus", setAPNetworkOpenStatus, withSn(R"("enable":true,"aliasName":"x")"), 17, 1, 33,
         en_NORMAL, R"({"enable":true})"},
        // ---- mobile network, APNs, flight mode, Ethernet ----
        {"getMobileNetwork", getMobileNetwork, withSn(""), 35, 1, 5, en_NORMAL, ""},
        {"setMobileNetwork", setMobileNetwork,
         withSn(R"("mobileData":{"basicConfigs":{"mobileData":true,"dataRoaming":false,"enable4G":true},)"
                R"("advanced":{"networkType":"LTE","APN":{"providerName":"op"}}})"),
         35, 1, 4, en_NORMAL,
         R"({"advanced":{"APN":{"providerName":"op"},"networkType":"LTE"},"basicConfigs":{"dataRoaming":false,"enable4G":true,"mobileData":true}})"},
        {"isMobileModuleExisted", isMobileModuleExisted, withSn(""), 35, 2, 5, en_NORMAL, ""},
        {"getAPNInfo", getAPNInfo, withSn(""), 35, 3, 5, en_NORMAL, ""},
        {"setAPNInfo", setAPNInfo, withSn(R"("APNs":["{\"Apn\":\"a\"}"])"), 35, 3, 4, en_NORMAL,
         R"({"APNs":[{"Apn":"a","authtype":"","carrier":"","isUsed":false,"isUserDefined":false,"mcc":"","mmsc":"",)"
         R"("mmsport":"","mmsproxy":"","mnc":"","password":"","port":"","protocol":"","proxy":"","roamingProtocol":"",)"
         R"("server":"","type":"","user":""}]})"},
        {"setFlightMode", setFlightMode, flight, 35, 4, 4, en_NORMAL, self},
        {"getFlightMode", getFlightMode, withSn(""), 35, 4, 5, en_NORMAL, ""},
        {"get4GNetworkStatus", get4GNetworkStatus, withSn(""), 35, 5, 5, en_NORMAL, ""},
        {"getEthernetInfo", getEthernetInfo, withSn(""), 34, 0, 5, en_NORMAL, ""},
        {"setEthernetInfo", setEthernetInfo, withSn(R"("taskInfo":{"ethernets":[{"scopeId":0,"name":"eth0","dhcp":true}]})"),
         34, 0, 4, en_NORMAL, R"({"ethernets":[{"dhcp":true,"dns":[],"gateWay":"","ip":"","mask":"","name":"eth0","scopeId":0}]})"},
        // ---- packages and VPN, system-settings link ----
        {"getInstalledPackageInfo", getInstalledPackageInfo, withSn(""), 4, 1, 5, en_SYSSET, ""},
        {"getRunningPackageInfo", getRunningPackageInfo, withSn(""), 4, 6, 5, en_SYSSET, ""},
        {"forceStopApp", forceStopApp, withSn(R"("requestInfo":{"packageName":"com.p"})"), 4, 5, 4, en_SYSSET,
         R"({"packageName":"com.p"})"},
        {"uninstallPackage", uninstallPackage, uninstall, 4, 4, 4, en_SYSSET, self},
        {"startUploadApkCore", startUploadApkCore, install, 4, 3, 4, en_SYSSET, self},
        {"kmGetVPNConnectInfo", kmGetVPNConnectInfo, withSn(""), 22, 14, 5, en_SYSSET, ""},
        {"kmSetVPNConnectInfo", kmSetVPNConnectInfo,
         withSn(R"("taskInfo":{"guid":"g","taskAction":"ADD","source":{"type":9,"platform":9},"vpnInfo":)" + kVpnInfo + "}"),
         22, 14, 4, en_SYSSET,
         R"({"guid":"g","source":{"platform":1,"type":0},"taskAction":"ADD","vpnInfo":)" + json::parse(kVpnInfo).dump() + "}"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Clearing before each row lets exactly one recorded request be attributed to that row.
        m_term.clearRecords();
        const std::vector<Answer> answer = callExport(row.fn, row.params);
        ASSERT_EQ(answer.size(), 1u);
        EXPECT_EQ(answer[0], (Answer{uint16_t(0), std::string(kReply)}));
        // The answer was recorded on the test's own thread, not on a worker thread of the core.
        EXPECT_EQ(answer[0].thread, std::this_thread::get_id());
        const auto requests = m_term.requests();
        ASSERT_EQ(requests.size(), 1u);
        const ReceivedRequest& got = requests[0];
        EXPECT_EQ(got.command, row.command);
        EXPECT_EQ(got.subCode, row.subCode);
        EXPECT_EQ(got.method, row.method);
        // None of these exports sets the frame's param field.
        EXPECT_EQ(got.param, 0);
        EXPECT_EQ(got.link, row.link);
        // For "=" rows the sent body must equal the parameter text itself; for all other rows it
        // must equal the listed body.
        EXPECT_EQ(got.body, row.body == self ? row.params : row.body);
    }
}

TEST_F(ExportSystem, RefusalsAnswerAtOnceAndSendNothing) {
    struct Row {
        const char* name;
        Export fn;
        std::string params;
        uint16_t code;
    };
    // A missing sn gives ERR_JSON for some exports and ERR_NOT_LOGINED for others. The table pins
    // which is which. Values of the wrong JSON type, such as "true" or "no" as text, also count as
    // JSON errors, as does an APNs element that is not JSON text.
    const Row rows[] = {
        {"malformed", setSyncPlay, "{\"sn\":", ERR_JSON},
        {"malformed, callback object", setHdmiOutputStatus, "[1,", ERR_JSON},
        {"reboot task without taskInfo", SetReBootTask, withSn(""), ERR_JSON},
        {"custom resolution without height", setCustomResolution, withSn(R"("info":{"displayMode":1,"width":2})"), ERR_JSON},
        {"wifi without password", connectWifiNetwork, withSn(R"("taskInfo":{"ssid":"s"})"), ERR_JSON},
        {"switch with text hiddenSSID", setWifiApStationSwitch,
         withSn(R"("taskInfo":{"state":1,"ssid":"s","password":"p","hiddenSSID":"no"})"), ERR_JSON},
        {"flight mode with text enable", setFlightMode, withSn(R"("enable":"true")"), ERR_JSON},
        {"apn element not JSON", setAPNInfo, withSn(R"("APNs":["apn"])"), ERR_JSON},
        {"install without apkFile", startUploadApkCore, withSn(R"("packageName":"p","startAfterInstall":true)"), ERR_JSON},
        {"vpn without isReconnect", kmSetVPNConnectInfo,
         withSn(R"("taskInfo":{"guid":"g","taskAction":"a","source":{},"vpnInfo":{"name":"n"}})"), ERR_JSON},
        {"reboot tasks without sn", GetReBootTask, "{}", ERR_JSON},
        {"wifi list without sn", getWifiList, "{}", ERR_JSON},
        {"open status without sn", getAPNetworkOpenStatus, "{}", ERR_JSON},
        {"sync play without sn", getSyncPlay, "{}", ERR_NOT_LOGINED},
        {"access point without sn", getAPNetwork, "[]", ERR_NOT_LOGINED},
        {"unknown terminal", getWifiList, R"({"sn":"SN-NOBODY"})", ERR_NOT_LOGINED},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::vector<Answer> answer = callExport(row.fn, row.params);
        ASSERT_EQ(answer.size(), 1u);
        EXPECT_EQ(answer[0].code, row.code);
    }
    // Records are not cleared inside the loop, so this one check covers every row above.
    EXPECT_TRUE(m_term.requests().empty());

    // With only the main link logged in, the system-settings rows are refused.
    ASSERT_TRUE(logout(en_SYSSET));
    const Row linkRows[] = {
        {"otg", getOTGUSBMode, withSn(""), ERR_NOT_LOGINED},
        {"immediate reboot task", SetReBootTask, withSn(R"("taskInfo":{"executionType":"IMMEDIATELY"})"), ERR_NOT_LOGINED},
        {"force stop", forceStopApp, withSn(R"("requestInfo":{"packageName":"p"})"), ERR_NOT_LOGINED},
        {"installed packages", getInstalledPackageInfo, withSn(""), ERR_NOT_LOGINED},
        {"vpn", kmGetVPNConnectInfo, withSn(""), ERR_NOT_LOGINED},
    };
    for (const Row& row : linkRows) {
        SCOPED_TRACE(row.name);
        const std::vector<Answer> answer = callExport(row.fn, row.params);
        ASSERT_EQ(answer.size(), 1u);
        // The refusal carries the fixed text "not logined" as well as the code.
        EXPECT_EQ(answer[0], (Answer{row.code, std::string("not logined")}));
    }
    EXPECT_TRUE(m_term.requests().empty());
    // A timed reboot task still goes out on the main link.
    EXPECT_EQ(callExport(SetReBootTask, withSn(R"("taskInfo":{"executionType":"TIMING"})")).at(0).code, 0);
    EXPECT_EQ(m_term.requests().at(0).link, en_NORMAL);
}

TEST_F(ExportSystem, PingVerdictWithConfiguredHosts) {
    // The configured hosts are read from the environment variable set in SetUp.
    EXPECT_EQ(NetworkConfigurator::pingKnownHostsSetting(), (std::vector<std::string>{"ping-a.test", "ping-b.test"}));
    struct Row {
        FakeReply reply;
        uint16_t code;
        std::string text;
    };
    // The verdicts are as follows. A true state with a url in the configured list, compared
    // case-sensitively, answers 0 with that url. A true state with any other url, including
    // "PING-A.test", answers ERR_NOT_PUBLIC_NETWORK with the url. A false or missing state answers
    // ERR_PING_FAILED. An unparsable reply answers ERR_JSON with nlohmann's exception text. A
    // terminal error passes its own code and text.
    const Row rows[] = {
        {FakeReply::ok(R"({"state":true,"url":"ping-b.test"})"), 0, "ping-b.test"},
        {FakeReply::ok(R"({"state":true,"url":"cn.qelto.example"})"), ERR_NOT_PUBLIC_NETWORK, "cn.qelto.example"},
        {FakeReply::ok(R"({"state":true,"url":"PING-A.test"})"), ERR_NOT_PUBLIC_NETWORK, "PING-A.test"},
        {FakeReply::ok(R"({"state":false,"url":"ping-a.test"})"), ERR_PING_FAILED, "ping failed"},
        {FakeReply::ok(R"({"url":"ping-a.test"})"), ERR_PING_FAILED, "ping failed"},
        {FakeReply::ok("not json"), ERR_JSON,
         "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error while parsing value - invalid literal; last read: 'no'"},
        {FakeReply::error(7, "busy"), 7, "busy"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.reply.body);
        // The reply to command 107 is replaced on each iteration, so no row sees an earlier row's
        // reply.
        m_term.reply(107, row.reply);
        const std::vector<Answer> answer = callExport(getNetworkPing, withSn(""));
        ASSERT_EQ(answer.size(), 1u);
        EXPECT_EQ(answer[0], (Answer{row.code, row.text}));
    }
}

TEST_F(ExportSystem, TaskArrayReplyOfTheStationStatePassesByteForByte) {
    // The spaces and the object-valued data would change if the reply were parsed and dumped
    // again. Exact equality shows the answer is the raw text.
    const std::string reply = R"({ "currentTime": "t", "taskArray": [ {"type":"WIFI_AP_STATION_SWITCH","data":{"state":2}} ] })";
    m_term.reply(153, FakeReply::ok(reply));
    EXPECT_EQ(callExport(getWifiCurrentStatus, withSn("")).at(0), (Answer{uint16_t(0), reply}));
}

TEST_F(ExportSystem, RebootVariantAnswers553OnSilenceAndOnADroppedLink) {
    const std::string wipe = withSn(R"("setInfo":{"reason":"r"})");
    const std::string wifi = withSn(std::string(R"("taskInfo":{"ssid":"s","password":")") + kWifiSecret + "\"}");
    const std::string sw = withSn(R"("taskInfo":{"state":1,"ssid":"s","password":"p"})");
    const std::string timeoutText = "SET_RE_BOOT_WIPE_USER_DATA_CALLBACK_TIMEOUT";

    // Silent terminal: the 5 s limit (250 ms here).
    m_term.reply(22, 3, 4, FakeReply::none());
    m_term.reply(19, 3, 4, FakeReply::none());
    m_term.reply(17, 2, 4, FakeReply::none());
    // These three exports answer with the same timeout code and text on silence, not the generic
    // callback timeout used by the plain export below.
    for (const auto& c : {std::make_pair(Export(setReBootWipeUserData), wipe), std::make_pair(Export(connectWifiNetwork), wifi),
                          std::make_pair(Export(setWifiApStationSwitch), sw)}) {
        const auto start = std::chrono::steady_clock::now();
        const std::vector<Answer> answer = callExport(c.first, c.second);
        // The scaled limit is 250 ms. Allowing 10 ms of slack gives the 240 ms lower bound, which
        // shows the answer came only after the limit.
        EXPECT_GE(std::chrono::steady_clock::now() - start, 240ms);
        ASSERT_EQ(answer.size(), 1u);
        EXPECT_EQ(answer[0], (Answer{uint16_t(ERR_SET_RE_BOOT_WIPE_USER_DATA_CALLBACK_TIMEOUT), timeoutText}));
    }
    // A plain export on a silent terminal waits its full limit and answers 65535.
    m_term.reply(19, 4, 4, FakeReply::none());
    EXPECT_EQ(callExport(disconnectWifiNetwork, withSn(R"("taskInfo":{"ssid":"s"})")).at(0).code, ERR_CALLBACK_TIMEOUT);

    // The terminal drops the link instead of answering: 553 at once, long
    // before the limit (made 5 s again here).
    dorvan::Settings s = dorvan::Settings::get();
    s.timeScale = 1.0;
    dorvan::Settings::overrideForTest(s);
    // The handler claims only requests of command 19 and sends no reply. Returning false leaves
    // other commands on their normal replies. The links are closed from a detached thread, so the
    // close happens outside the handler's call.
    m_term.onRequest([this](const ReceivedRequest& r, FakeReply& out) {
        if (r.command != 19) return false;
        out = FakeReply::none();
        std::thread([this] { m_term.closeLinks(); }).detach();
        return true;
    });
    const auto start = std::chrono::steady_clock::now();
    const std::vector<Answer> answer = callExport(connectWifiNetwork, wifi);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
    ASSERT_EQ(answer.size(), 1u);
    EXPECT_EQ(answer[0], (Answer{uint16_t(ERR_SET_RE_BOOT_WIPE_USER_DATA_CALLBACK_TIMEOUT), timeoutText}));
}

TEST_F(ExportSystem, EmptyCallbackObjectsRunAndDeliverNothing) {
    // Each export is called with no usable callback. The test checks only that exactly one request
    // still goes out, since no answer can be collected.
    for (Export fn : {Export(getHdmiOutputStatus), Export(getFlightMode), Export(get4GNetworkStatus)}) {
        m_term.clearRecords();
        fn.withoutCallback(withSn(""));
        EXPECT_EQ(m_term.requests().size(), 1u);
    }
}

TEST_F(ExportSystem, SecretsReachTheTerminalButNoLogOrConsole) {
    const std::string wifi = withSn(std::string(R"("taskInfo":{"ssid":"s","password":")") + kWifiSecret + "\"}");
    const std::string apn = withSn(std::string(R"("APNs":[{"Apn":"a","password":")") + kApnSecret + "\"}]");
    const std::string vpn =
        withSn(R"("taskInfo":{"guid":"g","taskAction":"ADD","source":{},"vpnInfo":)" + kVpnInfo + "}");
    const std::string vpnTask = withSn(R"("action":2,"data":{"guid":"g","taskAction":"ADD","source":{},"vpnInfo":)" + kVpnInfo + "}");
    // Capture starts before the first call, so anything printed while handling secrets is caught.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    callExport(connectWifiNetwork, wifi);
    callExport(setAPNInfo, apn);
    callExport(kmSetVPNConnectInfo, vpn);
    callExport(setAPNetwork, withSn(std::string(R"("password":")") + kWifiSecret + "\""));
    callExport(setWifiApStationSwitch, withSn(std::string(R"("taskInfo":{"state":1,"ssid":"s","password":")") + kWifiSecret + "\"}"));
    // Malformed texts are logged with the JSON error: still masked.
    callExport(connectWifiNetwork, std::string(R"({"sn":")") + kSn + R"(","taskInfo":{"password":")" + kWifiSecret + "\"");
    // The number 1 for isUsed is a type mismatch on otherwise valid JSON, a second way into the
    // error log.
    callExport(setAPNInfo, std::string(R"({"sn":")") + kSn + R"(","APNs":[{"password":")" + kApnSecret + R"(","isUsed":1}]})");
    callExport(kmSetVPNConnectInfo, withSn(std::string(R"("taskInfo":{"vpnInfo":{"sharedSecretKey":")") + kPskSecret + "\"}}"));
    callExport(getFlightMode, withSn(std::string(R"("password":")") + kWifiSecret + "\""));
    // The task-array form writes its body to the debug log.
    dorvan_test::CallbackProbe answered;
    // Calls the module's VPNManagerFor0x99 directly with the task-array text. Waiting up to 5 s
    // for its answer ensures its log lines exist before the capture ends.
    DorvanCore::getInstance().module<VPNConnection>()->VPNManagerFor0x99(vpnTask, answered.callback());
    EXPECT_TRUE(answered.waitFor(1, 5s));
    const std::string console = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    const std::string log = logText();
    // Each secret must be absent from both the captured console and the log text.
    for (const char* secret : {kWifiSecret, kPskSecret, kApnSecret}) {
        EXPECT_EQ(console.find(secret), std::string::npos) << secret;
        EXPECT_EQ(log.find(secret), std::string::npos) << secret;
    }
    // The terminal received them.
    std::string bodies;
    // Joins the bodies of every request sent in this test. Each secret must appear there, so
    // masking applies only to output and never to what the terminal receives.
    for (const auto& r : m_term.requests()) bodies += r.body;
    for (const char* secret : {kWifiSecret, kPskSecret, kApnSecret})
        EXPECT_NE(bodies.find(secret), std::string::npos) << secret;
}

}  // namespace

}  // namespace exportsystem_test
