// Upload progress and status reports, and the update command with its tasks.
#include <gtest/gtest.h>

#include "jsonserializer/updatetaskrecords.h"
#include "jsontesting.h"

namespace {

using namespace jsontest;

// Expected text of sampleUpdateTask(): keys sorted, and no "conditions" key even when the task
// holds conditions.
const char* const kUpdateTaskText =
    R"({"checkFeasibility":true,"executionType":"IMMEDIATELY","md5":"0123abcd","packageType":"NUZIP",)"
    R"("size":5000000000,"source":"/cache/update.zip","startupAfterBoot":true,"startupAfterInstalled":true,)"
    R"("updateType":"UPDATE","version":"3.0"})";

// Builds the task whose written form is kUpdateTaskText; its size of 5000000000 needs 64 bits.
ns::DorvanUpdateTask sampleUpdateTask() {
    ns::DorvanUpdateTask t;
    t.packageType = "NUZIP";
    t.version = "3.0";
    t.executionType = "IMMEDIATELY";
    t.size = 5000000000;
    t.md5 = "0123abcd";
    t.updateType = "UPDATE";
    t.startupAfterInstalled = true;
    t.startupAfterBoot = true;
    t.source = "/cache/update.zip";
    t.checkFeasibility = true;
    return t;
}

TEST(UpdateTaskRecords, CanonicalSamples) {
    // Status values are written as numbers: UpdatePackageUploadFinished as 2 here and
    // UpdatePackageUploadStarting as 0 below.
    expectSample(ns::UpdatePackageUploadProgress{ns::UpdatePackageUploadFinished, 4096, 4096},
                 R"({"bytesSent":4096,"bytesTotal":4096,"status":2})");
    expectSample(ns::UpdateStatus{ns::UpdatePackageUploadStarting, "3.0", "APP", "update.zip", "2024-05-01 10:00:00"},
                 R"({"packageName":"update.zip","packageType":"APP","status":0,"time":"2024-05-01 10:00:00",)"
                 R"("version":"3.0"})");
    // The braces give start, the list and end in that order; the list is written under the key
    // "corn".
    expectSample(ns::DorvanUpdateConditions{"08:00", {"0 0 * * *", "1"}, "09:00"},
                 R"({"corn":["0 0 * * *","1"],"end":"09:00","start":"08:00"})");

    // The conditions never reach the terminal.
    ns::DorvanUpdateTask task = sampleUpdateTask();
    // The condition added here must not appear: the written text equals the task text exactly.
    task.conditions.push_back({"08:00", {"x"}, "09:00"});
    EXPECT_EQ(write(task), kUpdateTaskText);

    ns::DorvanUpdateData command;
    command.type = "UPDATE";
    // Source{0, 2} is written as type 0 and platform 2, so the braces set type before platform.
    command.source = ns::Source{0, 2};
    command.tasks = {sampleUpdateTask()};
    // isLocal is written as false though it is never set here.
    expectSample(command, std::string(R"({"isLocal":false,"source":{"platform":2,"type":0},"tasks":[)") +
                              kUpdateTaskText + R"(],"type":"UPDATE"})");
}

TEST(UpdateTaskRecords, FreshRecordsWriteEmptyAndZero) {
    EXPECT_EQ(write(ns::UpdatePackageUploadProgress{}), R"({"bytesSent":0,"bytesTotal":0,"status":0})");
    EXPECT_EQ(write(ns::UpdateStatus{}), R"({"packageName":"","packageType":"","status":0,"time":"","version":""})");
    EXPECT_EQ(write(ns::DorvanUpdateTask{}),
              R"({"checkFeasibility":false,"executionType":"","md5":"","packageType":"","size":0,"source":"",)"
              R"("startupAfterBoot":false,"startupAfterInstalled":false,"updateType":"","version":""})");
    // A fresh command writes the Source defaults platform 1 and type 0 and an empty task list.
    EXPECT_EQ(write(ns::DorvanUpdateData{}), R"({"isLocal":false,"source":{"platform":1,"type":0},"tasks":[],"type":""})");
    EXPECT_EQ(write(ns::DorvanUpdateConditions{}), R"({"corn":[],"end":"","start":""})");
}

TEST(UpdateTaskRecords, Readers) {
    // "conditions" is not part of the task's form: it is ignored when read.
    ns::DorvanUpdateTask task;
    // The condition set before the read survives because the reader skips "conditions", and size
    // 2048.9 is truncated to 2048.
    task.conditions.push_back({"a", {}, "b"});
    EXPECT_EQ(readError(R"({"conditions":[{"start":"x"}],"size":2048.9,"md5":"m"})", task), "");
    ASSERT_EQ(task.conditions.size(), 1u);
    EXPECT_EQ(task.conditions[0].start, "a");
    EXPECT_EQ(task.size, 2048);
    EXPECT_EQ(task.md5, "m");
    // Even a non-array "conditions" value gives no error and leaves the fresh list empty.
    EXPECT_EQ(readOk<ns::DorvanUpdateTask>(R"({"conditions":"anything"})").conditions.size(), 0u);

    // "source" is read into a fresh block: what the text leaves out is the fresh value.
    ns::DorvanUpdateData command;
    // The text's source has only type, so platform returns to its default 1 instead of keeping 5,
    // while command.type, absent from the text, keeps "UPDATE".
    command.source = ns::Source{1, 5};
    command.type = "UPDATE";
    // The tasks array replaces the list, and the number 3 becomes a default task.
    EXPECT_EQ(readError(R"({"source":{"type":1},"tasks":[3,{"version":"2"}]})", command), "");
    EXPECT_EQ(command.source.type, 1);
    EXPECT_EQ(command.source.platform, 1);
    EXPECT_EQ(command.type, "UPDATE");
    ASSERT_EQ(command.tasks.size(), 2u);
    EXPECT_EQ(write(command.tasks[0]), write(ns::DorvanUpdateTask{}));  // not an object: an empty task
    EXPECT_EQ(command.tasks[1].version, "2");

    // A fractional status is truncated: 1.7 reads as 1, which is UpdatePackageUploading.
    const auto progress = readOk<ns::UpdatePackageUploadProgress>(R"({"status":1.7,"bytesSent":10})");
    EXPECT_EQ(progress.status, ns::UpdatePackageUploading);
    EXPECT_EQ(progress.bytesSent, 10);

    using F = std::string (*)(const std::string&);
    // Every reader shares the signature F, so one table can mix record types.
    struct Case { F read; const char* text; const char* error; };
    // Unlike the package records, a task's size must be a JSON number, so the text "2048" fails,
    // and its flags must be real booleans, not "true" or 1.
    const Case cases[] = {
        {freshError<ns::DorvanUpdateTask>, R"({"size":"2048"})", "[json.exception.type_error.302] type must be number, but is string"},
        {freshError<ns::DorvanUpdateTask>, R"({"size":true})", "[json.exception.type_error.302] type must be number, but is boolean"},
        {freshError<ns::DorvanUpdateTask>, R"({"startupAfterBoot":"true"})",
         "[json.exception.type_error.302] type must be boolean, but is string"},
        {freshError<ns::DorvanUpdateTask>, R"({"checkFeasibility":1})",
         "[json.exception.type_error.302] type must be boolean, but is number"},
        {freshError<ns::DorvanUpdateTask>, R"({"source":{}})", "[json.exception.type_error.302] type must be string, but is object"},
        {freshError<ns::UpdatePackageUploadProgress>, R"({"status":"2"})",
         "[json.exception.type_error.302] type must be number, but is string"},
        {freshError<ns::UpdatePackageUploadProgress>, R"({"bytesTotal":false})",
         "[json.exception.type_error.302] type must be number, but is boolean"},
        {freshError<ns::UpdateStatus>, R"({"status":true})", "[json.exception.type_error.302] type must be number, but is boolean"},
        {freshError<ns::UpdateStatus>, R"({"time":1700000000})", "[json.exception.type_error.302] type must be string, but is number"},
        {freshError<ns::DorvanUpdateData>, R"({"tasks":{"version":"2"}})",
         "[json.exception.type_error.302] type must be array, but is object"},
        {freshError<ns::DorvanUpdateData>, R"({"isLocal":"false"})",
         "[json.exception.type_error.302] type must be boolean, but is string"},
        {freshError<ns::DorvanUpdateConditions>, R"({"corn":"0 0 * * *"})",
         "[json.exception.type_error.302] type must be array, but is string"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.read(c.text), c.error) << c.text;
}

}  // namespace
