// A terminal's monitoring-cloud settings (command 33, sub-code 5): one
// request each, the terminal's reply handed on unchanged.
#pragma once

#include <cstdint>
#include <string>

#include "completioncallback.h"
#include "dorvancorecommon/imodule.h"

class IHttpHelper;

class OculoConfigurator : public IModule {
public:
    OculoConfigurator(IDorvanRequester& requester, IDataManager& dataManager, IHttpHelper& http);

    // {"sn","requestInfo":{"language"}}; the body is "requestInfo".
    void getOculoConfigInfo(const std::string& json, CompletionCallback callback);
    // {"sn","requestInfo":{"state","url","username"}}; the body is "requestInfo".
    void setOculoConfigInfo(const std::string& json, CompletionCallback callback);

private:
    IHttpHelper& m_http;  // not used by these operations
};
