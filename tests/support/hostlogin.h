// A terminal logged in through the public loginTerminal call on one or both
// links, each call keeping its own host thread as a host's does, for
// end-to-end tests of the exported settings operations. Needs a core that
// init has started; the terminal answers the login itself.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "dorvanrequestdata.h"
#include "faketerminal.h"

namespace dorvan::test {

class HostLogin {
public:
    // Stores sn's record pointing at term and scripts term's login reply.
    HostLogin(FakeTerminal& term, std::string sn);
    ~HostLogin();  // closes the links still open and joins their calls
    HostLogin(const HostLogin&) = delete;
    HostLogin& operator=(const HostLogin&) = delete;

    // Logs in on one link; true when the login answered 0.
    bool login(EnTerminalTcpMode mode);
    // Closes one link and waits for its login call to return.
    bool logout(EnTerminalTcpMode mode);

private:
    struct Call;
    FakeTerminal& m_term;
    std::string m_sn;
    std::shared_ptr<Call> m_calls[2];
};

}  // namespace dorvan::test
