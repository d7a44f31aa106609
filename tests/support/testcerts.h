// Certificates made at test time: a CA and a server certificate for
// 127.0.0.1 / localhost signed by it (EC P-256, valid for a day).
#pragma once

#include <memory>
#include <string>

typedef struct x509_st X509;
typedef struct evp_pkey_st EVP_PKEY;

namespace dorvan_test {

class TestCertificates {
public:
    // A fresh CA with one server certificate.
    TestCertificates();
    ~TestCertificates();
    TestCertificates(const TestCertificates&) = delete;
    TestCertificates& operator=(const TestCertificates&) = delete;

    X509* serverCert() const { return m_serverCert; }
    EVP_PKEY* serverKey() const { return m_serverKey; }
    std::string caPem() const;
    // Writes the CA certificate as PEM to `path`.
    bool writeCa(const std::string& path) const;
    // Adds it to the bundle at `path`, keeping the CAs already there.
    bool appendCa(const std::string& path) const;

private:
    EVP_PKEY* m_caKey = nullptr;
    X509* m_caCert = nullptr;
    EVP_PKEY* m_serverKey = nullptr;
    X509* m_serverCert = nullptr;
};

}  // namespace dorvan_test
