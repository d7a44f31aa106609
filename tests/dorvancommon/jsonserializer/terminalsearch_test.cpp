// The terminal record of the search and the address-search requests.
#include <gtest/gtest.h>

#include <limits>

#include "jsonserializer/terminalsearch.h"
#include "jsontesting.h"

namespace {

using namespace jsontest;
using nlohmann::json;

TEST(TerminalSearch, FreshRecordWritesAll31Keys) {
    const ns::SearchResponseData fresh;
    // The fresh record is written to text and parsed back, so single keys, nested ones included,
    // can be checked by name.
    const json j = json::parse(write(fresh));
    // The count covers every top-level key a fresh record writes, so adding or dropping a member
    // must change this number.
    EXPECT_EQ(j.size(), 31u);
    // The dump is compared so the form is fixed too: the fresh free space is written as the
    // floating-point -1.0, not the integer -1.
    EXPECT_EQ(j["remainSpace"].dump(), "-1.0");
    EXPECT_EQ(j["username"], json::array());
    EXPECT_EQ(j["loginedUsernames"], json::array());
    EXPECT_EQ(j["firmwareInfo"]["upgradeStatus"], -1);
    EXPECT_EQ(j["configInfo"]["version"], "");
    // REBOOT is false in a fresh record, yet reading an empty config_info object sets it true, as
    // the reading test below shows.
    EXPECT_EQ(j["configInfo"]["config_info"]["REBOOT"], false);
    EXPECT_EQ(j["productInfo"]["configInfo"]["portConfig"], json::array());
    // nlohmann::json keeps object keys sorted, so the dump lists order before videoSource whatever
    // the member order.
    EXPECT_EQ(j["screenMosaicInfo"].dump(), R"({"order":0,"videoSource":0})");
    EXPECT_EQ(j["hasPassWord"], false);
    // Reading an empty object changes nothing.
    EXPECT_EQ(write(readOk<ns::SearchResponseData>("{}")), write(fresh));
}

TEST(TerminalSearch, SearchAnswerReading) {
    // The width of 70000 comes back as 4464, which is 70000 minus 65536, so only its low 16 bits
    // are kept.
    const auto r = readOk<ns::SearchResponseData>(
        R"({"sn":"SN9","width":70000,"height":-1,"tcpPort":40000,"ftpPort":21,"syssetTcpPort":16604,)"
        R"("username":["admin"],"hasPassWord":true,"ignoreTime":5000000000,"remainSpace":12.5,)"
        R"("firmwareInfo":{},"configInfo":{"config_info":{}},"installedPackageVersions":{"result":[{"versionCode":1}]}})");
    EXPECT_EQ(r.sn, "SN9");
    EXPECT_EQ(r.width, 4464);
    EXPECT_EQ(r.height, -1);
    EXPECT_EQ(r.tcpPort, 40000);  // a port above 32767 connects
    EXPECT_EQ(r.syssetTcpPort, 16604);
    EXPECT_FALSE(r.hasPassWord);  // never read
    // 5000000000 is past the 32-bit range, so ignoreTime must keep a 64-bit value.
    EXPECT_EQ(r.ignoreTime, 5000000000LL);
    EXPECT_FLOAT_EQ(r.remainSpace, 12.5f);
    EXPECT_EQ(r.firmwareInfo.upgradeStatus, -1);
    EXPECT_TRUE(r.configInfo.config_info.REBOOT);  // completed from the default document
    ASSERT_EQ(r.installedPackageVersions.result.size(), 1u);
    // The written text is searched so the port must come out as the same integer it was read as.
    EXPECT_NE(write(r).find(R"("tcpPort":40000)"), std::string::npos);

    ns::SearchResponseData stored;
    stored.firmwareInfo.model = "old";
    // readError returns an empty text when the read succeeds; the firmwareInfo object replaces the
    // stored one whole, so model, absent from it, falls back to empty instead of keeping "old".
    EXPECT_EQ(readError(R"({"firmwareInfo":{"fpga":"1"}})", stored), "");
    EXPECT_EQ(stored.firmwareInfo.model, "");  // replaced whole

    // Each pair holds an input and the exact library message expected when a fresh record reads
    // it.
    const std::pair<const char*, const char*> bad[] = {
        {R"({"username":"admin"})", "[json.exception.type_error.302] type must be array, but is string"},
        {R"({"ignoreTime":true})", "[json.exception.type_error.302] type must be number, but is boolean"},
        {R"({"sn":5})", "[json.exception.type_error.302] type must be string, but is number"},
        {R"({"remainSpace":"1"})", "[json.exception.type_error.302] type must be number, but is string"},
    };
    // Streaming the input after the check names the failing case in the output.
    for (const auto& c : bad) EXPECT_EQ(freshError<ns::SearchResponseData>(c.first), c.second) << c.first;

    // A free space beyond the float range: the largest float, written as a
    // number, and what is written reads back the same.
    const auto huge = readOk<ns::SearchResponseData>(
        R"({"remainSpace":16611111111111111111111111111111111111111111111111111103,"":1,"ss":["admin"]})");
    // The keys "" and "ss" match no member and are skipped without error, while the oversized free
    // space is clamped to the float maximum.
    EXPECT_EQ(huge.remainSpace, std::numeric_limits<float>::max());
    const std::string hugeText = write(huge);
    // The float maximum is written at double precision with 17 significant digits.
    EXPECT_NE(hugeText.find(R"("remainSpace":3.4028234663852886e+38)"), std::string::npos) << hugeText;
    // Reading the written text and writing it again gives the same text, so the clamped value is
    // stable.
    EXPECT_EQ(write(readOk<ns::SearchResponseData>(hugeText)), hugeText);

    // A list of records, as the host stores them.
    std::vector<ns::SearchResponseData> list = json::parse(R"([{"sn":"A"},{"sn":"B"}])");
    // nlohmann::json fills the vector by reading each array element with the record's own reader.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].sn, "B");
}

TEST(TerminalSearch, AddressRequests) {
    expectRoundTrip<ns::SerchRangeIpRequest>(R"({"ipEnd":"127.0.0.9","ipStart":"127.0.0.1"})");
    expectRoundTrip<ns::SerchAppointIpRequest>(R"({"ip":"127.0.0.1"})");
    expectRoundTrip<ns::ValueData>(R"({"remainSpace":0.5})");
    ns::SerchRangeIpRequest range;
    EXPECT_EQ(readError(R"({"ipStart":"127.0.0.1"})", range), "[json.exception.out_of_range.403] key 'ipEnd' not found");
    EXPECT_EQ(range.ipStart, "127.0.0.1");
}

}  // namespace
