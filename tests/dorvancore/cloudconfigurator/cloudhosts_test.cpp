// The node-table host lookup and the screen-binding key, through the public
// header and the module the kit built.
#include <gtest/gtest.h>

#include <sstream>

#include "cloudconfigurator/cloudconfigurator.h"
#include "cloudhost.h"
#include "dorvancore/dorvancore.h"

using namespace dorvan_test;

namespace {

// Adds to the CloudHost fixture the helpers these tests share: a media-list parameter and the
// configurator module.
class CloudHosts : public CloudHost {
protected:
    // Only lang and node vary between cases, while offset 0 and limit 10 stay fixed, so nothing
    // but the host tables decides where the request goes.
    static std::string mediaListJson(const std::string& lang, const std::string& node) {
        return json{{"lang", lang}, {"node", node}, {"offset", 0}, {"limit", 10}}.dump();
    }
    // Taken from the DorvanCore singleton on each call; tests assert it is non-null before using
    // it.
    static std::shared_ptr<CloudConfigurator> module() { return DorvanCore::getInstance().module<CloudConfigurator>(); }
};

}  // namespace

// storeNodes gets two tables. Lang "en" reads the first, and any other lang, even "EN", "zh-cn" or
// "", reads the second. For "en"/"us" the first table lists us twice, b then a, and a answers, so
// the later entry wins. A key missing from the chosen table, or an empty node, sends nothing and
// answers {1, "error"}.
TEST_F(CloudHosts, LanguageAndKeyPickTheHostTheLastEntryWinning) {
    // A second fake cloud, so which host was asked shows up as a request on one of the two.
    LocalCloud other(m_root.path(), LocalCloud::Trust::TrustedToo);
    // A minimal successful page, served by both hosts, so any chosen host answers code 0.
    const std::string page = R"({"status":[10000001],"data":{"mediaList":[],"count":"0"}})";
    m_cloud->reply("GET", "/Rest/Vela/Medias", 200, page);
    other.reply("GET", "/Rest/Vela/Medias", 200, page);
    const std::string a = m_cloud->host(), b = other.host();
    storeNodes({{"cn", a}, {"us", b}, {"us", a}}, {{"cn", b}, {"us", b}, {"dev", b}});
    struct Case {
        const char* lang;
        const char* node;
        int cloud;  // 0 none, 1 m_cloud, 2 other
    } cases[] = {{"en", "us", 1}, {"en", "cn", 1}, {"en", "dev", 0}, {"cn", "dev", 2}, {"", "dev", 2},
                 {"zh-cn", "us", 2}, {"EN", "cn", 2}, {"en", "", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lang) + "/" + c.node);
        // Counts are taken before each call, so every case checks exactly one new request on the
        // chosen host and none on the other.
        const size_t before1 = m_cloud->requests("/Rest/Vela/Medias").size();
        const size_t before2 = other.requests("/Rest/Vela/Medias").size();
        const Answer got = one(getQeltoMediaList, mediaListJson(c.lang, c.node));
        EXPECT_EQ(m_cloud->requests("/Rest/Vela/Medias").size() - before1, c.cloud == 1 ? 1u : 0u);
        EXPECT_EQ(other.requests("/Rest/Vela/Medias").size() - before2, c.cloud == 2 ? 1u : 0u);
        if (c.cloud == 0) EXPECT_EQ(got, (Answer{1, "error"}));
        else EXPECT_EQ(got.code, 0) << got.text;
    }
    other.stop();
}

// Entries here carry key, node, bind address and routine address in that order, then a fifth field
// no getter below reads. Each getter returns only its own field, so "eu" has a routine address but
// no node.
TEST_F(CloudHosts, HostVariantsReadTheirOwnKeysAndNothingElse) {
    auto m = module();
    ASSERT_TRUE(m);
    storeNodes({{"us", "node.us", "bind.us", "", ""}, {"eu", "", "", "https://routine.eu", "https://platform.eu"}},
               {{"us", "zh.node.us"}});
    EXPECT_EQ(m->getNode("en", "us"), "node.us");
    EXPECT_EQ(m->getBindUrl("en", "us"), "bind.us");
    EXPECT_EQ(m->getRoutineUrl("en", "us"), "");
    EXPECT_EQ(m->getRoutineUrl("en", "eu"), "https://routine.eu");
    EXPECT_EQ(m->getNode("en", "eu"), "");
    // "fr" is not "en", so the second table answers for "us".
    EXPECT_EQ(m->getNode("fr", "us"), "zh.node.us");
    // The table is replaced outright, and its entries sit under a top-level key the lookups do not
    // read, so both come back empty.
    store().setString(DorvanFieldName::NODE_LIST_QELTO, R"({"other":{"en":[{"key":"us","node":"x"}]}})");
    EXPECT_EQ(m->getNode("en", "us"), "");
    EXPECT_EQ(m->getBindUrl("en", "us"), "");
    // A table that is not JSON: the request answers once, nothing is sent.
    store().setString(DorvanFieldName::NODE_LIST_QELTO, "not json");
    EXPECT_EQ(one(getQeltoMediaList, mediaListJson("en", "us")).code, 16);
    EXPECT_TRUE(m_cloud->requests("/Rest/Vela/Medias").empty());
}

TEST_F(CloudHosts, BindingKeyIsPemOfTheSettingAndEncryptsForItsPair) {
    auto m = module();
    ASSERT_TRUE(m);
    // The PEM has a header, six full 64-character lines, one of 8 and a footer: 6 × 64 + 8 = 392
    // Base64 characters of key.
    const std::string pem = m->initPublicKey();
    std::istringstream lines(pem);
    std::vector<std::string> all;
    // getline drops the final newline without making an empty line, so the count stays 9 and the
    // trailing newline is checked on its own below.
    for (std::string l; std::getline(lines, l);) all.push_back(l);
    ASSERT_EQ(all.size(), 9u);
    EXPECT_EQ(all.front(), "-----BEGIN PUBLIC KEY-----");
    EXPECT_EQ(all.back(), "-----END PUBLIC KEY-----");
    for (size_t i = 1; i < 7; ++i) EXPECT_EQ(all[i].size(), 64u);
    EXPECT_EQ(all[7].size(), 8u);
    EXPECT_EQ(pem.back(), '\n');

    // 344 Base64 characters are 256 bytes, one RSA block of a 2048-bit key, and
    // decryptWithBindingKey recovers the plaintext from it.
    const std::string cipher = m->rsaEncode("SN-PLAIN-1", pem);
    EXPECT_EQ(cipher.size(), 344u);  // 256 bytes in Base64
    EXPECT_EQ(decryptWithBindingKey(cipher), "SN-PLAIN-1");
    EXPECT_NE(m->rsaEncode("SN-PLAIN-1", pem), cipher);  // random padding
    // An empty key gives an empty string, as does a 246-byte plaintext, more than one 256-byte
    // block can carry with its padding.
    EXPECT_EQ(m->rsaEncode("SN", ""), "");
    EXPECT_EQ(m->rsaEncode(std::string(246, 'x'), pem), "");
}
