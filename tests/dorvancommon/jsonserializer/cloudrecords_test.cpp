// Cloud user information, monitoring-cloud settings and screen user records.
#include <gtest/gtest.h>

#include <stdexcept>

#include "jsonserializer/clouduser.h"
#include "jsonserializer/oculorecords.h"
#include "jsonserializer/screenuser.h"
#include "jsontesting.h"

namespace {

using namespace jsontest;

// Each sample must read and write back to the same text, including nested role, workgroup and user
// arrays.
TEST(CloudUser, CanonicalSamples) {
    expectRoundTrip<ns::GetUserInfoRequest>(R"({"lang":"en","node":"cn"})");
    expectRoundTrip<ns::GetUserInfoData>(R"({"email":"e","phone":"p","qeltoToken":"q","routineToken":"r","username":"u"})");
    expectRoundTrip<ns::LogOutRespond>(R"({"code":0,"data":"Success"})");
    expectRoundTrip<ns::GetQeltoUserInfo>(
        R"({"data":[{"default_approve":"1","familyName":"f","firstName":"n","isAdmin":"0","mail":"m",)"
        R"("phoneCountryCode":"+1","phoneNumber":"5","role":[{"name":"r","rid":"1","uid":"u"}],"uName":"un",)"
        R"("uid":"u","userLang":"en","workgroup":[{"checked":true,"is_system":"0","oid":"o","parentID":"p",)"
        R"("remark":"","user":[{"uid":"u"}],"wid":"w","workGroupName":"g"}]}],"http_code":200,"status":[10000001]})");
    expectRoundTrip<ns::GetUserInfoRequestPlatform>(R"({"platform":1})");
    // An empty data array round-trips rather than being left out.
    expectRoundTrip<ns::GetUserInfo>(R"({"data":[]})");
}

// The test expects "data" to be kept only when status is [10000001]; with [20000001] the data is
// dropped, while status and http_code are still read.
TEST(CloudUser, DataOnlyOnSuccessStatus) {
    const char* const user = R"("data":[{"uName":"a"}])";
    EXPECT_EQ(readOk<ns::GetQeltoUserInfo>(std::string("{\"status\":[10000001],") + user + "}").data.size(), 1u);
    const auto failed = readOk<ns::GetQeltoUserInfo>(std::string("{\"status\":[20000001],") + user + "}");
    EXPECT_TRUE(failed.data.empty());
    EXPECT_EQ(failed.status, std::vector<int32_t>{20000001});
    EXPECT_EQ(failed.http_code, 200);
    // "status" is required: leaving it out gives an out_of_range error even though "data" is
    // present.
    EXPECT_EQ(freshError<ns::GetQeltoUserInfo>(std::string("{") + user + "}"),
              "[json.exception.out_of_range.403] key 'status' not found");
    ns::GetQeltoUserInfo r;
    // An empty status array with "data" present makes from_string throw std::out_of_range out of
    // the call itself.
    EXPECT_THROW(ns::from_string(std::string("{\"status\":[],") + user + "}", r), std::out_of_range);
    // The same empty status without "data" reads with no error, so the throw above depends on
    // "data" being there.
    EXPECT_EQ(readError(R"({"status":[]})", r), "");
    // isAdmin is stored as a string, so a JSON boolean is rejected.
    EXPECT_EQ(freshError<ns::GetQeltoUserInfoData>(R"({"isAdmin":true})"),
              "[json.exception.type_error.302] type must be string, but is boolean");
}

// Oculo requests need their nested requestInfo object and its fields; a missing one fails with the
// key's name.
TEST(OculoRecords, SamplesAndRequiredKeys) {
    expectRoundTrip<ns::GetOculoConfigInfo>(R"({"requestInfo":{"language":"en"},"sn":"S"})");
    expectRoundTrip<ns::SetOculoConfigInfo>(R"({"requestInfo":{"state":true,"url":"u","username":"n"},"sn":"S"})");
    expectRoundTrip<ns::GetOculoConfigReturnInfo>(
        R"({"isOnline":true,"serverNodes":[{"label":"L","node":"n"}],"state":false,"url":"u","username":"n"})");
    expectRoundTrip<ns::GetScreenUnitTempInfo>(R"({"sn":"S"})");
    expectRoundTrip<ns::GetAvailableStorageDataInfo>(R"({"sn":"S"})");
    // Brace-initialising with one string sets the "language" field.
    EXPECT_EQ(write(ns::GetOculoRequestInfo{"en"}), R"({"language":"en"})");

    using F = std::string (*)(const std::string&);
    struct Case { F read; const char* text; const char* error; };
    const Case cases[] = {
        {freshError<ns::GetOculoConfigInfo>, R"({"sn":"S"})", "[json.exception.out_of_range.403] key 'requestInfo' not found"},
        {freshError<ns::GetOculoConfigInfo>, R"({"sn":"S","requestInfo":{}})", "[json.exception.out_of_range.403] key 'language' not found"},
        {freshError<ns::SetOculoConfigInfo>, R"({"sn":"S","requestInfo":{"state":true,"url":"u"}})",
         "[json.exception.out_of_range.403] key 'username' not found"},
        {freshError<ns::SetOculoConfigInfo>, R"({"sn":"S","requestInfo":{"state":1,"url":"u","username":"n"}})",
         "[json.exception.type_error.302] type must be boolean, but is number"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.read(c.text), c.error) << c.text;

    // A missing storageInfos key gives an empty list.
    EXPECT_TRUE(readOk<ns::GetAvailableStorageData>("{}").storageInfos.empty());
    const auto storage = readOk<ns::GetAvailableStorageData>(R"({"storageInfos":[{},{"diskAvailableSize":64000000123}]})");
    ASSERT_EQ(storage.storageInfos.size(), 2u);
    EXPECT_EQ(storage.storageInfos[0].diskAvailableSize, 0.0f);
    // diskAvailableSize is a float: 64000000123 rounds to the nearest float, 64000000000 (a
    // multiple of 4096), and writes with ".0".
    EXPECT_EQ(write(storage), R"({"storageInfos":[{"diskAvailableSize":0.0},{"diskAvailableSize":64000000000.0}]})");
}

// Screen user records need every address field; permissions and host flags may be missing.
TEST(ScreenUser, SamplesAndRequiredKeys) {
    expectRoundTrip<ns::ScreenUserInfo>(
        R"({"sn":"S","userInfo":{"aliasName":"A","registerAddress":{"address":"a","city":"c","country":"co","county":"cy","province":"p"}}})");
    expectRoundTrip<ns::GetUserPermission>(R"({"value":[{"functionModuleCode":"FUNC-MDU-1001","mask":["1","0"]}]})");
    expectRoundTrip<ns::GetUserPermissionData>(R"({"mask":[]})");
    expectRoundTrip<ns::HostPermision>(R"({"au":0,"cn":1,"eu":0,"in":0,"jp":2,"sit":0,"sit2":1,"us":1})");
    EXPECT_EQ(freshError<ns::ScreenUserInfo>(
                  R"({"sn":"S","userInfo":{"aliasName":"","registerAddress":{"address":"","city":"","country":"","province":""}}})"),
              "[json.exception.out_of_range.403] key 'county' not found");
    // The error names aliasName, not an address field, so aliasName is checked before
    // registerAddress is read.
    EXPECT_EQ(freshError<ns::ScreenUserInfo>(R"({"sn":"S","userInfo":{"registerAddress":{}}})"),
              "[json.exception.out_of_range.403] key 'aliasName' not found");
    EXPECT_TRUE(readOk<ns::GetUserPermission>("{}").value.empty());
    // Mask entries must be strings, so the number 1 is rejected.
    EXPECT_EQ(freshError<ns::GetUserPermission>(R"({"value":[{"mask":[1]}]})"),
              "[json.exception.type_error.302] type must be string, but is number");
    // Host flags missing from the input read as 0.
    EXPECT_EQ(readOk<ns::HostPermision>(R"({"cn":1})").us, 0);
}

}  // namespace
