/*
 * Routes each node-server list operation to the shared serverlists helpers over the data manager,
 * so nothing here talks to a terminal. Reads combine the service's field with the user's field,
 * while every edit (add, remove, update, add-list) touches only the user's field.
 */
#include "nodeserverlist/nodeserverlist.h"

#include "dorvancorecommon/dorvancorecommon.h"
#include "dorvanerror.h"
#include "modulecommon/serverlistops.h"

namespace {

// The store field holding the service's own node list, read but never edited here.
constexpr DorvanFieldName kNodeService = DorvanFieldName::NODE_SERVERS_QELTO;
// The store field holding the user's nodes; the only one any edit writes.
constexpr DorvanFieldName kNodeUser = DorvanFieldName::NODE_SERVERS_CUSTOM;

}  // namespace

NodeServerList::NodeServerList(IDorvanRequester& requester, IDataManager& dataManager, IHttpHelper& http)
    : IModule(requester, dataManager), m_http(http) {}

void NodeServerList::getNodeServerList(const std::string& json, CompletionCallback callback) {
    // The service field is passed before the user field, the order in which the helper joins them.
    serverlists::get(m_dataManager, json, std::move(callback), kNodeService, kNodeUser);
}

void NodeServerList::addNodeServerList(const std::string& json, CompletionCallback callback) {
    serverlists::add(m_dataManager, json, std::move(callback), kNodeUser);
}

void NodeServerList::deleteNodeServerList(const std::string& json, CompletionCallback callback) {
    serverlists::remove(m_dataManager, json, std::move(callback), kNodeUser);
}

void NodeServerList::changeNodeServerList(const std::string& json, CompletionCallback callback) {
    serverlists::update(m_dataManager, json, std::move(callback), kNodeUser);
}

void NodeServerList::addNodeServerInfoList(const std::string& json, CompletionCallback callback) {
    serverlists::addList(m_dataManager, json, std::move(callback), kNodeUser);
}

// The request wrapper is still used so the reply reaches the callback the same way as other
// operations.
void NodeServerList::getqeltoNodeList(const std::string& json, CompletionCallback callback) {
    // Nothing to serve; answering "unknown" beats leaving the caller waiting.
    DorvanCoreCommon::request([](const std::string&, CompletionCallback cb) { cb(ERR_UNKNOWN_TYPE, ""); }, json,
                              std::move(callback));
}
