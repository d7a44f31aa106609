// Downloaded upgrade packages listed for the host, and the deletion request.
#include <gtest/gtest.h>

#include "jsonserializer/firmwarepackagerecords.h"
#include "jsontesting.h"

namespace {

using namespace jsontest;

// The braced values follow field order: packageVersion, model and packageName for the list entry,
// and packageName, downloadCompleted and downloading for the deletion entry. The written keys are
// sorted instead, and a negative downloading value such as -1 is kept.
TEST(FirmwarePackageRecords, CanonicalSamplesAndFreshRecords) {
    expectSample(ns::GetDownloadedFirmwarePackagesList{"2.1", "M1", "p.zip"},
                 R"({"model":"M1","packageName":"p.zip","packageVersion":"2.1"})");
    expectSample(ns::GetDownloadedFirmwarePackagesListResponse{{{"2.1", "M1", "p.zip"}, {"3", "M2", "q.zip"}}},
                 R"({"getDownloadedFirmwarePackagesList":[{"model":"M1","packageName":"p.zip","packageVersion":"2.1"},)"
                 R"({"model":"M2","packageName":"q.zip","packageVersion":"3"}]})");
    expectSample(ns::DeleteFirmwareUpgradePackageData{"p.zip", 1, 1},
                 R"({"downloadCompleted":1,"downloading":1,"packageName":"p.zip"})");
    expectSample(ns::DeleteFirmwareUpgradePackage{"/fw/", {{"p.zip", 2, 0}, {"q.zip", 3, -1}}},
                 R"({"data":[{"downloadCompleted":2,"downloading":0,"packageName":"p.zip"},)"
                 R"({"downloadCompleted":3,"downloading":-1,"packageName":"q.zip"}],"path":"/fw/"})");

    // Records with no entries still write their empty lists and empty strings.
    EXPECT_EQ(write(ns::GetDownloadedFirmwarePackagesListResponse{}), R"({"getDownloadedFirmwarePackagesList":[]})");
    EXPECT_EQ(write(ns::DeleteFirmwareUpgradePackage{}), R"({"data":[],"path":""})");
    EXPECT_EQ(write(ns::DeleteFirmwareUpgradePackageData{}), R"({"downloadCompleted":0,"downloading":0,"packageName":""})");
}

TEST(FirmwarePackageRecords, DeletionRequestReading) {
    // data is not required: without it the request reads with an empty list.
    const auto none = readOk<ns::DeleteFirmwareUpgradePackage>(R"({"path":"/fw/"})");
    EXPECT_EQ(none.path, "/fw/");
    EXPECT_TRUE(none.data.empty());

    // This record starts with a path and one entry, to show which parts of it a read overwrites.
    ns::DeleteFirmwareUpgradePackage used{"/old/", {{"a.zip", 2, 0}}};
    // The text has no path, a fractional count and an element that is not an object, and still
    // reads without error.
    EXPECT_EQ(readError(R"({"data":[{"packageName":"b.zip","downloadCompleted":1.8},"x"]})", used), "");
    // The absent path keeps its old value, but data is replaced, not appended to: the old a.zip
    // entry is gone, 1.8 is cut to 1, and "x" becomes an entry at its defaults.
    EXPECT_EQ(used.path, "/old/");
    ASSERT_EQ(used.data.size(), 2u);
    EXPECT_EQ(used.data[0].packageName, "b.zip");
    EXPECT_EQ(used.data[0].downloadCompleted, 1);
    EXPECT_EQ(write(used.data[1]), write(ns::DeleteFirmwareUpgradePackageData{}));  // not an object: empty

    // A top-level array reads as an empty request.
    EXPECT_EQ(write(readOk<ns::DeleteFirmwareUpgradePackage>("[]")), write(ns::DeleteFirmwareUpgradePackage{}));

    using F = std::string (*)(const std::string&);
    struct Case { F read; const char* text; const char* error; };
    // Inside an entry, counts must be numbers: a string or a boolean is refused. data must be an
    // array, and a path that is present must be a string, so null fails.
    const Case cases[] = {
        {freshError<ns::DeleteFirmwareUpgradePackage>, R"({"data":[{"packageName":"p.zip","downloadCompleted":"2"}]})",
         "[json.exception.type_error.302] type must be number, but is string"},
        {freshError<ns::DeleteFirmwareUpgradePackage>, R"({"data":[{"downloading":true}]})",
         "[json.exception.type_error.302] type must be number, but is boolean"},
        {freshError<ns::DeleteFirmwareUpgradePackage>, R"({"data":{"packageName":"p.zip"}})",
         "[json.exception.type_error.302] type must be array, but is object"},
        {freshError<ns::DeleteFirmwareUpgradePackage>, R"({"path":null})",
         "[json.exception.type_error.302] type must be string, but is null"},
        {freshError<ns::GetDownloadedFirmwarePackagesListResponse>, R"({"getDownloadedFirmwarePackagesList":[{"model":2}]})",
         "[json.exception.type_error.302] type must be string, but is number"},
    };
    // Each row must report exactly the given library error for its text.
    for (const Case& c : cases) EXPECT_EQ(c.read(c.text), c.error) << c.text;
}

}  // namespace
