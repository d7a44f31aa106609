// Login exchange, disconnect, password change and capability records.
#include <gtest/gtest.h>

#include "jsonserializer/terminallogin.h"
#include "jsontesting.h"

namespace {

using namespace jsontest;

TEST(TerminalLogin, CanonicalSamples) {
    expectRoundTrip<ns::LoginData>(
        R"({"loginType":1,"password":"pw","sn":"SN1","source":{"platform":1,"type":0},"username":"admin"})");
    // validation and validition are separate keys and fields, and both are written.
    expectRoundTrip<ns::LoginReplyData>(
        R"({"encrypt":"e","logined":true,"loginedUsernames":["a","b"],"password":"p","sn":"S","username":"u",)"
        R"("validation":false,"validition":true})");
    expectRoundTrip<ns::DissConnectData>(R"({"loginType":0,"sn":"S"})");
    expectRoundTrip<ns::ChangePasswordWithSN>(
        R"({"reSetInfo":{"newPassword":"n","password":"o","username":"u"},"sn":"S"})");
    expectRoundTrip<ns::LoginReplySuccessData>(
        R"({"logined":true,"password":"p","sn":"S","username":"u","validation":true,"validition":false})");
    expectRoundTrip<ns::LoginErrorData>(R"({"errorDiscription":"bad"})");
    expectRoundTrip<ns::ContinuousLoginErrorData>(R"({"errorDiscription":"bad","mRemainTime":30})");
    expectRoundTrip<ns::ChangeTarvineName>(R"({"aliasName":"A","registerAddress":{"address":"x"}})");
}

TEST(TerminalLogin, ReadAndWriteRules) {
    // rememberPwd is read but left out of the output. loginType accepts true as 1, but the string
    // "1" below fails.
    auto login = readOk<ns::LoginData>(R"({"sn":"S","rememberPwd":1,"loginType":true})");
    EXPECT_EQ(login.rememberPwd, 1);
    EXPECT_EQ(login.loginType, 1);
    EXPECT_EQ(write(login).find("rememberPwd"), std::string::npos);
    EXPECT_EQ(freshError<ns::LoginData>(R"({"loginType":"1"})"),
              "[json.exception.type_error.302] type must be number, but is string");

    // Each of the two keys fills its own field: validition true, validation false.
    const auto reply = readOk<ns::LoginReplyData>(R"({"validition":true,"validation":false,"logined":true})");
    EXPECT_TRUE(reply.validition);
    EXPECT_FALSE(reply.validation);

    using V = std::vector<std::string>;
    // An array is copied element by element and an absent key gives an empty list. A single number
    // or string becomes a one-element list, with the number as its text "7".
    const std::pair<const char*, V> users[] = {
        {R"({"loginedUsernames":["a","b"]})", V{"a", "b"}},
        {"{}", V{}},
        {R"({"loginedUsernames":7})", V{"7"}},
        {R"({"loginedUsernames":"x"})", V{"x"}},
    };
    for (const auto& c : users) EXPECT_EQ(readOk<ns::LoginReplyData>(c.first).loginedUsernames, c.second) << c.first;
    ns::LoginReplyData appended;
    appended.loginedUsernames = {"old"};
    // Reading adds to the list already held instead of replacing it: "old" stays ahead of "new".
    EXPECT_EQ(readError(R"({"loginedUsernames":["new"]})", appended), "");
    EXPECT_EQ(appended.loginedUsernames, (V{"old", "new"}));

    // newPassword may be absent inside reSetInfo.
    const auto change = readOk<ns::ChangePasswordWithSN>(R"({"sn":"S","reSetInfo":{"username":"u","password":"p"}})");
    EXPECT_EQ(change.reSetInfo.newPassword, "");

    // Five strings are set, but only address is written. Other keys such as city are still read.
    ns::RegisterAddressData address{"c", "p", "ci", "co", "a"};
    EXPECT_EQ(write(address), R"({"address":"a"})");
    EXPECT_EQ(readOk<ns::RegisterAddressData>(R"({"country":"c","city":"x"})").city, "x");
}

// A freshly built object has REBOOT false.
TEST(TerminalLogin, PlayerFunctionsCompletesFromDefaults) {
    const ns::PlayerFunctions fresh;
    EXPECT_FALSE(fresh.config_info.REBOOT);
    // When config_info is present, flags it leaves out come from a defaults set where SCREENPOWER
    // and Network.Wired are true. That differs from the freshly built object, as the last check
    // shows.
    const auto pf = readOk<ns::PlayerFunctions>(R"({"version":"2","config_info":{"REBOOT":false}})");
    EXPECT_EQ(pf.version, "2");
    EXPECT_FALSE(pf.config_info.REBOOT);
    EXPECT_TRUE(pf.config_info.SCREENPOWER);
    EXPECT_TRUE(pf.config_info.Network.Wired);
    // Without "config_info" the member keeps what it held.
    EXPECT_FALSE(readOk<ns::PlayerFunctions>(R"({"version":"1"})").config_info.SCREENPOWER);
}

}  // namespace
