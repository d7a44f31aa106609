/*
 * Drives FtpClient against a loopback FtpServer and checks the results through callback answers,
 * files read back from the server and local disk, and progress getters. Each fixture test starts a
 * server, optionally throttled, and points DataManager at a database in a per-process temp folder.
 * It then stores the server's password under the test serial, so connect can log in with FtpParam
 * values that carry no password. A second hand-written server, StallingFtpServer, answers login
 * and passive-mode commands on its own thread but never sends data, so client time-outs and
 * passive-reply timing can be measured. TearDown closes the client before the server is destroyed
 * and the temp folder removed.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <limits>
#include <sstream>
#include <thread>


#include "datamanager/datamanager.h"
#include "dorvanerror.h"
#include "exporthost.h"
#include "ftp/ftpclient.h"
#include "ftpserver.h"
#include "jsonserializer/jsonmodel.h"

namespace fs = std::filesystem;
using dorvan_test::Answer;
using dorvan_test::CallbackProbe;
using dorvan_test::FtpServer;

namespace {

// Serial shared by the stored password and every FtpParam; the wrong-password test shows connect
// uses the password stored under this serial.
const char* kSn = "SN-FTP-0001";

// The test terminal's FTP server on loopback, logged in as the kit does.
ns::FtpParam loopbackParam(uint16_t port) {
    // No password field is set here: storePassword puts it in DataManager under p.sn instead.
    ns::FtpParam p;
    p.hostIp = "127.0.0.1";
    p.port = port;
    p.username = "admin";
    p.sn = kSn;
    return p;
}

// Reads the whole file as bytes; a file that cannot be opened gives an empty string, which the
// comparisons then treat as a content mismatch.
std::string slurp(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// Counts this process's open descriptors through /proc (Linux only); the iterator's own descriptor
// is counted on every call, so two counts can be compared directly.
size_t openFds() {
    size_t n = 0;
    for (auto it = fs::directory_iterator("/proc/self/fd"); it != fs::directory_iterator(); ++it) ++n;
    return n;
}

class FtpClientTest : public ::testing::Test {
protected:
    void SetUp() override { start(FtpServer::Options{}); }

    // The temp folder name carries the pid so parallel test processes do not share a database or
    // local files; DataManager must be initialised before storePassword writes to it.
    void start(FtpServer::Options opts) {
        server = std::make_unique<FtpServer>(opts);
        ASSERT_TRUE(server->running());
        local = fs::temp_directory_path() / ("dorvan-ftp-local-" + std::to_string(::getpid()));
        fs::create_directories(local);
        fs::create_directories(local / "db");
        // init takes the folder with a trailing separator and the database file name separately.
        ASSERT_TRUE(DataManager::getInstance().init((local / "db").string() + "/", "test.db"));
        storePassword(server->password());
    }

    // The client's connection is closed first, while the server still runs; the error_code
    // overload keeps cleanup from throwing when the folder is already gone.
    void TearDown() override {
        client.closeFtp();
        server.reset();
        std::error_code ec;
        fs::remove_all(local, ec);
    }

    void storePassword(const std::string& pw) {
        DataManager::getInstance().setStringWithSN(kSn, DorvanFieldName::passWordFtp, pw);
    }

    // The file name in fileInfo is taken from the local path, so an empty localPath gives an empty
    // name, as in connect-only params.
    ns::FtpParam param(const std::string& remote, const std::string& localPath) const {
        ns::FtpParam p = loopbackParam(server->port());
        p.remotePath = remote;
        p.localPath = localPath;
        p.fileInfo.fileName = fs::path(localPath).filename().string();
        return p;
    }

    // The last answer of a transfer (they answer before returning).
    Answer put(const ns::FtpParam& p) {
        CallbackProbe probe;
        client.put(p, probe.callback());
        return probe.last();
    }
    Answer get(const ns::FtpParam& p) {
        CallbackProbe probe;
        client.get(p, probe.callback());
        return probe.last();
    }

    // The temporary ofstream is destroyed at the end of the statement, which flushes and closes
    // the file before its path is handed back.
    std::string localFile(const std::string& name, const std::string& content) const {
        const std::string path = (local / name).string();
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    std::unique_ptr<FtpServer> server;
    fs::path local;
    // Declared after server, so it is destroyed first and never outlives the server it may still
    // be connected to.
    FtpClient client;
};

}  // namespace

// One connection carries an upload, a download and another upload; the remote path has spaces and
// folders that do not exist yet.
TEST_F(FtpClientTest, UploadIntoMissingFoldersThenDownloadOnSameConnection) {
    const std::string content(100000, 'x');
    const std::string src = localFile("up load.bin", content);
    // Connect-only param: the paths are empty and each transfer later supplies its own.
    ASSERT_EQ(client.connect(param("", "")), 0) << client.lastError();

    const ns::FtpParam up = param("/a/b c/run log.bin", src);
    const Answer a = put(up);
    EXPECT_EQ(a.code, 0);
    std::string want;
    // A successful upload answers with the serialized FtpParam of that upload, unlike a download,
    // which answers "Success".
    ns::to_string(up, want);
    EXPECT_EQ(a.text, want);
    EXPECT_EQ(server->readFile("a/b c/run log.bin"), content);

    // Same connection, other direction: nothing of the upload may carry over.
    const std::string dst = (local / "down.bin").string();
    const Answer d = get(param("/a/b c/run log.bin", dst));
    EXPECT_EQ(d.code, 0) << d.text;
    EXPECT_EQ(d.text, "Success");
    EXPECT_EQ(slurp(dst), content);
    // Confirms the download did not send anything back over the same remote file.
    EXPECT_EQ(server->readFile("a/b c/run log.bin"), content);  // not overwritten
    // Both counters end at the file size, 100000 bytes, after a complete download.
    EXPECT_EQ(client.getDownloadProgress().m_curBytes, static_cast<int64_t>(content.size()));
    EXPECT_EQ(client.getDownloadProgress().m_totalBytes, static_cast<int64_t>(content.size()));

    // And back to uploading.
    const std::string src2 = localFile("second.txt", "second");
    EXPECT_EQ(put(param("/second.txt", src2)).code, 0);
    EXPECT_EQ(server->readFile("second.txt"), "second");
}

// A null callback must neither throw nor stop the transfer itself.
TEST_F(FtpClientTest, TransfersWithoutCallbackStillRun) {
    ASSERT_EQ(client.connect(param("", "")), 0) << client.lastError();
    EXPECT_NO_THROW(client.put(param("/quiet.txt", localFile("quiet.txt", "quiet")), nullptr));
    EXPECT_EQ(server->readFile("quiet.txt"), "quiet");
    const std::string dst = (local / "quiet-down.txt").string();
    EXPECT_NO_THROW(client.get(param("/quiet.txt", dst), nullptr));
    EXPECT_EQ(slurp(dst), "quiet");
}

TEST_F(FtpClientTest, Failures) {
    // Without a connection.
    const std::string src = localFile("f.txt", "data");
    // Baseline taken before any failing transfer; every file and socket opened by the failures
    // below must be closed again by the end.
    const size_t fds = openFds();
    // Before connect, the two directions report different codes: 2072 for put and 2063 for get.
    Answer a = put(param("/f.txt", src));
    EXPECT_EQ(a.code, 2072);
    EXPECT_EQ(a.text, "FTP_GOT_NOTHING");
    a = get(param("/f.txt", (local / "g.txt").string()));
    EXPECT_EQ(a.code, 2063);

    ASSERT_EQ(client.connect(param("", "")), 0);
    struct Case {
        const char* what;
        ns::FtpParam p;
        bool upload;
        uint16_t code;
        const char* text;
    };
    // Each case picks put or get through upload; a null text means only the code is checked,
    // because /dev/full fails only when the written file is closed. The CRLF case injects a DELE
    // command, which must be rejected as a malformed path before it reaches the server.
    const Case cases[] = {
        {"missing local file", param("/x.txt", (local / "absent.txt").string()), true, 2105,
         "FTP_LOCAL_FILE_NOT_EXIST"},
        {"local path is a folder (the remote file stays)", param("/f.txt", local.string()), true, 2105,
         "FTP_LOCAL_FILE_NOT_EXIST"},
        {"unwritable local file", param("/x.txt", (local / "no/such/dir.txt").string()), false, 2105,
         "FTP_LOCAL_FILE_NOT_EXIST"},
        {"missing remote file", param("/absent.txt", (local / "d.txt").string()), false, 2098,
         "FTP_REMOTE_FILE_NOT_FOUND"},
        {"full disk (seen when the file is closed)", param("/f.txt", "/dev/full"), false, 2043, nullptr},
        {"command in remote path", param("/x.txt\r\nDELE f.txt", src), true, 2023, "FTP_URL_MALFORMAT"},
    };
    // Seeded so the folder case and the injected DELE can both be shown to leave it unchanged.
    server->putFile("f.txt", "keep");
    for (const Case& c : cases) {
        const Answer r = c.upload ? put(c.p) : get(c.p);
        EXPECT_EQ(r.code, c.code) << c.what;
        if (c.text) {
            EXPECT_EQ(r.text, c.text) << c.what;
        }
    }
    EXPECT_EQ(server->readFile("f.txt"), "keep");
    client.closeFtp();
    // Closing the connection must bring the count back to the baseline.
    EXPECT_EQ(openFds(), fds);  // no file or socket left open
}

// Code 67 on a bad password, and lastError must describe the failure without echoing the password.
TEST_F(FtpClientTest, WrongPasswordIsLoginDenied) {
    storePassword("not-the-password");
    EXPECT_EQ(client.connect(param("", "")), 67);
    EXPECT_FALSE(client.lastError().empty());
    EXPECT_EQ(client.lastError().find("not-the-password"), std::string::npos);
    // The failed connection stays open; transfers on it are refused by the server.
    const Answer a = put(param("/f.txt", localFile("f.txt", "x")));
    EXPECT_EQ(a.code, 2087);
    EXPECT_EQ(a.text, "FTP_LOGIN_DENIED");
    // The server refused the upload, so nothing was stored.
    EXPECT_FALSE(server->exists("f.txt"));
}

// Takes a port with no listener: the old server's port, or port + 1 when the new server has been
// given that same port.
TEST_F(FtpClientTest, ConnectToClosedPortFails) {
    ns::FtpParam p = param("", "");
    const uint16_t port = server->port();
    server.reset();  // nothing listens there any more
    // The new server is built before the port is chosen so the test can see whether the freed port
    // was reused.
    server = std::make_unique<FtpServer>();
    p.port = port == server->port() ? port + 1 : port;
    EXPECT_EQ(client.connect(p), 7);
}

// getFileLists is called without connect; it lists only the files directly in the folder, with
// their sizes, and skips the sub folder.
TEST_F(FtpClientTest, Listing) {
    server->putFile("logs/a.txt", "abc");
    server->putFile("logs/run log.txt", std::string(1234, 'r'));
    server->putFile("logs/sub/inner.txt", "i");
    const auto files = client.getFileLists(param("logs", local.string()));
    std::map<std::string, int64_t> got;
    for (const ns::FileInfo& f : files) got[f.name] = f.size;
    EXPECT_EQ(got, (std::map<std::string, int64_t>{{"a.txt", 3}, {"run log.txt", 1234}}));
    // The listing leaves filelist.txt and filelistresult.txt in localPath, and the result file
    // contains the server's 226 reply.
    EXPECT_TRUE(fs::exists(local / "filelist.txt"));
    EXPECT_NE(slurp((local / "filelistresult.txt").string()).find("226"), std::string::npos);

    // An unusable local folder or a missing remote folder both give an empty list.
    EXPECT_TRUE(client.getFileLists(param("logs", (local / "nowhere").string())).empty());
    EXPECT_TRUE(client.getFileLists(param("absent", local.string())).empty());
}

namespace {

// At 256 KiB/s a 32 MiB file takes about 128 s, long enough to watch progress and abort in the
// middle.
class ThrottledFtpClientTest : public FtpClientTest {
protected:
    void SetUp() override {
        FtpServer::Options o;
        o.bytesPerSecond = 256 * 1024;
        start(o);
    }

    // Waits (bounded) until the progress getter reports moving bytes.
    template <typename F>
    bool waitForProgress(F getter) {
        // Polls for at most 1000 × 10 ms, about 10 s.
        for (int i = 0; i < 1000; ++i) {
            if (getter().m_curBytes > 0) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
};

}  // namespace

TEST_F(ThrottledFtpClientTest, UploadProgressAndAbort) {
    client.terminatePut();  // raised before the transfer: forgotten when it starts
    const std::string src = localFile("big.bin", std::string(32 * 1024 * 1024, 'u'));
    ASSERT_EQ(client.connect(param("", "")), 0);
    // put runs on another thread; the lambda holds src and this by reference, and done.get() is
    // reached while both still exist.
    auto done = std::async(std::launch::async, [&] { return put(param("/big.bin", src)); });
    ASSERT_TRUE(waitForProgress([&] { return client.getUploadProgress(); }));
    const ns::Progress p1 = client.getUploadProgress();
    EXPECT_EQ(p1.m_totalBytes, 0);  // the size is not announced
    // Raised while the transfer runs, the abort ends it with 2062.
    client.terminatePut();
    const Answer a = done.get();
    EXPECT_EQ(a.code, 2062);
    EXPECT_EQ(a.text, "FTP_ABORTED_BY_CALLBACK");
    // Progress is not reset by the abort: it stays at least where it was.
    EXPECT_GE(client.getUploadProgress().m_curBytes, p1.m_curBytes);
}

TEST_F(ThrottledFtpClientTest, DownloadProgressAndAbort) {
    server->putFile("big.bin", std::string(32 * 1024 * 1024, 'd'));
    ASSERT_EQ(client.connect(param("", "")), 0);
    const std::string dst = (local / "big.bin").string();
    auto done = std::async(std::launch::async, [&] { return get(param("/big.bin", dst)); });
    ASSERT_TRUE(waitForProgress([&] { return client.getDownloadProgress(); }));
    const ns::Progress p = client.getDownloadProgress();
    // On a download, the test requires the first non-zero snapshot to report current and total as
    // equal.
    EXPECT_EQ(p.m_curBytes, p.m_totalBytes);
    // terminatePut also ends a download.
    client.terminatePut();
    const Answer a = done.get();
    EXPECT_EQ(a.code, 2062);
    // The aborted download leaves a partial file smaller than the 32 MiB source.
    EXPECT_LT(fs::file_size(dst), 32u * 1024 * 1024);
}

namespace {

// A terminal whose FTP server logs in and starts every listing or download,
// then never sends a byte of it (nor closes the data connection).
class StallingFtpServer {
public:
    // eagerPassive: the passive reply goes out with the PWD reply, so the
    // client finds it already waiting when it sends EPSV, and a listing then
    // ends normally (an empty one).
    explicit StallingFtpServer(bool eagerPassive = false) : m_eagerPassive(eagerPassive) {
        // The thread starts only when listening works; otherwise the port stays 0, which the tests
        // assert against.
        m_listen = listenLoopback(m_port);
        if (m_listen >= 0) m_thread = std::thread([this] { serve(); });
    }
    ~StallingFtpServer() { stop(); }
    uint16_t port() const { return m_port; }

    // readable polls in 20 ms slices and checks m_stop, so the join returns shortly after the flag
    // is set; repeated calls are harmless, as the test and the destructor both call stop.
    void stop() {
        m_stop = true;
        if (m_thread.joinable()) m_thread.join();
        if (m_listen >= 0) ::close(m_listen);
        m_listen = -1;
    }

private:
    // Binding port 0 lets the kernel choose; getsockname reads the chosen port back, and any
    // failure closes the socket and returns -1.
    static int listenLoopback(uint16_t& port) {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&a), len) != 0 || ::listen(fd, 4) != 0 ||
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
            if (fd >= 0) ::close(fd);
            return -1;
        }
        port = ntohs(a.sin_port);
        return fd;
    }

    // Returns true once the descriptor has input, false only when stop was requested.
    bool readable(int fd) {
        while (!m_stop) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 20) > 0) return true;
        }
        return false;
    }

    // MSG_NOSIGNAL keeps a send to a client that has gone from raising SIGPIPE; the result is
    // discarded.
    void say(int fd, const std::string& line) { (void)!::send(fd, line.data(), line.size(), MSG_NOSIGNAL); }

    // Reads one byte at a time so no data past the newline is consumed; CR is dropped, and EOF,
    // error or stop ends the line with false.
    bool readLine(int fd, std::string& line) {
        line.clear();
        char c = 0;
        while (readable(fd)) {
            if (::recv(fd, &c, 1, 0) != 1) return false;
            if (c == '\n') return true;
            if (c != '\r') line += c;
        }
        return false;
    }

    // Serves one control connection at a time and closes it when the session ends.
    void serve() {
        while (readable(m_listen)) {
            const int ctl = ::accept(m_listen, nullptr, nullptr);
            if (ctl < 0) continue;
            session(ctl);
            ::close(ctl);
        }
    }

    // open keeps every data listener and accepted data socket until the session ends, so a started
    // transfer's data connection stays open and silent.
    void session(int ctl) {
        std::vector<int> open;
        int dataListen = -1;
        say(ctl, "220 ready\r\n");
        std::string line;
        while (readLine(ctl, line)) {
            // The command is the text up to the first space, or the whole line when there is none.
            const std::string cmd = line.substr(0, line.find(' '));
            if (cmd == "USER") say(ctl, "331 password please\r\n");
            else if (cmd == "PASS") say(ctl, "230 logged in\r\n");
            else if (cmd == "PWD" && m_eagerPassive) {
                // Eager mode opens the data listener at PWD and sends the 257 and 229 replies in a
                // single send.
                uint16_t dataPort = 0;
                dataListen = listenLoopback(dataPort);
                open.push_back(dataListen);
                say(ctl, "257 \"/\"\r\n229 Entering Extended Passive Mode (|||" + std::to_string(dataPort) + "|)\r\n");
            } else if (cmd == "PWD") say(ctl, "257 \"/\"\r\n");
            else if (cmd == "CWD") say(ctl, "250 ok\r\n");
            else if (cmd == "TYPE") say(ctl, "200 ok\r\n");
            else if (cmd == "SIZE") say(ctl, "213 1000\r\n");
            else if (cmd == "EPSV" && m_eagerPassive) {
                // answered with the PWD reply
            } else if (cmd == "LIST" && m_eagerPassive && dataListen >= 0 && readable(dataListen)) {
                ::close(::accept(dataListen, nullptr, nullptr));
                // The data connection is accepted and closed at once, so the listing arrives
                // empty, and 150 and 226 follow together.
                say(ctl, "150 here it comes\r\n226 done\r\n");
            } else if (cmd == "EPSV") {
                uint16_t dataPort = 0;
                dataListen = listenLoopback(dataPort);
                open.push_back(dataListen);
                say(ctl, "229 Entering Extended Passive Mode (|||" + std::to_string(dataPort) + "|)\r\n");
            } else if ((cmd == "LIST" || cmd == "NLST" || cmd == "RETR") && dataListen >= 0 && readable(dataListen)) {
                // The accepted data socket is kept open while only 150 is sent, so the client
                // waits for data that never comes.
                open.push_back(::accept(dataListen, nullptr, nullptr));
                say(ctl, "150 here it comes\r\n");  // and then nothing
            } else if (cmd == "QUIT") {
                say(ctl, "221 bye\r\n");
                break;
            } else {
                // Any other command, such as QUIT's alternatives or PASV, gets 502.
                say(ctl, "502 not here\r\n");
            }
        }
        for (int fd : open)
            if (fd >= 0) ::close(fd);
    }

    bool m_eagerPassive = false;
    uint16_t m_port = 0;
    int m_listen = -1;
    // Atomic because the test thread sets it while the server thread reads it.
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

}  // namespace

// Connect, listing and download run against the stalling server, and each must end by itself:
// connect with 28, the listing empty, the download answering 2048.
TEST(FtpClientStalledServer, SilentDataConnectionEndsTheOperation) {
    StallingFtpServer stall;
    ASSERT_NE(stall.port(), 0);
    const fs::path local = fs::temp_directory_path() / ("dorvan-ftp-stall-" + std::to_string(::getpid()));
    fs::create_directories(local);
    FtpClient client(1);
    ns::FtpParam p = loopbackParam(stall.port());
    p.remotePath = "/logs";
    p.localPath = local.string();

    // Each operation must give up on its own; the server is only stopped to
    // free the test when one does not.
    struct Result {
        int connect = -1;
        size_t listed = 99;
        uint16_t download = 0;
    };
    // All three operations run in one async task so that a hang shows up as the 20 s wait running
    // out.
    auto run = std::async(std::launch::async, [&] {
        Result r;
        r.connect = client.connect(p);
        r.listed = client.getFileLists(p).size();
        p.remotePath = "/big.bin";
        p.localPath = (local / "big.bin").string();
        // The callback records the code into r, which the task returns.
        client.get(p, [&](uint16_t c, const char*) { r.download = c; });
        return r;
    });
    const bool finished = run.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    // Stopping ends the session and closes its sockets, so run.get() returns even if an operation
    // was still waiting.
    stall.stop();
    const Result r = run.get();
    EXPECT_TRUE(finished) << "an FTP operation waited for ever on a silent data connection";
    EXPECT_EQ(r.connect, 28);
    EXPECT_EQ(r.listed, 0u);
    EXPECT_EQ(r.download, 2048);
    client.closeFtp();
    std::error_code ec;
    fs::remove_all(local, ec);
}

// With the passive reply already waiting, connect must take under 150 ms.
TEST(FtpClientStalledServer, QuickPassiveReplyDoesNotDelayTheDataConnection) {
    StallingFtpServer server(true);
    ASSERT_NE(server.port(), 0);
    FtpClient client(5);
    const ns::FtpParam p = loopbackParam(server.port());
    // The data connect used to sit out a fixed 200 ms timer here, on every
    // connect; the best of three keeps a loaded machine's stray delay out.
    int64_t best = std::numeric_limits<int64_t>::max();
    // Stops early once one run is under 150 ms; otherwise the best of three is kept.
    for (int i = 0; i < 3 && best >= 150; ++i) {
        const auto from = std::chrono::steady_clock::now();
        EXPECT_EQ(client.connect(p), 0) << client.lastError();
        const auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - from).count();
        best = std::min<int64_t>(best, ms);
        client.closeFtp();
    }
    EXPECT_LT(best, 150);
    server.stop();
}
