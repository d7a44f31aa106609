/*
 * Checks the free text and encoding helpers: strict decimal parsing into int, long, long long and
 * double, number printing at the type limits, Base64 both ways, percent-encoding, literal
 * substring replacement, sleeping on non-positive spans, and RSA encryption with a public key PEM.
 * The RSA test makes a fresh 2048-bit key pair with OpenSSL and decrypts with its private half to
 * check the helper's output.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <memory>

#include <QByteArray>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include "kelmfunc.h"

namespace {

TEST(KelmFunc, TextToNumber) {
    // The whole text must be one decimal integer, with optional surrounding whitespace and sign,
    // inside int range; anything else, including hex, a fraction or a value one past INT_MAX or
    // INT_MIN, gives 0, the same as a real zero.
    const std::pair<const char*, long long> cases[] = {
        {"42", 42},   {" 42 ", 42}, {"\t-17\n", -17}, {"+5", 5},     {"4x", 0},
        {"", 0},      {"x", 0},     {"1 2", 0},       {"0x10", 0},   {"2147483647", INT_MAX},
        {"2147483648", 0},          {"-2147483648", INT_MIN},        {"-2147483649", 0},
        {"3.0", 0},
    };
    for (const auto& [text, want] : cases) EXPECT_EQ(stringToInt(text), want) << '"' << text << '"';

    EXPECT_EQ(stringToLong("9000000000"), 9000000000L);
    EXPECT_EQ(stringToLongLong(" -9223372036854775808 "), LLONG_MIN);
    EXPECT_EQ(stringToLongLong("9223372036854775808"), 0);
    EXPECT_EQ(stringToLongLong("12ab"), 0);

    const std::pair<const char*, double> doubles[] = {
        {"1.5", 1.5}, {" -2.25e2 ", -225.0}, {"1e400", 0.0}, {"abc", 0.0}, {"", 0.0}, {"7", 7.0},
    };
    for (const auto& [text, want] : doubles) EXPECT_DOUBLE_EQ(stringTODouble(text), want) << text;
}

TEST(KelmFunc, NumberToText) {
    EXPECT_EQ(intToString(-7), "-7");
    EXPECT_EQ(intToString(INT_MIN), "-2147483648");
    EXPECT_EQ(LongLongToString(1700000000123LL), "1700000000123");
    EXPECT_EQ(LongLongToString(LLONG_MIN), "-9223372036854775808");
}

TEST(KelmFunc, Base64) {
    const unsigned char bytes[] = {'M', 'a', 'n', 0xff, 0x00};
    // Each 3 input bytes become 4 characters and a short last group is padded, so 1 byte gives two
    // characters and ==, 2 bytes three and =; a zero or negative length gives empty text.
    const std::pair<int, const char*> cases[] = {
        {1, "TQ=="}, {2, "TWE="}, {3, "TWFu"}, {4, "TWFu/w=="}, {5, "TWFu/wA="}, {0, ""}, {-1, ""},
    };
    for (const auto& [len, want] : cases) EXPECT_EQ(Base64Encode(bytes, len), want) << len;

    EXPECT_EQ(stringBase64("héllo"), "aMOpbGxv");
    EXPECT_EQ(stringBase64(""), "");
    EXPECT_EQ(fromBase64(QByteArray("aMOpbGxv")), "héllo");
    EXPECT_EQ(fromBase64(QByteArray("aM Op\nbGxv")), "héllo");  // foreign characters skipped
    EXPECT_EQ(fromBase64(QByteArray("YQBi")), "a");              // "a\0b" stops at the zero byte
}

TEST(KelmFunc, UrlEncode) {
    // Unreserved characters stay; every other byte, one per UTF-8 byte, becomes % and two
    // upper-case hex digits.
    EXPECT_EQ(stringUrlEncode("aZ09-._~"), "aZ09-._~");
    EXPECT_EQ(stringUrlEncode("a b/c?d=e&f"), "a%20b%2Fc%3Fd%3De%26f");
    EXPECT_EQ(stringUrlEncode("é"), "%C3%A9");
    EXPECT_EQ(stringUrlEncode("€"), "%E2%82%AC");
    // Bytes that are no UTF-8 and zero bytes keep their values.
    EXPECT_EQ(stringUrlEncode(std::string("\xFF\0a", 3)), "%FF%00a");
}

TEST(KelmFunc, ReplaceSpecifyString) {
    struct Case {
        std::string text, oldPart, newPart, want;
    };
    // Replacement runs left to right without overlap, so aaaa with aa gives bb; an empty old part
    // changes nothing, matching is case-sensitive, and NUL bytes compare like any other.
    const Case cases[] = {
        {"it's Bob's", "'", "\xE2\x80\x98", "it\xE2\x80\x98s Bob\xE2\x80\x98s"},
        {"it\xE2\x80\x98s", "\xE2\x80\x98", "'", "it's"},
        {"aaaa", "aa", "b", "bb"},
        {"abc", "x", "y", "abc"},
        {"abc", "", "y", "abc"},
        {"Abc abc", "abc", "X", "Abc X"},
        {std::string("ab\0ab", 5), "b", "c", "ac"},
        {"abab", std::string("b\0a", 3), "c", "acac"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(replaceSpecifyString(c.text, c.oldPart, c.newPart), c.want) << c.text;
}

TEST(KelmFunc, SleepReturnsAtOnceForZeroOrLess) {
    auto t0 = std::chrono::steady_clock::now();
    sleepMS(0);
    sleepMS(-5);
    // A wrapped negative would sleep for hours; a loaded machine may stall us
    // for a few milliseconds anyway.
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(1));
    sleepMS(100);  // scaled down by the test environment
    EXPECT_NE(getCurrentThreadId(), 0u);
}

struct KeyPair {
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key{nullptr, &EVP_PKEY_free};
    std::string publicPem;
};

KeyPair makeKey() {
    KeyPair kp;
    // EVP_RSA_gen makes a 2048-bit key; the public half is written as PEM into a memory BIO and
    // copied out before the BIO is freed.
    kp.key.reset(EVP_RSA_gen(2048));
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PUBKEY(bio, kp.key.get());
    char* data = nullptr;
    long n = BIO_get_mem_data(bio, &data);
    kp.publicPem.assign(data, static_cast<size_t>(n));
    BIO_free(bio);
    return kp;
}

std::string decrypt(EVP_PKEY* key, const std::vector<unsigned char>& cipher) {
    EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new(key, nullptr);
    EVP_PKEY_decrypt_init(ctx);
    EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_PADDING);
    // 512 bytes is more than the 256-byte output of a 2048-bit key; on failure the result is cut
    // to empty.
    std::string out(512, '\0');
    size_t len = out.size();
    int rc = EVP_PKEY_decrypt(ctx, reinterpret_cast<unsigned char*>(out.data()), &len, cipher.data(), cipher.size());
    EVP_PKEY_CTX_free(ctx);
    out.resize(rc > 0 ? len : 0);
    return out;
}

TEST(KelmFunc, RsaEncrypt) {
    KeyPair kp = makeKey();
    ASSERT_TRUE(kp.key);
    auto a = rsa_encrypt("sn=ABC123", kp.publicPem);
    auto b = rsa_encrypt("sn=ABC123", kp.publicPem);
    // A 2048-bit modulus gives k = 256 bytes of ciphertext.
    ASSERT_EQ(a.size(), 256u);
    ASSERT_EQ(b.size(), 256u);
    EXPECT_NE(a, b);  // random padding
    EXPECT_EQ(decrypt(kp.key.get(), a), "sn=ABC123");
    // Base64 of 256 bytes is 4 × ceil(256 / 3) = 4 × 86 = 344 characters.
    EXPECT_EQ(Base64Encode(a.data(), static_cast<int>(a.size())).size(), 344u);

    // PKCS#1 v1.5 padding takes 11 bytes, so 256 − 11 = 245 is the longest message that fits.
    EXPECT_EQ(rsa_encrypt(std::string(245, 'p'), kp.publicPem).size(), 256u);
    EXPECT_TRUE(rsa_encrypt(std::string(246, 'p'), kp.publicPem).empty());  // longer than k - 11
    EXPECT_TRUE(rsa_encrypt("x", "not a key").empty());
    EXPECT_TRUE(rsa_encrypt("x", "").empty());
    EXPECT_TRUE(DecryptByPrikeyString("abc", 3, "key").empty());
}

}  // namespace
