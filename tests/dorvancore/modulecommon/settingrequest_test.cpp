// The request shapes the modules are written in: the frame each one sends,
// and that a parameter the wrapper cannot read, or a refusal, sends nothing
// and never reaches the reply reader a module put in front of its caller.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "datamanager/datamanager.h"
#include "dorvanerror.h"
#include "fakerequester.h"
#include "jsonserializer/usbauthrecords.h"
#include "modulecommon/settingrequest.h"

namespace settingrequest_test {

// Records every completion in order; a null text is stored as an empty string so the call is still
// counted.
struct Answers {
    std::vector<std::pair<uint16_t, std::string>> items;
    CompletionCallback callback() {
        return [this](uint16_t code, const char* text) { items.emplace_back(code, text ? text : ""); };
    }
};

// The fields are command 22, subCode 13, the set method and the system-setting mode, which the
// frame checks below read back one by one.
constexpr TerminalCommand kCommand{22, 13, kMethodSet, en_SYSSET};

using Call = std::function<void(IDorvanRequester&, const std::string&, CompletionCallback)>;

TEST(SettingRequest, EachShapeSendsItsFrame) {
    struct Row {
        const char* name;
        Call call;
        std::string param;
        std::string sn;
        std::string body;
    };
    // Besides the serial number and the taskInfo member, the envelope carries an extra key that
    // only the pass-through shape forwards.
    const std::string envelope = R"({"sn":"S1","taskInfo":{"enable":true},"other":1})";
    const Row rows[] = {
        {"query", [](IDorvanRequester& r, const std::string& j,
                     CompletionCallback cb) { SettingRequest::query(r, j, kCommand, std::move(cb)); },
         envelope, "S1", ""},
        {"field",
         [](IDorvanRequester& r, const std::string& j, CompletionCallback cb) {
             // Only the chosen member is serialised as the body, so the envelope's sn and "other"
             // keys are left out of it.
             SettingRequest::sendField(r, j, kCommand, std::move(cb), &ns::USBAuthenticData::taskInfo);
         },
         envelope, "S1", R"({"enable":true})"},
        {"parameter as it came",
         [](IDorvanRequester& r, const std::string& j, CompletionCallback cb) {
             // The parameter is forwarded as the body exactly as received, while the serial number
             // is still read from it.
             SettingRequest::sendParam<ns::USBAuthenticData>(r, j, kCommand, std::move(cb));
         },
         envelope, "S1", envelope},
        {"prepared",
         [](IDorvanRequester& r, const std::string& j, CompletionCallback cb) {
             // The prepare step may change the parsed struct and set the body; the frame's sn is
             // taken from the struct after prepare returns, so "S2" is sent instead of "S1".
             SettingRequest::sendWith<ns::USBAuthenticData>(
                 r, j, kCommand, std::move(cb), [](ns::USBAuthenticData& e, std::string& body, CompletionCallback&) {
                     e.sn = "S2";  // the serial number is taken after prepare
                     body = "b";
                     return true;
                 });
         },
         envelope, "S2", "b"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FakeRequester requester;
        // Each row gets a fresh requester whose single scripted reply (code 7, "reply") is
        // delivered at once.
        requester.script(FakeReply::now(7, "reply"));
        Answers answers;
        row.call(requester, row.param, answers.callback());
        ASSERT_EQ(requester.count(), 1u);
        const DorvanRequestData sent = requester.last();
        EXPECT_EQ(sent.command, 22);
        EXPECT_EQ(sent.subCode, 13);
        EXPECT_EQ(sent.method, kMethodSet);
        // No shape sets the parameter field; it is zero for all four.
        EXPECT_EQ(sent.param, 0);
        EXPECT_EQ(sent.mode, en_SYSSET);
        EXPECT_EQ(sent.sn, row.sn);
        EXPECT_EQ(sent.data, row.body);
        ASSERT_EQ(answers.items.size(), 1u);
        // Without a reader, the terminal's reply reaches the caller unchanged.
        EXPECT_EQ(answers.items[0], std::make_pair(uint16_t(7), std::string("reply")));
    }
}

// A reader maps the terminal's answer; a parameter the wrapper cannot read or
// a refusal is the caller's answer as it stands, and nothing is sent.
TEST(SettingRequest, ReadersSeeOnlyTerminalReplies) {
    // The reader adds 100 to the code and prefixes "read ", so a mapped answer is easy to tell
    // apart: 7 and "reply" become 107 and "read reply".
    const SettingRequest::ReplyReader mark = [](uint16_t code, const char* text, const CompletionCallback& cb) {
        cb(code + 100, (std::string("read ") + text).c_str());
    };
    FakeRequester taskRequester;
    // The helper has its own requester, so its count shows whether getTaskText sent anything.
    auto helper = std::make_shared<RequestDataHelper>(taskRequester, DataManager::getInstance());
    struct Row {
        const char* name;
        std::function<void(FakeRequester&, const std::string&, CompletionCallback)> call;
    };
    const Row rows[] = {
        {"query",
         [&](FakeRequester& r, const std::string& j, CompletionCallback cb) {
             SettingRequest::query(r, j, kCommand, std::move(cb), mark);
         }},
        {"prepared",
         [&](FakeRequester& r, const std::string& j, CompletionCallback cb) {
             SettingRequest::sendWith<ns::USBAuthenticData>(
                 r, j, kCommand, std::move(cb), [&](ns::USBAuthenticData&, std::string&, CompletionCallback& reply) {
                     // The original callback is copied into the wrapper before reply is
                     // reassigned; capturing reply by reference would make the wrapper call
                     // itself.
                     reply = [&mark, caller = reply](uint16_t c, const char* t) { mark(c, t, caller); };
                     return true;
                 });
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FakeRequester requester;
        requester.script(FakeReply::now(7, "reply"));
        Answers read;
        row.call(requester, R"({"sn":"S1","taskInfo":{"enable":false}})", read.callback());
        ASSERT_EQ(read.items.size(), 1u);
        EXPECT_EQ(read.items[0], std::make_pair(uint16_t(107), std::string("read reply")));

        Answers malformed;
        // A parameter that does not parse answers ERR_JSON directly: the text lacks the "read"
        // prefix, so the reader was skipped, and the count stays at the one earlier request.
        row.call(requester, "{", malformed.callback());
        ASSERT_EQ(malformed.items.size(), 1u);
        EXPECT_EQ(malformed.items[0].first, ERR_JSON);
        EXPECT_EQ(malformed.items[0].second.rfind("read", 0), std::string::npos);
        EXPECT_EQ(requester.count(), 1u);
    }

    Answers task;
    // An unreadable parameter also stops getTaskText before the helper sends anything, and the
    // reader is not applied to its ERR_JSON.
    SettingRequest::getTaskText(helper, "{", "ANY_TASK", task.callback(), mark);
    ASSERT_EQ(task.items.size(), 1u);
    EXPECT_EQ(task.items[0].first, ERR_JSON);
    EXPECT_EQ(taskRequester.count(), 0u);

    FakeRequester requester;
    Answers refused;
    // A prepare step that replies and returns false decides the answer itself: the caller sees
    // that one reply and no frame is sent.
    SettingRequest::sendWith<ns::USBAuthenticData>(
        requester, R"({"sn":"S1","taskInfo":{"enable":true}})", kCommand, refused.callback(),
        [](ns::USBAuthenticData&, std::string&, CompletionCallback& reply) {
            reply(ERR_VALUE_RANGE, "out of range");
            return false;
        });
    EXPECT_EQ(requester.count(), 0u);
    ASSERT_EQ(refused.items.size(), 1u);
    EXPECT_EQ(refused.items[0], std::make_pair(uint16_t(ERR_VALUE_RANGE), std::string("out of range")));
}

}  // namespace settingrequest_test
