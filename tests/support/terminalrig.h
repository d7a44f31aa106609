// A feature module's terminal side without the core: a fake terminal on
// loopback, the kit's requester over a real link registry connected to it,
// and one serial number logged in on the main link. A module built on
// requester() sends through the login gate, the frame codec and the socket
// as it does in the kit.
//
//   TerminalRig rig("SN-X");
//   USBTuplo module(rig.requester(), DataManager::getInstance());
//   rig.term.reply(22, FakeReply::ok("{}"));
//   const TerminalRig::Outcome out = rig.run([&](CompletionCallback cb) { module.getUSBAuthentic(p, cb); });
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "completioncallback.h"
#include "exporthost.h"
#include "faketerminal.h"

class DorvanRequester;
class IDorvanRequester;

namespace dorvan_test {

class TerminalRig {
public:
    // Serial numbers of the rig: logged in, and known to nobody.
    explicit TerminalRig(std::string sn);
    ~TerminalRig();
    TerminalRig(const TerminalRig&) = delete;
    TerminalRig& operator=(const TerminalRig&) = delete;

    IDorvanRequester& requester();
    const std::string& sn() const { return m_sn; }
    // True once the main link is open (the constructor opens it).
    bool linked() const { return m_linked; }

    // What one operation did: its answers (exactly one expected) and the
    // requests the terminal received for it.
    struct Outcome {
        std::vector<dorvan_test::Answer> answers;
        std::vector<dorvan_test::ReceivedRequest> sent;
    };
    // Clears the terminal's records, runs op with a recording callback and
    // waits for its first answer (5 s at most).
    Outcome run(const std::function<void(CompletionCallback)>& op);

    // The request a row of a table expects on the main link (parameter 0).
    struct Sent {
        uint16_t command = 0;
        uint8_t subCode = 0;
        uint8_t method = 0;
        std::string body;
    };
    // A row of a table for one operation: its parameter text, the terminal's
    // reply, whether a request goes out, and the answer (text unchecked when
    // empty).
    struct Case {
        const char* name;
        std::string params;
        dorvan_test::FakeReply reply;
        bool sends;
        uint16_t code;
        std::string text;
    };
    // Fails the test unless the outcome is one answer with code (and text,
    // unless it is empty) and, when sent is null, no request; else exactly
    // that request.
    static void expectOutcome(const Outcome& out, uint16_t code, const std::string& text, const Sent* sent);

    dorvan_test::FakeTerminal term;

private:
    std::string m_sn;
    std::unique_ptr<DorvanRequester> m_requester;
    CallbackProbe m_link;
    bool m_linked = false;
};

}  // namespace dorvan_test
