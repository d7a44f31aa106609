// Terminal descriptions, monitoring-cloud settings, screen user information,
// local records and the settings document through the public header, against
// the fake terminal and the local HTTPS cloud on loopback.
#include <gtest/gtest.h>

#include <openssl/evp.h>

#include <chrono>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "datamanager/datamanager.h"
#include "dorvanerror.h"
#include "exporthost.h"
#include "jsonserializer/configinfo.h"
#include "kelmtime.h"
#include "localcloud.h"
#include "login/defaultconfiginfo.h"

namespace exportterminalinfo_test {

using dorvan_test::FakeReply;
using dorvan_test::Answer;
using dorvan_test::LocalCloud;
using json = nlohmann::json;
using Clock = std::chrono::steady_clock;

namespace {

const std::string kSn = "SN-INFO-1";
// A second terminal used to show that per-serial and binding-store writes for kSn leave other
// records alone.
const std::string kOther = "SN-INFO-OTHER";
const Answer kSuccess{0, "Success"};

// For example, snJson() gives {"sn":"SN-INFO-1"}.
std::string snJson(const std::string& sn = kSn) { return json{{"sn", sn}}.dump(); }

class ExportTerminalInfo : public dorvan_test::ExportHost {
protected:
    // Reads one field of a terminal's record in the per-serial table.
    std::string stored(DorvanFieldName field, const std::string& sn = kSn) {
        return store().getStringFromSN(sn, field);
    }
    // The number of requests of one command recorded so far. Tests compare counts before and after
    // a call to see whether it sent anything.
    size_t sent(uint16_t command) { return m_term.requests(command).size(); }
    // The newest request of a command; a failure when none came.
    dorvan_test::ReceivedRequest last(uint16_t command) {
        const auto all = m_term.requests(command);
        if (all.empty()) {
            ADD_FAILURE() << "no request of command " << command;
            // A default-constructed request lets the caller continue; ADD_FAILURE has already
            // marked the test as failed.
            return {};
        }
        return all.back();
    }
    static long long msSince(Clock::time_point t) {
        return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t).count();
    }
};

}  // namespace

TEST_F(ExportTerminalInfo, DescriptionsWaitForTheFirmwareThenAnswerBuiltInProfiles) {
    // productName is set but no version is stored yet. Both description exports therefore refuse
    // with the firmware-version error.
    login(kSn);
    store().setStringWithSN(kSn, DorvanFieldName::productName, "T8");
    const Answer noVersion{ERR_UNGETFIRMWARE_VERSIONISNULL, "not get firmware,version is null"};
    EXPECT_EQ(one(getconfiguration, snJson()), noVersion);
    EXPECT_EQ(one(getProductInfo, snJson()), noVersion);

    // Command 1, sub-code 2, method 5 is the firmware query. Its mainVersion is stored as the
    // terminal's version.
    m_term.reply(1, 2, 5, FakeReply::ok(R"({"mainVersion":"1.2.8","model":"m"})"));
    EXPECT_EQ(one(getFirmwareInfos, snJson()).code, 0);
    EXPECT_EQ(stored(DorvanFieldName::version), "1.2.8");

    const Answer config = one(getconfiguration, snJson());
    EXPECT_EQ(config.code, 0);
    // The exact sizes pin the built-in documents that are answered and stored for this product
    // once a version exists.
    EXPECT_EQ(config.text.size(), 1713u);
    EXPECT_TRUE(json::parse(config.text)["config_info"]["RESET"].get<bool>());  // the reset profile
    EXPECT_EQ(stored(DorvanFieldName::configInfo), config.text);
    const Answer product = one(getProductInfo, snJson());
    EXPECT_EQ(product.code, 0);
    EXPECT_EQ(product.text.size(), 324u);
    EXPECT_EQ(stored(DorvanFieldName::productInfo), product.text);
    // Built-in answers: not a frame of command 56 went out.
    EXPECT_EQ(sent(56), 0u);
}

TEST_F(ExportTerminalInfo, CapabilityReplyAroundFirmware133) {
    login(kSn);
    store().setStringWithSN(kSn, DorvanFieldName::productName, "T9");
    // The reply's top-level WIFI is false while Network.Wifi is true. The cases show which of
    // these ends in Network.Wifi for each version.
    m_term.reply(56, 1, 5, FakeReply::ok(R"({"version":"v9","config_info":{"WIFI":false,"Network":{"Wifi":true}}})"));
    struct Case {
        const char* version;
        bool wifi;  // what "Network" > "Wifi" ends as
    } cases[] = {{"1.3.2", false}, {"1.3.2.9", false}, {"1.3.3", true}, {"QX-1.3.2", true}, {"1.6.0", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        store().setStringWithSN(kSn, DorvanFieldName::version, c.version);
        const size_t before = sent(56);
        const Answer a = one(getconfiguration, snJson());
        ASSERT_EQ(a.code, 0) << a.text;
        // With "T9" stored, each call queries the terminal once with an empty body, unlike the
        // built-in answers of the previous test.
        EXPECT_EQ(sent(56), before + 1);
        EXPECT_EQ(last(56).body, "");
        const json doc = json::parse(a.text);
        EXPECT_EQ(doc["config_info"]["Network"]["Wifi"], c.wifi);
        EXPECT_EQ(doc["version"], "v9");
        // Members the reply left out come from the default document; keys sorted.
        EXPECT_EQ(doc["config_info"]["ScreenConfig"]["ScreenJoint"], true);
        EXPECT_EQ(a.text.rfind(R"({"config_info":{)", 0), 0u);
        EXPECT_EQ(stored(DorvanFieldName::configInfo), a.text);
    }
}

TEST_F(ExportTerminalInfo, FirmwareUpgradeStatusAndCloudBinding) {
    login(kSn);
    // Both terminals get binding records with version 2.2.0, so the steps' effect on kSn's binding
    // record can be told apart from kOther's.
    for (const std::string& sn : {kSn, kOther}) {
        store().setStringWithBindingSN(sn, DorvanFieldName::sn, sn);
        store().setStringWithBindingSN(sn, DorvanFieldName::version, "2.2.0");
    }
    struct Step {
        const char* reply;
        bool forgetVersion;  // nothing stored before this query
        int upgradeStatus;
        const char* isUpgrade;
    } steps[] = {
        {R"({"mainVersion":"2.2.0"})", true, -1, ""},
        {R"({"mainVersion":"2.2.0","upgradeStatus":7})", true, 7, ""},
        {R"({"mainVersion":"2.2.0","upgradeStatus":7})", false, 0, ""},
        {R"({"mainVersion":"2.3.0.0.0"})", false, 1, ""},  // not past 2.3.0.0.0
        {R"({"mainVersion":"2.4.0"})", false, 1, "1"},
        {R"({"mainVersion":"2.3.1"})", false, 2, "1"},  // never reset here
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.reply);
        // Only the per-serial version is cleared; the binding record keeps its version.
        if (s.forgetVersion) store().setStringWithSN(kSn, DorvanFieldName::version, "");
        m_term.reply(1, 2, 5, FakeReply::ok(s.reply));
        const Answer a = one(getFirmwareInfos, snJson());
        ASSERT_EQ(a.code, 0) << a.text;
        const json doc = json::parse(a.text);
        EXPECT_EQ(doc["upgradeStatus"], s.upgradeStatus);
        // Each answer is stored whole as firmwareInfo, and both version fields follow the reply's
        // mainVersion.
        EXPECT_EQ(stored(DorvanFieldName::firmwareInfo), a.text);
        EXPECT_EQ(stored(DorvanFieldName::version), doc["mainVersion"].get<std::string>());
        EXPECT_EQ(store().getStringFromSNBindingSN(kSn, DorvanFieldName::IsUpgrade), s.isUpgrade);
        EXPECT_EQ(store().getStringFromSNBindingSN(kSn, DorvanFieldName::version), doc["mainVersion"].get<std::string>());
    }
    EXPECT_EQ(store().getStringFromSNBindingSN(kOther, DorvanFieldName::version), "2.2.0");
    EXPECT_EQ(store().getStringFromSNBindingSN(kOther, DorvanFieldName::IsUpgrade), "");
    // The firmware query is sent with an empty body.
    EXPECT_EQ(last(1).body, "");
}

TEST_F(ExportTerminalInfo, FailedAndUnreadableReplies) {
    login(kSn);
    store().setMapValueFromSN(kSn, {{DorvanFieldName::version, "1.5.0"}, {DorvanFieldName::productName, "T9"}});
    struct Op {
        const char* name;
        dorvan_test::ExportHost::Exported fn;
        uint16_t command;
        uint8_t subCode;
        DorvanFieldName field;
        // For operations whose reply is parsed, unparsable text is an error. For the others, the
        // text is answered and stored as it came.
        bool parsed;  // the reply is read, not stored as it came
    } ops[] = {
        {"capability", getconfiguration, 56, 1, DorvanFieldName::configInfo, true},
        {"product", getProductInfo, 56, 0, DorvanFieldName::productInfo, false},
        {"firmware", getFirmwareInfos, 1, 2, DorvanFieldName::firmwareInfo, true},
        {"packages", getInstalledPackageVersions, 1, 1, DorvanFieldName::installedPackageVersions, false},
    };
    for (const Op& op : ops) {
        SCOPED_TRACE(op.name);
        // A marker value that shows whether a failed call left the field untouched.
        store().setStringWithSN(kSn, op.field, "before");
        m_term.reply(op.command, op.subCode, 5, FakeReply::error(9, "refused"));
        // A terminal error passes its code and text through and stores nothing.
        EXPECT_EQ(one(op.fn, snJson()), (Answer{9, "refused"}));
        EXPECT_EQ(stored(op.field), "before");

        m_term.reply(op.command, op.subCode, 5, FakeReply::ok("{not json"));
        const auto start = Clock::now();
        const Answer a = one(op.fn, snJson());
        // The 2000 ms bound shows an unparsable reply is answered at once rather than left to the
        // callback timeout.
        EXPECT_LT(msSince(start), 2000);  // answered, not timed out
        if (op.parsed) {
            EXPECT_EQ(a.code, ERR_JSON);
            EXPECT_EQ(stored(op.field), "before");
        } else {
            EXPECT_EQ(a, (Answer{0, "{not json"}));
            EXPECT_EQ(stored(op.field), "{not json");
        }
    }
    // None of the failures touched the stored version.
    EXPECT_EQ(stored(DorvanFieldName::version), "1.5.0");
}

TEST_F(ExportTerminalInfo, PackageQueryBodies) {
    login(kSn);
    const std::string reply = R"({"result":[{"packageName":"a","versionName":"1","versionCode":1}]})";
    m_term.reply(1, 1, 5, FakeReply::ok(reply));
    struct Case {
        std::string param;
        const char* body;
    } cases[] = {
        {json{{"sn", kSn}, {"packageInfo", {{"packageName", {"a", "b"}}}}}.dump(), R"({"packageName":["a","b"]})"},
        {snJson(), R"({"packageName":[]})"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(one(getInstalledPackageVersions, c.param), (Answer{0, reply}));
        EXPECT_EQ(last(1).body, c.body);
        EXPECT_EQ(stored(DorvanFieldName::installedPackageVersions), reply);
    }
}

TEST_F(ExportTerminalInfo, OculoBodiesAndReadLimit) {
    login(kSn);
    m_term.reply(33, 5, 5, FakeReply::ok(R"({"state":true})"));
    m_term.reply(33, 5, 4, FakeReply::ok("{}"));
    // The get sends requestInfo as its body, and the set below sends it with keys sorted and sn
    // dropped.
    EXPECT_EQ(one(getOculoConfigInfo, json{{"sn", kSn}, {"requestInfo", {{"language", "en"}}}}.dump()),
              (Answer{0, R"({"state":true})"}));
    auto request = last(33);
    EXPECT_EQ(request.subCode, 5);
    EXPECT_EQ(request.method, 5);
    EXPECT_EQ(request.body, R"({"language":"en"})");

    const std::string set = json{{"sn", kSn}, {"requestInfo", {{"username", "n"}, {"url", "u"}, {"state", true}}}}.dump();
    EXPECT_EQ(one(setOculoConfigInfo, set), (Answer{0, "{}"}));
    request = last(33);
    EXPECT_EQ(request.method, 4);
    EXPECT_EQ(request.body, R"({"state":true,"url":"u","username":"n"})");

    const size_t before = sent(33);
    // Serial "X" is not logged in, yet the answer is ERR_JSON and nothing is sent. A text state
    // and a missing requestInfo are therefore caught before the login check.
    for (const char* bad : {R"({"sn":"X","requestInfo":{"state":"true","url":"u","username":"n"}})", R"({"sn":"X"})"}) {
        EXPECT_EQ(one(setOculoConfigInfo, bad).code, ERR_JSON) << bad;
    }
    EXPECT_EQ(one(getOculoConfigInfo, R"({"sn":"X"})").code, ERR_JSON);
    EXPECT_EQ(sent(33), before);

    // The read gives up after its own 15 s (scaled), well before the usual 60 s.
    m_term.reply(33, 5, 5, FakeReply::none());
    const auto start = Clock::now();
    EXPECT_EQ(one(getOculoConfigInfo, json{{"sn", kSn}, {"requestInfo", {{"language", "en"}}}}.dump()),
              (Answer{ERR_CALLBACK_TIMEOUT, "CALLBACK TIMEOUT"}));
    const long long took = msSince(start);
    // The window is 15 s to 60 s, both scaled. For a scale of 0.05, the answer must come between
    // 700 ms and 2500 ms.
    EXPECT_GE(took, 15000 * kTimeScale - 50);
    EXPECT_LT(took, 60000 * kTimeScale - 500);
}

TEST_F(ExportTerminalInfo, ScreenUserInformation) {
    login(kSn);
    for (const std::string& sn : {kSn, kOther}) {
        store().setStringWithBindingSN(sn, DorvanFieldName::sn, sn);
        store().setStringWithBindingSN(sn, DorvanFieldName::aliasName, "old");
    }
    // The per-serial alias and both binding aliases start as "old", so a refused set can be shown
    // to change none of them.
    store().setStringWithSN(kSn, DorvanFieldName::aliasName, "old");
    const json address{{"country", "co"}, {"province", "p"}, {"city", "c"}, {"county", "cy"}, {"address", "a"}};
    // Builds the set parameter with a full registerAddress for the given alias.
    auto param = [&](const std::string& alias) {
        return json{{"sn", kSn}, {"userInfo", {{"aliasName", alias}, {"registerAddress", address}}}}.dump();
    };

    m_term.reply(21, 0, 1, FakeReply::error(7, "no"));
    // A refused set passes the terminal's code and text through and keeps every stored alias.
    EXPECT_EQ(one(setUserInfo, param("refused")), (Answer{7, "no"}));
    EXPECT_EQ(stored(DorvanFieldName::aliasName), "old");
    EXPECT_EQ(store().getStringFromSNBindingSN(kSn, DorvanFieldName::aliasName), "old");

    m_term.reply(21, 0, 1, FakeReply::ok(R"({"r":1})"));
    EXPECT_EQ(one(setUserInfo, param("new")), (Answer{0, R"({"r":1})"}));
    // The body is userInfo with sorted keys and without sn.
    EXPECT_EQ(last(21).body,
              R"({"aliasName":"new","registerAddress":{"address":"a","city":"c","country":"co","county":"cy","province":"p"}})");
    EXPECT_EQ(stored(DorvanFieldName::aliasName), "new");
    EXPECT_EQ(store().getStringFromSNBindingSN(kSn, DorvanFieldName::aliasName), "new");
    // A successful set writes the alias to kSn's per-serial record and its binding record, but not
    // to kOther's.
    EXPECT_EQ(store().getStringFromSNBindingSN(kOther, DorvanFieldName::aliasName), "old");
    // An empty alias is accepted and stored as empty.
    EXPECT_EQ(one(setUserInfo, param("")).code, 0);
    EXPECT_EQ(stored(DorvanFieldName::aliasName), "");

    const size_t before = sent(21);
    // Without registerAddress, the set is rejected as ERR_JSON before anything is sent.
    EXPECT_EQ(one(setUserInfo, json{{"sn", kSn}, {"userInfo", {{"aliasName", "x"}}}}.dump()).code, ERR_JSON);
    EXPECT_EQ(sent(21), before);

    m_term.reply(21, 0, 5, FakeReply::ok(R"({"aliasName":"new"})"));
    // Extra keys in the parameter are ignored. The read is sent with method 5 and an empty body.
    EXPECT_EQ(one(getUserInfo, json{{"sn", kSn}, {"extra", 1}}.dump()), (Answer{0, R"({"aliasName":"new"})"}));
    EXPECT_EQ(last(21).method, 5);
    EXPECT_EQ(last(21).body, "");
}

TEST_F(ExportTerminalInfo, TerminalOperationsBeforeLogin) {
    // The terminal has a stored record but no login, so every export below must refuse without
    // sending.
    storeTerminal(kSn);
    store().setMapValueFromSN(kSn, {{DorvanFieldName::version, "1.5.0"}, {DorvanFieldName::productName, "T9"}});
    const std::string oculoGet = json{{"sn", kSn}, {"requestInfo", {{"language", "en"}}}}.dump();
    const std::string oculoSet =
        json{{"sn", kSn}, {"requestInfo", {{"state", true}, {"url", "u"}, {"username", "n"}}}}.dump();
    const std::string user = json{{"sn", kSn},
                                  {"userInfo",
                                   {{"aliasName", "a"},
                                    {"registerAddress",
                                     {{"country", ""}, {"province", ""}, {"city", ""}, {"county", ""}, {"address", ""}}}}}}
                                 .dump();
    struct Call {
        dorvan_test::ExportHost::Exported fn;
        std::string param;
    } calls[] = {{getFirmwareInfos, snJson()}, {getconfiguration, snJson()}, {getProductInfo, snJson()},
                 {getInstalledPackageVersions, snJson()}, {getOculoConfigInfo, oculoGet},
                 {setOculoConfigInfo, oculoSet}, {setUserInfo, user}, {getUserInfo, snJson()}};
    const auto start = Clock::now();
    for (const Call& c : calls) EXPECT_EQ(one(c.fn, c.param).code, ERR_NOT_LOGINED) << c.param;
    // All eight refusals together must come back within 1 s, which shows none of them waits for a
    // reply.
    EXPECT_LT(msSince(start), 1000);
    EXPECT_TRUE(m_term.requests().empty());
    // The refused setUserInfo wrote no alias.
    EXPECT_EQ(stored(DorvanFieldName::aliasName), "");
}

TEST_F(ExportTerminalInfo, MalformedAndMissingJson) {
    struct Case {
        dorvan_test::ExportHost::Exported fn;
        uint16_t code;
    } cases[] = {
        {getconfiguration, ERR_JSON},     {getFirmwareInfos, ERR_JSON},    {getProductInfo, ERR_JSON},
        {getInstalledPackageVersions, ERR_JSON}, {getOculoConfigInfo, ERR_JSON}, {setOculoConfigInfo, ERR_JSON},
        {setUserInfo, ERR_JSON},          {getUserInfo, ERR_JSON},         {getTerminalInfo, ERR_JSON},
        {setTerminalInfo, ERR_INSERT_DATA}, {setScreenInfo, ERR_INSERT_DATA}, {setSystemInfo, ERR_INSERT_DATA},
        {delTerminalInfo, ERR_DELETE_DATA},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(one(c.fn, "{broken").code, c.code);
        // A null parameter gives ERR_JSON for every one of them.
        EXPECT_EQ(call(c.fn, nullptr).at(0).code, ERR_JSON);
    }
    EXPECT_EQ(one(getTerminalInfo, "{broken"), (Answer{ERR_JSON, "json error"}));
    EXPECT_EQ(one(setSystemInfo, "[1,"), (Answer{ERR_INSERT_DATA, "insert data fail"}));
    // The local operations run without a callback, too.
    setTerminalInfo(R"({"sn":"SN-NULL-CB","type":"setIgnoreTime","value":"5"})", nullptr);
    EXPECT_EQ(stored(DorvanFieldName::ignoreTime, "SN-NULL-CB"), "5");
}

TEST_F(ExportTerminalInfo, LocalRecordTypes) {
    storeTerminal(kSn);
    storeTerminal(kOther);
    store().setMapValueFromSN(kSn, {{DorvanFieldName::password, "pw"}, {DorvanFieldName::rememberPwd, "1"},
                                    {DorvanFieldName::username, "admin"}, {DorvanFieldName::ignoreTime, "1"}});
    // The number of records in the per-serial table, used to show that no case added or removed
    // one.
    auto rows = [] { return store().getAllDataFromSNTable().size(); };
    struct Case {
        const char* what;
        dorvan_test::ExportHost::Exported fn;
        std::string param;
        Answer answer;
        DorvanFieldName field;
        const char* value;  // of field for kSn afterwards
    } cases[] = {
        {"ignore time", setTerminalInfo, json{{"sn", kSn}, {"type", "setIgnoreTime"}, {"value", "12:30"}}.dump(),
         kSuccess, DorvanFieldName::ignoreTime, "12:30"},
        {"type in other case", setTerminalInfo, json{{"sn", kSn}, {"type", "SetIgnoreTime"}, {"value", "9"}}.dump(),
         {ERR_UNKNOWN_TYPE, ""}, DorvanFieldName::ignoreTime, "12:30"},
        {"no type", setTerminalInfo, snJson(), {ERR_UNKNOWN_TYPE, ""}, DorvanFieldName::ignoreTime, "12:30"},
        {"unknown delete", delTerminalInfo, json{{"sn", kSn}, {"type", "delete"}}.dump(), {ERR_UNKNOWN_TYPE, ""},
         DorvanFieldName::password, "pw"},
        {"clear password", delTerminalInfo, json{{"sn", kSn}, {"type", "clearPassWord"}}.dump(), kSuccess,
         DorvanFieldName::password, ""},
        {"... and the remember flag", delTerminalInfo, json{{"sn", kSn}, {"type", "clearPassWord"}}.dump(), kSuccess,
         DorvanFieldName::rememberPwd, "0"},
        {"... nothing else", delTerminalInfo, json{{"sn", kSn}, {"type", "clearPassWord"}}.dump(), kSuccess,
         DorvanFieldName::username, "admin"},
        {"delete without sn", delTerminalInfo, R"({"type":"deleteTerminal"})",
         {ERR_PARAM_IS_EXCEPTION, descriptionWithError(ERR_PARAM_IS_EXCEPTION)}, DorvanFieldName::sn, kSn.c_str()},
        {"delete with empty sn", delTerminalInfo, R"({"sn":"","type":"deleteTerminal"})",
         {ERR_PARAM_IS_EXCEPTION, descriptionWithError(ERR_PARAM_IS_EXCEPTION)}, DorvanFieldName::sn, kSn.c_str()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(one(c.fn, c.param), c.answer);
        EXPECT_EQ(stored(c.field), c.value);
    }
    EXPECT_EQ(rows(), 2u);

    // A logged-in terminal: the link is closed and the record goes at once.
    login(kSn);
    EXPECT_EQ(one(delTerminalInfo, json{{"sn", kSn}, {"type", "deleteTerminal"}}.dump()), kSuccess);
    EXPECT_EQ(stored(DorvanFieldName::sn), "");
    EXPECT_EQ(stored(DorvanFieldName::sn, kOther), kOther);
    EXPECT_TRUE(m_term.waitFor([&] { return m_term.openConnections() == 0; }));
}

TEST_F(ExportTerminalInfo, ScreenRecords) {
    // The firmwareInfo and logined fields are not in the screen records, so their values show that
    // existing fields survive the write.
    store().setMapValueFromSN(kSn, {{DorvanFieldName::sn, kSn}, {DorvanFieldName::firmwareInfo, "kept"}, {DorvanFieldName::logined, "1"}});
    const json records = json::array(
        {{{"sn", kSn}, {"productName", "T8"}, {"width", 1920}, {"height", 1080}, {"aliasName", "hall"},
          {"tcpPort", 40000}, {"ftpPort", 2121}, {"syssetTcpPort", 65535}, {"syssetFtpPort", 21}, {"ip", "10.0.0.9"},
          {"password", "pw"}, {"screenMosaicInfo", {{"order", 2}, {"videoSource", 1}}}},
         {{"sn", kOther}, {"width", 64}}});
    // Numbers are stored as decimal text and the mosaic object as JSON text. Fields a record
    // leaves out get defaults, such as rotation "0" and an order and videoSource of 0 for kOther.
    EXPECT_EQ(one(setScreenInfo, records.dump()), kSuccess);
    struct Expect {
        std::string sn;
        DorvanFieldName field;
        const char* value;
    } expects[] = {
        {kSn, DorvanFieldName::width, "1920"},        {kSn, DorvanFieldName::height, "1080"},
        {kSn, DorvanFieldName::tcpPort, "40000"},     {kSn, DorvanFieldName::syssetTcpPort, "65535"},
        {kSn, DorvanFieldName::rotation, "0"},        {kSn, DorvanFieldName::password, "pw"},
        {kSn, DorvanFieldName::ip, "10.0.0.9"},       {kSn, DorvanFieldName::aliasName, "hall"},
        {kSn, DorvanFieldName::screenMosaicInfo, R"({"order":2,"videoSource":1})"},
        {kSn, DorvanFieldName::firmwareInfo, "kept"}, {kSn, DorvanFieldName::logined, "1"},
        {kOther, DorvanFieldName::width, "64"},
        {kOther, DorvanFieldName::screenMosaicInfo, R"({"order":0,"videoSource":0})"},
    };
    for (const Expect& e : expects) EXPECT_EQ(stored(e.field, e.sn), e.value) << e.sn;
    // An empty array succeeds and adds no record. Non-JSON text answers ERR_INSERT_DATA.
    EXPECT_EQ(one(setScreenInfo, "[]"), kSuccess);
    EXPECT_EQ(store().getAllDataFromSNTable().size(), 2u);
    EXPECT_EQ(one(setScreenInfo, "not json"), (Answer{ERR_INSERT_DATA, "insert data fail"}));
}

TEST_F(ExportTerminalInfo, SettingsMerge) {
    auto doc = [] { return json::parse(store().getString(DorvanFieldName::mosaicSize)); };
    // On an empty store every given key is kept.
    EXPECT_EQ(one(setSystemInfo, R"({"mosaicWidth":100,"qeltoToken":"kept"})"), kSuccess);
    EXPECT_EQ(doc()["mosaicWidth"], 100);
    EXPECT_EQ(doc()["qeltoToken"], "kept");
    EXPECT_EQ(doc()["mosaicHeight"], 256);

    struct Step {
        const char* param;
        json changes;  // keys expected to differ afterwards
    } steps[] = {
        {R"({"mosaicWidth":128})", {{"mosaicWidth", 128}}},
        {R"({"qeltoToken":"t","node":"x","authInfo":["a"]})", json::object()},
        {R"({"mosaicHeight":64,"mosaicNum":3,"lang":"en","demo":true,"userType":"admin"})",
         {{"mosaicHeight", 64}, {"mosaicNum", 3}, {"lang", "en"}, {"demo", true}, {"userType", "admin"}}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.param);
        // The expected document is the current one with only the listed keys changed. Any other
        // difference fails the comparison.
        json expected = doc();
        expected.update(s.changes);
        EXPECT_EQ(one(setSystemInfo, s.param), kSuccess);
        EXPECT_EQ(doc(), expected);
    }
    // A value of the wrong type rejects the whole write.
    EXPECT_EQ(one(setSystemInfo, R"({"mosaicWidth":"wide"})"), (Answer{ERR_INSERT_DATA, "insert data fail"}));

    store().setString(DorvanFieldName::mosaicSize, "{oops");
    // A stored document that cannot be parsed makes the write fail and stay unchanged. The read
    // then answers ERR_JSON as well.
    EXPECT_EQ(one(setSystemInfo, R"({"mosaicWidth":1})"), (Answer{ERR_INSERT_DATA, "insert data fail"}));
    EXPECT_EQ(store().getString(DorvanFieldName::mosaicSize), "{oops");
    EXPECT_EQ(one(getTerminalInfo, R"({"type":"getSystemInfo"})"), (Answer{ERR_JSON, "json error"}));
}

namespace {

// One day in milliseconds, the unit of the stored permission time.
const int64_t kDayMs = 86400000;
const char* const kUid = "u>?~";  // its request path's Base64 carries '+' and '/'

std::string base64(const std::string& text) {
    // EVP_EncodeBlock writes 4 characters per started 3-byte group plus a terminating NUL, so the
    // buffer holds one extra byte. Resizing to the returned length drops it. For example, 4 bytes
    // need 8 characters plus 1.
    std::string out(4 * ((text.size() + 2) / 3) + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(&out[0]),
                                  reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    out.resize(n);
    return out;
}

class SystemInfo : public ExportTerminalInfo {
protected:
    void SetUp() override {
        ExportTerminalInfo::SetUp();
        m_cloud = std::make_unique<LocalCloud>(m_root.path());
        // Only the first FUNC-MDU-1001 entry's mask is expected after a refresh. Neither the OTHER
        // module nor the second FUNC-MDU-1001 entry is used.
        m_cloud->reply("GET", "/apis", 200,
                       R"({"value":[{"functionModuleCode":"OTHER","mask":["x"]},)"
                       R"({"functionModuleCode":"FUNC-MDU-1001","mask":["media","log"]},)"
                       R"({"functionModuleCode":"FUNC-MDU-1001","mask":["second"]}]})");
        // Both English entries use key "us". Refresh requests arrive at the local cloud, so the
        // second entry's host is the one used.
        const json en = json::array({{{"key", "us"}, {"label", "US"}, {"platform_host", "https://wrong.invalid"}},
                                     {{"key", "us"}, {"label", "US2"}, {"platform_host", m_cloud->url()}}});
        const json zh = json::array({{{"key", "cn"}, {"label", "CN"}}});
        store().setString(DorvanFieldName::NODE_LIST_QELTO, json{{"qelto", {{"en", en}, {"zh-cn", zh}}}}.dump());
    }

    // Fills the cloud store as a signed-in user. The node argument picks the node key, and every
    // secret contains "SECRET" for the log test.
    void signIn(const std::string& node = "us") {
        const std::pair<DorvanFieldName, std::string> fields[] = {
            {DorvanFieldName::CloudUserName, "alice"},  {DorvanFieldName::CloudPassWord, "cpw-SECRET-1"},
            {DorvanFieldName::CloudQeltoToken, "qt-SECRET-2"}, {DorvanFieldName::CloudRoutineToken, "rt-SECRET-3"},
            {DorvanFieldName::AuthPassword, "ap-SECRET-4"}, {DorvanFieldName::PlatformToken, "pt-SECRET-5"},
            {DorvanFieldName::AuthUserName, "auth"},    {DorvanFieldName::CloudNode, node},
            {DorvanFieldName::PlatformLang, "en"},      {DorvanFieldName::PlatformUid, kUid},
            {DorvanFieldName::UserType, "2"},           {DorvanFieldName::CloudEmail, "a@b"},
        };
        for (const auto& f : fields) store().clouldSetString(f.first, f.second);
    }

    // Stores the cached mask and its time in milliseconds as text. An empty time means the cache
    // has no time.
    void cachePermissions(const std::string& mask, const std::string& time) {
        store().clouldSetString(DorvanFieldName::UserPermision, mask);
        store().clouldSetString(DorvanFieldName::UserPermisionTime, time);
    }

    json systemInfo() {
        // Reads the settings with an empty sn. On failure it records the failure and returns a
        // null json.
        const Answer a = one(getTerminalInfo, R"({"sn":"","type":"getSystemInfo"})");
        EXPECT_EQ(a.code, 0) << a.text;
        return a.code == 0 ? json::parse(a.text) : json();
    }

    // For example, ago(3600000) is one hour before now, and a negative argument gives a time in
    // the future.
    static std::string ago(int64_t ms) { return std::to_string(KelmTime::getCurrentMilliseconds() - ms); }

    std::unique_ptr<LocalCloud> m_cloud;
};

}  // namespace

TEST_F(SystemInfo, FirstReadStoresAndAnswersTheDefaults) {
    const auto start = Clock::now();
    const json doc = systemInfo();
    // The read pauses for a scaled second before answering.
    EXPECT_GE(msSince(start), 1000 * kTimeScale - 5);  // the pause before the read
    EXPECT_EQ(json::parse(store().getString(DorvanFieldName::mosaicSize))["mosaicWidth"], 256);
    EXPECT_EQ(doc["mosaicWidth"], 256);
    EXPECT_EQ(doc["mosaicNum"], 0);
    EXPECT_EQ(doc["userType"], "user");
    EXPECT_EQ(doc["demo"], false);
    EXPECT_EQ(doc["qeltoUserType"], 0);
    EXPECT_EQ(doc["username"], "");
    ASSERT_EQ(doc["authInfo"].size(), 31u);
    EXPECT_EQ(doc["authInfo"].front(), "cloud_publish");
    EXPECT_EQ(doc["authInfo"].back(), "player_manager_export");
    // With no lang set, nodeInfo is the zh-cn list, and each entry is completed with empty strings
    // for its missing keys.
    EXPECT_EQ(doc["nodeInfo"], json::parse(R"([{"bind_host":"","fast_cloud_host":"","icon":"","key":"cn",)"
                                           R"("label":"CN","node":"","platform_host":""}])"));
    // Without a signed-in user, no permission request is made.
    EXPECT_TRUE(m_cloud->requests().empty());

    // The type is matched case-sensitively.
    EXPECT_EQ(one(getTerminalInfo, R"({"type":"GetSystemInfo"})"), (Answer{ERR_UNKNOWN_TYPE, ""}));
}

TEST_F(SystemInfo, PermissionCacheAge) {
    signIn();
    // Setting lang to "en" makes nodeInfo the English list of two entries.
    EXPECT_EQ(one(setSystemInfo, R"({"lang":"en"})"), kSuccess);
    const std::string cached = R"({"mask":["cached"]})";
    struct Case {
        const char* what;
        std::string time;  // of the cached list; "" when none is cached
        bool cachedList;
        std::vector<std::string> authInfo;
        size_t requests;
    } cases[] = {
        {"an hour old", ago(3600000), true, {"cached"}, 0},
        {"stored in the future", ago(-3600000), true, {"cached"}, 0},
        {"two days old", ago(2 * kDayMs), true, {"media", "log"}, 1},
        {"a day old", ago(kDayMs), true, {"media", "log"}, 1},
        {"no time", "", true, {"media", "log"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cachePermissions(cached, c.time);
        const size_t before = m_cloud->requests().size();
        const json doc = systemInfo();
        EXPECT_EQ(doc["authInfo"], c.authInfo);
        EXPECT_EQ(doc["qeltoToken"], "qt-SECRET-2");  // hosts read the tokens here
        EXPECT_EQ(doc["username"], "alice");
        EXPECT_EQ(doc["qeltoUserType"], 2);
        EXPECT_EQ(doc["nodeInfo"].size(), 2u);  // "lang" "en": the English list
        const auto requests = m_cloud->requests();
        ASSERT_EQ(requests.size(), before + c.requests);
        if (c.requests == 0) {
            EXPECT_EQ(store().clouldGetString(DorvanFieldName::UserPermision), cached);
            continue;
        }
        const auto& get = requests.back();
        EXPECT_EQ(get.method, "GET");
        EXPECT_EQ(get.target, "/apis?qelto=" + base64(std::string("v1/account-management-service/accountresource/") + kUid));
        // The search starts after "/apis?", which is 6 characters, so it finds '+' or '/' in the
        // Base64 query sent without percent-escaping.
        EXPECT_NE(get.target.find_first_of("+/", 6), std::string::npos);  // sent unescaped
        EXPECT_EQ(get.header("Authorization"), "pt-SECRET-5");
        EXPECT_EQ(get.header("Content-type"), "application/json");
        EXPECT_EQ(store().clouldGetString(DorvanFieldName::UserPermision), R"({"mask":["media","log"]})");
        const int64_t storedAt = std::stoll(store().clouldGetString(DorvanFieldName::UserPermisionTime));
        // The new cache time must be within a minute of now.
        EXPECT_LT(KelmTime::getCurrentMilliseconds() - storedAt, 60000);
    }
}

TEST_F(SystemInfo, RefreshWithoutAPlatformAddressSendsNothing) {
    // The cases are an empty node table, an unparsable one, and one with no lists. With node "zz",
    // no platform address is found in any of them, so no request goes out and the two-day-old
    // cache stays.
    for (const char* table : {"", "{not json", R"({"qelto":{}})"}) {
        SCOPED_TRACE(table);
        signIn("zz");
        store().setString(DorvanFieldName::NODE_LIST_QELTO, table);
        cachePermissions(R"({"mask":["cached"]})", ago(2 * kDayMs));
        if (std::string(table) == "{not json") {
            // The settings read needs the table itself.
            EXPECT_EQ(one(getTerminalInfo, R"({"type":"getSystemInfo"})"), (Answer{ERR_JSON, "json error"}));
        } else {
            EXPECT_EQ(systemInfo()["authInfo"], json::array());  // the stored document's own
        }
        EXPECT_EQ(store().clouldGetString(DorvanFieldName::UserPermision), R"({"mask":["cached"]})");
    }
    EXPECT_TRUE(m_cloud->requests().empty());
}

TEST_F(SystemInfo, NoSecretInLogOrConsole) {
    testing::internal::CaptureStdout();
    signIn();
    one(setScreenInfo, json::array({{{"sn", kSn}, {"password", "scr-SECRET-6"}}}).dump());
    one(setSystemInfo, R"({"authPassword":"sys-SECRET-7","qeltoToken":"sys-SECRET-8"})");
    cachePermissions(R"({"mask":["cached"]})", ago(3600000));
    systemInfo();  // logs the cloud login fields one by one
    cachePermissions(R"({"mask":["cached"]})", ago(2 * kDayMs));
    systemInfo();  // logs the refresh's address and answer
    // Only stdout is captured here; stderr is not checked.
    const std::string console = testing::internal::GetCapturedStdout();
    const std::string log = logText();
    // These asserts show the logging paths ran, so the absence of "SECRET" below means something.
    ASSERT_NE(log.find("mosaicResponse1"), std::string::npos);
    ASSERT_NE(log.find("getUserPermission444"), std::string::npos);
    EXPECT_EQ(log.find("SECRET"), std::string::npos);
    EXPECT_EQ(console.find("SECRET"), std::string::npos);
}

}  // namespace exportterminalinfo_test
