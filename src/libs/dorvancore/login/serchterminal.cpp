/*
 * Finds terminals on the network over UDP and keeps their records in the data store. A search
 * sends to one dotted IPv4 address, or to each address of a range within one network, on every
 * channel in m_channels, skipping channel type 1 unless all is set. Answers arrive on the
 * channels' receive threads in handleAnswer, which drops repeats and non-terminal datagrams
 * through a Window shared by the whole search. completeAnswer then writes the record and reads
 * back stored columns and the link state, and the callback gets the record as JSON once per
 * distinct answer. findAllTerminalsFromDb answers the stored records instead, without sending
 * anything.
 */
#include "login/serchterminal.h"

#include <array>
#include <cstdlib>
#include <exception>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

#include "datamanager/datamanager.h"
#include "dorvancorecommon/dorvancorecommon.h"
#include "dorvanerror.h"
#include "dorvansettings.h"
#include "jsonserializer/jsonmodel.h"
#include "jsonserializer/terminalsearch.h"
#include "kelmfunc.h"
#include "spdlogger.h"
#include "udp/udphelper.h"
#include "versioncompute.h"

namespace {

using F = DorvanFieldName;

// Four dot-separated decimal octets 0-255 and nothing else.
bool parseIp4(const char* text, std::array<int, 4>& octets) {
    if (!text) return false;
    int part = 0;
    int digits = 0;
    int value = 0;
    for (const char* p = text;; ++p) {
        if (*p >= '0' && *p <= '9') {
            if (++digits > 3) return false;
            value = value * 10 + (*p - '0');
        } else if (*p == '.' || *p == '\0') {
            if (digits == 0 || value > 255 || part > 3) return false;
            octets[part++] = value;
            digits = 0;
            value = 0;
            if (*p == '\0') break;
        } else {
            return false;
        }
    }
    return part == 4;
}

// Rebuilds the address from parsed octets, so sends use the normalised form rather than the
// caller's text.
std::string ip4Text(const std::array<int, 4>& o) {
    return std::to_string(o[0]) + "." + std::to_string(o[1]) + "." + std::to_string(o[2]) + "." +
           std::to_string(o[3]);
}

void answerError(const CompletionCallback& cb, uint16_t code) {
    if (cb) cb(code, descriptionWithError(code).c_str());
}

// A compact JSON array of texts; "null" for none.
std::string to_arraysString(const std::vector<std::string>& texts) {
    // The empty case is the literal text "null", not an empty array.
    if (texts.empty()) return "null";
    return ns::dumpCompact(nlohmann::json(texts));
}

std::vector<std::string> from_arraysString(const std::string& text) {
    // Throws when the stored text is not valid JSON.
    return ns::getStringsFromKey(nlohmann::json::parse(text));
}

std::string to_vectorOfTString(const std::vector<ns::SearchResponseData>& records) {
    nlohmann::json array = nlohmann::json::array();
    for (const auto& r : records) {
        nlohmann::json j;
        ns::to_json(j, r);
        array.push_back(std::move(j));
    }
    return ns::dumpCompact(array);
}

// Booleans are stored as "1" and "0", which string2intOfDb reads back as non-zero and zero.
const char* flag(bool b) { return b ? "1" : "0"; }

// A terminal's description is a JSON object; anything else is no answer,
// and is known to be none without parsing it.
bool searchPayloadIsObject(const std::string& payload) {
    // Leading spaces, tabs and line breaks are skipped. An empty or blank payload, or one starting
    // with "[" or a digit, is not an object.
    const size_t first = payload.find_first_not_of(" \t\r\n");
    return first != std::string::npos && payload[first] == '{';
}

}  // namespace

struct SerchTerminal::Window {
    // Distinct datagrams remembered at most: a thousand terminals fit many
    // times over; past it, answers are handled each time rather than held.
    static constexpr size_t kRemembered = 16384;

    // Guards every counter and the set, because answers of one search can come from several
    // channels' receive threads at once.
    std::mutex mutex;
    std::unordered_set<std::string> seen;  // sender, a line feed, the bytes
    size_t handled = 0;
    size_t repeats = 0;
    size_t dropped = 0;
    std::string firstDrop;  // sender and reason of the first datagram dropped

    // Runs when the last holder of the shared window lets go, which is after every handler closure
    // of the search is gone. A window with no repeats and no drops logs nothing.
    ~Window() {
        if (repeats == 0 && dropped == 0) return;
        DLOG_INFO("search window closed: {} answers handled, {} repeated datagrams ignored, {} datagrams that were "
                  "no terminal answer dropped{}",
                  handled, repeats, dropped, firstDrop.empty() ? std::string() : " (first: " + firstDrop + ")");
    }

    // False when this sender sent these bytes before in the window.
    bool firstTime(const std::string& ip, const std::string& payload) {
        std::string key;
        key.reserve(ip.size() + 1 + payload.size());
        // The line feed separates sender and bytes, and an IPv4 text holds no line feed, so two
        // different pairs never make the same key.
        key.append(ip).append(1, '\n').append(payload);
        std::lock_guard<std::mutex> lk(mutex);
        if (seen.count(key)) {
            ++repeats;
            return false;
        }
        if (seen.size() < kRemembered) seen.insert(std::move(key));
        return true;
    }
    void countHandled() {
        std::lock_guard<std::mutex> lk(mutex);
        ++handled;
    }
    void drop(const std::string& ip, const std::string& reason) {
        std::lock_guard<std::mutex> lk(mutex);
        // Only the first drop's sender and reason are kept; later drops just add to the count.
        if (dropped++ == 0) firstDrop = ip + ": " + reason;
    }
};

// The default form uses the process-wide DataManager and no fixed local port.
SerchTerminal::SerchTerminal() : SerchTerminal(DataManager::getInstance(), std::nullopt) {}

SerchTerminal::SerchTerminal(IDataManager& dataManager, std::optional<uint16_t> localPort)
    : m_dataManager(dataManager) {
    // Creates the one channel this constructor makes and stores it as type 0, the channel
    // localPort reports on.
    auto channel = std::make_shared<UdpHelper>(localPort);
    channel->init(16600);
    m_channels[0] = channel;
}

SerchTerminal::~SerchTerminal() {
    // The channels' receive threads use this object: stop them first.
    shutdown();
}

void SerchTerminal::shutdown() {
    std::map<int, std::shared_ptr<UdpHelper>> channels;
    {
        std::lock_guard<std::mutex> lk(m_channelsMutex);
        // The map is swapped out under the lock and emptied after it. Receive threads are
        // therefore never joined while m_channelsMutex is held, and searches or localPort calls
        // are not blocked by the join.
        channels.swap(m_channels);
    }
    // Destroying a channel joins its receive thread; a search running on
    // another thread may still hold it for a moment.
    channels.clear();
}

unsigned int SerchTerminal::channelPort(int type) {
    const unsigned int base = dorvan::Settings::get().searchPort;
    // Channel type 1 uses the configured search port plus ten, and every other type uses the port
    // itself; with a search port of 5000, type 1 sends to 5010.
    return type == 1 ? base + 10 : base;
}

uint16_t SerchTerminal::localPort() const {
    std::lock_guard<std::mutex> lk(m_channelsMutex);
    auto it = m_channels.find(0);
    // Gives 0 once shutdown has removed channel 0.
    return it == m_channels.end() ? 0 : it->second->localPort();
}

// The port argument is not used, since the target port comes from channelPort. This and
// serchAppointIp take the same path and differ only in the name used in logs.
void SerchTerminal::serchTerminal(CompletionCallback cb, bool all, const char* ip, unsigned int /*port*/) {
    search("serchTerminal", std::move(cb), all, ip);
}

void SerchTerminal::serchAppointIp(CompletionCallback cb, bool all, const char* ip, unsigned int /*port*/) {
    search("serchAppointIp", std::move(cb), all, ip);
}

void SerchTerminal::search(const char* operation, CompletionCallback cb, bool all, const char* ip) {
    try {
        // A missing callback is thrown and caught below, where it can only be logged because there
        // is no callback to answer.
        if (!cb) {
            DLOG_ERROR("SerchTerminal::serchTerminal nullptr == resultCallBack");
            throw std::runtime_error(descriptionWithError(ERR_CALLBACK_NULL));
        }
        std::array<int, 4> octets{};
        // An address that does not parse is answered ERR_PARAM_IS_EXCEPTION, and no datagram is
        // sent.
        if (!parseIp4(ip, octets)) {
            DLOG_ERROR("{}: not a dotted IPv4 address, nothing sent", operation);
            answerError(cb, ERR_PARAM_IS_EXCEPTION);
            return;
        }
        // Each single-address search gets its own window, so repeats are only recognised within
        // this search.
        sendOnChannels(operation, cb, all, ip4Text(octets), false, std::make_shared<Window>());
    } catch (const std::exception& e) {
        // Only std::exception types are caught here; a present callback gets ERR_COMMON with the
        // exception text.
        DLOG_ERROR("serchTerminal exception:{}, ", e.what());
        if (cb) cb(ERR_COMMON, e.what());
    }
}

void SerchTerminal::sendOnChannels(const char* operation, const CompletionCallback& cb, bool all,
                                   const std::string& ip, bool rangeVariant, const std::shared_ptr<Window>& window) {
    std::map<int, std::shared_ptr<UdpHelper>> channels;
    {
        std::lock_guard<std::mutex> lk(m_channelsMutex);
        // The map is copied so sends run without the lock; the copies keep each channel alive
        // through a concurrent shutdown.
        channels = m_channels;
    }
    for (auto& [type, channel] : channels) {
        // Channel type 1 is only used when all is set; the range search always passes true.
        if (type == 1 && !all) continue;
        // The handler owns a copy of the callback and a share of the window, but only a raw this,
        // which is why the destructor stops the channels first.
        auto handler = [this, cb, rangeVariant, window](std::string json, std::string from) {
            handleAnswer(cb, rangeVariant, json, from, *window);
        };
        int result = channel->serchTerminal(ip.c_str(), channelPort(type), handler);
        // Only result 1 is reported, as ERR_UDP_ADDRINUSE, and other results are not answered.
        // With several channels the callback can get this once per failing channel.
        if (result == 1) {
            DLOG_ERROR("SerchTerminal::{} ERR_UDP_ADDRINUSE result:{}", operation,
                       descriptionWithError(ERR_UDP_ADDRINUSE));
            answerError(cb, ERR_UDP_ADDRINUSE);
        }
    }
}

void SerchTerminal::serchAppointRangeIp(CompletionCallback cb, std::string begin, std::string last,
                                        unsigned int /*port*/) {
    try {
        if (!cb) {
            DLOG_ERROR("SerchTerminal::serchTerminal nullptr == resultCallBack");
            throw std::runtime_error(descriptionWithError(ERR_CALLBACK_NULL));
        }
        {
            // Searches may come from several host threads at once.
            std::lock_guard<std::mutex> lk(m_mutex);
            // The raw texts are recorded before they are checked, so they also hold a rejected
            // range.
            m_rangeBegin = begin;
            m_rangeLast = last;
        }
        std::array<int, 4> first{};
        std::array<int, 4> final{};
        if (!parseIp4(begin.c_str(), first) || !parseIp4(last.c_str(), final)) {
            DLOG_ERROR("serchAppointRangeIp: a range end is not a dotted IPv4 address");
            answerError(cb, ERR_PARAM_IS_EXCEPTION);
            return;
        }
        if (first[0] != final[0] || first[1] != final[1] || first[2] != final[2]) {
            DLOG_ERROR("serchAppointRangeIp: the two addresses are not in one network");
            answerError(cb, ERR_VALUE_RANGE);
            return;
        }
        // Equal ends are allowed and send to one address.
        if (final[3] < first[3]) {
            DLOG_ERROR("serchAppointRangeIp: begin_ip > last_ip");
            answerError(cb, ERR_VALUE_RANGE);
            return;
        }
        // One window for the whole range: a terminal answering twice is one answer.
        auto window = std::make_shared<Window>();
        std::array<int, 4> current = first;
        // The loop counter stays within 0-255, as parseIp4 bounds the octets.
        for (int n = first[3]; n <= final[3]; ++n) {
            current[3] = n;
            const std::string address = ip4Text(current);
            {
                std::lock_guard<std::mutex> lk(m_mutex);
                // m_rangeCurrent names the address being sent to, under the same lock as the range
                // ends.
                m_rangeCurrent = address;
            }
            // Range sends use every channel and the range form of the answer, which fills stored
            // documents instead of comparing versions.
            sendOnChannels("serchAppointRangeIp", cb, true, address, true, window);
        }
    } catch (const std::exception& e) {
        DLOG_ERROR("serchTerminal exception:{}, ", e.what());
        if (cb) cb(ERR_COMMON, e.what());
    }
}

void SerchTerminal::handleAnswer(const CompletionCallback& cb, bool rangeVariant, const std::string& payload,
                                 const std::string& ip, Window& window) {
    // An answer without a sender is passed up with ERR_NO_SENDER and its raw payload before the
    // window sees it, so it is neither counted nor deduplicated.
    if (ip.empty()) {
        DLOG_ERROR("SerchTerminal::serchTerminal  == ip");
        cb(ERR_NO_SENDER, payload.c_str());
        return;
    }
    // A flood of copies costs one look-up each: no parsing, storing, logging
    // or host callback again.
    if (!window.firstTime(ip, payload)) return;
    // Dropped answers are counted for the window's summary line, not logged
    // one by one: a flood of them must not flood the log.
    if (!searchPayloadIsObject(payload)) {
        window.drop(ip, "not a JSON object");
        return;
    }
    ns::SearchResponseData record;
    try {
        // Parse failures of any kind only count as a drop; the host callback is not called for
        // them.
        ns::from_string(payload, record);
    } catch (const std::exception& e) {
        window.drop(ip, std::string("no terminal description: ") + e.what());
        return;
    }
    if (record.sn.empty()) {
        // Without a serial number the answer can be neither stored nor logged in to.
        window.drop(ip, "no serial number");
        return;
    }
    // Counted as handled before completion, so an answer whose completion fails still counts.
    window.countHandled();
    std::string text;
    try {
        text = completeAnswer(rangeVariant, record, ip);
    } catch (const nlohmann::json::exception& e) {
        // A stored document of this terminal is broken: say so rather than hide the terminal.
        DLOG_ERROR("search answer of {} not completed: {}", record.sn, e.what());
        // The callback gets the exception text, not a description, for JSON and other failures
        // alike.
        cb(ERR_JSON, e.what());
        return;
    } catch (const std::exception& e) {
        DLOG_ERROR("search answer of {} not completed: {}", record.sn, e.what());
        cb(ERR_COMMON, e.what());
        return;
    }
    DLOG_DEBUG("SerchTerminal::serchTerminal result:{}", text);
    cb(DORVAN_SUCCESS, text.c_str());
}

std::string SerchTerminal::completeAnswer(bool rangeVariant, ns::SearchResponseData& record,
                                          const std::string& ip) {
    // The sender address replaces any IP given in the payload, both in the store and in the
    // answer.
    record.ip = ip;
    const std::string& sn = record.sn;

    // One transaction for the answer's writes and reads: one commit.
    std::string storedText;
    std::string version;
    // All writes and reads below run inside one batch of the store; returning early from the
    // lambda only skips the remaining reads.
    m_dataManager.batch([&] {
        std::map<F, std::string> columns = storeColumns(record);
        // These five columns are not in storeColumns, so insert adds all of them; the logined flag
        // goes to the loginedbyothers column.
        columns.insert({
            {F::loginedUsernames, to_arraysString(record.loginedUsernames)},
            {F::key, record.key},
            {F::platform, record.platform},
            {F::privacy, flag(record.privacy)},
            {F::loginedbyothers, flag(record.logined)},
        });
        m_dataManager.setMapValueFromSN(sn, columns);

        // Password and ignoreTime come from the store, not the datagram: they are the values the
        // host set through Login::setScreenInfo and Login::setTerminalInfo.
        record.password = m_dataManager.getStringFromSN(sn, F::password);
        record.ignoreTime = stringToLongLong(m_dataManager.getStringFromSN(sn, F::ignoreTime));
        // The range form stops here, with no firmware, version or bound-terminal work.
        if (rangeVariant) return;
        storedText = m_dataManager.getStringFromSN(sn, F::firmwareInfo);
        version = m_dataManager.getStringFromSN(sn, F::version);
        // A keyed look-up instead of reading the whole bound-terminal table.
        if (m_dataManager.getStringFromSNBindingSN(sn, F::sn) == sn) {
            m_dataManager.setIntWithBindingSN(sn, F::width, record.width);
            m_dataManager.setIntWithBindingSN(sn, F::height, record.height);
        }
    });
    record.hasPassWord = !record.password.empty();

    const TerminalStateMap states = DorvanCoreCommon::getTerminalStates();
    // A terminal with no entry in the state map, or no normal-login entry, counts as a closed
    // link.
    TerminalState state = en_LINK_CLOSED;
    if (auto t = states.find(sn); t != states.end()) {
        if (auto l = t->second.find(en_NORMAL); l != t->second.end()) state = l->second;
    }
    record.terminalState = static_cast<int16_t>(state);

    if (!rangeVariant) {
        ns::Version4CS stored;
        if (!storedText.empty()) ns::from_string(storedText, stored);
        record.firmwareInfo.mainVersion = stored.mainVersion;
        // With both versions present, versionCompare's result maps 1 to 1, -1 to 2 and anything
        // else to 0. If either version is empty, the stored upgradeStatus is kept.
        if (!stored.mainVersion.empty() && !version.empty()) {
            int c = VersionCompute::versionCompare(stored.mainVersion, version);
            record.upgradeStatus = c == 1 ? 1 : (c == -1 ? 2 : 0);
        } else {
            record.upgradeStatus = stored.upgradeStatus;
        }
        DLOG_DEBUG("SerchTerminal::serchTerminal ---step1");
        // A terminal this host has no open link to, but which reports a login, is shown as logged
        // in by someone else; the range form never makes this change.
        if (state == en_LINK_CLOSED && record.logined) record.terminalState = en_LOGGED_BY_OTHER;
    } else {
        setScreenConfigInfo(record);
    }

    std::string text;
    ns::to_string(record, text);
    return text;
}

std::map<DorvanFieldName, std::string> SerchTerminal::storeColumns(const ns::SearchResponseData& record) {
    // Shared with Login::setScreenInfo, so both write the same columns in the same text forms;
    // rotation is always stored as "0".
    return {
        {F::sn, record.sn},
        {F::productName, record.productName},
        {F::width, std::to_string(record.width)},
        {F::height, std::to_string(record.height)},
        {F::rotation, "0"},
        {F::aliasName, record.aliasName},
        {F::tcpPort, std::to_string(record.tcpPort)},
        {F::ftpPort, std::to_string(record.ftpPort)},
        {F::syssetTcpPort, std::to_string(record.syssetTcpPort)},
        {F::syssetFtpPort, std::to_string(record.syssetFtpPort)},
        {F::ip, record.ip},
    };
}

void SerchTerminal::setScreenConfigInfo(ns::SearchResponseData& record) {
    // Held for all the reads, under the same lock that serchAppointRangeIp uses for its range
    // texts.
    std::lock_guard<std::mutex> lk(m_mutex);
    const std::string& sn = record.sn;
    auto stored = [&](F field) { return m_dataManager.getStringFromSN(sn, field); };

    // A stored document replaces its member whole; an empty one leaves it.
    auto fill = [&](F field, auto& member) {
        // An empty column leaves the member as the answer had it. A non-empty one that is not
        // valid JSON throws, which handleAnswer answers as ERR_JSON for a search.
        const std::string text = stored(field);
        if (text.empty()) return;
        std::decay_t<decltype(member)> value;
        ns::from_string(text, value);
        member = std::move(value);
    };
    fill(F::firmwareInfo, record.firmwareInfo);
    fill(F::installedPackageVersions, record.installedPackageVersions);
    fill(F::productInfo, record.productInfo);
    fill(F::configInfo, record.configInfo);
    fill(F::screenMosaicInfo, record.screenMosaicInfo);
    // The screen-log fields are set unconditionally, so an empty column clears them.
    record.screenLogFileName = stored(F::screenLogFileName);
    record.screenLogTime = stringToLongLong(stored(F::screenLogTime));
    record.screenLogUrl = stored(F::screenLogUrl);
    record.screenLogFileSize = stringToLongLong(stored(F::screenLogFileSize));
}

void SerchTerminal::string2intOfDb(Row& row, ns::SearchResponseData& record) {
    auto column = [&](F field) -> const std::string& {
        static const std::string empty;
        auto it = row.find(DataManager::getField(field));
        return it == row.end() ? empty : it->second;
    };
    // A non-empty column overwrites the member with stringToInt's value cast to the member's type;
    // an empty one leaves the member unchanged.
    auto set16 = [&](F field, auto& member) {
        const std::string& t = column(field);
        if (!t.empty()) member = static_cast<std::decay_t<decltype(member)>>(stringToInt(t));
    };
    set16(F::width, record.width);
    set16(F::height, record.height);
    set16(F::tcpPort, record.tcpPort);
    set16(F::ftpPort, record.ftpPort);
    set16(F::syssetTcpPort, record.syssetTcpPort);
    set16(F::syssetFtpPort, record.syssetFtpPort);
    // Stored flags are "1" or "0" as written by completeAnswer, and any non-zero number reads as
    // true.
    if (const std::string& t = column(F::privacy); !t.empty()) record.privacy = stringToInt(t) != 0;
    if (const std::string& t = column(F::logined); !t.empty()) record.logined = stringToInt(t) != 0;
    if (const std::string& t = column(F::ignoreTime); !t.empty()) record.ignoreTime = stringToLongLong(t);
}

void SerchTerminal::findAllTerminalsFromDb(CompletionCallback cb) {
    // The work's first argument, the "{}" passed below, is not used.
    auto work = [this](const std::string&, CompletionCallback callback) {
        DLOG_DEBUG("SerchTerminalfindAllTerminalsFromDb ");
        IDataManager::Rows rows = m_dataManager.getAllDataFromSNTable();
        std::vector<ns::SearchResponseData> records;
        for (Row& row : rows) {
            auto text = [&](F field) {
                auto it = row.find(DataManager::getField(field));
                return it == row.end() ? std::string() : it->second;
            };
            ns::SearchResponseData record;
            DLOG_DEBUG("terminal from db::{}, ", text(F::sn));
            record.sn = text(F::sn);
            record.productName = text(F::productName);
            record.key = text(F::key);
            record.platform = text(F::platform);
            record.ip = text(F::ip);
            record.password = text(F::password);
            record.aliasName = text(F::aliasName);
            const std::string space = m_dataManager.getStringFromSN(record.sn, F::CloudMemoryValue);
            // -1 marks a terminal with no stored free-space value; text that strtof cannot read
            // gives 0.
            record.remainSpace = space.empty() ? -1.0f : std::strtof(space.c_str(), nullptr);
            if (std::string users = text(F::loginedUsernames); !users.empty()) {
                record.loginedUsernames = from_arraysString(users);
            }
            record.hasPassWord = !record.password.empty();
            // Numeric and flag columns are applied after the texts, then stored documents fill the
            // rest, as for a range answer.
            string2intOfDb(row, record);
            setScreenConfigInfo(record);
            // Stored records get state 5 whatever their current link, unlike search answers, which
            // read the state map.
            record.terminalState = 5;
            records.push_back(std::move(record));
        }
        const std::string answer = to_vectorOfTString(records);
        DLOG_DEBUG("SerchTerminal::findTerminalsFromDb result:{}", answer);
        callback(DORVAN_SUCCESS, answer.c_str());
    };
    DorvanCoreCommon::request(work, "{}", std::move(cb));
}
