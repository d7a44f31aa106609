/*
 * Keeps a registry, keyed by terminal serial, of one TcpClient per link mode, and routes each
 * request by command to connect, disconnect or a framed data request. A data request takes a
 * sequence number that is not pending in its entry, registers its callback under that number and
 * mode, and sends the frame after the lock is released. The receive handler, installed when a
 * connect succeeds, parses each reply and finds the callback by sequence and mode. A link-close
 * event ends every pending callback of that mode, and a background thread sends heartbeats to each
 * connected link until the destructor sets m_stopping.
 */
#include "tcp/tcphelper.h"

#include <utility>
#include <vector>

#include "datamanager/datamanager.h"
#include "dorvanerror.h"
#include "dorvansettings.h"
#include "logredact.h"
#include "protocolanalysis.h"
#include "spdlogger.h"
#include "tcp/eventloop.h"
#include "tcp/tcpclient.h"
#include "tcp/terminaltcp.h"

namespace {
constexpr uint16_t kCommandConnect = 119;
constexpr uint16_t kCommandDisconnect = 120;
constexpr uint8_t kWhatLogin = 0;
constexpr uint8_t kWhatHeartbeat = 3;
constexpr uint8_t kWhatCollector = 36;
constexpr uint8_t kActionAdd = 2;
constexpr uint8_t kActionRemove = 3;
constexpr uint8_t kTypeResult = 2;
// Sequence numbers run from kFirstSequence to kLastSequence and then wrap. A nonzero reply
// sequence below kFirstSequence never matches a request.
constexpr int32_t kFirstSequence = 4;
constexpr int32_t kLastSequence = 1000000;

// Reports an outcome decided before any link is involved, with the code's description as text; an
// empty callback is skipped.
void answer(const CompletionCallback& cb, uint16_t code) {
    if (cb) cb(code, descriptionWithError(code).c_str());
}
}  // namespace

// An empty lookup falls back to storeLookup, and a null loop falls back to the process-wide
// EventLoop.
TcpHelper::TcpHelper(AddressLookup lookup, TcpTimings timings, std::shared_ptr<EventLoop> loop)
    : m_lookup(lookup ? std::move(lookup) : AddressLookup(&TcpHelper::storeLookup)),
      m_timings(timings),
      m_loop(loop ? std::move(loop) : EventLoop::shared()) {
    // Started in the body, after every member is initialised, because heartbeatLoop reads
    // m_timings and m_sockets at once.
    m_heartbeat = std::thread([this] { heartbeatLoop(); });
}

TcpHelper::~TcpHelper() {
    {
        std::lock_guard<std::mutex> lk(m_mutex);
        // Set under the mutex so the heartbeat thread's wait predicate cannot miss it between its
        // check and its wait.
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_heartbeat.joinable()) m_heartbeat.join();

    std::map<std::string, EntryPtr> entries;
    {
        std::lock_guard<std::mutex> lk(m_mutex);
        // Emptied under the lock, so a later sendData finds no entry and answers
        // ERR_TCP_UNCONNECTED; m_stopping already turns away a later connect.
        entries.swap(m_sockets);
    }
    for (auto& e : entries) {
        for (auto& link : e.second->m_tcpSockets) link.second->detach();
    }
    // A handler that was already running on the loop thread finishes before we go.
    m_loop->runSync([] {});
}

TcpHelper::Endpoint TcpHelper::storeLookup(const std::string& sn, EnTerminalTcpMode mode) {
    // A missing record gives the empty address and port 0: the connect fails with 65304.
    DataManager& store = DataManager::getInstance();
    Endpoint ep;
    ep.ip = store.getStringFromSN(sn, DorvanFieldName::ip);
    ep.privacy = store.getBoolFromSN(sn, DorvanFieldName::privacy);
    ep.port = store.getIntFromSN(sn, mode == en_SYSSET ? DorvanFieldName::syssetTcpPort : DorvanFieldName::tcpPort);
    return ep;
}

void TcpHelper::request(const DorvanRequestData& data, CompletionCallback callback) {
    DLOG_DEBUG("TcpHelper::request What={},data={}", data.command, data.data);
    switch (data.command) {
        case kCommandConnect:
            connect(data, std::move(callback));
            break;
        case kCommandDisconnect:
            disconnectFromHost(data.sn, data.mode, std::move(callback));
            break;
        default:
            sendData(data, std::move(callback));
            break;
    }
}

void TcpHelper::connect(const DorvanRequestData& data, CompletionCallback callback) {
    const EnTerminalTcpMode mode = data.mode;
    // Read anew at every start, so a changed record counts at the next connect.
    const Endpoint ep = m_lookup(data.sn, mode);
    std::shared_ptr<TcpClient> link;
    EntryPtr entry;
    bool already = false;
    {
        std::lock_guard<std::mutex> lk(m_mutex);
        // A connect that arrives during destruction is dropped without an answer.
        if (m_stopping) return;
        // operator[] creates the slot, so the first connect for a serial builds its entry.
        EntryPtr& slot = m_sockets[data.sn];
        if (!slot) {
            slot = std::make_shared<TerminalTcp>();
            slot->sn = data.sn;
        }
        entry = slot;
        // Replaces any earlier connect callback for this mode, so link events from now on go only
        // to the newest caller.
        entry->m_connectCallBacks[mode] = callback;
        std::shared_ptr<TcpClient>& linkSlot = entry->m_tcpSockets[mode];
        // One TcpClient per mode is reused across reconnects; only its address and privacy flag
        // are refreshed.
        if (!linkSlot) linkSlot = std::make_shared<TcpClient>(m_loop, m_timings);
        link = linkSlot;
        // An open link keeps its current address: the caller gets AlreadyConnection, but it still
        // becomes the receiver of later link events.
        if (link->isConnected()) {
            already = true;
        } else {
            link->setIsencrypted(ep.privacy);
            link->setIpAndPort(ep.ip, ep.port);
        }
    }
    if (already) {
        answer(callback, AlreadyConnection);
        return;
    }
    // Weak, so a pending link event does not keep the entry alive; once the entry is gone, the
    // event is ignored.
    std::weak_ptr<TerminalTcp> weak = entry;
    link->connectToHost([this, weak, mode](uint16_t code, const char* text) {
        if (auto e = weak.lock()) onLinkEvent(e, mode, code, text);
    });
}

void TcpHelper::onLinkEvent(const EntryPtr& entry, EnTerminalTcpMode mode, uint16_t code, const char* text) {
    CompletionCallback connectCb;
    std::shared_ptr<TcpClient> link;
    std::vector<CompletionCallback> orphans;
    {
        std::lock_guard<std::mutex> lk(m_mutex);
        auto cb = entry->m_connectCallBacks.find(mode);
        if (cb != entry->m_connectCallBacks.end()) connectCb = cb->second;
        auto l = entry->m_tcpSockets.find(mode);
        if (l != entry->m_tcpSockets.end()) link = l->second;
        // Only these two codes end the mode's pending requests; requests on the entry's other
        // modes stay registered.
        if (code == RemoteHostClosedError || code == DisConnectSuccess) {
            // Nothing can answer these any more: end them now with the link's code.
            for (auto it = entry->m_callBacks.begin(); it != entry->m_callBacks.end();) {
                if (it->second.mode == mode) {
                    orphans.push_back(std::move(it->second.callback));
                    it = entry->m_callBacks.erase(it);
                } else {
                    ++it;
                }
            }
            // The mode's collector sequence is forgotten, so a sequence-0 frame after a reconnect
            // cannot reach an old request.
            entry->m_pickerSequence.erase(mode);
        }
    }
    // Each successful connect installs the receive handler again on the same reused TcpClient.
    if (code == ConnectionSuccess && link) {
        std::weak_ptr<TerminalTcp> weak = entry;
        link->onReceive([this, weak, mode](uint16_t status, std::string_view frame) {
            if (auto e = weak.lock()) onReceiveData(e, status, frame, mode);
        });
    }
    // The text may be null; one copy serves the connect callback first and then every orphaned
    // request.
    const std::string message = text ? text : "";
    if (connectCb) connectCb(code, message.c_str());
    for (auto& cb : orphans) {
        if (cb) cb(code, message.c_str());
    }
}

// The caller holds m_mutex. The counter is shared by all terminals, but uniqueness is checked only
// against this entry. For example, with m_sequence at 1000000 it returns 1000000 and the counter
// wraps to 4; if 4 is still pending, the next call skips it and returns 5. The number of tries
// exceeds the count of numbers in the range, so 0 means every number is pending.
int32_t TcpHelper::nextSequence(const TerminalTcp& entry) {
    for (int32_t tries = 0; tries <= kLastSequence; ++tries) {
        const int32_t s = m_sequence;
        m_sequence = m_sequence >= kLastSequence ? kFirstSequence : m_sequence + 1;
        // A number still waiting for its reply is skipped, never shared.
        if (entry.m_callBacks.find(s) == entry.m_callBacks.end()) return s;
    }
    return 0;
}

void TcpHelper::setNextSequence(int32_t next) {
    std::lock_guard<std::mutex> lk(m_mutex);
    // Any out-of-range value restarts at 4; for example, 0 and 1000001 both give 4.
    m_sequence = next < kFirstSequence || next > kLastSequence ? kFirstSequence : next;
}

size_t TcpHelper::pendingCount(const std::string& sn) {
    std::lock_guard<std::mutex> lk(m_mutex);
    auto it = m_sockets.find(sn);
    // Counts the pending requests of every mode of the terminal; an unknown serial gives 0.
    return it == m_sockets.end() ? 0 : it->second->m_callBacks.size();
}

void TcpHelper::sendData(const DorvanRequestData& data, CompletionCallback callback) {
    bool unconnected = false;
    std::shared_ptr<TcpClient> sendOn;
    std::string frame;
    {
        std::lock_guard<std::mutex> lk(m_mutex);
        auto it = m_sockets.find(data.sn);
        std::shared_ptr<TcpClient> link;
        if (it == m_sockets.end()) {
            DLOG_ERROR("TcpHelper::sendData m_sockets is not contains sn sn={}", data.sn);
        } else {
            auto l = it->second->m_tcpSockets.find(data.mode);
            if (l == it->second->m_tcpSockets.end())
                DLOG_ERROR("terminaltcp->m_tcpSockets.find(tcpmode:{}) not found", static_cast<int>(data.mode));
            else
                link = l->second;
        }
        if (!link || !link->isConnected()) {
            DLOG_ERROR("TcpHelper::sendData  ERR_TCP_UNCONNECTED");
            unconnected = true;
        } else {
            // A non-null link means that the lookup found the entry, so it is valid here.
            TerminalTcp& entry = *it->second;
            const int32_t seq = nextSequence(entry);
            if (seq == 0) {
                unconnected = true;  // every number is waiting; cannot happen in practice
            } else {
                // Registered before the bytes leave, so the reply always finds it.
                frame = ProtocolAnalysis::requestFrame(static_cast<uint32_t>(seq), data);
                // The mode is stored with the callback, so a reply that arrives on another link of
                // the same terminal is rejected.
                entry.m_callBacks[seq] = TerminalTcp::Pending{std::move(callback), data.mode};
                sendOn = std::move(link);
            }
        }
    }
    // Sent outside the registry lock: a reply that arrives while the sender
    // is still in the send call must not find the lock held. A link closed
    // in between ends the registered callback itself.
    if (sendOn) sendOn->sendData(std::move(frame));
    // The callback was moved only on the path that set sendOn, so here it still holds the caller's
    // function.
    if (unconnected) answer(callback, ERR_TCP_UNCONNECTED);
}

void TcpHelper::onReceiveData(const EntryPtr& entry, uint16_t status, std::string_view frame,
                              EnTerminalTcpMode mode) {
    Alpha alpha;
    ProtocolAnalysis::analysisRcvData(frame, alpha);
    const uint8_t what = ProtocolAnalysis::getAlphaWhat(alpha);
    // A frame whose what is kWhatHeartbeat is dropped before any lock or lookup.
    if (what == kWhatHeartbeat) return;
    const uint8_t action = ProtocolAnalysis::getAlphaAction(alpha);
    const int32_t seq = static_cast<int32_t>(alpha.header.sequence);
    const bool collector = what == kWhatCollector;
    CompletionCallback cb;
    {
        std::lock_guard<std::mutex> lk(m_mutex);
        int32_t& picker = entry->m_pickerSequence[mode];
        int32_t effective = seq;
        // Example: a collector ADD reply with sequence 12 sets the picker to 12, and later frames
        // with sequence 0 resolve to 12. A REMOVE then erases the picker's entry and resets it to
        // 0.
        if (collector && action == kActionAdd && seq != 0) picker = seq;
        if (seq == 0) effective = picker;
        // A sequence-0 frame with no picker set gives 0, which is below kFirstSequence, so it
        // matches nothing and is dropped.
        auto it = effective >= kFirstSequence ? entry->m_callBacks.find(effective) : entry->m_callBacks.end();
        // A reply counts only on the link its request went out on.
        if (it == entry->m_callBacks.end() || it->second.mode != mode) {
            DLOG_WARN("TcpHelper reply sequence {} (what {}) matches no request; dropped", seq, what);
            return;
        }
        if (!it->second.callback) return;
        // Only a collector's added frame keeps its entry; every other reply
        // erases it below, so its callback moves out instead of being copied.
        if (collector && action == kActionAdd) cb = it->second.callback;
        else cb = std::move(it->second.callback);
        // A login reply starts a heartbeat on the same link while the registry lock is still held.
        if (what == kWhatLogin) {
            auto l = entry->m_tcpSockets.find(mode);
            if (l != entry->m_tcpSockets.end()) l->second->sendHeartBeat();
        }
        if (collector && action == kActionAdd) {
            // the collector keeps its entry: more frames follow with sequence 0
        } else if (collector && action == kActionRemove) {
            if (picker >= kFirstSequence) entry->m_callBacks.erase(picker);
            entry->m_callBacks.erase(effective);
            picker = 0;
        } else {
            entry->m_callBacks.erase(effective);
            // An ordinary reply whose sequence is the picker's also clears the picker.
            if (effective == picker) picker = 0;
        }
    }
    const uint16_t param = ProtocolAnalysis::getAlphaParam(alpha);
    uint16_t code = status;
    // The frame's param wins when the frame is a result or the param is nonzero. For example, type
    // 1 with param 0 passes on the link's status, while type 2 with param 0 passes 0.
    if (ProtocolAnalysis::getAlphaType(alpha) == kTypeResult || param != 0) code = param;
    DLOG_DEBUG("TcpHelper reply what={} seq={} code={} data={}", what, seq, code, alpha.body);
    cb(code, alpha.body.c_str());
}

void TcpHelper::disconnectFromHost(const std::string& sn, EnTerminalTcpMode mode, CompletionCallback callback) {
    std::shared_ptr<TcpClient> link;
    {
        std::lock_guard<std::mutex> lk(m_mutex);
        auto it = m_sockets.find(sn);
        if (it != m_sockets.end()) {
            auto l = it->second->m_tcpSockets.find(mode);
            if (l != it->second->m_tcpSockets.end()) link = l->second;
        }
    }
    // An unknown serial or mode answers ERR_TCP_UNCONNECTED without touching any link.
    if (!link) {
        answer(callback, ERR_TCP_UNCONNECTED);
        return;
    }
    // Reports 65346 to the connect callback and ends the link's pending requests.
    link->disconnectFromHost();
    // The caller gets DORVAN_SUCCESS as its code, with DisConnectSuccess's description as text.
    if (callback) callback(DORVAN_SUCCESS, descriptionWithError(DisConnectSuccess).c_str());
}

void TcpHelper::heartbeatLoop() {
    // Reused across rounds and cleared after each one, so the copies hold no link past its round.
    std::vector<std::shared_ptr<TcpClient>> links;
    for (;;) {
        {
            std::unique_lock<std::mutex> lk(m_mutex);
            // The predicate absorbs spurious wakeups; a stop ends the wait early, and otherwise
            // one round runs per scaled heartbeat interval.
            m_wake.wait_for(lk, dorvan::scaledMs(m_timings.heartbeatMs), [this] { return m_stopping; });
            if (m_stopping) return;
            for (auto& e : m_sockets) {
                for (auto& link : e.second->m_tcpSockets) links.push_back(link.second);
            }
        }
        // Sent without the registry lock, so requests and replies on other
        // links never wait for a round of heartbeats.
        for (auto& link : links) {
            if (link->isConnected()) link->sendHeartBeat();
        }
        links.clear();
    }
}
