// Zip-entry request and answer, the update request, the package description
// with its packages, the verify request and the records without "isUpgradeAppAfterOS".
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "jsonserializer/updatepackagerecords.h"
#include "jsontesting.h"

namespace {

using namespace jsontest;

// Bounds that the integer and text size readings below clamp to.
constexpr int64_t kPackageI64Max = std::numeric_limits<int64_t>::max();
constexpr int64_t kPackageI64Min = std::numeric_limits<int64_t>::min();

// Shared description with two packages whose isUpgradeAppAfterOS values are texts, not booleans;
// the Tarvine records must write everything here except that key.
const char* const kPackageDescription =
    R"({"createdDate":"2024-05-01","description":"d","executionType":"IMMEDIATELY","packages":[)"
    R"({"identifier":"com.k.player","isUpgradeAppAfterOS":"false","name":"player","size":2048,)"
    R"("startupAfterInstalled":true,"supportedPlatforms":["rk3568","rk3588"],"supportedProducts":["T1"],)"
    R"("type":"APP","version":"1.2"},)"
    R"({"identifier":"os","isUpgradeAppAfterOS":"true","name":"os","size":4096,"startupAfterInstalled":false,)"
    R"("supportedPlatforms":[],"supportedProducts":["T1","T2"],"type":"OS","version":"9"}],)"
    R"("packetType":"MIXED","totalSize":6144,"version":"3.0"})";

TEST(UpdatePackageRecords, CanonicalSamples) {
    // The braces follow member order, zipFilePaths then dFileNames, while the written text lists
    // keys sorted, so dFileNames comes first.
    expectSample(ns::UnzipJsonContentData{{"/a.zip", "/b.zip"}, {"package_description.json", "x.json"}},
                 R"({"dFileNames":["package_description.json","x.json"],"zipFilePaths":["/a.zip","/b.zip"]})");
    expectSample(ns::ReadZipFileContent{{"/a.zip"}, {"{\"version\":\"1\"}"}},
                 R"({"zipFileContents":["{\"version\":\"1\"}"],"zipFilePaths":["/a.zip"]})");
    expectSample(ns::DorvanUpdateInfo{"SN1", "/pkg/update.zip"}, R"({"filePath":"/pkg/update.zip","sn":"SN1"})");
    // size 5000000000 needs 64 bits; isUpgradeAppAfterOS is the text "true" while
    // startupAfterInstalled is a real boolean.
    expectSample(ns::DorvanPackage{"APP", "1.2", "player", "com.k.player", 5000000000, true, "true", {"T1"}, {"rk"}},
                 R"({"identifier":"com.k.player","isUpgradeAppAfterOS":"true","name":"player","size":5000000000,)"
                 R"("startupAfterInstalled":true,"supportedPlatforms":["rk"],"supportedProducts":["T1"],"type":"APP",)"
                 R"("version":"1.2"})");
    // TarvineDorvanPackage has no isUpgradeAppAfterOS, so its braces hold one value fewer and the
    // written text lacks the key; a size of -1 is written as given.
    expectSample(ns::TarvineDorvanPackage{"APP", "1.2", "player", "id", -1, false, {}, {"rk"}},
                 R"({"identifier":"id","name":"player","size":-1,"startupAfterInstalled":false,)"
                 R"("supportedPlatforms":["rk"],"supportedProducts":[],"type":"APP","version":"1.2"})");
    expectSample(ns::FilePath{{"/a", "/b"}}, R"({"filePath":["/a","/b"]})");
    expectSample(ns::StopUpdateInfo{"SN1"}, R"({"sn":"SN1"})");
    // versionCode is a text here, so "100" keeps its quotes.
    expectSample(ns::UpdatePackageDescription{"d", "1.0", "100"}, R"({"description":"d","version":"1.0","versionCode":"100"})");

    ns::UpdateVerifyData verify;
    verify.sn = "SN1";
    // The description read from the shared text must write the same text again, alone and inside
    // the request.
    verify.verifyInfo = readOk<ns::VerifyInfo>(kPackageDescription);
    expectSample(verify.verifyInfo, kPackageDescription);
    expectSample(verify, std::string(R"({"sn":"SN1","verifyInfo":)") + kPackageDescription + "}");
    ASSERT_EQ(verify.verifyInfo.packages.size(), 2u);
    // The last package's products are read in order, ending with "T2".
    EXPECT_EQ(verify.verifyInfo.packages.back().supportedProducts.back(), "T2");
}

TEST(UpdatePackageRecords, FreshRecordsWriteEmptyAndZero) {
    // Fresh records write every key, with empty texts, empty lists, zero and false.
    EXPECT_EQ(write(ns::UnzipJsonContentData{}), R"({"dFileNames":[],"zipFilePaths":[]})");
    EXPECT_EQ(write(ns::DorvanPackage{}),
              R"({"identifier":"","isUpgradeAppAfterOS":"","name":"","size":0,"startupAfterInstalled":false,)"
              R"("supportedPlatforms":[],"supportedProducts":[],"type":"","version":""})");
    // The nested description of a fresh Tarvine request is written in full, with totalSize 0 and
    // no packages.
    EXPECT_EQ(write(ns::TarvineUpdateVerifyData{}),
              R"({"sn":"","verifyInfo":{"createdDate":"","description":"","executionType":"","packages":[],)"
              R"("packetType":"","totalSize":0,"version":""}})");
    EXPECT_EQ(write(ns::UpdatePackageDescription{}), R"({"description":"","version":"","versionCode":""})");
}

// "size" and "totalSize" arrive as integers or as decimal text.
TEST(UpdatePackageRecords, SizeFromIntegerOrDecimalText) {
    // Each value is put after "size" or "totalSize" and read into all four records, which share
    // one rule.
    struct Case { const char* value; int64_t size; };
    // A JSON integer is taken as is, clamped to the int64 maximum when above the signed range; a
    // text is read as a base-ten integer: leading white space is skipped, one sign is taken and
    // digits are read up to the first other character, so " 12abc" gives 12, "007" gives 7 and
    // "0x10" gives 0. A text with no digit right after the optional sign, such as "abc", "", "-"
    // or "- 3", gives 0, and a text past the int64 range clamps to the maximum or minimum.
    const Case cases[] = {
        {"2048", 2048},
        {"-5", -5},
        {"18446744073709551615", kPackageI64Max},  // unsigned beyond the signed range
        {R"("2048")", 2048},
        {R"(" 12abc")", 12},
        {R"("\t\n-42x")", -42},
        {R"("+7")", 7},
        {R"("007")", 7},
        {R"("1 2")", 1},
        {R"("0x10")", 0},
        {R"("abc")", 0},
        {R"("")", 0},
        {R"("-")", 0},
        {R"("- 3")", 0},
        {R"("9223372036854775807")", kPackageI64Max},
        {R"("-9223372036854775808")", kPackageI64Min},
        {R"("9223372036854775808")", kPackageI64Max},
        {R"("99999999999999999999999")", kPackageI64Max},
        {R"("-99999999999999999999999")", kPackageI64Min},
    };
    for (const Case& c : cases) {
        const std::string v = c.value;
        EXPECT_EQ(readOk<ns::DorvanPackage>(R"({"size":)" + v + "}").size, c.size) << v;
        EXPECT_EQ(readOk<ns::TarvineDorvanPackage>(R"({"size":)" + v + "}").size, c.size) << v;
        EXPECT_EQ(readOk<ns::VerifyInfo>(R"({"totalSize":)" + v + "}").totalSize, c.size) << v;
        EXPECT_EQ(readOk<ns::TarvineVerifyInfo>(R"({"totalSize":)" + v + "}").totalSize, c.size) << v;
    }

    struct Bad { const char* value; const char* error; };
    // A number with a fraction or exponent is not taken as an integer and falls to the text
    // reading, so its failure names the string type; booleans, arrays and null fail the same way.
    const Bad bad[] = {
        {"2048.5", "[json.exception.type_error.302] type must be string, but is number"},
        {"1e3", "[json.exception.type_error.302] type must be string, but is number"},
        {"true", "[json.exception.type_error.302] type must be string, but is boolean"},
        {"[1]", "[json.exception.type_error.302] type must be string, but is array"},
        {"null", "[json.exception.type_error.302] type must be string, but is null"},
    };
    for (const Bad& b : bad) {
        const std::string v = b.value;
        EXPECT_EQ(freshError<ns::DorvanPackage>(R"({"size":)" + v + "}"), b.error) << v;
        EXPECT_EQ(freshError<ns::VerifyInfo>(R"({"totalSize":)" + v + "}"), b.error) << v;
    }
}

TEST(UpdatePackageRecords, StartupFlagFromBooleanOrExactTrue) {
    struct Case { const char* value; bool flag; };
    // Only a boolean true or the exact text "true" gives true; other letter case, surrounding
    // spaces, "1" and "" all give false.
    const Case cases[] = {
        {"true", true}, {"false", false}, {R"("true")", true}, {R"("TRUE")", false}, {R"("True")", false},
        {R"(" true")", false}, {R"("true ")", false}, {R"("1")", false}, {R"("")", false}, {R"("false")", false},
    };
    for (const Case& c : cases) {
        const std::string v = c.value;
        // size is read in the same text to show that a text flag leaves the other keys intact.
        const auto p = readOk<ns::DorvanPackage>(R"({"size":5,"startupAfterInstalled":)" + v + "}");
        EXPECT_EQ(p.startupAfterInstalled, c.flag) << v;
        EXPECT_EQ(p.size, 5) << v;
        EXPECT_EQ(readOk<ns::TarvineDorvanPackage>(R"({"startupAfterInstalled":)" + v + "}").startupAfterInstalled,
                  c.flag) << v;
    }
    // A number is not taken as a boolean; it falls to the text reading, which fails, and null
    // fails the same way for the Tarvine package.
    EXPECT_EQ(freshError<ns::DorvanPackage>(R"({"startupAfterInstalled":1})"),
              "[json.exception.type_error.302] type must be string, but is number");
    EXPECT_EQ(freshError<ns::TarvineDorvanPackage>(R"({"startupAfterInstalled":null})"),
              "[json.exception.type_error.302] type must be string, but is null");
}

// The terminals of the "Tarvine" player must get the description without
// "isUpgradeAppAfterOS"; every other key stays.
TEST(UpdatePackageRecords, TarvineVerifyRequestDropsOnlyUpgradeAfterOs) {
    // One request text feeds both request types so their written descriptions can be compared.
    const std::string request = std::string(R"({"sn":"SN1","verifyInfo":)") + kPackageDescription + "}";

    const auto tarvine = readOk<ns::TarvineUpdateVerifyData>(request);
    EXPECT_EQ(tarvine.sn, "SN1");
    // Every key of the shared description comes back except isUpgradeAppAfterOS in each package.
    EXPECT_EQ(write(tarvine.verifyInfo),
              R"({"createdDate":"2024-05-01","description":"d","executionType":"IMMEDIATELY","packages":[)"
              R"({"identifier":"com.k.player","name":"player","size":2048,)"
              R"("startupAfterInstalled":true,"supportedPlatforms":["rk3568","rk3588"],"supportedProducts":["T1"],)"
              R"("type":"APP","version":"1.2"},)"
              R"({"identifier":"os","name":"os","size":4096,"startupAfterInstalled":false,)"
              R"("supportedPlatforms":[],"supportedProducts":["T1","T2"],"type":"OS","version":"9"}],)"
              R"("packetType":"MIXED","totalSize":6144,"version":"3.0"})");

    // UpdateVerifyData keeps that key, so its description writes the shared text unchanged.
    EXPECT_EQ(write(readOk<ns::UpdateVerifyData>(request).verifyInfo), kPackageDescription);
}

TEST(UpdatePackageRecords, NestedAndListValuesReplaceTheMember) {
    ns::UpdateVerifyData used;
    used.sn = "SN1";
    used.verifyInfo = readOk<ns::VerifyInfo>(kPackageDescription);
    // sn, absent from the text, keeps "SN1", while verifyInfo is replaced whole, so totalSize,
    // description and packages return to fresh values.
    EXPECT_EQ(readError(R"({"verifyInfo":{"version":"4.0"}})", used), "");
    EXPECT_EQ(used.sn, "SN1");
    EXPECT_EQ(used.verifyInfo.version, "4.0");
    EXPECT_EQ(used.verifyInfo.totalSize, 0);
    EXPECT_EQ(used.verifyInfo.description, "");
    EXPECT_TRUE(used.verifyInfo.packages.empty());

    ns::TarvineUpdateVerifyData usedTarvine;
    usedTarvine.verifyInfo.totalSize = 9;
    usedTarvine.verifyInfo.packages.emplace_back();
    EXPECT_EQ(readError(R"({"verifyInfo":[1,2]})", usedTarvine), "");  // not an object: a fresh description
    EXPECT_EQ(usedTarvine.verifyInfo.totalSize, 0);
    EXPECT_TRUE(usedTarvine.verifyInfo.packages.empty());

    ns::UnzipJsonContentData zip{{"/old.zip"}, {"old.json"}};
    // A list present in the text replaces the member, while dFileNames, absent, keeps its old
    // entry.
    EXPECT_EQ(readError(R"({"zipFilePaths":["/a.zip"]})", zip), "");
    EXPECT_EQ(zip.zipFilePaths, std::vector<std::string>{"/a.zip"});
    EXPECT_EQ(zip.dFileNames, std::vector<std::string>{"old.json"});  // absent: kept
    // A fresh record read from the same text leaves dFileNames empty.
    const auto one = readOk<ns::UnzipJsonContentData>(R"({"zipFilePaths":["/a.zip"]})");
    EXPECT_EQ(one.zipFilePaths.size(), 1u);
    EXPECT_TRUE(one.dFileNames.empty());

    // A package that is not an object adds an empty one.
    const auto info = readOk<ns::VerifyInfo>(R"({"packages":[7,{"name":"b","size":"3"}]})");
    ASSERT_EQ(info.packages.size(), 2u);
    EXPECT_EQ(write(info.packages.front()), write(ns::DorvanPackage{}));
    EXPECT_EQ(info.packages.back().name, "b");
    // A size given as the text "3" reads as 3 through the same text rule.
    EXPECT_EQ(info.packages.back().size, 3);

    // A whole text that is not an object reads nothing.
    for (const char* text : {"[1,2]", "null", "5", R"("x")"}) {
        // The record is rebuilt for each text so one case cannot affect the next; readError
        // reports no error even though nothing is read.
        ns::DorvanUpdateInfo kept{"SN1", "/p.zip"};
        EXPECT_EQ(readError(text, kept), "") << text;
        EXPECT_EQ(kept.sn, "SN1") << text;
        EXPECT_EQ(kept.filePath, "/p.zip") << text;
        // A fresh VerifyInfo read from a non-object text writes the same as a default one.
        EXPECT_EQ(write(readOk<ns::VerifyInfo>(text)), write(ns::VerifyInfo{})) << text;
    }
}

TEST(UpdatePackageRecords, WrongTypesFailWithTheLibraryText) {
    using F = std::string (*)(const std::string&);
    struct Case { F read; const char* text; const char* error; };
    // Each case pins the exact library message; a nested package's size of 1.5 fails the text
    // check and ends the outer read with that message, and the last text breaks off after six
    // characters, so the parser fails at column 7 before any member is read.
    const Case cases[] = {
        {freshError<ns::UnzipJsonContentData>, R"({"zipFilePaths":"/a.zip"})",
         "[json.exception.type_error.302] type must be array, but is string"},
        {freshError<ns::UnzipJsonContentData>, R"({"dFileNames":["a",1]})",
         "[json.exception.type_error.302] type must be string, but is number"},
        {freshError<ns::ReadZipFileContent>, R"({"zipFileContents":[{}]})",
         "[json.exception.type_error.302] type must be string, but is object"},
        {freshError<ns::DorvanUpdateInfo>, R"({"sn":12})", "[json.exception.type_error.302] type must be string, but is number"},
        {freshError<ns::VerifyInfo>, R"({"packages":{"name":"a"}})",
         "[json.exception.type_error.302] type must be array, but is object"},
        {freshError<ns::TarvineVerifyInfo>, R"({"packages":{}})",
         "[json.exception.type_error.302] type must be array, but is object"},
        {freshError<ns::VerifyInfo>, R"({"packages":[{"isUpgradeAppAfterOS":true}]})",
         "[json.exception.type_error.302] type must be string, but is boolean"},
        {freshError<ns::DorvanPackage>, R"({"isUpgradeAppAfterOS":1})",
         "[json.exception.type_error.302] type must be string, but is number"},
        {freshError<ns::DorvanPackage>, R"({"supportedProducts":["a",null]})",
         "[json.exception.type_error.302] type must be string, but is null"},
        {freshError<ns::TarvineDorvanPackage>, R"({"supportedPlatforms":"rk"})",
         "[json.exception.type_error.302] type must be array, but is string"},
        {freshError<ns::UpdateVerifyData>, R"({"verifyInfo":{"packages":[{"size":1.5}]}})",
         "[json.exception.type_error.302] type must be string, but is number"},
        {freshError<ns::FilePath>, R"({"filePath":"/a"})", "[json.exception.type_error.302] type must be array, but is string"},
        {freshError<ns::UpdatePackageDescription>, R"({"versionCode":100})",
         "[json.exception.type_error.302] type must be string, but is number"},
        {freshError<ns::StopUpdateInfo>, R"({"sn":)",
         "[json.exception.parse_error.101] parse error at line 1, column 7: syntax error while parsing value - "
         "unexpected end of input; expected '[', '{', or a literal"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.read(c.text), c.error) << c.text;
}

}  // namespace
