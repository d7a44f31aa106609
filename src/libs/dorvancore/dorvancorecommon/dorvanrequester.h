// The one terminal requester: refuses requests to terminals this client has
// not logged in to on that link, hands everything else to the TCP transport.
#pragma once

#include <memory>

#include "idorvanrequester.h"

class ITcpHelper;

class DorvanRequester : public IDorvanRequester {
public:
    explicit DorvanRequester(std::unique_ptr<ITcpHelper> tcpHelper);
    ~DorvanRequester() override;

    // Commands 0, 119 (open link) and 120 (close link) always pass; any other
    // answers 65350 "not logined" at once unless the (sn, mode) state is 3.
    void request(const DorvanRequestData& data, CompletionCallback callback) override;

    ITcpHelper& tcpHelper() { return *m_tcpHelper; }

private:
    std::unique_ptr<ITcpHelper> m_tcpHelper;
};
