// The online upgrade catalogue: query, answer, description document with its
// nested parts, and the download request.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "jsonserializer/onlineupgraderecords.h"
#include "jsontesting.h"

namespace {

using namespace jsontest;

// Description sample: "size" is a number and "totalSize" a text, "isUpgradeAppAfterOS" is the text
// "true", and "packages" is one object, not a list.
const char* const kOnlineDescriptionText =
    R"({"annexesDescription":{"commonSupportedProducts":["T1","T2"],"createdDate":"2024-05-01","description":"d",)"
    R"("executionType":"IMMEDIATELY","packages":{"identifier":"os","isUpgradeAppAfterOS":"true","name":"os",)"
    R"("size":4096,"startupAfterInstalled":true,"supportedPlatforms":["rk3568"],"supportedProducts":["T1"],)"
    R"("type":"OS","version":"9"},"packetType":"OS","totalSize":"4096","version":"9"},)"
    R"("downloadAddress":"https://dl/os.zip","md5":"0123abcd","productModel":"M1","productType":"player",)"
    R"("productTypeUnique":"pt1","productUnique":"pu1","productVersion":"9.0","size":4096,)"
    R"("upgradeDescription":{"es":"e","fr":"f","jp":"j","kp":"k","zh-cn":"z"}})";

// expectSample compares each record with its text; the records are built with brace lists in
// member order, not key order.
TEST(OnlineUpgradeRecords, CanonicalSamples) {
    expectSample(ns::GetOnlineUpdatePackage{"T1"}, R"({"productName":"T1"})");
    // 5000000000 exceeds 32 bits, so the answer's size must hold it unchanged.
    expectSample(ns::OnlineUpdatePackageInfo{"STABLE", "https://dl/os.zip", "9.0", 5000000000, "0123abcd"},
                 R"({"md5":"0123abcd","size":5000000000,"type":"STABLE","url":"https://dl/os.zip","version":"9.0"})");
    expectSample(ns::OnlineUpdatePackageData{{{"STABLE", "u", "1", 1, "m"}}},
                 R"({"onlineUpdatePackageInfos":[{"md5":"m","size":1,"type":"STABLE","url":"u","version":"1"}]})");
    // Brace order is zh-cn, jp, es, kp, fr; the text lists them sorted by key.
    expectSample(ns::UpgradeDescription{"z", "j", "e", "k", "f"}, R"({"es":"e","fr":"f","jp":"j","kp":"k","zh-cn":"z"})");
    // Brace order is url, address, md5, so the local path lands under "address".
    expectSample(ns::DownloadOnlineFileData{"https://dl/os.zip", "/fw/os.zip", "0123abcd"},
                 R"({"address":"/fw/os.zip","md5":"0123abcd","url":"https://dl/os.zip"})");

    // Reading the sample keeps totalSize as text and turns the package size into the integer 4096.
    const auto doc = readOk<ns::OnlineFileDescription>(kOnlineDescriptionText);
    EXPECT_EQ(doc.upgradeDescription.zh_cn, "z");
    EXPECT_EQ(doc.annexesDescription.totalSize, "4096");
    EXPECT_EQ(doc.annexesDescription.packages.size, 4096);
    EXPECT_EQ(doc.annexesDescription.packages.isUpgradeAppAfterOS, "true");
    expectSample(doc, kOnlineDescriptionText);
}

// Fresh records write every key, with empty texts, zeros, false and empty lists, so no key is
// optional on output.
TEST(OnlineUpgradeRecords, FreshRecordsWriteEmptyAndZero) {
    EXPECT_EQ(write(ns::OnlineUpdatePackageData{}), R"({"onlineUpdatePackageInfos":[]})");
    EXPECT_EQ(write(ns::OnlineUpdatePackageInfo{}), R"({"md5":"","size":0,"type":"","url":"","version":""})");
    EXPECT_EQ(write(ns::OnlinePackage{}),
              R"({"identifier":"","isUpgradeAppAfterOS":"","name":"","size":0,"startupAfterInstalled":false,)"
              R"("supportedPlatforms":[],"supportedProducts":[],"type":"","version":""})");
    EXPECT_EQ(write(ns::OnlineFileDescription{}),
              R"({"annexesDescription":{"commonSupportedProducts":[],"createdDate":"","description":"",)"
              R"("executionType":"","packages":{"identifier":"","isUpgradeAppAfterOS":"","name":"","size":0,)"
              R"("startupAfterInstalled":false,"supportedPlatforms":[],"supportedProducts":[],"type":"","version":""},)"
              R"("packetType":"","totalSize":"","version":""},"downloadAddress":"","md5":"","productModel":"",)"
              R"("productType":"","productTypeUnique":"","productUnique":"","productVersion":"","size":0,)"
              R"("upgradeDescription":{"es":"","fr":"","jp":"","kp":"","zh-cn":""}})");
}

// The document's and its package's "size": an integer or decimal text.
TEST(OnlineUpgradeRecords, DescriptionSizes) {
    struct Case { const char* value; int64_t size; };
    // Text sizes parse a leading decimal integer after spaces: " 12abc" gives 12, "abc" gives 0,
    // "-3" gives -3, and an overflowing value clamps to the int64 maximum.
    const Case cases[] = {
        {"2048", 2048}, {R"("2048")", 2048}, {R"(" 12abc")", 12}, {R"("abc")", 0}, {R"("-3")", -3},
        {R"("99999999999999999999")", std::numeric_limits<int64_t>::max()},
    };
    // The document's size and its package's size follow the same rules.
    for (const Case& c : cases) {
        const std::string v = c.value;
        EXPECT_EQ(readOk<ns::OnlineFileDescription>(R"({"size":)" + v + "}").size, c.size) << v;
        EXPECT_EQ(readOk<ns::OnlinePackage>(R"({"size":)" + v + "}").size, c.size) << v;
    }
    // A non-integer number such as 2048.5, or a boolean, goes the text path and fails there.
    EXPECT_EQ(freshError<ns::OnlineFileDescription>(R"({"size":2048.5})"),
              "[json.exception.type_error.302] type must be string, but is number");
    EXPECT_EQ(freshError<ns::OnlinePackage>(R"({"size":false})"),
              "[json.exception.type_error.302] type must be string, but is boolean");

    // The answer's "size" is a plain number.
    EXPECT_EQ(readOk<ns::OnlineUpdatePackageInfo>(R"({"size":2048.9})").size, 2048);
    // The answer's size is numeric only: text is rejected, while 2048.9 truncates to 2048.
    EXPECT_EQ(freshError<ns::OnlineUpdatePackageInfo>(R"({"size":"2048"})"),
              "[json.exception.type_error.302] type must be number, but is string");
}

// productType and productTypeUnique never fail: any non-string value, null, a number, an object, a
// list or false, reads as the text "null".
TEST(OnlineUpgradeRecords, NullWordTextsAndNestedValues) {
    struct Case { const char* value; const char* text; };
    const Case cases[] = {
        {"null", "null"}, {"5", "null"}, {"{}", "null"}, {"[]", "null"}, {"false", "null"},
        {R"("player")", "player"}, {R"("")", ""}, {R"("null")", "null"},
    };
    for (const Case& c : cases) {
        const std::string v = c.value;
        const auto doc = readOk<ns::OnlineFileDescription>(R"({"productType":)" + v + R"(,"productTypeUnique":)" + v + "}");
        EXPECT_EQ(doc.productType, c.text) << v;
        EXPECT_EQ(doc.productTypeUnique, c.text) << v;
    }

    // Missing languages come back empty, so the nested notes record is read fresh from defaults.
    const auto notes = readOk<ns::OnlineFileDescription>(R"({"upgradeDescription":{"es":"x","fr":"y"}})");
    EXPECT_EQ(write(notes.upgradeDescription), R"({"es":"x","fr":"y","jp":"","kp":"","zh-cn":""})");

    // "packages" given as a list is ignored, leaving a default package.
    const auto listed = readOk<ns::OnlineFileDescription>(R"({"annexesDescription":{"packages":[{"name":"a"}]}})");
    EXPECT_EQ(write(listed.annexesDescription.packages), write(ns::OnlinePackage{}));

    // Reading into a used document rebuilds annexesDescription from defaults, so totalSize and
    // package size clear; a non-object upgradeDescription resets too, but top-level keys not
    // present keep their values.
    ns::OnlineFileDescription used = readOk<ns::OnlineFileDescription>(kOnlineDescriptionText);
    EXPECT_EQ(readError(R"({"annexesDescription":{"version":"10"},"upgradeDescription":5})", used), "");
    EXPECT_EQ(used.annexesDescription.version, "10");
    EXPECT_EQ(used.annexesDescription.totalSize, "");
    EXPECT_EQ(used.annexesDescription.packages.size, 0);
    EXPECT_EQ(write(used.upgradeDescription), write(ns::UpgradeDescription{}));
    EXPECT_EQ(used.md5, "0123abcd");  // absent: kept

    EXPECT_EQ(readOk<ns::OnlinePackage>(R"({"isUpgradeAppAfterOS":"true"})").isUpgradeAppAfterOS, "true");

    using F = std::string (*)(const std::string&);
    struct Bad { F read; const char* text; const char* error; };
    // Unlike productType, these members are strictly typed: null, numbers, booleans or wrong
    // containers are rejected with the type error.
    const Bad bad[] = {
        {freshError<ns::OnlineFileDescription>, R"({"productModel":null})",
         "[json.exception.type_error.302] type must be string, but is null"},
        {freshError<ns::OnlineFileDescription>, R"({"productVersion":9})",
         "[json.exception.type_error.302] type must be string, but is number"},
        {freshError<ns::OnlinePackage>, R"({"isUpgradeAppAfterOS":true})",
         "[json.exception.type_error.302] type must be string, but is boolean"},
        {freshError<ns::OnlinePackage>, R"({"startupAfterInstalled":"true"})",
         "[json.exception.type_error.302] type must be boolean, but is string"},
        {freshError<ns::OnlinePackage>, R"({"supportedProducts":"T1"})",
         "[json.exception.type_error.302] type must be array, but is string"},
        {freshError<ns::AnnexesDescription>, R"({"totalSize":4096})",
         "[json.exception.type_error.302] type must be string, but is number"},
        {freshError<ns::AnnexesDescription>, R"({"commonSupportedProducts":[1]})",
         "[json.exception.type_error.302] type must be string, but is number"},
        {freshError<ns::UpgradeDescription>, R"({"zh-cn":null})", "[json.exception.type_error.302] type must be string, but is null"},
        {freshError<ns::OnlineUpdatePackageData>, R"({"onlineUpdatePackageInfos":{}})",
         "[json.exception.type_error.302] type must be array, but is object"},
        {freshError<ns::GetOnlineUpdatePackage>, R"({"productName":1})",
         "[json.exception.type_error.302] type must be string, but is number"},
        {freshError<ns::DownloadOnlineFileData>, R"({"md5":[]})", "[json.exception.type_error.302] type must be string, but is array"},
    };
    // Each entry names its own reader so one table covers several record types.
    for (const Bad& b : bad) EXPECT_EQ(b.read(b.text), b.error) << b.text;
}

}  // namespace
