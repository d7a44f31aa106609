/*
 * Checks dorvan::redact, which masks the values of secret keys in log text, against a table of
 * JSON, JSON carried inside JSON strings, broken JSON, key=value, query strings and key: value
 * prose. Beyond the table the tests require that a second pass changes nothing, that masked JSON
 * still parses with other values kept, that no earlier value can hide a later secret, that the
 * JSON library's own error messages are masked, and that huge or deeply nested texts are handled.
 * mayHoldSecret, LogText and isSecretKey are checked alongside.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "logredact.h"

namespace {

using namespace std::string_view_literals;

// Views, so that a text can hold NUL bytes.
struct RedactCase {
    const char* name;
    std::string_view in;
    std::string_view out;
};

const RedactCase kCases[] = {
    {"flat json", R"({"sn":"A1","password":"hunter2","ip":"10.0.0.5"})",
     R"({"sn":"A1","password":"***","ip":"10.0.0.5"})"},
    {"spaces kept", R"({ "user" : "bob",  "token" :  "abc.def" })",
     R"({ "user" : "bob",  "token" :  "***" })"},
    {"nested object", R"({"data":{"auth":{"authPassword":"p1","level":3}},"ok":true})",
     R"({"data":{"auth":{"authPassword":"***","level":3}},"ok":true})"},
    {"array of objects", R"({"list":[{"passWordFtp":"f1"},{"passWordFtp":"f2","port":21}]})",
     R"({"list":[{"passWordFtp":"***"},{"passWordFtp":"***","port":21}]})"},
    {"secret key with object value", R"({"token":{"a":"b","c":[1,2]},"x":1})",
     R"({"token":"***","x":1})"},
    {"secret key with array value", R"({"routineToken":["t1","t2"],"x":1})",
     R"({"routineToken":"***","x":1})"},
    {"number value", R"({"newPassword":123456,"n":7})", R"({"newPassword":"***","n":7})"},
    {"escaped quote in value", R"({"password":"a\"b\\","next":"v"})",
     R"({"password":"***","next":"v"})"},
    {"case-insensitive", R"({"QeltoToken":"q","ACCESSKEYSECRET":"k","Signature":"s"})",
     R"({"QeltoToken":"***","ACCESSKEYSECRET":"***","Signature":"***"})"},
    {"policy and sharedSecretKey", R"({"policy":"eyJ","sharedSecretKey":"abc","policyId":4})",
     R"({"policy":"***","sharedSecretKey":"***","policyId":4})"},
    {"empty and null left alone", R"({"password":"","token":null})",
     R"({"password":"","token":null})"},
    {"plain values untouched", R"({"msg":"bad password","signatureType":"md5"})",
     R"({"msg":"bad password","signatureType":"md5"})"},
    {"json inside a json string",
     R"({"param":"{\"sn\":\"A1\",\"password\":\"p\\\"q\",\"x\":1}"})",
     R"({"param":"{\"sn\":\"A1\",\"password\":\"***\",\"x\":1}"})"},
    {"key=value", "login user=bob password=hunter2 port=80", "login user=bob password=*** port=80"},
    {"query string", "/oss/ossAuthorization?token=abc123&lang=en", "/oss/ossAuthorization?token=***&lang=en"},
    {"key: value", "userName: bob, passWord: s3cr3t; done", "userName: bob, passWord: ***; done"},
    {"fragment in longer text", R"(reply code 0 body {"sn":"A","token":"zz"} end)",
     R"(reply code 0 body {"sn":"A","token":"***"} end)"},
    {"truncated json", R"(param:{"sn":"A","password":"abc)", R"(param:{"sn":"A","password":"***")"},
    {"comparison untouched", "if token == x", "if token == x"},
    {"words untouched", "get token error, password is empty", "get token error, password is empty"},
    {"single quotes", "{'password': 'pw', 'a': 'b'}", "{'password': '***', 'a': 'b'}"},
    {"empty text", "", ""},
    {"apostrophes inside values", R"({"note":"it's","token":"T1","memo":"a':b"})",
     R"({"note":"it's","token":"***","memo":"a':b"})"},
    {"apostrophes inside json in a json string", R"({"p":"{\"n\":\"it's\",\"token\":\"T2\",\"m\":\"a':b\"}"})",
     R"({"p":"{\"n\":\"it's\",\"token\":\"***\",\"m\":\"a':b\"}"})"},
    {"key=value inside a quoted text", R"(say "hi token=abc" now)", R"(say "hi token=***" now)"},
    // Whatever whitespace or escapes a JSON text is written with.
    {"line breaks around the colon", "{\"sn\":\"A\",\n\"password\"\n:\r\n\"pw\",\r\"x\":1}",
     "{\"sn\":\"A\",\n\"password\"\n:\r\n\"***\",\r\"x\":1}"},
    {"tabs and carriage returns", "{\t\"token\"\t:\r\"T\"\t}", "{\t\"token\"\t:\r\"***\"\t}"},
    {"key in escapes", R"({"\u0070assword":"pw","p\u0061ss":"keep"})", R"({"\u0070assword":"***","p\u0061ss":"keep"})"},
    {"key in upper-case escapes", R"({"\u0054\u004F\u004B\u0045\u004E":"t"})", R"({"\u0054\u004F\u004B\u0045\u004E":"***"})"},
    {"escaped key deep inside", R"([{"a":[{"b":{"secr\u0065t":[1,{"c":2}]}}]}])", R"([{"a":[{"b":{"secr\u0065t":"***"}}]}])"},
    {"json with a line break in a string carrying json",
     R"({"p":"{\"sn\":1,\n\"token\"\n:\"T3\"}"})", R"({"p":"{\"sn\":1,\n\"token\"\n:\"***\"}"})"},
    {"not json: line breaks are blanks", "password\n=\nhunter2 and token:\r\nabc", "password\n=\n*** and token:\r\n***"},
    {"not json: escaped key in a fragment", R"(body {"\u0070assword":"pw" cut)", R"(body {"\u0070assword":"***" cut)"},
    {"no secret at all", R"({"sn":"A","ip":"1.2.3.4","list":[1,2,{"x":null}]})", R"({"sn":"A","ip":"1.2.3.4","list":[1,2,{"x":null}]})"},
    // Masking takes the bare quote inside the value away, which pairs the
    // quotes after it differently: the scan runs again until nothing changes.
    {"not json: a bare quote inside an escaped value",
     R"(x:"{*n\s\"",\\"2\"A1\",\"password\":\"*"**\",\"k":2}"})",
     R"(x:"{*n\s\"",\\"2\"A1\",\"password\":\"***\",\"k":"***"}"})"},
    // The JSON library reads a text up to a NUL byte as JSON: the parser's
    // echo in a string is masked within that string, what follows the NUL
    // on its own.
    {"parser echo in a string, NUL padding after the json",
     R"({"p":"{\"sn\":,\r\n\"\n:\"\n\"last read: '{\"s**\"}"})" "\0\0\0\0\0"sv,
     R"({"p":"{\"sn\":,\r\n\"\n:\"\n\"last read: '***"})" "\0\0\0\0\0"sv},
    {"not json: a bad escape in a string carrying a secret", R"({"a":"\q password=pw1","b":1})",
     R"({"a":"\q password=***","b":1})"},
    // The control byte keeps the text from being JSON until the masking takes
    // it away; read as JSON then, the first token has a value as well.
    {"not json until masked", R"({"a":"\"token\"\n=x token=a)" "\x1f" R"(b"})",
     R"({"a":"\"token\"\n=\"***\" token=***"})"},
    {"json up to a NUL, a secret after it", R"({"token":"T"})" "\0 token=U"sv, R"({"token":"***"})" "\0 token=***"sv},
};

TEST(LogRedact, Table) {
    // The case name is streamed so a failure names its row.
    for (const auto& c : kCases) EXPECT_EQ(dorvan::redact(c.in), c.out) << c.name;
}

TEST(LogRedact, IsIdempotent) {
    for (const auto& c : kCases) {
        std::string once = dorvan::redact(c.in);
        // Idempotence is checked for every table row, including those whose masking rescans until
        // nothing changes.
        EXPECT_EQ(dorvan::redact(once), once) << c.name;
    }
}

TEST(LogRedact, MaskedJsonStaysValidAndKeepsOtherValues) {
    nlohmann::json j = {{"sn", "A1"},
                        {"cloud", {{"accessKeySecret", "AKS"}, {"region", "eu"}}},
                        {"users", {{{"name", "a"}, {"password", "P1"}}, {{"name", "b"}, {"password", 42}}}},
                        {"qeltoToken", "QT"}};
    // -1 gives compact output and 2 an indented one with line breaks, so both layouts are masked.
    for (int indent : {-1, 2}) {
        std::string text = j.dump(indent);
        std::string red = dorvan::redact(text);
        // The number 42 must vanish too, since the second user's password is numeric.
        for (const char* secret : {"AKS", "P1", "42", "QT"}) EXPECT_EQ(red.find(secret), std::string::npos);
        // Parsing throws if masking broke the JSON.
        auto back = nlohmann::json::parse(red);
        EXPECT_EQ(back["sn"], "A1");
        EXPECT_EQ(back["cloud"]["region"], "eu");
        EXPECT_EQ(back["users"][1]["name"], "b");
        EXPECT_EQ(back["users"][1]["password"], "***");
        EXPECT_EQ(back["qeltoToken"], "***");
    }
}

TEST(LogRedact, NoValueTextHidesALaterSecret) {
    // Whatever an earlier value holds, the secret after it is masked, in the
    // document itself and in the document carried as a text inside another.
    const char* values[] = {"it's", "a':b", "'x': 'y'", "say \"hi\"", "back\\", "{[", "token: x", "q\":\"", "'"};
    for (const char* before : values) {
        for (const char* after : values) {
            const nlohmann::json doc = {{"a", before}, {"password", "S3CRET"}, {"z", after}};
            // Each pair is tried as a document and as that document dumped into a string field: 9
            // × 9 × 2 = 162 texts.
            for (const std::string& text : {doc.dump(), nlohmann::json{{"outer", doc.dump()}}.dump()}) {
                const std::string red = dorvan::redact(text);
                EXPECT_EQ(red.find("S3CRET"), std::string::npos) << text << " -> " << red;
                // The non-throwing parse returns a discarded value if the masked text is no longer
                // valid JSON.
                EXPECT_FALSE(nlohmann::json::parse(red, nullptr, false).is_discarded()) << red;
            }
        }
    }
}

TEST(LogRedact, ParserMessagesDoNotEchoASecret) {
    // The JSON library's message quotes the input it stopped in, without its
    // key; the caller's malformed request may stop inside a password.
    const char* texts[] = {
        R"({"sn":"S","password":"pw-LEAK-1)",
        "{\"sn\":\"S\",\"password\":\"pw-LEAK-1\n\"}",
        R"({"sn":"S","password":pw-LEAK-1})",
        R"({"password":"pw'LEAK'1)",
        R"({"password":"pw-LEAK-1"x)",
    };
    for (const char* text : texts) {
        std::string message;
        try {
            // Each text is malformed, so parse throws and its message quotes the input up to where
            // it stopped.
            const nlohmann::json doc = nlohmann::json::parse(text);
            (void)doc;
        } catch (const nlohmann::json::exception& e) {
            message = e.what();
        }
        ASSERT_NE(message.find("last read: '"), std::string::npos) << text;
        // The message is masked both alone and inside a longer line that also holds the raw text.
        for (const std::string& line : {message, "json::exception " + message + ", data: " + std::string(text)}) {
            const std::string red = dorvan::redact(line);
            EXPECT_EQ(red.find("LEAK"), std::string::npos) << line << " -> " << red;
            // The echoed fragment is replaced as a whole by ***.
            EXPECT_NE(red.find("last read: '***'"), std::string::npos) << red;
            EXPECT_EQ(dorvan::redact(red), red);
        }
    }
}

TEST(LogRedact, CheapPreScan) {
    // Text with no secret word, escape or parser echo gives false, as does empty text.
    EXPECT_FALSE(dorvan::mayHoldSecret(R"({"sn":"A","storageInfos":[{"diskAvailableSize":1.5}]})"));
    EXPECT_FALSE(dorvan::mayHoldSecret(""));
    for (const char* text : {"passWord", "x_TOKEN", "Secret", "signature", "POLICY", "a\\u0041", "last read: 'x"})
        EXPECT_TRUE(dorvan::mayHoldSecret(text)) << text;
}

TEST(LogRedact, HugeTexts) {
    // A 20 MiB JSON body: masked by meaning, in time, its size kept.
    std::string big = R"({"a":")" + std::string(size_t(20) << 20, 'x') + R"(","password":"BIG-SECRET","b":[1,2]})";
    const std::string red = dorvan::redact(big);
    EXPECT_EQ(red.find("BIG-SECRET"), std::string::npos);
    // The 10-byte secret becomes 3 bytes, so the text shrinks by exactly 7.
    EXPECT_EQ(red.size(), big.size() - std::string("BIG-SECRET").size() + 3);
    // Deeper than any reader takes: the pattern scan still finds the secret.
    std::string deep = std::string(100000, '[') + R"({"token":"DEEP-SECRET"})" + std::string(100000, ']');
    EXPECT_EQ(dorvan::redact(deep).find("DEEP-SECRET"), std::string::npos);
}

TEST(LogRedact, LogTextCutsLongTextsAndMasksTheHead) {
    const std::string small = R"({"sn":"A"})";
    dorvan::LogText plain(small);
    // A short text is viewed in place; the pointer comparison shows no copy was made.
    EXPECT_EQ(plain.view().data(), small.data());  // nothing copied
    std::string big = "{\"token\"\n:\"HEAD-SECRET\",\"pad\":\"" + std::string(10000, 'y') + "\"}";
    dorvan::LogText cut(big);
    EXPECT_EQ(cut.view().find("HEAD-SECRET"), std::string::npos);
    // A long text is cut near 4096 bytes and ends with its original size in bytes.
    EXPECT_NE(cut.view().find("... (" + std::to_string(big.size()) + " bytes)"), std::string::npos);
    EXPECT_LT(cut.view().size(), 4096u + 32u);
    // A secret value the cut leaves open is masked up to the cut.
    std::string open = R"({"pad":")" + std::string(4080, 'z') + R"(","password":"OPEN-SECRET-TAIL"})";
    dorvan::LogText tail(open);
    EXPECT_EQ(tail.view().find("OPEN-SEC"), std::string::npos);
}

TEST(LogRedact, SecretKeys) {
    // Case is ignored; policyId, signatureType and accessKeyId are expected not secret though they
    // share words with secret keys, while clientSecretId and x-oss-token are.
    const std::pair<const char*, bool> cases[] = {
        {"password", true},      {"newPassword", true},     {"passWordFtp", true},
        {"authPassword", true},  {"token", true},           {"qeltoToken", true},
        {"routineToken", true},  {"accessKeySecret", true}, {"sharedSecretKey", true},
        {"signature", true},     {"policy", true},          {"PASSWORD", true},
        {"x-oss-token", true},   {"clientSecretId", true},  {"sn", false},
        {"userName", false},     {"policyId", false},       {"signatureType", false},
        {"accessKeyId", false},  {"", false},
    };
    for (const auto& [key, secret] : cases) EXPECT_EQ(dorvan::isSecretKey(key), secret) << key;
}

}  // namespace
