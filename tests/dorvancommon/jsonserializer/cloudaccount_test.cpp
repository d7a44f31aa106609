// Cloud account records: login, verification codes, registration, the binding
// token and the player authorisation.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "jsonserializer/cloudaccount.h"
#include "jsontesting.h"

namespace cloudaccounttest {
namespace {

using namespace jsontest;

// These are the type-error texts the Conversions table expects more than once. Keeping them here
// means each message is spelled once.
const char* const kNotArrayButNumber = "[json.exception.type_error.302] type must be array, but is number";
const char* const kStringButNumber = "[json.exception.type_error.302] type must be string, but is number";
const char* const kBooleanButNumber = "[json.exception.type_error.302] type must be boolean, but is number";
const char* const kNumberButString = "[json.exception.type_error.302] type must be number, but is string";

TEST(CloudAccountRecords, CanonicalSamples) {
    // LoginQelto is the host-facing form with userName and verifyCode. The two cloud bodies after
    // it spell username in lower case and carry type and verifyType as digit strings.
    expectRoundTrip<ns::LoginQelto>(
        R"({"countryCode":"+1","distinctId":"d","lang":"en","node":"us","password":"p","type":"userName",)"
        R"("userName":"u","verifyCode":"123"})");
    expectRoundTrip<ns::LoginQeltoForPassword>(R"({"password":"p","platform":"palmo","type":"1","username":"u"})");
    expectRoundTrip<ns::LoginQeltoForCode>(
        R"({"code":"123","countryCode":"+1","platform":"palmo","type":"2","username":"u","verifyType":"2"})");
    // isAdministrator is a string while isTest is a boolean. Conversions shows each rejects a
    // number, so the two flags cannot be given in the same JSON form.
    expectRoundTrip<ns::LoginQeltoResponse>(
        R"({"data":{"fastCloudToken":"f","isAdministrator":"1","isTest":true,"platformToken":"pt","token":"t",)"
        R"("userInfo":{"oid":"o","uName":"n","uid":"u","user_conf":{"mail":"m","phoneNumber":"5"}}},)"
        R"("http_code":200,"status":[10000001]})");
    // isSupportAuthManage is false in this sample, which differs from the default of true that a
    // fresh record writes.
    expectRoundTrip<ns::LoginQeltoResponseForPalmo>(
        R"({"authInfo":["A1","B2"],"authPassword":"ap","authUserName":"au","isSupportAuthManage":false,)"
        R"("isTestUser":true,"mail":"m","oid":"o","phoneNumber":"5","qeltoToken":"q","routineToken":"r",)"
        R"("uName":"n","uid":"u","userType":1})");
    expectRoundTrip<ns::GetVerifyCode>(
        R"({"countryCode":"+86","lang":"cn","node":"cn","platform":"palmo","type":"phone","userName":"138"})");
    // This request body is all numbers, while GetVerifyCode above carries only strings.
    // Conversions shows sendType fails when given as "1".
    expectRoundTrip<ns::GetVerifyCodeRequestData>(R"({"language":1,"sendTarget":"+86138","sendTempType":1,"sendType":2})");
    expectRoundTrip<ns::RegisterQelto>(
        R"({"countryCode":"","lang":"en","name":"n","node":"eu","password":"p","type":"email",)"
        R"("userName":"a@b","verifyCode":"1"})");
    expectRoundTrip<ns::RegisterQeltoResponse>(
        R"({"data":{"countryCode":"","email":"a@b","emailCode":"1","language":"2","password":"p","phone":"",)"
        R"("phoneCode":"","platform":"palmo","registerType":"email","username":"n"},"http_code":200,"status":[]})");
    expectRoundTrip<ns::QeltoGetTokenResponse>(R"({"data":{"timeout":7200,"token":"t"},"status":[]})");
    expectRoundTrip<ns::GetCloudPlayerAuth>(R"({"data":{"qelto":{"password":"p","username":"u"}},"http_code":200})");
}

// A default-constructed record shows each member's starting value. isSupportAuthManage starts
// true, numbers start at 0, lists are empty and the nested qelto credentials are empty strings.
TEST(CloudAccountRecords, FreshRecordsWriteTheirDefaults) {
    EXPECT_EQ(write(ns::LoginQeltoResponseForPalmo{}),
              R"({"authInfo":[],"authPassword":"","authUserName":"","isSupportAuthManage":true,"isTestUser":false,)"
              R"("mail":"","oid":"","phoneNumber":"","qeltoToken":"","routineToken":"","uName":"","uid":"","userType":0})");
    EXPECT_EQ(write(ns::GetVerifyCodeRequestData{}), R"({"language":0,"sendTarget":"","sendTempType":0,"sendType":0})");
    EXPECT_EQ(write(ns::GetCloudPlayerAuth{}), R"({"data":{"qelto":{"password":"","username":""}},"http_code":0})");
    // The token reply writes its data object even when nothing was set, so timeout 0 and an empty
    // token always appear.
    EXPECT_EQ(write(ns::QeltoGetTokenResponse{}), R"({"data":{"timeout":0,"token":""},"status":[]})");

    // Host-facing records spell "userName", the cloud bodies "username".
    ns::LoginQelto login;
    login.userName = "u";
    // find only checks that the key is present with this exact casing. It does not check the rest
    // of the written text.
    EXPECT_NE(write(login).find(R"("userName":"u")"), std::string::npos);
    ns::LoginQeltoForPassword body;
    body.username = "u";
    EXPECT_NE(write(body).find(R"("username":"u")"), std::string::npos);
}

// For a top-level empty object, array, string or null, both replies read without error. http_code
// stays at its default of 200, unlike GetCloudPlayerAuth, whose default writes as 0.
TEST(CloudAccountRecords, RepliesKeepTheirDefaultsForWhatIsMissing) {
    for (const char* text : {"{}", "[]", R"("x")", "null"}) {
        const auto login = readOk<ns::LoginQeltoResponse>(text);
        EXPECT_EQ(login.http_code, 200) << text;
        EXPECT_TRUE(login.status.empty()) << text;
        EXPECT_EQ(login.data.token, "") << text;
        const auto reg = readOk<ns::RegisterQeltoResponse>(text);
        EXPECT_EQ(reg.http_code, 200) << text;
        EXPECT_EQ(reg.data.language, "") << text;
    }
    // "data" that is no object gives a data record at its defaults.
    ns::LoginQeltoResponse used;
    used.data.token = "old";
    used.http_code = 500;
    // Reading data as a string rebuilds data at its defaults, so token goes from "old" to "".
    // http_code is absent from the input, so it keeps 500.
    EXPECT_EQ(readError(R"({"data":"text"})", used), "");
    EXPECT_EQ(used.data.token, "");
    EXPECT_EQ(used.http_code, 500);

    // Only mail is given deep inside data. phoneNumber and isTest take their defaults because the
    // data record is read afresh.
    const auto nested = readOk<ns::LoginQeltoResponse>(R"({"data":{"userInfo":{"user_conf":{"mail":"m"}}}})");
    EXPECT_EQ(nested.data.userInfo.user_conf.mail, "m");
    EXPECT_EQ(nested.data.userInfo.user_conf.phoneNumber, "");
    EXPECT_FALSE(nested.data.isTest);
}

// Reading into a filled record overwrites only the keys present. A present list replaces the old
// one instead of being appended to: {"A"} becomes {"B","C"}.
TEST(CloudAccountRecords, ReadingIntoAUsedRecordKeepsUntouchedMembers) {
    ns::LoginQeltoResponseForPalmo r;
    r.qeltoToken = "q";
    r.userType = 1;
    r.isSupportAuthManage = false;
    r.authInfo = {"A"};
    EXPECT_EQ(readError(R"({"routineToken":"r","authInfo":["B","C"]})", r), "");
    EXPECT_EQ(r.qeltoToken, "q");
    EXPECT_EQ(r.routineToken, "r");
    EXPECT_EQ(r.userType, 1);
    EXPECT_FALSE(r.isSupportAuthManage);
    EXPECT_EQ(r.authInfo, (std::vector<std::string>{"B", "C"}));

    // A failing key keeps what was read before it.
    ns::RegisterQeltoRequestData d;
    // language is given as a number and fails, yet registerType keeps its new value "phone". A
    // failed read can therefore leave a record partly updated.
    EXPECT_NE(readError(R"({"registerType":"phone","language":1})", d), "");
    EXPECT_EQ(d.registerType, "phone");
}

TEST(CloudAccountRecords, Conversions) {
    // Numeric members take booleans and fractions: true reads as 1, 2.9 as 2, and -1.5 as -1,
    // truncating toward zero.
    EXPECT_EQ(readOk<ns::LoginQeltoResponseForPalmo>(R"({"userType":true})").userType, 1);
    EXPECT_EQ(readOk<ns::LoginQeltoResponseForPalmo>(R"({"userType":2.9})").userType, 2);
    // language false reads without error, so only sendType is checked here.
    EXPECT_EQ(readOk<ns::GetVerifyCodeRequestData>(R"({"sendType":-1.5,"language":false})").sendType, -1);
    EXPECT_EQ(readOk<ns::QeltoGetTokenResponse>(R"({"status":[10000]})").status, std::vector<int32_t>{10000});
    EXPECT_EQ(readOk<ns::QeltoGetTokenResponse>(R"({"status":[10000]})").data.token, "");
    // The token reply's "data" also comes as the token text alone; it is
    // written back in the record form.
    const auto shortToken = readOk<ns::QeltoGetTokenResponse>(R"({"status":[10000],"data":"tk-1"})");
    // A string data is taken as the token and timeout stays 0. Writing always uses the object
    // form, so this text does not round-trip unchanged.
    EXPECT_EQ(shortToken.data.token, "tk-1");
    EXPECT_EQ(write(shortToken), R"({"data":{"timeout":0,"token":"tk-1"},"status":[10000]})");
    // A number, an array or null as data reads without error and leaves the token empty.
    for (const char* text : {R"({"data":7})", R"({"data":["tk"]})", R"({"data":null})"})
        EXPECT_EQ(readOk<ns::QeltoGetTokenResponse>(text).data.token, "") << text;

    // Each case pairs a reader function with its input and the expected message, so records of
    // different types can share one table.
    struct Case {
        std::string (*read)(const std::string&);
        const char* text;
        const char* error;
    };
    // The last case is a lone "{". The parser fails at column 2 because the input ends where an
    // object key string is expected.
    const Case cases[] = {
        {freshError<ns::LoginQeltoResponse>, R"({"status":10000001})", kNotArrayButNumber},
        {freshError<ns::LoginQeltoResponse>, R"({"data":{"isAdministrator":1}})", kStringButNumber},
        {freshError<ns::LoginQeltoResponse>, R"({"data":{"isTest":1}})", kBooleanButNumber},
        {freshError<ns::LoginQeltoResponse>, R"({"data":{"userInfo":{"user_conf":{"mail":7}}}})", kStringButNumber},
        {freshError<ns::LoginQeltoResponseForPalmo>, R"({"isTestUser":0})", kBooleanButNumber},
        {freshError<ns::LoginQeltoResponseForPalmo>, R"({"authInfo":["A",1]})", kStringButNumber},
        {freshError<ns::LoginQeltoResponseForPalmo>, R"({"authInfo":"A"})",
         "[json.exception.type_error.302] type must be array, but is string"},
        {freshError<ns::RegisterQeltoResponse>, R"({"data":{"language":1}})", kStringButNumber},
        {freshError<ns::GetVerifyCodeRequestData>, R"({"sendType":"1"})", kNumberButString},
        {freshError<ns::QeltoGetTokenResponse>, R"({"data":{"token":5}})", kStringButNumber},
        {freshError<ns::GetCloudPlayerAuth>, R"({"http_code":"200"})", kNumberButString},
        {freshError<ns::LoginQelto>, R"({"userName":null})",
         "[json.exception.type_error.302] type must be string, but is null"},
        {freshError<ns::LoginQelto>, "{", "[json.exception.parse_error.101] parse error at line 1, column 2: "
                                         "syntax error while parsing object key - unexpected end of input; "
                                         "expected string literal"},
    };
    // The input is streamed so that a failing case is named.
    for (const Case& c : cases) EXPECT_EQ(c.read(c.text), c.error) << c.text;
}

TEST(CloudAccountRecords, PlayerAuthorisationIsReadUnderQelto) {
    // The credentials are read only from data.qelto.
    const auto auth = readOk<ns::GetCloudPlayerAuth>(
        R"({"http_code":200,"data":{"qelto":{"username":"u","password":"p"}}})");
    EXPECT_EQ(auth.http_code, 200);
    EXPECT_EQ(auth.data.qelto.username, "u");
    EXPECT_EQ(auth.data.qelto.password, "p");

    // Credentials placed directly under data, or a data that is an array, leave both fields empty
    // without error.
    const auto flat = readOk<ns::GetCloudPlayerAuth>(R"({"data":{"username":"u","password":"p"}})");
    EXPECT_EQ(flat.data.qelto.username, "");
    EXPECT_EQ(flat.data.qelto.password, "");
    EXPECT_EQ(readOk<ns::GetCloudPlayerAuth>(R"({"data":[{"qelto":{"username":"u"}}]})").data.qelto.username, "");

    // The keys arrive in a different order from the written form, and timeout 7200 and the token
    // are still both read.
    const auto token = readOk<ns::QeltoGetTokenResponse>(R"({"status":[],"data":{"token":"t","timeout":7200}})");
    EXPECT_TRUE(token.status.empty());
    EXPECT_EQ(token.data.token, "t");
    EXPECT_EQ(token.data.timeout, 7200);
}

}  // namespace
}  // namespace cloudaccounttest
