// Cloud media list, deletion, download and analytics records; cloud
// program list, progress and rename records.
#include <gtest/gtest.h>

#include "jsonserializer/cloudmedia.h"
#include "jsonserializer/cloudprograms.h"
#include "jsontesting.h"

namespace {

using namespace jsontest;

TEST(CloudMediaRecords, FreshAndPartialReads) {
    // An empty object reads as all defaults. The array below writes the same text, so a body that
    // is no object leaves the record at its defaults.
    const auto req = readOk<ns::GetQeltoMediaListRequest4Palmo>("{}");
    EXPECT_EQ(write(req), R"({"lang":"","limit":0,"node":"","offset":0,"type":""})");
    EXPECT_EQ(write(readOk<ns::GetQeltoMediaListRequest4Palmo>("[1]")), write(req));
    // A top-level number gives the Qelto list reply at its defaults: an empty count string and
    // empty lists.
    EXPECT_EQ(write(readOk<ns::GetQeltoMediaListResponse4Qelto>("7")), R"({"data":{"count":"","mediaList":[]},"http_code":0,"status":[]})");

    // The two mediaList entries are numbers, not objects. Each becomes a default media record, so
    // the list still has two entries.
    const auto answer = readOk<ns::GetQeltoMediaListResponse4Qelto>(R"({"status":[10000001],"data":{"mediaList":[1,2],"count":"2"}})");
    ASSERT_EQ(answer.data.mediaList.size(), 2u);
    // A default media record writes every field as an empty string, including the nested
    // media_entity and workgroup objects.
    EXPECT_EQ(write(answer.data.mediaList[1]),
              R"({"bigPictureAddress":"","mediaName":"","media_entity":{"duration_time":"","height":"","size":"","unique":"",)"
              R"("width":""},"mid":"","ossDir":"","pictureAddress":"","pictureDafaultAddress":"","usageOssDir":"",)"
              R"("workgroup":{"is_public":""}})");

    // The Palmo list uses numbers for count, height, width, size and workgroup, while the Qelto
    // list uses strings. Here size 8589934592 is 2^33 and needs a 64-bit member.
    expectRoundTrip<ns::GetQeltoMediaListResponse4Palmo>(
        R"({"count":1,"mediaList":[{"bigThumbnailAddress":"b","duration_time":"3","height":1080,"mediaAddress":"m",)"
        R"("mediaId":"7","name":"n","size":8589934592,"thumbnailAddress":"t","unique":"u","usageOssDir":"o","width":1920,)"
        R"("workgroup":1}]})");
    expectRoundTrip<ns::DeleteQeltoMedia4Palmo>(R"({"lang":"en","mediaList":[{"mediaId":"a","name":"x"}],"node":"n","type":"qelto"})");

    // The cloud-facing list query and its type filter.
    const auto query = readOk<ns::GetQeltoMediaListRequest4Qelto>("{}");
    // A fresh cloud query writes filters as an object holding an empty type list, and isComplex as
    // 0.
    EXPECT_EQ(write(query), R"({"filters":{"type":[]},"isComplex":0,"limit":0,"offset":0,"search":""})");
    EXPECT_EQ(write(readOk<ns::GetQeltoMediaListRequest4Qelto>("[3]")), write(query));
    expectRoundTrip<ns::GetQeltoMediaListRequest4Qelto>(
        R"({"filters":{"type":[0,1]},"isComplex":1,"limit":10,"offset":20,"search":"clip"})");
    // A filters value that is no object is skipped without error and limit is still read. A
    // filters.type that is a number does fail, as ReadFailures shows.
    const auto loose = readOk<ns::GetQeltoMediaListRequest4Qelto>(R"({"filters":5,"limit":3})");
    EXPECT_TRUE(loose.filters.type.empty());
    EXPECT_EQ(loose.limit, 3);
    EXPECT_EQ(write(readOk<ns::GetQeltoMediaListRequest4QeltoType>("{}")), R"({"type":[]})");
    expectRoundTrip<ns::GetQeltoMediaListRequest4QeltoType>(R"({"type":[1,-2]})");

    ns::DownloadQeltoMediaBuriedPoint event;
    EXPECT_EQ(write(event),
              R"({"distinct_id":"","event":"","properties":{"app_name":"","is_test_var":"","mediaType_var":"","node_var":"",)"
              R"("palmo_meida_size_var":"","platform_type":"","username_var":""},"time":"","type":""})");
    // Assigning a fresh read replaces the whole event. Properties not given, and top-level fields
    // such as event, come back empty.
    event = readOk<ns::DownloadQeltoMediaBuriedPoint>(R"({"properties":{"app_name":"Palmo","platform_type":"app"}})");
    EXPECT_EQ(event.properties.app_name, "Palmo");
    EXPECT_EQ(event.properties.node_var, "");
    EXPECT_EQ(event.event, "");
    expectRoundTrip<ns::DownloadQeltoMedia>(
        R"({"data":[{"mediaType_var":"Qelto_Picture","path":"/p","size":5,"thumbnailAddress":"t","thumbnailPath":"/t","url":"u"}]})");

    // Several events: an element that is no object reads as a default event.
    EXPECT_EQ(write(ns::DownloadQeltoMediaBuriedPointVector{}), R"({"buriedPoint":[]})");
    // The element 7 becomes a default event and keeps its place, so the list still has two
    // entries.
    const auto events = readOk<ns::DownloadQeltoMediaBuriedPointVector>(R"({"buriedPoint":[7,{"event":"e"}]})");
    ASSERT_EQ(events.buriedPoint.size(), 2u);
    EXPECT_EQ(write(events.buriedPoint[0]), write(ns::DownloadQeltoMediaBuriedPoint{}));
    EXPECT_EQ(events.buriedPoint[1].event, "e");
    // A top-level array reads nothing, so buriedPoint stays empty.
    EXPECT_TRUE(readOk<ns::DownloadQeltoMediaBuriedPointVector>("[1]").buriedPoint.empty());
    expectRoundTrip<ns::DownloadQeltoMediaBuriedPointVector>(
        R"({"buriedPoint":[{"distinct_id":"d","event":"palmo_download_media","properties":{"app_name":"Palmo",)"
        R"("is_test_var":"NO","mediaType_var":"Gif","node_var":"us","palmo_meida_size_var":"5kb","platform_type":"app",)"
        R"("username_var":"u"},"time":"1700000000000","type":"track"}]})");
}

TEST(CloudMediaRecords, ProgramListProgressAndRename) {
    ns::ProgressWithStatus p;
    EXPECT_EQ(write(p), R"({"m_curBytes":0,"m_totalBytes":0,"status":0})");
    ns::ProgressWithStatus4Palmo q;
    q.type = "qelto";
    // 1LL << 33 is 8589934592, which is written out exactly, so the byte counts hold 64-bit
    // values.
    q.m_totalBytes = 1LL << 33;
    EXPECT_EQ(write(q), R"({"m_curBytes":0,"m_totalBytes":8589934592,"status":0,"type":"qelto"})");

    // Only id is given, so name stays empty.
    const auto rename = readOk<ns::UpdateProgramName>(R"({"id":"12"})");
    EXPECT_EQ(rename.id, "12");
    EXPECT_EQ(rename.name, "");
    const auto one = readOk<ns::GetQeltoProgramListRespondPalmoList>(R"({"width":1920})");
    EXPECT_EQ(one.width, 1920);
    EXPECT_EQ(one.programSize, 0);
    const auto list = readOk<ns::GetQeltoProgramListRespondPalmo>(R"({"list":[{"name":"p"}]})");
    ASSERT_EQ(list.list.size(), 1u);
    EXPECT_EQ(list.list[0].name, "p");
    // The cloud program list carries sizes, dimensions and flags as strings. The Palmo list item
    // above reads width and programSize as numbers.
    expectRoundTrip<ns::GetQeltoProgramListRespondQelto>(
        R"({"data":{"count":"1","programList":[{"id":"9","isReleasable":"1","panelPng":"x","programHeight":"1080",)"
        R"("programName":"p","programSize":"100","programWidth":"1920","sourceFrom":"web","workgroup":{"is_public":"0"}}]},)"
        R"("http_code":200,"status":[10000001]})");
    expectRoundTrip<ns::GetQeltoProgramList>(
        R"({"lang":"en","limit":10,"node":"n","offset":0,"programType":"","qeltoToken":"t","sort":"s","sortType":"desc"})");
}

TEST(CloudMediaRecords, ReadFailures) {
    using F = std::string (*)(const std::string&);
    struct Case { F read; const char* text; const char* error; };
    const Case cases[] = {
        {freshError<ns::GetQeltoMediaListResponse4Qelto>, R"({"data":{"mediaList":{}}})", "[json.exception.type_error.302] type must be array, but is object"},
        {freshError<ns::GetQeltoMediaListResponse4Qelto>, R"({"data":{"count":2}})", "[json.exception.type_error.302] type must be string, but is number"},
        {freshError<ns::GetQeltoMediaListResponse4Palmo>, R"({"count":"2"})", "[json.exception.type_error.302] type must be number, but is string"},
        {freshError<ns::DownloadQeltoMediaInfo>, R"({"size":"5"})", "[json.exception.type_error.302] type must be number, but is string"},
        {freshError<ns::UpdateProgramName>, R"({"id":12})", "[json.exception.type_error.302] type must be string, but is number"},
        {freshError<ns::DeleteQeltoMediaResponse4Qelto>, R"({"status":["1"]})", "[json.exception.type_error.302] type must be number, but is string"},
        {freshError<ns::GetQeltoMediaListRequest4Qelto>, R"({"search":1})", "[json.exception.type_error.302] type must be string, but is number"},
        {freshError<ns::GetQeltoMediaListRequest4Qelto>, R"({"filters":{"type":1}})", "[json.exception.type_error.302] type must be array, but is number"},
        {freshError<ns::GetQeltoMediaListRequest4QeltoType>, R"({"type":["1"]})", "[json.exception.type_error.302] type must be number, but is string"},
        {freshError<ns::DownloadQeltoMediaBuriedPointVector>, R"({"buriedPoint":{}})", "[json.exception.type_error.302] type must be array, but is object"},
        {freshError<ns::DownloadQeltoMediaBuriedPointVector>, R"({"buriedPoint":[{"time":1}]})", "[json.exception.type_error.302] type must be string, but is number"},
    };
    // The input is streamed so that a failing case is named.
    for (const auto& c : cases) EXPECT_EQ(c.read(c.text), c.error) << c.text;
}

}  // namespace
