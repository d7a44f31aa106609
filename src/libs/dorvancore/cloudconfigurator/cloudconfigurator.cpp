/*
 * Builds the configurator on the shared requester, data manager and HTTP client. The three kinds
 * of cloud host are resolved through cloudhost::lookup on the data manager. The binding key from
 * the settings is wrapped as PEM, and rsaEncode encrypts with it and Base64-encodes the cipher.
 */
#include "cloudconfigurator/cloudconfigurator.h"

#include <vector>

#include "cloudconfigurator/cloudhostlookup.h"
#include "dorvansettings.h"
#include "http/ihttphelper.h"
#include "kelmfunc.h"

CloudConfigurator::CloudConfigurator(IDorvanRequester& requester, IDataManager& dataManager, IHttpHelper& http)
    : IModule(requester, dataManager), m_ihttpHelper(http) {}

CloudConfigurator::~CloudConfigurator() = default;

std::string CloudConfigurator::getNode(const std::string& lang, const std::string& nodeKey) {
    return cloudhost::lookup(m_dataManager, lang, nodeKey, cloudhost::Kind::Node);
}

std::string CloudConfigurator::getBindUrl(const std::string& lang, const std::string& nodeKey) {
    return cloudhost::lookup(m_dataManager, lang, nodeKey, cloudhost::Kind::Bind);
}

std::string CloudConfigurator::getRoutineUrl(const std::string& lang, const std::string& nodeKey) {
    return cloudhost::lookup(m_dataManager, lang, nodeKey, cloudhost::Kind::Routine);
}

std::string CloudConfigurator::initPublicKey() {
    std::string body = dorvan::Settings::get().bindPublicKey;
    // 64 characters a line, as PEM wants them.
    for (size_t p = 64; p < body.size(); p += 65) {
        if (body[p] != '\n') body.insert(p, 1, '\n');
    }
    return "-----BEGIN PUBLIC KEY-----\n" + body + "\n-----END PUBLIC KEY-----\n";
}

std::string CloudConfigurator::rsaEncode(const std::string& text, const std::string& pemPublicKey) {
    // The cipher's size is narrowed to int for Base64Encode.
    const std::vector<unsigned char> cipher = rsa_encrypt(text, pemPublicKey);
    return Base64Encode(cipher.data(), static_cast<int>(cipher.size()));
}
