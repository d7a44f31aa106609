// Small shared records, update/solution records and time sources.
#include <gtest/gtest.h>

#include "jsonserializer/playerbinding.h"
#include "jsonserializer/updaterecords.h"
#include "jsontesting.h"

namespace {

using namespace jsontest;

// Every sample is written with its keys in alphabetical order and no spaces. That is the form
// `write` produces in the other tests here.
TEST(SharedRecords, CanonicalSamples) {
    expectRoundTrip<ns::HostData>(R"({"url":"/data/a.txt"})");
    expectRoundTrip<ns::Window>(R"({"height":64,"id":1,"width":128})");
    expectRoundTrip<ns::TokenHeader>(R"({"baseUrl":"https://127.0.0.1","data":{"password":"p","username":"u"}})");
    expectRoundTrip<ns::PlaylistUrl>(R"({"confUrl":"c","jobUrl":"j","planUrl":"p"})");
    expectRoundTrip<ns::Condition>(R"({"cron":["0 0 8 * * ?"],"enable":true})");
    expectRoundTrip<ns::BackgroundMusic>(R"({"duration":30,"isTextSync":true})");
    expectRoundTrip<ns::OffSetInfo>(R"({"x":3,"y":-4})");
    expectRoundTrip<ns::NtpData>(R"({"enable":true,"server":"127.0.0.1"})");
    expectRoundTrip<ns::UpdateInfo>(R"({"isUpdate":true,"upgradeFilePath":"/u","version":"1.0","workingDirectory":"/w"})");
    // totalSize 5000000000 is larger than any 32-bit integer, so this sample also checks that the
    // size survives a read and a write without being cut.
    expectRoundTrip<ns::SolutionStart>(
        R"({"deviceIdentifier":"d","local":true,"solutions":{"identifier":"i","name":"n"},"source":1,"totalSize":5000000000,"type":"t"})");
    // The two adjacent raw literals join at compile time into one JSON text.
    expectRoundTrip<ns::SolutionStartResponse>(
        R"({"appliedInfos":[{"identifier":"i","name":"n","source":1,"statusCode":200,"uploadUrl":"u"}],)"
        R"("canTranster":true,"errorCode":0,"uploadMediaUrl":"m"})");
    expectRoundTrip<ns::Ntp>(R"({"enable":true,"server":"s"})");
    expectRoundTrip<ns::Lora>(R"({"address":1,"channel":2,"enable":true,"groupId":"g","mode":"MASTER"})");
    expectRoundTrip<ns::Gps>(R"({"enable":false})");
    expectRoundTrip<ns::PlayerName>(R"({"playerName":"p","token":"t"})");
    expectRoundTrip<ns::PlayerNumber>(R"({"number":3,"token":"t"})");
    expectRoundTrip<ns::BaseUrl>(R"({"baseUrl":"https://127.0.0.1"})");
    expectRoundTrip<ns::UserInfo>(R"({"password":"p","username":"u"})");
}

// Reads go into objects that already hold values, so these cases show what happens to fields the
// text leaves out or gives with the wrong type.
TEST(SharedRecords, ReadRules) {
    ns::TokenHeader token;
    // A missing required key fails with the library's out_of_range.403 message, yet keys read
    // before it stay applied: baseUrl is already "b" after the failure, so a read is not
    // all-or-nothing.
    EXPECT_EQ(readError(R"({"baseUrl":"b"})", token), "[json.exception.out_of_range.403] key 'data' not found");
    EXPECT_EQ(token.baseUrl, "b");
    // Giving "data" as an array instead of an object is accepted, and it leaves username empty.
    EXPECT_EQ(readOk<ns::TokenHeader>(R"({"baseUrl":"b","data":[]})").data.username, "");

    // Every Window key is optional and only present keys overwrite: width becomes 9 while id keeps
    // 1.
    ns::Window w{1, 2, 3};
    EXPECT_EQ(readError(R"({"width":9})", w), "");
    EXPECT_EQ(w.id, 1);
    EXPECT_EQ(w.width, 9);

    ns::OffSetInfo off{1, 2};
    EXPECT_EQ(readError(R"({"y":4})", off), "");
    EXPECT_EQ(off.x, 1);
    EXPECT_EQ(off.y, 4);

    // An absent groupId leaves the value that was set before the read.
    ns::Lora lora;
    lora.groupId = "keep";
    EXPECT_EQ(readError(R"({"mode":"SLAVE"})", lora), "");
    EXPECT_EQ(lora.groupId, "keep");

    using F = std::string (*)(const std::string&);
    // Each entry pairs a fresh-object reader with a text that has one value of the wrong JSON
    // type. These are a number inside the cron list, a string or number where a boolean is read,
    // and a string for playerType. All of them must report type_error.302.
    const std::pair<F, const char*> bad[] = {
        {freshError<ns::Condition>, R"({"cron":["a",1]})"},
        {freshError<ns::NtpData>, R"({"enable":"yes"})"},
        {freshError<ns::Lora>, R"({"enable":1})"},
        {freshError<ns::PlayerBoundingInfo>, R"({"playerType":"2"})"},
    };
    for (const auto& c : bad) EXPECT_NE(c.first(c.second).find("type_error.302"), std::string::npos) << c.second;

    // ServerType's value takes numbers and booleans alike: 2 and true read as true, 0 as false,
    // and ValidPlayerName turns true into 1.
    EXPECT_TRUE(readOk<ns::ServerType>(R"({"value":2})").value);
    EXPECT_TRUE(readOk<ns::ServerType>(R"({"value":true})").value);
    EXPECT_FALSE(readOk<ns::ServerType>(R"({"value":0})").value);
    EXPECT_EQ(readOk<ns::ValidPlayerName>(R"({"value":true})").value, 1);
}

// Elements of the list may be objects or strings holding a JSON object; the text "{\"id\":2}" is
// parsed into the second window.
TEST(SharedRecords, ListsGivenAsJsonTexts) {
    // "window" is read, "windows" written; elements may be texts.
    const auto p = readOk<ns::PlayerBoundingInfo>(
        R"({"window":[{"id":1,"height":64,"width":128},"{\"id\":2}"],"windows":[{"id":9}],"playerType":2.7})");
    // Only the two "window" elements are read; the "windows" entry with id 9 is ignored on read.
    ASSERT_EQ(p.windows.size(), 2u);
    EXPECT_EQ(p.windows[1].id, 2);
    // playerType 2.7 is stored as 2.
    EXPECT_EQ(p.playerType, 2);
    const std::string text = write(p);
    // Written windows carry every field. The second window had only id 2, so its height and width
    // appear as 0.
    EXPECT_NE(text.find(R"("windows":[{"height":64,"id":1,"width":128},{"height":0,"id":2,"width":0}])"), std::string::npos);
    EXPECT_EQ(text.find(R"("window":)"), std::string::npos);
    // A text with only "windows" gives no windows at all, since that key is never read.
    EXPECT_TRUE(readOk<ns::PlayerBoundingInfo>(R"({"windows":[{"id":1}]})").windows.empty());
    // A string element that is not valid JSON fails with the parser's parse_error.101 rather than
    // being skipped.
    EXPECT_EQ(freshError<ns::PlayerBoundingInfo>(R"({"window":["x"]})"),
              "[json.exception.parse_error.101] parse error at line 1, column 1: syntax error while parsing value - invalid literal; last read: 'x'");

    // A number in identifierList becomes its text, so 7 reads as "7".
    EXPECT_EQ(readOk<ns::IdentifierList>(R"({"identifierList":["a",7]})").identifierList,
              (std::vector<std::string>{"a", "7"}));
    EXPECT_TRUE(readOk<ns::IdentifierList>("{}").identifierList.empty());

    ns::CSUpdate update;
    // The first task comes from a JSON text and the second from an object, in one list.
    EXPECT_EQ(readError(R"({"tasks":["{\"md5\":\"m\"}",{"size":5}],"isLocal":true})", update), "");
    ASSERT_EQ(update.tasks.size(), 2u);
    EXPECT_EQ(update.tasks[0].md5, "m");
    EXPECT_EQ(update.tasks[1].size, 5);
    EXPECT_TRUE(update.isLocal);
    // Reading "{}" into the same object succeeds and keeps the two tasks already held, so an
    // absent "tasks" key leaves the list unchanged.
    EXPECT_EQ(readError("{}", update), "");
    EXPECT_EQ(update.tasks.size(), 2u);
    // isLocal is read but never written.
    EXPECT_EQ(write(update).find("isLocal"), std::string::npos);
}

TEST(SharedRecords, UpdateTaskReadsBackWhatItWrote) {
    ns::UpdateTask task;
    task.packageType = "APK";
    task.executionType = "UPDATE";
    // The braced values fill start, the corn list and end in that order, matching the written keys
    // below.
    task.conditions.push_back({"2024-01-01", {"0 0 1 * * ?"}, "2024-12-31"});
    // 1 << 33 is 8589934592, past the 32-bit range, so the check on back.size shows the full
    // 64-bit value comes back.
    task.size = 1LL << 33;
    const std::string text = write(task);
    EXPECT_NE(text.find(R"("conditions":[{"corn":["0 0 1 * * ?"],"end":"2024-12-31","start":"2024-01-01"}])"),
              std::string::npos);
    const auto back = readOk<ns::UpdateTask>(text);
    ASSERT_EQ(back.conditions.size(), 1u);
    EXPECT_EQ(back.conditions[0].corn, task.conditions[0].corn);
    EXPECT_EQ(back.size, task.size);
    EXPECT_EQ(back.packageType, "");  // written, not read
    EXPECT_EQ(back.executionType, "");
}

}  // namespace
