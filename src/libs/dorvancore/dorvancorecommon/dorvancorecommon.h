// What every feature module shares: the request wrapper that turns escaping
// failures into callback codes, the request source, and the per-terminal
// login states.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "completioncallback.h"
#include "dorvanrequestdata.h"
#include "jsonserializer/source.h"
#include "terminalstate.h"

using EnumType = int32_t;          // 0 started through init/initsdk, 1 through initDorvanCore
using EnumPlatFormType = int32_t;  // host platform (g_platform)

using TerminalStateMap = std::map<std::string, std::map<EnTerminalTcpMode, TerminalState>>;

class DorvanCoreCommon {
public:
    using Work = std::function<void(const std::string&, CompletionCallback)>;

    // Runs work(json, callback) on this thread. A JSON failure it raises
    // answers 16 with the library's message; std::bad_alloc or a failure
    // whose message is "bad allocation" answers 16; any other standard failure
    // answers 1 with its message; anything else is only logged. An empty
    // callback is refused: the work is not run and std::exception is thrown.
    static void request(const Work& work, const std::string& json, CompletionCallback callback);

    // Copied into the "source" of every terminal request payload.
    static ns::Source m_source;
    static void setSource(EnumType type, EnumPlatFormType platform);

    static void setTerminalStates(const std::string& sn, EnTerminalTcpMode mode, TerminalState state);
    // A copy of the whole map, taken under the lock.
    static TerminalStateMap getTerminalStates();
    // The state of one link; a pair never set reads 0 and is not recorded.
    static TerminalState lookupTerminalState(const std::string& sn, EnTerminalTcpMode mode);

private:
    static std::mutex m_statesMutex;
    static TerminalStateMap m_terminalStates;
};
