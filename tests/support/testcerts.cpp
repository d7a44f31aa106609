/*
 * Builds an EC P-256 CA and a server certificate signed by it at test time, and hands the CA out
 * as PEM text or as a file. The constructor makes the self-signed CA first, then the server
 * certificate with that CA as issuer. The destructor frees all four OpenSSL objects. writeCa and
 * appendCa both go through caPem's memory BIO.
 */
#include "testcerts.h"

#include <fstream>
#include <stdexcept>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

namespace dorvan_test {
namespace {

// Throws instead of returning null, so a constructed object never holds a null key.
EVP_PKEY* newKey() {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    if (!key) throw std::runtime_error("EC key generation failed");
    return key;
}

void addExt(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // The issuer set here is where keyid:always takes the authority key identifier from, which is
    // the CA's subject key identifier.
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext) throw std::runtime_error("certificate extension failed");
    // X509_add_ext stores a copy, so the local extension is freed right after.
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

X509* makeCert(EVP_PKEY* key, const char* cn, X509* issuer, EVP_PKEY* issuerKey, bool ca, long serial) {
    X509* cert = X509_new();
    // Version value 2 means X.509 v3, which extensions need.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), serial);
    // Valid from one hour back to one day ahead, so small clock skew does not reject it.
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 86400);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(cn), -1, -1, 0);
    // With no issuer the certificate names and signs itself, as the CA does.
    X509* signer = issuer ? issuer : cert;
    X509_set_issuer_name(cert, X509_get_subject_name(signer));
    if (ca) {
        addExt(cert, signer, NID_basic_constraints, "critical,CA:TRUE");
        addExt(cert, signer, NID_key_usage, "critical,keyCertSign,cRLSign");
        addExt(cert, signer, NID_subject_key_identifier, "hash");
    } else {
        addExt(cert, signer, NID_basic_constraints, "critical,CA:FALSE");
        addExt(cert, signer, NID_key_usage, "critical,digitalSignature,keyEncipherment");
        addExt(cert, signer, NID_ext_key_usage, "serverAuth");
        addExt(cert, signer, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
        addExt(cert, signer, NID_authority_key_identifier, "keyid:always");
    }
    if (!X509_sign(cert, issuerKey ? issuerKey : key, EVP_sha256())) {
        X509_free(cert);
        throw std::runtime_error("certificate signing failed");
    }
    return cert;
}

}  // namespace

TestCertificates::TestCertificates() {
    // Static, so serials never repeat within a process: the first instance uses 1 and 2, the next
    // 3 and 4.
    static long serial = 1;
    m_caKey = newKey();
    m_caCert = makeCert(m_caKey, "Dorvan Test CA", nullptr, nullptr, true, serial++);
    m_serverKey = newKey();
    m_serverCert = makeCert(m_serverKey, "127.0.0.1", m_caCert, m_caKey, false, serial++);
}

TestCertificates::~TestCertificates() {
    X509_free(m_serverCert);
    EVP_PKEY_free(m_serverKey);
    X509_free(m_caCert);
    EVP_PKEY_free(m_caKey);
}

std::string TestCertificates::caPem() const {
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, m_caCert);
    char* data = nullptr;
    const long len = BIO_get_mem_data(bio, &data);
    // The memory data is not NUL-terminated, so the returned length bounds the copy.
    std::string pem(data, static_cast<size_t>(len));
    BIO_free(bio);
    return pem;
}

bool TestCertificates::writeCa(const std::string& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << caPem();
    return static_cast<bool>(out);
}

bool TestCertificates::appendCa(const std::string& path) const {
    // Append mode keeps the CAs already in the bundle.
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out << caPem();
    return static_cast<bool>(out);
}

}  // namespace dorvan_test
