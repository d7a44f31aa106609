/*
 * Prepares the cloud tests. One process-wide RSA pair supplies the binding key: its public half
 * goes into the settings, and its private half decrypts what the kit encrypts with that key. A
 * local cloud's host fills the node table and the upload gateway, and the store is cleared of the
 * login form and binding rows. SetUp has to put the key into the settings before ExportHost::SetUp
 * starts the kit, and has to make the cloud before anything that names its host.
 */
#include "cloudhost.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <mutex>

#include "dorvansettings.h"

namespace dorvan_test {

namespace {

struct BindingPair {
    EVP_PKEY* key = nullptr;
    std::string publicBase64;
};

// Key generation runs once per process under call_once, and every later call returns the same
// pair.
BindingPair& bindingPair() {
    static BindingPair pair;
    static std::once_flag once;
    std::call_once(once, [] {
        EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new_id(EVP_PKEY_RSA, nullptr);
        EVP_PKEY_keygen_init(ctx);
        EVP_PKEY_CTX_set_rsa_keygen_bits(ctx, 2048);
        EVP_PKEY_keygen(ctx, &pair.key);
        EVP_PKEY_CTX_free(ctx);
        BIO* bio = BIO_new(BIO_s_mem());
        PEM_write_bio_PUBKEY(bio, pair.key);
        char* data = nullptr;
        const long len = BIO_get_mem_data(bio, &data);
        std::string pem(data, static_cast<size_t>(len));
        BIO_free(bio);
        // Removing the BEGIN and END lines and all newlines from the PEM public key leaves the
        // Base64 body of the SubjectPublicKeyInfo.
        for (const std::string& line : {std::string("-----BEGIN PUBLIC KEY-----"), std::string("-----END PUBLIC KEY-----")}) {
            const auto at = pem.find(line);
            if (at != std::string::npos) pem.erase(at, line.size());
        }
        for (char c : pem)
            if (c != '\n') pair.publicBase64 += c;
    });
    return pair;
}

}  // namespace

const std::string& bindingPublicKeyBase64() { return bindingPair().publicBase64; }

std::string decryptWithBindingKey(const std::string& base64Cipher) {
    // Decoded bytes are never more than the Base64 text's length, so this buffer is large enough.
    std::string raw(base64Cipher.size(), '\0');
    const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(&raw[0]),
                                  reinterpret_cast<const unsigned char*>(base64Cipher.data()),
                                  static_cast<int>(base64Cipher.size()));
    if (n <= 0) return "";
    size_t len = static_cast<size_t>(n);
    // EVP_DecodeBlock counts padding as zero bytes, so each trailing '=' takes one off. A 256-byte
    // cipher is 344 Base64 characters ending in "=="; decoding reports 258, and these two steps
    // bring it to 256.
    if (!base64Cipher.empty() && base64Cipher.back() == '=') --len;
    if (base64Cipher.size() > 1 && base64Cipher[base64Cipher.size() - 2] == '=') --len;
    EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new(bindingPair().key, nullptr);
    EVP_PKEY_decrypt_init(ctx);
    EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_PADDING);
    size_t outLen = 0;
    std::string out;
    // The first call, with a null output, only asks for the output size; if the second call fails,
    // the result is empty.
    if (EVP_PKEY_decrypt(ctx, nullptr, &outLen, reinterpret_cast<const unsigned char*>(raw.data()), len) == 1) {
        out.resize(outLen);
        if (EVP_PKEY_decrypt(ctx, reinterpret_cast<unsigned char*>(&out[0]), &outLen,
                             reinterpret_cast<const unsigned char*>(raw.data()), len) == 1)
            out.resize(outLen);
        else
            out.clear();
    }
    EVP_PKEY_CTX_free(ctx);
    return out;
}

void CloudHost::SetUp() {
    // The binding key and the internet check host must be in the settings before ExportHost::SetUp
    // starts the kit.
    dorvan::Settings s = dorvan::Settings::get();
    s.bindPublicKey = bindingPublicKeyBase64();
    s.internetCheckHost = "localhost";
    dorvan::Settings::overrideForTest(s);
    ExportHost::SetUp();
    m_cloud = std::make_unique<LocalCloud>(m_root.path());
    // The reachability probe of the cloud login asks the same local cloud.
    m_cloud->reply("GET", "/app/getToken", 200, "{}");
    // The settings are read again so that what ExportHost::SetUp wrote is kept, and only the
    // gateway and the time scale change.
    s = dorvan::Settings::get();
    s.uploadGateway = m_cloud->host();
    // Long enough that a loaded machine finishes a chain of TLS requests
    // within the calls' limits (bindScreen: 5 s), short enough for the pauses.
    s.timeScale = 0.25;
    dorvan::Settings::overrideForTest(s);
    // The node table names m_cloud's host, so it is stored only after the cloud exists.
    storeDefaultNodes();
    store().deleteRegistrationLoginForm();
    // A process that runs several tests shares one store.
    for (const auto& row : store().getAllDataFromBindingSNTable()) {
        const auto sn = row.find("sn");
        if (sn != row.end()) store().deleteDataFromBindingSN(sn->second);
    }
}

void CloudHost::TearDown() {
    ExportHost::TearDown();
    // The check covers a SetUp that ended before the cloud was made.
    if (m_cloud) m_cloud->stop();
}

void CloudHost::storeNodes(const std::vector<NodeEntry>& en, const std::vector<NodeEntry>& zh) {
    auto list = [](const std::vector<NodeEntry>& entries) {
        json out = json::array();
        for (const NodeEntry& e : entries) {
            // For example, NodeEntry{"us", "h"} becomes {"key":"us","label":"us","node":"h"}.
            json j{{"key", e.key}, {"label", e.key}};
            if (!e.node.empty()) j["node"] = e.node;
            if (!e.bind.empty()) j["bind_host"] = e.bind;
            if (!e.routine.empty()) j["fast_cloud_host"] = e.routine;
            if (!e.platform.empty()) j["platform_host"] = e.platform;
            out.push_back(j);
        }
        return out;
    };
    store().setString(DorvanFieldName::NODE_LIST_QELTO,
                      json{{"qelto", {{"en", list(en)}, {"zh-cn", list(zh)}}}, {"other", 1}}.dump());
}

void CloudHost::storeDefaultNodes() {
    // The node is the cloud's host, while the bind, routine and platform hosts are its URL.
    const NodeEntry us{"us", m_cloud->host(), m_cloud->url(), m_cloud->url(), m_cloud->url()};
    storeNodes({us}, {us});
}

std::string CloudHost::cloudField(DorvanFieldName field) { return store().clouldGetString(field); }

void CloudHost::setCloudField(DorvanFieldName field, const std::string& value) {
    store().clouldSetString(field, value);
}

void CloudHost::setInternet(bool reachable) {
    dorvan::Settings s = dorvan::Settings::get();
    // An empty check host makes the check fail; "localhost" makes it pass on loopback.
    s.internetCheckHost = reachable ? "localhost" : "";
    dorvan::Settings::overrideForTest(s);
}

}  // namespace dorvan_test
