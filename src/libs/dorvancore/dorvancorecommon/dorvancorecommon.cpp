/*
 * Runs module work behind one shared failure wrapper and keeps the static state that modules read:
 * the request source, and the login state of each serial number and link mode. request turns a
 * raised failure into a single callback through failureAnswer. The state functions take
 * m_statesMutex for each read or write.
 */
#include "dorvancorecommon.h"

#include <exception>
#include <mutex>
#include <new>

#include <nlohmann/json.hpp>

#include "dorvancorecommon/failureanswer.h"
#include "dorvanerror.h"
#include "spdlogger.h"

ns::Source DorvanCoreCommon::m_source;

std::mutex DorvanCoreCommon::m_statesMutex;
TerminalStateMap DorvanCoreCommon::m_terminalStates;

void DorvanCoreCommon::request(const Work& work, const std::string& json, CompletionCallback callback) {
    // An empty callback cannot be answered, so it is logged and raised to the caller instead, and
    // the work never runs.
    if (!callback) {
        DLOG_ERROR("CALLBACK_IS_NULL, err: {}", descriptionWithError(ERR_CALLBACK_NULL));
        throw std::exception();
    }
    try {
        work(json, callback);
    } catch (...) {
        // failureAnswer sorts the failure. Only the unknown kind, which comes from anything not
        // derived from std::exception, returns here without calling back.
        const FailureAnswer answer = failureAnswer(std::current_exception());
        switch (answer.kind) {
        case FailureKind::json:
            DLOG_ERROR("json::exception {}, data: {}", answer.text, json);
            break;
        case FailureKind::unknown:
            DLOG_ERROR("std::exception: {}", json);
            return;
        default:
            DLOG_ERROR("std::exception {}, data: {}", answer.text, json);
            break;
        }
        callback(answer.code, answer.text.c_str());
        if (answer.code == ERR_JSON && answer.kind != FailureKind::json) {
            DLOG_DEBUG("bad allocation {}", answer.text);
        } else if (answer.kind == FailureKind::other) {
            DLOG_DEBUG("DorvanError::ERR_COMMON {}", answer.text);
        }
    }
}

void DorvanCoreCommon::setSource(EnumType type, EnumPlatFormType platform) {
    m_source.type = type;
    m_source.platform = platform;
}

void DorvanCoreCommon::setTerminalStates(const std::string& sn, EnTerminalTcpMode mode,
                                         TerminalState state) {
    std::lock_guard<std::mutex> lock(m_statesMutex);
    // operator[] creates the serial number's entry and the mode's slot on first write, so only
    // this setter ever grows the map.
    m_terminalStates[sn][mode] = state;
}

TerminalStateMap DorvanCoreCommon::getTerminalStates() {
    std::lock_guard<std::mutex> lock(m_statesMutex);
    return m_terminalStates;
}

TerminalState DorvanCoreCommon::lookupTerminalState(const std::string& sn, EnTerminalTcpMode mode) {
    // Reading records nothing: a host asking about serial numbers without end
    // must not grow the map.
    std::lock_guard<std::mutex> lock(m_statesMutex);
    auto links = m_terminalStates.find(sn);
    if (links == m_terminalStates.end()) return en_LINK_CLOSED;
    auto it = links->second.find(mode);
    return it == links->second.end() ? en_LINK_CLOSED : it->second;
}
