// Plan, schedule-constraint, play-solution and relation files.
#include <gtest/gtest.h>

#include "jsonserializer/programfiles.h"
#include "jsontesting.h"

namespace {

using namespace jsontest;

// Default records write every field, including empty strings, zeros and empty arrays. Keys come
// out in byte order, so uppercase sorts first and playRelations precedes playlists; the expected
// strings fix both the field set and the key order.
TEST(ProgramFiles, WrittenShapes) {
    EXPECT_EQ(write(ns::PlanFileInfo{}),
              R"({"id":0,"name":"","playRelations":[],"playSolutions":[],"playlists":[],"resources":[],)"
              R"("scheduleConstraints":[],"source":{"platform":0,"type":0}})");
    EXPECT_EQ(write(ns::ThumbnailInfo{}), R"({"fileName":"","id":"","md5":"","size":0,"url":""})");
    EXPECT_EQ(write(ns::BackgroundMusicInfo{}), R"({"audioGroup":"","enable":false})");
    EXPECT_EQ(write(ns::RelationMedialist{}), R"({"pageId":0,"source":"","widgetContainerId":0})");

    ns::PlaySolutionFileInfo solution;
    solution.version = "1.0.0";
    solution.pickType = "DEFAULT";
    solution.itemCount = 1;
    // itemCount is written as assigned, 1, while items is still empty, so the count is not taken
    // from the list size.
    EXPECT_EQ(write(solution),
              R"({"itemCount":1,"items":[],"name":"","pickType":"DEFAULT","source":{"platform":0,"type":0},)"
              R"("target":[],"uuid":"","version":"1.0.0"})");
    ns::TaskItem task;
    task.layout.width = "100%";
    task.layout.height = "100%";
    solution.items = {task};
    // Only the items fragment is searched. Besides the width and height set above, a default
    // TaskItem writes x and y as the strings "0", and id and zOrder as 0.
    EXPECT_NE(write(solution).find(R"("items":[{"id":0,"layout":{"height":"100%","width":"100%","x":"0","y":"0"},"name":"","zOrder":0}])"),
              std::string::npos);

    // The resource size 8589934592 is 2^33, beyond 32 bits, so this sample checks that the size
    // field keeps 64-bit values through the round trip.
    expectRoundTrip<ns::PlanFileInfo>(
        R"({"id":1,"name":"p","playRelations":[{"fileName":"playSolutionRelation1.json","md5":"a"}],"playSolutions":[],)"
        R"("playlists":[],"resources":[{"fileName":"v.mp4","id":3,"md5":"d","size":8589934592,"type":"VIDEO"}],)"
        R"("scheduleConstraints":[],"source":{"platform":1,"type":2}})");
    // startTime and endTime are plain strings, and the expected output repeats them exactly as
    // read.
    expectRoundTrip<ns::ConstraintFileInfo>(
        R"({"constraints":[{"cron":[],"endTime":"4017-12-30T23:59:59Z+8:00","id":1,"name":"c","priority":1000,)"
        R"("startTime":"1970-01-01T00:00:00Z+8:00"}]})");
    // Three levels nest here: a relation holds scheduleConstraints, and each of those holds
    // playlists.
    expectRoundTrip<ns::RelationFileInfo>(
        R"({"id":1,"name":"r","relations":[{"playSolutionSource":"play_solution1.json","scheduleConstraints":[)"
        R"({"constraintId":1,"constraintSource":"schedule_constraint1.json","playlists":[{"playlistId":1,)"
        R"("playlistSource":"playlist1.json"}]}],"taskId":1}]})");
}

// Reading into an existing record changes only the keys present in the text. An empty string from
// readError means the read succeeded.
TEST(ProgramFiles, PartialReads) {
    ns::PlanFileInfo plan;
    plan.name = "kept";
    plan.source.platform = 9;
    // An unknown key such as "version" is skipped without error, and name keeps "kept".
    EXPECT_EQ(readError(R"({"version":"x"})", plan), "");
    EXPECT_EQ(plan.name, "kept");
    // A "source" that is not an object is not an error. Source falls back to its defaults, so
    // platform goes from 9 to 0.
    EXPECT_EQ(readError(R"({"source":5})", plan), "");
    EXPECT_EQ(plan.source.platform, 0);
    plan.source.platform = 9;
    // A partial source object replaces the whole source. Type becomes 1, and platform returns to 0
    // instead of keeping the 9 set just before.
    EXPECT_EQ(readError(R"({"source":{"type":1}})", plan), "");
    EXPECT_EQ(plan.source.type, 1);
    EXPECT_EQ(plan.source.platform, 0);
    EXPECT_EQ(write(plan).find("version"), std::string::npos);

    // Numbers of another kind convert instead of failing: 2.9 truncates to id 2, and the boolean
    // true becomes size 1.
    const auto r = readOk<ns::ResourceFileInfo>(R"({"id":2.9,"size":true})");
    EXPECT_EQ(r.id, 2);
    EXPECT_EQ(r.size, 1);

    ns::TaskItem task;
    task.layout.width = "50%";
    // id true reads as 1. Layout is absent from the text, so its width "50%" survives.
    EXPECT_EQ(readError(R"({"id":true})", task), "");
    EXPECT_EQ(task.id, 1);
    EXPECT_EQ(task.layout.width, "50%");
    // A layout object with only x rebuilds layout from its defaults. Width "50%" is lost, and
    // width and height come back as "400".
    EXPECT_EQ(readError(R"({"layout":{"x":"10"}})", task), "");
    EXPECT_EQ(write(task.layout), R"({"height":"400","width":"400","x":"10","y":"0"})");

    ns::RelationFileInfo rel;
    rel.relations.resize(2);
    // relations is absent from the text, so the vector keeps the two entries it already had.
    EXPECT_EQ(readError(R"({"name":"n"})", rel), "");
    EXPECT_EQ(rel.relations.size(), 2u);
}

// Each row reads into a default record and compares the nlohmann::json exception text. Type
// mismatches are caught at top level, inside arrays, and inside array elements.
TEST(ProgramFiles, ReadFailures) {
    using F = std::string (*)(const std::string&);
    struct Case { F read; const char* text; const char* error; };
    const Case cases[] = {
        {freshError<ns::PlanFileInfo>, R"({"resources":null})", "[json.exception.type_error.302] type must be array, but is null"},
        {freshError<ns::PlanFileInfo>, R"({"resources":{}})", "[json.exception.type_error.302] type must be array, but is object"},
        {freshError<ns::PlanFileInfo>, R"({"name":1})", "[json.exception.type_error.302] type must be string, but is number"},
        {freshError<ns::ThumbnailInfo>, R"({"id":1})", "[json.exception.type_error.302] type must be string, but is number"},
        {freshError<ns::TaskItem>, R"({"id":"7"})", "[json.exception.type_error.302] type must be number, but is string"},
        {freshError<ns::Relation>, R"({"scheduleConstraints":{}})", "[json.exception.type_error.302] type must be array, but is object"},
        {freshError<ns::RelationMedialist>, R"({"source":{}})", "[json.exception.type_error.302] type must be string, but is object"},
        {freshError<ns::PlaySolutionFileInfo>, R"({"target":["1"]})", "[json.exception.type_error.302] type must be number, but is string"},
        {freshError<ns::ConstraintInfo>, R"({"cron":[1]})", "[json.exception.type_error.302] type must be string, but is number"},
    };
    // The input text is streamed on failure so the failing row can be identified.
    for (const auto& c : cases) EXPECT_EQ(c.read(c.text), c.error) << c.text;
}

}  // namespace
