// The cloud's upgrade package list: request, reply (with its tolerant keys),
// package data and attribute entries, and the per-model answer.
#include <gtest/gtest.h>

#include "jsonserializer/cloudupgradelist.h"
#include "jsontesting.h"

namespace {

using namespace jsontest;

// The keys are in ascending order, the same order the written texts in these tests follow, so the
// sample can be compared with a record's output. "size" is a string and "downloadCompleted" a
// number here; the failing cases below swap those types.
const char* const kCloudPackageData =
    R"({"createTime":"2024-01-02 03:04:05","downloadAddress":"https://dl/p.zip","downloadCompleted":2,)"
    R"("isLast":"1","isTest":"0","isUsed":"1","md5":"0123abcd","ossDir":"fw/","packageName":"p.zip",)"
    R"("packageType":"OS","packageVersion":"2.1","platform":[{"Attribute_type":"2","attribute_id":"p1",)"
    R"("name":"rk3568","tupid":"t2"}],"platformSystem":[{"Attribute_type":"3","attribute_id":"s1","name":"android",)"
    R"("tupid":"t3"}],"product":[{"Attribute_type":"1","attribute_id":"a1","name":"T1","tupid":"t1"}],)"
    R"("remark":"r","size":"4096","terminalType":"T","terminalVersion":"1.0","tupid":"pk1",)"
    R"("updateTime":"2024-02-03 04:05:06","uploadStatus":"2"})";

TEST(CloudUpgradeListRecords, CanonicalSamples) {
    // The brace initializers follow the members' declared order, which is not the written key
    // order. For example, Product{"t1","a1","1","T1"} fills tupid, attribute_id, Attribute_type
    // and name.
    expectSample(ns::GetsCloudUpgradePackageListRequest{"en", "us", "/fw"}, R"({"lang":"en","node":"us","path":"/fw"})");
    expectSample(ns::GetsCloudUpgradePackageListProduct{"t1", "a1", "1", "T1"},
                 R"({"Attribute_type":"1","attribute_id":"a1","name":"T1","tupid":"t1"})");
    expectSample(ns::GetsCloudUpgradePackageListPlatform{"t2", "p1", "2", "rk3568"},
                 R"({"Attribute_type":"2","attribute_id":"p1","name":"rk3568","tupid":"t2"})");
    expectSample(ns::GetsCloudUpgradePackageListPlatformSystem{"t3", "s1", "3", "android"},
                 R"({"Attribute_type":"3","attribute_id":"s1","name":"android","tupid":"t3"})");

    // Reads the full sample first, so the checks below see "size" kept as the string "4096" and
    // downloadCompleted as the number 2.
    const auto data = readOk<ns::GetsCloudUpgradePackageListData>(kCloudPackageData);
    EXPECT_EQ(data.size, "4096");
    EXPECT_EQ(data.downloadCompleted, 2);
    ASSERT_EQ(data.product.size(), 1u);
    EXPECT_EQ(data.product[0].name, "T1");
    expectSample(data, kCloudPackageData);

    ns::GetsCloudUpgradePackageList reply;
    reply.http_code = 200;
    reply.data = {data};
    // 5000000000 exceeds the 32-bit range, so the status list must hold 64-bit values to write it
    // back unchanged.
    reply.status = {0, 40000001, 5000000000};
    expectSample(reply, std::string(R"({"data":[)") + kCloudPackageData +
                            R"(],"http_code":200,"status":[0,40000001,5000000000]})");

    ns::GetsCloudUpgradePackageListResponse answer;
    // Traced against the expected text, the package initializer order is packageVersion,
    // downloadProgress, transitionVersion, downloadAddress, totalUpgradePackageSize, firmwareMD5,
    // downloadCompleted. The float 4096.0f is written as 4096.0.
    answer.packageAndModel.push_back({"M1", {"T1", "T2"}, {"2.1", 0.5, true, "https://dl/p.zip", 4096.0f, "0123abcd", 1}});
    expectSample(answer,
                 R"({"packageAndModel":[{"model":"M1","package":{"downloadAddress":"https://dl/p.zip",)"
                 R"("downloadCompleted":1,"downloadProgress":0.5,"firmwareMD5":"0123abcd","packageVersion":"2.1",)"
                 R"("totalUpgradePackageSize":4096.0,"transitionVersion":true},"productName":["T1","T2"]}]})");
}

TEST(CloudUpgradeListRecords, FreshRecordsAndFloatingWrites) {
    // Fresh records write every key, with empty lists, empty strings, 0, 0.0 and false.
    EXPECT_EQ(write(ns::GetsCloudUpgradePackageList{}), R"({"data":[],"http_code":0,"status":[]})");
    EXPECT_EQ(write(ns::GetsCloudUpgradePackageListPackage{}),
              R"({"downloadAddress":"","downloadCompleted":0,"downloadProgress":0.0,"firmwareMD5":"",)"
              R"("packageVersion":"","totalUpgradePackageSize":0.0,"transitionVersion":false})");
    EXPECT_EQ(write(ns::GetsCloudUpgradePackageListResponse{}), R"({"packageAndModel":[]})");
    EXPECT_EQ(write(ns::GetsCloudUpgradePackageListPackageAndModel{}),
              R"({"model":"","package":{"downloadAddress":"","downloadCompleted":0,"downloadProgress":0.0,)"
              R"("firmwareMD5":"","packageVersion":"","totalUpgradePackageSize":0.0,"transitionVersion":false},)"
              R"("productName":[]})");

    // Single precision widened when written; whole values stay floating numbers.
    ns::GetsCloudUpgradePackageListPackage p;
    // 0.1f has no exact float value. Widened to double it prints as 0.10000000149011612, and
    // reading it back narrows to the same float.
    p.totalUpgradePackageSize = 0.1f;
    p.downloadProgress = 1.0;
    const std::string text = write(p);
    EXPECT_NE(text.find(R"("totalUpgradePackageSize":0.10000000149011612)"), std::string::npos) << text;
    // A whole double is still written as 1.0, not 1, so these fields always appear as floating
    // numbers.
    EXPECT_NE(text.find(R"("downloadProgress":1.0,)"), std::string::npos) << text;
    EXPECT_FLOAT_EQ(readOk<ns::GetsCloudUpgradePackageListPackage>(text).totalUpgradePackageSize, 0.1f);
    // An integer 7 in the text reads into the float field as 7.0f.
    EXPECT_FLOAT_EQ(readOk<ns::GetsCloudUpgradePackageListPackage>(R"({"totalUpgradePackageSize":7})")
                        .totalUpgradePackageSize, 7.0f);
}

// The cloud's reply: an unreadable "http_code" or "data" falls back to 0 and
// no package; "status" stays strict.
TEST(CloudUpgradeListRecords, TolerantReplyReader) {
    const std::string good = kCloudPackageData;
    struct Case { std::string text; int32_t httpCode; size_t packages; std::vector<int64_t> status; };
    const Case cases[] = {
        {R"({"http_code":"200","data":[)" + good + R"(],"status":[0]})", 0, 1, {0}},
        {R"({"http_code":true,"data":[)" + good + "]}", 0, 1, {}},
        {R"({"http_code":null,"status":[7]})", 0, 0, {7}},
        {R"({"http_code":200.9,"data":[]})", 200, 0, {}},
        {R"({"http_code":200,"data":[)" + good + R"(,{"tupid":"pk2","size":4096}],"status":[0,1]})", 200, 0, {0, 1}},
        {R"({"http_code":200,"data":[)" + good + R"(,{"product":[{"name":5}]}],"status":[0]})", 200, 0, {0}},
        {R"({"http_code":200,"data":[{"downloadCompleted":"2"}],"status":[0]})", 200, 0, {0}},
        {R"({"http_code":200,"data":{"tupid":"pk1"},"status":[0]})", 200, 0, {0}},
        {R"({"http_code":200,"data":"none","status":[0]})", 200, 0, {0}},
        {R"({"http_code":200,"data":[3,)" + good + R"(],"status":[0]})", 200, 2, {0}},  // a non-object is an empty package
        {R"({"http_code":200,"data":[],"status":[40000001.7]})", 200, 0, {40000001}},
    };
    for (const Case& c : cases) {
        ns::GetsCloudUpgradePackageList reply;
        // The sentinels 99 and three entries show whether a read left, replaced or appended to
        // each member.
        reply.http_code = 99;
        reply.data.resize(3);  // nothing of an earlier or partly read list may stay
        EXPECT_EQ(readError(c.text, reply), "") << c.text;
        // When the text has no "http_code", the sentinel 99 must survive. Otherwise the read
        // value, or its fallback 0, must be there.
        EXPECT_EQ(reply.http_code, c.text.find("http_code") == std::string::npos ? 99 : c.httpCode) << c.text;
        // With no "data" key the three pre-filled entries stay. With one, the list is replaced,
        // even by zero packages.
        EXPECT_EQ(reply.data.size(), c.text.find(R"("data")") == std::string::npos ? 3u : c.packages) << c.text;
        EXPECT_EQ(reply.status, c.status) << c.text;
    }

    // The cloud gives the second package's "size" as a number: no package, "status" intact.
    const auto mixed = readOk<ns::GetsCloudUpgradePackageList>(
        R"({"http_code":200,"data":[)" + good + R"(,{"tupid":"pk2","size":4096}],"status":[0,40000001]})");
    EXPECT_TRUE(mixed.data.empty());
    EXPECT_EQ(mixed.http_code, 200);
    EXPECT_EQ(mixed.status, (std::vector<int64_t>{0, 40000001}));

    struct Bad { const char* text; const char* error; };
    // "status" stays strict: not an array, string elements and boolean elements all fail the read.
    const Bad bad[] = {
        {R"({"http_code":200,"data":[],"status":0})", "[json.exception.type_error.302] type must be array, but is number"},
        {R"({"status":["0"]})", "[json.exception.type_error.302] type must be number, but is string"},
        {R"({"status":[true]})", "[json.exception.type_error.302] type must be number, but is boolean"},
    };
    for (const Bad& b : bad) EXPECT_EQ(freshError<ns::GetsCloudUpgradePackageList>(b.text), b.error) << b.text;
}

TEST(CloudUpgradeListRecords, StrictReadersElsewhere) {
    // Key matching is case-sensitive. The lowercase "attribute_type" is ignored without error and
    // Attribute_type stays empty.
    const auto lower = readOk<ns::GetsCloudUpgradePackageListProduct>(R"({"attribute_type":"1","name":"T1"})");
    EXPECT_EQ(lower.Attribute_type, "");
    EXPECT_EQ(lower.name, "T1");

    // Outside the tolerant reply, fractions are still truncated: 2.9 gives 2.
    EXPECT_EQ(readOk<ns::GetsCloudUpgradePackageListData>(R"({"downloadCompleted":2.9})").downloadCompleted, 2);

    ns::GetsCloudUpgradePackageListPackageAndModel used;
    used.model = "M1";
    used.package.firmwareMD5 = "old";
    used.package.downloadCompleted = 2;
    used.package.totalUpgradePackageSize = 9.0f;
    // Reading "package" replaces the whole package: firmwareMD5, downloadCompleted and the size
    // reset to defaults and only packageVersion takes "3". model is untouched because the text
    // lacks its key.
    EXPECT_EQ(readError(R"({"package":{"packageVersion":"3"}})", used), "");
    EXPECT_EQ(used.model, "M1");
    EXPECT_EQ(write(used.package), write(ns::GetsCloudUpgradePackageListPackage{"3", 0, false, "", 0, "", 0}));
    // A package given as an array reads without error and resets the package to a fresh one.
    EXPECT_EQ(readError(R"({"package":[1]})", used), "");
    EXPECT_EQ(write(used.package), write(ns::GetsCloudUpgradePackageListPackage{}));

    using F = std::string (*)(const std::string&);
    struct Case { F read; const char* text; const char* error; };
    // Outside the reply's tolerant keys, each wrong type is an error naming the expected and the
    // actual type.
    const Case cases[] = {
        {freshError<ns::GetsCloudUpgradePackageListData>, R"({"size":4096})",
         "[json.exception.type_error.302] type must be string, but is number"},
        {freshError<ns::GetsCloudUpgradePackageListData>, R"({"downloadCompleted":"2"})",
         "[json.exception.type_error.302] type must be number, but is string"},
        {freshError<ns::GetsCloudUpgradePackageListData>, R"({"platform":{}})",
         "[json.exception.type_error.302] type must be array, but is object"},
        {freshError<ns::GetsCloudUpgradePackageListPlatformSystem>, R"({"Attribute_type":3})",
         "[json.exception.type_error.302] type must be string, but is number"},
        {freshError<ns::GetsCloudUpgradePackageListPackage>, R"({"downloadProgress":"0.5"})",
         "[json.exception.type_error.302] type must be number, but is string"},
        {freshError<ns::GetsCloudUpgradePackageListPackage>, R"({"totalUpgradePackageSize":true})",
         "[json.exception.type_error.302] type must be number, but is boolean"},
        {freshError<ns::GetsCloudUpgradePackageListPackage>, R"({"downloadCompleted":false})",
         "[json.exception.type_error.302] type must be number, but is boolean"},
        {freshError<ns::GetsCloudUpgradePackageListPackage>, R"({"transitionVersion":1})",
         "[json.exception.type_error.302] type must be boolean, but is number"},
        {freshError<ns::GetsCloudUpgradePackageListPackageAndModel>, R"({"productName":"T1"})",
         "[json.exception.type_error.302] type must be array, but is string"},
        {freshError<ns::GetsCloudUpgradePackageListResponse>, R"({"packageAndModel":[{"model":1}]})",
         "[json.exception.type_error.302] type must be string, but is number"},
        {freshError<ns::GetsCloudUpgradePackageListRequest>, R"({"path":["/fw"]})",
         "[json.exception.type_error.302] type must be string, but is array"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.read(c.text), c.error) << c.text;
}

}  // namespace
