// A host of the cloud functions: the public API started on a fresh root, the
// local HTTPS cloud behind a loopback node table, reachability checks that
// succeed on loopback, and one RSA pair for the screen binding made at test
// time (one per process: the binding key is read when the kit starts).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "datamanager/idatamanager.h"
#include "exporthost.h"
#include "localcloud.h"

namespace dorvan_test {

using json = nlohmann::json;

// One node-table entry; "" members are left out of the table.
struct NodeEntry {
    NodeEntry(std::string k, std::string n, std::string b = "", std::string r = "", std::string p = "")
        : key(std::move(k)), node(std::move(n)), bind(std::move(b)), routine(std::move(r)), platform(std::move(p)) {}
    std::string key;
    std::string node;
    std::string bind;
    std::string routine;
    std::string platform;
};

// Base64 body of the process's binding public key (SubjectPublicKeyInfo).
const std::string& bindingPublicKeyBase64();
// RSA-decrypts a Base64 cipher made with that key; "" when it cannot.
std::string decryptWithBindingKey(const std::string& base64Cipher);

class CloudHost : public dorvan_test::ExportHost {
protected:
    void SetUp() override;
    void TearDown() override;

    // Stores a node table with these "en" and "zh-cn" lists.
    static void storeNodes(const std::vector<NodeEntry>& en, const std::vector<NodeEntry>& zh);
    // The table where region "us" of both lists points every host at m_cloud.
    void storeDefaultNodes();
    static std::string cloudField(DorvanFieldName field);
    static void setCloudField(DorvanFieldName field, const std::string& value);
    // Makes the internet check fail (or pass again).
    static void setInternet(bool reachable);

    std::unique_ptr<LocalCloud> m_cloud;
};

}  // namespace dorvan_test
