// The terminal TCP transport as the requester sees it.
#pragma once

#include "completioncallback.h"
#include "dorvanrequestdata.h"

class ITcpHelper {
public:
    virtual ~ITcpHelper() = default;
    // 119 opens the link of (sn, mode), 120 closes it, anything else is sent
    // framed on that link; the answer comes through the callback.
    virtual void request(const DorvanRequestData& data, CompletionCallback callback) = 0;
};
