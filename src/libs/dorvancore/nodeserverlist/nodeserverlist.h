// The node-server lists: the service's list per language joined with the
// user's own list, and edits of the user's list. Store only; nothing is sent.
#pragma once

#include <string>

#include "completioncallback.h"
#include "dorvancorecommon/imodule.h"

class IHttpHelper;

class NodeServerList : public IModule {
public:
    NodeServerList(IDorvanRequester& requester, IDataManager& dataManager, IHttpHelper& http);

    // {"lang"}: (0, {"serverInfo":[...]}).
    void getNodeServerList(const std::string& json, CompletionCallback callback);
    // {"label","node","islocal"}: (0, "Success").
    void addNodeServerList(const std::string& json, CompletionCallback callback);
    // {"label","node"}: removes the first match; (0, "Success").
    void deleteNodeServerList(const std::string& json, CompletionCallback callback);
    // {"oldServer","newServer"}: (0, "Success").
    void changeNodeServerList(const std::string& json, CompletionCallback callback);
    // {"serverInfo":[...]}: (0, "Success").
    void addNodeServerInfoList(const std::string& json, CompletionCallback callback);
    // Serves nothing: answers (12, "") so that a caller is not left waiting.
    void getqeltoNodeList(const std::string& json, CompletionCallback callback);

private:
    IHttpHelper& m_http;  // kept for the cloud node list; no operation uses it yet
};
