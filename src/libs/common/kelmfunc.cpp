/*
 * Free helpers for numbers, Base64, URL encoding, text replacement and RSA encryption, each a
 * standalone function with no shared state. The number parsers share one template that turns a
 * failed Qt conversion into a zero result. The OpenSSL objects are held in unique_ptr owners, so
 * every early return frees whatever was made so far.
 */
#include "kelmfunc.h"

#include <pthread.h>

#include <memory>
#include <thread>

#include <QByteArray>
#include <QString>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include "dorvansettings.h"
#include "qtextconv.h"

void sleepMS(int ms) {
    if (ms <= 0) return;
    std::this_thread::sleep_for(dorvan::scaledMs(ms));
}

uint64_t getCurrentThreadId() { return static_cast<uint64_t>(pthread_self()); }

std::vector<unsigned char> rsa_encrypt(const std::string& plain, const std::string& publicKey) {
    // A length of -1 makes OpenSSL read the key text up to its terminating zero byte.
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(publicKey.c_str(), -1), &BIO_free);
    if (!bio) return {};
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr),
                                                            &EVP_PKEY_free);
    // Only RSA keys pass, so the RSA padding set below applies to the key in hand.
    if (!key || EVP_PKEY_get_base_id(key.get()) != EVP_PKEY_RSA) return {};
    std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(EVP_PKEY_CTX_new(key.get(), nullptr),
                                                                    &EVP_PKEY_CTX_free);
    if (!ctx || EVP_PKEY_encrypt_init(ctx.get()) <= 0 ||
        EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) <= 0)
        return {};
    // The cipher length equals the modulus size in bytes: 256 for a 2048-bit key, which limits the
    // plain text to 245 bytes under this padding.
    int size = EVP_PKEY_get_size(key.get());
    if (size <= 0) return {};
    std::vector<unsigned char> out(static_cast<size_t>(size), 0);
    size_t outLen = out.size();
    if (EVP_PKEY_encrypt(ctx.get(), out.data(), &outLen, reinterpret_cast<const unsigned char*>(plain.data()),
                         plain.size()) <= 0)
        return {};
    return out;
}

std::string DecryptByPrikeyString(const std::string&, unsigned int, const std::string&) { return {}; }

std::string Base64Encode(const unsigned char* data, int len) {
    if (!data || len <= 0) return {};
    // fromRawData wraps the caller's bytes without copying them, and the Base64 array is built
    // before the call returns, so data need only stay valid for the call.
    return QByteArray::fromRawData(reinterpret_cast<const char*>(data), len).toBase64().toStdString();
}

namespace {
// Qt's C-locale conversion; a text it refuses gives 0.
template <typename T, typename Conv>
T toNumber(const std::string& text, Conv conv) {
    bool ok = false;
    T v = conv(dorvan::qtext::q(text), &ok);
    return ok ? v : T{};
}
}  // namespace

int stringToInt(const std::string& text) {
    return toNumber<int>(text, [](const QString& s, bool* ok) { return s.toInt(ok); });
}

long stringToLong(const std::string& text) {
    return toNumber<long>(text, [](const QString& s, bool* ok) { return s.toLong(ok); });
}

long long stringToLongLong(const std::string& text) {
    return toNumber<long long>(text, [](const QString& s, bool* ok) { return s.toLongLong(ok); });
}

double stringTODouble(const std::string& text) {
    return toNumber<double>(text, [](const QString& s, bool* ok) { return s.toDouble(ok); });
}

std::string intToString(int value) { return std::to_string(value); }

std::string LongLongToString(long long value) { return std::to_string(value); }

std::string stringBase64(const std::string& text) {
    return dorvan::qtext::q(text).toLocal8Bit().toBase64().toStdString();
}

std::string fromBase64(const QByteArray& data) {
    QByteArray decoded = QByteArray::fromBase64(data);
    return QString::fromUtf8(decoded.constData()).toStdString();  // constData() ends in a zero byte
}

std::string stringUrlEncode(const std::string& text) {
    // Byte by byte, so a text that is not valid UTF-8 keeps its bytes.
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // Each byte splits into its high and low nibble: a space, 0x20, gives "%20", and the two UTF-8
    // bytes C3 A9 give "%C3%A9".
    for (const unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0x0F];
        }
    }
    return out;
}

std::string replaceSpecifyString(std::string text, std::string oldPart, std::string newPart) {
    // Each copy is cut at its first zero byte, so a text "ab\0cd" is searched as "ab".
    text.resize(std::char_traits<char>::length(text.c_str()));
    oldPart.resize(std::char_traits<char>::length(oldPart.c_str()));
    newPart.resize(std::char_traits<char>::length(newPart.c_str()));
    return replaceEvery(text, oldPart, newPart);
}

std::string replaceEvery(const std::string& text, const std::string& oldPart, const std::string& newPart) {
    // Without this guard an empty oldPart would be found at from again each round, and from would
    // never advance.
    if (oldPart.empty()) return text;
    std::string out;
    size_t from = 0;
    // For example, with text "aaa", oldPart "aa" and newPart "b", the match at 0 appends "b" and
    // moves from to 2. No match follows, so the tail "a" is appended, giving "ba".
    for (size_t at; (at = text.find(oldPart, from)) != std::string::npos; from = at + oldPart.size()) {
        out.append(text, from, at - from);
        out.append(newPart);
    }
    out.append(text, from, std::string::npos);
    return out;
}
