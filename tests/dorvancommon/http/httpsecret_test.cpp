/*
 * Checks the two tests behind refusing credentials over plain http. isPlainHttp matches the scheme
 * case-insensitively, after leading spaces and with any number of slashes after "http:".
 * carriesSecret looks for a non-blank token header, or a non-empty password or token-like field in
 * a JSON or form body.
 */
#include <gtest/gtest.h>

#include "http/httpsecret.h"

using namespace dorvan::http;

TEST(HttpSecret, PlainHttpAddresses) {
    EXPECT_TRUE(isPlainHttp("http://h/x"));
    EXPECT_TRUE(isPlainHttp("HTTP://h"));
    EXPECT_TRUE(isPlainHttp("  http://h"));
    EXPECT_TRUE(isPlainHttp("http:/h/x"));
    EXPECT_TRUE(isPlainHttp("http:h"));
    EXPECT_FALSE(isPlainHttp("https://h"));
    EXPECT_FALSE(isPlainHttp("httpbin.example/x"));
    EXPECT_FALSE(isPlainHttp(""));
}

TEST(HttpSecret, RequestsCarryingCredentials) {
    struct Case {
        std::vector<std::string> headers;
        std::string body;
        bool secret;
    };
    // Field names match without regard to case ("passWord", or "qeltoToken" nested inside an
    // array), and empty or blank values do not count.
    const std::vector<Case> cases{
        {{"token:abc"}, "", true},
        {{"Token: abc"}, "", true},
        {{"token:"}, "", false},
        {{"token:  "}, "", false},
        {{"Content-Type:application/json", "sn:A1", "appid:x"}, "", false},
        {{}, R"({"user":"u","password":"p"})", true},
        {{}, R"({"user":"u","password":""})", false},
        {{}, R"({"a":{"b":[{"qeltoToken":"t"}]}})", true},
        {{}, R"({"sn":"A1","time":"1"})", false},
        {{}, "user=u&passWord=p", true},
        {{}, "user=u&password=", false},
        {{}, "plain text with token inside", false},
        {{}, "", false},
        // too deep to look into: taken as carrying one
        {{}, std::string(200000, '[') + std::string(200000, ']'), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body.substr(0, 80) + (c.headers.empty() ? "" : " / " + c.headers[0]));
        EXPECT_EQ(carriesSecret(c.headers, c.body), c.secret);
    }
}
