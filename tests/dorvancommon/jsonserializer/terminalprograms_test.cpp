// Terminal program lists, play identifiers, file downloads and file queries.
#include <gtest/gtest.h>

#include "jsonserializer/terminalprograms.h"
#include "jsontesting.h"

namespace {

using namespace jsontest;

// Unset records write every key with empty strings, zeros, empty lists or an empty map, so each
// field always appears.
TEST(TerminalPrograms, FreshRecordsAndRoundTrips) {
    EXPECT_EQ(write(ns::ProgramInfoData{}), R"({"identifier":"","name":"","source":0,"statusCode":0,"thumbnailUrl":""})");
    EXPECT_EQ(write(ns::DeleteProgramList{}), R"({"sn":"","taskInfo":{"solutions":[]}})");
    EXPECT_EQ(write(ns::PlayIdentifier{}), R"({"identifier":"","sn":""})");
    EXPECT_EQ(write(ns::DownLoadFiles{}),
              R"({"downLoadDirectoryPath":"","fileType":"","remotePathsAndFileNames":{},"sn":""})");
    EXPECT_EQ(write(ns::DownLoadFilesResultData{}), R"({"data":[]})");
    EXPECT_EQ(write(ns::QueryFileByType{}), R"({"pageIndex":0,"pageSize":0,"paths":[],"types":[]})");
    EXPECT_EQ(write(ns::AllFiles{}), R"({"files":[]})");

    // Non-ASCII UTF-8 text in name must come back byte for byte.
    expectRoundTrip<ns::ProgramInfoData>(
        R"({"identifier":"p1","name":"节目","source":2,"statusCode":1,"thumbnailUrl":"/t/p1.png"})");
    expectRoundTrip<ns::DownLoadFilesResultData>(
        R"({"data":[{"isDownloadSuccess":true,"path":"/a"},{"isDownloadSuccess":false,"path":"/b"}]})");
    expectRoundTrip<ns::AllFiles>(R"({"files":["/x/1.png","/x/2.mp4"]})");
}

TEST(TerminalPrograms, DeleteBodyIsTaskInfoAlone) {
    // The second solution gives its keys in the reverse order, yet it is written with them sorted.
    const auto req = readOk<ns::DeleteProgramList>(
        R"({"sn":"SN1","taskInfo":{"solutions":[{"identifier":"i1","name":"n1"},{"name":"n2","identifier":"i2"}]}})");
    EXPECT_EQ(req.sn, "SN1");
    // taskInfo is written on its own, without the sn around it.
    EXPECT_EQ(write(req.taskInfo),
              R"({"solutions":[{"identifier":"i1","name":"n1"},{"identifier":"i2","name":"n2"}]})");
    EXPECT_TRUE(readOk<ns::DeleteProgramList>(R"({"sn":"s","taskInfo":{"solutions":[]}})").taskInfo.solutions.empty());
}

TEST(TerminalPrograms, DownloadsInPathOrder) {
    // remotePathsAndFileNames keeps keys in sorted order. "/a/c" comes first although it was given
    // second, and it is written first too.
    const auto d = readOk<ns::DownLoadFiles>(
        R"({"sn":"s","downLoadDirectoryPath":"/d","fileType":"log","remotePathsAndFileNames":{"/z/b":"b.txt","/a/c":"c.txt"}})");
    ASSERT_EQ(d.remotePathsAndFileNames.size(), 2u);
    EXPECT_EQ(d.remotePathsAndFileNames.begin()->first, "/a/c");
    EXPECT_EQ(write(d), R"({"downLoadDirectoryPath":"/d","fileType":"log","remotePathsAndFileNames":{"/a/c":"c.txt","/z/b":"b.txt"},"sn":"s"})");
}

TEST(TerminalPrograms, QueryReadsPresentKeysOnly) {
    ns::QueryFileByType q;
    q.paths = {"/keep"};
    q.pageSize = 7;
    // A non-object text such as [1] reads without error and changes nothing, just like {}.
    EXPECT_EQ(readError("{}", q), "");
    EXPECT_EQ(readError("[1]", q), "");
    EXPECT_EQ(q.paths, std::vector<std::string>{"/keep"});
    EXPECT_EQ(q.pageSize, 7);
    // Only present keys change: paths keeps "/keep". pageIndex 2.9 becomes 2, and pageSize true
    // becomes 1.
    EXPECT_EQ(readError(R"({"types":["png"],"pageIndex":2.9,"pageSize":true})", q), "");
    EXPECT_EQ(q.paths, std::vector<std::string>{"/keep"});
    EXPECT_EQ(q.types, std::vector<std::string>{"png"});
    EXPECT_EQ(q.pageIndex, 2);
    EXPECT_EQ(q.pageSize, 1);
}

TEST(TerminalPrograms, ReadFailures) {
    using F = std::string (*)(const std::string&);
    struct Case { F read; const char* text; const char* error; };
    // Each case must produce exactly the library's message. DeleteProgramList requires sn,
    // taskInfo, solutions and each solution's name, and taskInfo as an array fails in at().
    // DownLoadFiles requires fileType and downLoadDirectoryPath and string map values. Query lists
    // must be string arrays even though their keys are optional. ProgramInfoData needs a numeric
    // source and a thumbnailUrl. AllFiles requires files.
    const Case cases[] = {
        {freshError<ns::DeleteProgramList>, R"({"sn":"s"})", "[json.exception.out_of_range.403] key 'taskInfo' not found"},
        {freshError<ns::DeleteProgramList>, R"({"taskInfo":{"solutions":[]}})", "[json.exception.out_of_range.403] key 'sn' not found"},
        {freshError<ns::DeleteProgramList>, R"({"sn":"s","taskInfo":{}})", "[json.exception.out_of_range.403] key 'solutions' not found"},
        {freshError<ns::DeleteProgramList>, R"({"sn":"s","taskInfo":{"solutions":[{"identifier":"i"}]}})",
         "[json.exception.out_of_range.403] key 'name' not found"},
        {freshError<ns::DeleteProgramList>, R"({"sn":"s","taskInfo":[]})", "[json.exception.type_error.304] cannot use at() with array"},
        {freshError<ns::PlayIdentifier>, R"({"sn":"s"})", "[json.exception.out_of_range.403] key 'identifier' not found"},
        {freshError<ns::DownLoadFiles>, R"({"sn":"s","downLoadDirectoryPath":"/d","remotePathsAndFileNames":{}})",
         "[json.exception.out_of_range.403] key 'fileType' not found"},
        {freshError<ns::DownLoadFiles>, R"({"sn":"s","downLoadDirectoryPath":"/d","remotePathsAndFileNames":{"/a":1},"fileType":""})",
         "[json.exception.type_error.302] type must be string, but is number"},
        {freshError<ns::DownLoadFiles>, R"({"sn":"s","fileType":""})", "[json.exception.out_of_range.403] key 'downLoadDirectoryPath' not found"},
        {freshError<ns::QueryFileByType>, R"({"types":"png"})", "[json.exception.type_error.302] type must be array, but is string"},
        {freshError<ns::QueryFileByType>, R"({"paths":[1]})", "[json.exception.type_error.302] type must be string, but is number"},
        {freshError<ns::ProgramInfoData>, R"({"identifier":"i","name":"n","thumbnailUrl":"","statusCode":0,"source":{}})",
         "[json.exception.type_error.302] type must be number, but is object"},
        {freshError<ns::ProgramInfoData>, R"({"identifier":"i","name":"n","statusCode":0,"source":1})",
         "[json.exception.out_of_range.403] key 'thumbnailUrl' not found"},
        {freshError<ns::DownLoadFilesResultData>, R"({"data":[{"path":"/a","isDownloadSuccess":1}]})",
         "[json.exception.type_error.302] type must be boolean, but is number"},
        {freshError<ns::AllFiles>, "{}", "[json.exception.out_of_range.403] key 'files' not found"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.read(c.text), c.error) << c.text;
}

}  // namespace
