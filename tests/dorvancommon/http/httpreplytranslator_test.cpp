/*
 * Checks translateReply, which maps an engine's (code, text) answer to the answer a caller gets
 * under one of six HttpReplyRule values. It also checks makeReplyTranslator, which wraps a
 * CompletionCallback so each answer passes through a rule before reaching it. The rules differ in
 * how they treat a null text on success and in the code and text they give for a failure.
 */
#include <gtest/gtest.h>

#include "dorvanerror.h"
#include "http/httpreplytranslator.h"
#include "httptestfixture.h"

using dorvan::http::HttpReplyRule;
using dorvan::http::translateReply;

TEST(ReplyTranslator, RulesMapEngineAnswersToCallerAnswers) {
    struct Case {
        HttpReplyRule rule;
        uint16_t code;
        const char* text;  // null: the engine handed no text
        uint16_t wantCode;
        std::string wantText;
    };
    // Built from descriptionWithError, so the Post expectation follows that shared text instead of
    // a fixed string.
    const std::string netFail = descriptionWithError(65376);
    // Under Login a failure code gains 2020 while the sum still fits in 16 bits: 28 becomes 2048,
    // 2106 becomes 4126 and 63515 becomes 65535. From 63516 up the code is kept, since 63516 +
    // 2020 = 65536 would wrap to 0. Cloud turns every failure into 65301, Get answers 0 with empty
    // text on a null success, and Attachment passes every code and text through.
    const std::vector<Case> cases{
        // cloud rule
        {HttpReplyRule::Cloud, 0, "body", 0, "body"},
        {HttpReplyRule::Cloud, 0, "", 0, ""},
        {HttpReplyRule::Cloud, 0, nullptr, 65301, ""},
        {HttpReplyRule::Cloud, 65376, "x", 65301, "request error"},
        {HttpReplyRule::Cloud, 2106, "stop upload", 65301, "request error"},
        {HttpReplyRule::Cloud, 28, "request error", 65301, "request error"},
        // login rule
        {HttpReplyRule::Login, 0, "tok", 0, "tok"},
        {HttpReplyRule::Login, 0, nullptr, 65301, ""},
        {HttpReplyRule::Login, 65376, "x", 65376, "network error"},
        {HttpReplyRule::Login, 28, "request error", 2048, "request error"},
        {HttpReplyRule::Login, 2106, "stop upload", 4126, "request error"},
        // Fuzz findings: a sum past 16 bits kept the low bits (63516 read as success).
        {HttpReplyRule::Login, 63516, "x", 63516, "request error"},
        {HttpReplyRule::Login, 65535, "", 65535, "request error"},
        {HttpReplyRule::Login, 63515, "x", 65535, "request error"},
        // post rule
        {HttpReplyRule::Post, 0, "ok", 0, "ok"},
        {HttpReplyRule::Post, 0, nullptr, 65301, ""},
        {HttpReplyRule::Post, 65376, "x", 65376, netFail},
        {HttpReplyRule::Post, 28, "request error", 28, "request error"},
        {HttpReplyRule::Post, 2106, "stop upload", 2106, "request error"},
        // get rule
        {HttpReplyRule::Get, 0, "list", 0, "list"},
        {HttpReplyRule::Get, 0, nullptr, 0, ""},
        {HttpReplyRule::Get, 65376, "x", 65376, "get failed"},
        {HttpReplyRule::Get, 7, "request error", 7, "get failed"},
        {HttpReplyRule::Get, 65535, "request error", 65535, "get failed"},
        // gateway rule
        {HttpReplyRule::Gateway, 0, "{\"status\":0}", 0, "{\"status\":0}"},
        {HttpReplyRule::Gateway, 0, nullptr, 65366, ""},
        {HttpReplyRule::Gateway, 65376, "network connect failed", 65376, "network connect failed"},
        {HttpReplyRule::Gateway, 1, "request error", 65366, "request error"},
        {HttpReplyRule::Gateway, 2107, "", 2107, ""},
        {HttpReplyRule::Gateway, 2106, "stop upload", 2106, "stop upload"},
        // attachment rule
        {HttpReplyRule::Attachment, 0, "r1r2", 0, "r1r2"},
        {HttpReplyRule::Attachment, 0, nullptr, 65366, ""},
        {HttpReplyRule::Attachment, 65362, "r1", 65362, "r1"},
        {HttpReplyRule::Attachment, 65376, "t", 65376, "t"},
        {HttpReplyRule::Attachment, 26, "upload failed picture:/a", 26, "upload failed picture:/a"},
        {HttpReplyRule::Attachment, 1, "upload failed picture:/a", 1, "upload failed picture:/a"},
    };
    for (const auto& c : cases) {
        // Rule and code are printed for each case, so a failing expectation names its row.
        SCOPED_TRACE(::testing::Message() << "rule " << static_cast<int>(c.rule) << " code " << c.code);
        const auto r = translateReply(c.rule, c.code, c.text);
        EXPECT_EQ(r.code, c.wantCode);
        EXPECT_EQ(r.text, c.wantText);
    }
}

// cb is destroyed at the end of the inner block, before either call, so the answers prove
// makeReplyTranslator keeps its own copy. The second answer also shows the Cloud rule turning code
// 7 into 65301 while keeping the text.
TEST(ReplyTranslator, TranslatorKeepsItsOwnCopyOfTheCallback) {
    CallbackProbe rec;
    CompletionCallback translator;
    {
        CompletionCallback cb = rec.callback();
        translator = dorvan::http::makeReplyTranslator(HttpReplyRule::Cloud, cb);
    }
    translator(0, "done");
    translator(7, "request error");
    EXPECT_EQ(answersOf(rec), (std::vector<Answer>{{0, "done"}, {65301, "request error"}}));
}
