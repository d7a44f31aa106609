// Login state of one link of one terminal, as the login module records it.
#pragma once

#include <cstdint>

enum TerminalState : int32_t {
    en_LINK_CLOSED = 0,      // also what a terminal/link never seen reads as
    en_CONNECTED = 1,        // connected, not logged in
    en_LOGGED_BY_OTHER = 2,  // another client holds the terminal
    en_LOGGED_IN = 3,        // logged in by this client: the only state the gate passes
    en_PASSWORD_ERROR = 4,
    en_PASSWORD_CHANGED = 6,  // main link only
};
