// The composite device query through the public header against the fake
// terminal: which parts are asked by stored firmware, failed and unreadable
// parts, unanswered parts and overlapping queries. Each TEST runs in its own
// process.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "datamanager/idatamanager.h"
#include "dorvancore.h"
#include "dorvanerror.h"
#include "exporthost.h"

namespace exportdeviceinfo_test {

using dorvan_test::FakeReply;
using dorvan_test::Answer;
using json = nlohmann::json;

namespace {

const std::string kSn = "SN-DEVICE-1";
const char* const kCards = R"({"receiveCardRegionInfo":[{"connectIndex":1,"portIndex":2}]})";
const char* const kLora = R"({"exist":true,"frequency":433.5,"version":3})";

class ExportDeviceInfo : public dorvan_test::ExportHost {
protected:
    // Sets the fake terminal's answers for the three parts, logs kSn in, and clears the records,
    // so counts start after the login's own requests.
    void SetUp() override {
        ExportHost::SetUp();
        m_term.reply(33, 7, 5, FakeReply::ok(kCards));
        m_term.reply(70, 0, 5, FakeReply::ok(kLora));
        m_term.reply(35, 2, 5, FakeReply::ok(R"({"existed":true})"));
        login(kSn);
        m_term.clearRecords();
    }

    void storeFirmware(const std::string& sn, const std::string& version) {
        // An empty version stores an empty firmware field instead of JSON with an empty
        // mainVersion.
        store().setMapValueFromSN(sn, {{DorvanFieldName::firmwareInfo,
                                        version.empty() ? "" : json{{"mainVersion", version}}.dump()}});
    }

    // Requests of the three parts (the login's own follow-up reads aside).
    size_t asked() {
        size_t n = 0;
        for (const auto& r : m_term.requests())
            n += (r.command == 33 && r.subCode == 7) || r.command == 70 || r.command == 35;
        return n;
    }

    static json query(const std::string& sn) {
        const Answer a = one(getScreenDeviceInfo, json{{"sn", sn}}.dump());
        EXPECT_EQ(a.code, 0) << a.text;
        // On failure, returns a null json so the caller's checks fail instead of parsing error
        // text.
        return a.code == 0 ? json::parse(a.text) : json();
    }

    static std::vector<int> statuses(const json& r) {
        // Statuses in a fixed order: cards, LoRa, mobile module.
        return {r["receiveCardinfo"]["status"], r["getLoraInfo"]["status"], r["getMobileInfo"]["status"]};
    }
};

TEST_F(ExportDeviceInfo, PartsAskedByStoredFirmware) {
    struct Row {
        std::string version;
        std::vector<int> status;  // cards, LoRa, mobile module
        size_t requests;
    };
    // No stored firmware or 1.5.0 asks all three parts. 1.4.9 and 1.3.4 skip the cards. 1.3.3 and
    // QX-1.6.0 ask nothing. A part that is not asked reports status 1 with empty default data.
    const Row rows[] = {
        {"", {0, 0, 0}, 3},      {"1.5.0", {0, 0, 0}, 3},  {"1.4.9", {1, 0, 0}, 2},
        {"1.3.4", {1, 0, 0}, 2}, {"1.3.3", {1, 1, 1}, 0},  {"QX-1.6.0", {1, 1, 1}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.version);
        // Cleared on each row so asked() counts only this row's query.
        m_term.clearRecords();
        storeFirmware(kSn, row.version);
        const json r = query(kSn);
        EXPECT_EQ(statuses(r), row.status);
        EXPECT_EQ(asked(), row.requests);
        // Monitoring and sensors are never asked.
        EXPECT_EQ(r["receiveCardMonitorInfo"]["status"], 1);
        EXPECT_EQ(r["getSensorInfo"], json::parse(R"({"data":{"sensorInfos":[]},"status":1})"));
        const json cards = r["receiveCardinfo"]["data"]["receiveCardRegionInfo"];
        ASSERT_EQ(cards.size(), row.status[0] == 0 ? 1u : 0u);
        if (!cards.empty()) {
            EXPECT_EQ(cards[0]["connectIndex"], 1);
        }
        EXPECT_EQ(r["getLoraInfo"]["data"]["exist"], row.status[1] == 0);
        EXPECT_EQ(r["getMobileInfo"]["data"]["existed"], row.status[2] == 0);
    }
    // The answer's keys in their fixed order.
    const Answer a = one(getScreenDeviceInfo, json{{"sn", kSn}}.dump());
    // Both pairs are in byte order of their names; in the second pair, 'M' sorts before 'i'.
    EXPECT_LT(a.text.find("\"getLoraInfo\""), a.text.find("\"getMobileInfo\""));
    EXPECT_LT(a.text.find("\"receiveCardMonitorInfo\""), a.text.find("\"receiveCardinfo\""));
}

TEST_F(ExportDeviceInfo, FailedUnreadableAndUnansweredParts) {
    // The replies set here stay in force for the second query below.
    m_term.reply(70, 0, 5, FakeReply::error(9, "no radio"));
    m_term.reply(35, 2, 5, FakeReply::ok("{not json"));
    json r = query(kSn);
    // Each part fails on its own. The cards still succeed, LoRa carries the terminal's 9, and
    // unreadable mobile data gives ERR_JSON; both failed parts report existence as false.
    EXPECT_EQ(statuses(r), (std::vector<int>{0, 9, ERR_JSON}));
    EXPECT_EQ(r["getLoraInfo"]["data"]["exist"], false);
    EXPECT_EQ(r["getMobileInfo"]["data"]["existed"], false);

    // A part nobody answers ends as a time-out inside the host's wait.
    m_term.reply(33, 7, 5, FakeReply::none());
    r = query(kSn);
    // The timed-out part still gets its empty default data.
    EXPECT_EQ(r["receiveCardinfo"]["status"], ERR_CALLBACK_TIMEOUT);
    EXPECT_EQ(r["receiveCardinfo"]["data"], json::parse(R"({"receiveCardRegionInfo":[]})"));
}

TEST_F(ExportDeviceInfo, OverlappingQueriesKeepTheirOwnAnswers) {
    // A second terminal that is not logged in: each of its parts is refused.
    storeTerminal("SN-DEVICE-2");
    // Each host thread has its own callback.
    dorvan_test::BackgroundCall otherCall(getScreenDeviceInfo, json{{"sn", "SN-DEVICE-2"}}.dump());
    const json mine = query(kSn);
    ASSERT_TRUE(otherCall.waitReturned());
    const std::vector<Answer> otherAnswers = otherCall.answers();
    ASSERT_FALSE(otherAnswers.empty());
    // The last answer that thread received is taken as its result.
    const json other = json::parse(otherAnswers.back().text);
    EXPECT_EQ(statuses(mine), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(mine["receiveCardinfo"]["data"]["receiveCardRegionInfo"].size(), 1u);
    // Refusals for the terminal that is not logged in stay out of kSn's answer, and that
    // terminal's own answer carries no cards.
    EXPECT_EQ(statuses(other), (std::vector<int>{ERR_NOT_LOGINED, ERR_NOT_LOGINED, ERR_NOT_LOGINED}));
    EXPECT_EQ(other["receiveCardinfo"]["data"], json::parse(R"({"receiveCardRegionInfo":[]})"));
}

TEST_F(ExportDeviceInfo, MalformedInputAnswers16) {
    // An object without sn and text that does not parse both give ERR_JSON.
    EXPECT_EQ(one(getScreenDeviceInfo, "{}").code, ERR_JSON);
    EXPECT_EQ(one(getScreenDeviceInfo, "[1").code, ERR_JSON);
    store().setMapValueFromSN(kSn, {{DorvanFieldName::firmwareInfo, "{broken"}});
    EXPECT_EQ(one(getScreenDeviceInfo, json{{"sn", kSn}}.dump()).code, ERR_JSON);
    // None of the three calls reached the terminal, the broken firmware record included. The
    // records were cleared in SetUp, so this count covers all three calls.
    EXPECT_EQ(asked(), 0u);
}

}  // namespace

}  // namespace exportdeviceinfo_test
