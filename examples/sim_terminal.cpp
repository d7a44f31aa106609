// A simulated terminal for the example host, built from the test rig's fake
// terminal and fake search responder: it answers the UDP search and the
// terminal link on 127.0.0.1 only. Prints "ready <search port>" once it
// listens, then runs until its standard input closes.
//
//   dorvan_sim_terminal <serial number>
#include <cstdio>
#include <iostream>
#include <string>

#include "fakesearchresponder.h"
#include "faketerminal.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <serial number>\n", argv[0]);
        return 2;
    }
    const std::string sn = argv[1];
    using dorvan_test::FakeReply;
    try {
        dorvan_test::FakeTerminal terminal;
        terminal.reply(0, FakeReply::ok(R"({"sn":")" + sn +
                                        R"(","username":"admin","logined":true,"validition":true})"));
        terminal.reply(33, 4, 5,
                       FakeReply::ok(R"({"storageInfos":[{"diskAvailableSize":1.5},{"diskAvailableSize":2.25}]})"));
        terminal.reply(153, FakeReply::ok(R"({"taskArray":[{"type":"FTP_CONFIG","action":5,"status":0,)"
                                          R"("errorCode":0,"data":{"password":"sim-ftp"}}]})"));

        dorvan_test::FakeSearchResponder search(dorvan_test::FakeTerminal::address());
        search.addTerminal(dorvan_test::FakeSearchResponder::description(sn, terminal.port(en_NORMAL),
                                                                        terminal.port(en_SYSSET)));
        std::printf("ready %u\n", static_cast<unsigned>(search.port()));
        std::fflush(stdout);
        std::string line;
        while (std::getline(std::cin, line)) {
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "simulated terminal failed: %s\n", e.what());
        return 1;
    }
    return 0;
}
