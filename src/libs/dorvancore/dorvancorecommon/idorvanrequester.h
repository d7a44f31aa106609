// How modules send a request to a terminal and get its answer back.
#pragma once

#include "completioncallback.h"
#include "dorvanrequestdata.h"

class IDorvanRequester {
public:
    virtual ~IDorvanRequester() = default;
    // The answer comes through the callback: at once on this thread when the
    // request is refused or fails before sending, else on the transport's thread.
    virtual void request(const DorvanRequestData& data, CompletionCallback callback) = 0;
};
