// The cloud for the tests: an HTTPS server on 127.0.0.1 with a certificate
// made at test time. A trusted cloud writes its CA to the test root's
// "cacert.pem" (TrustedToo adds it, keeping the CAs of clouds made before);
// an untrusted one leaves that file alone, so the kit must refuse it. Tests register handlers per method and path; every request is
// recorded (multipart parts in arrival order).
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class SSLServer;
struct Request;
struct Response;
}  // namespace httplib

namespace dorvan_test {

class TestCertificates;

struct CloudPart {
    std::string name;
    std::string filename;
    std::string contentType;
    std::string content;
};

struct CloudRequest {
    std::string method;
    std::string path;    // without the query
    std::string target;  // path and query as sent
    std::multimap<std::string, std::string> headers;  // names lower-cased
    std::string body;
    std::vector<CloudPart> parts;

    // Value of a header ("" when absent); names compare case-insensitively.
    std::string header(const std::string& name) const;
    bool hasHeader(const std::string& name) const;
};

struct CloudReply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
};

using CloudHandler = std::function<CloudReply(const CloudRequest&)>;

class LocalCloud {
public:
    enum class Trust { Trusted, Untrusted, TrustedToo };
    explicit LocalCloud(const std::string& rootDir, Trust trust = Trust::Trusted);
    ~LocalCloud();
    LocalCloud(const LocalCloud&) = delete;
    LocalCloud& operator=(const LocalCloud&) = delete;

    uint16_t port() const { return m_port; }
    std::string host() const;                             // "127.0.0.1:<port>"
    std::string url(const std::string& path = "") const;  // "https://127.0.0.1:<port>" + path

    // Method is "GET", "POST", "PUT" or "DELETE"; unhandled paths get 404.
    void on(const std::string& method, const std::string& path, CloudHandler handler);
    void reply(const std::string& method, const std::string& path, int status, const std::string& body);
    // GET of `path` serves `content` honouring "Range: bytes=N-"; with a
    // chunk size, sends it in chunks with `pause` after each one.
    void serveFile(const std::string& path, std::string content, size_t chunk = 0,
                   std::chrono::milliseconds pause = std::chrono::milliseconds(0));
    // Serves `content` like serveFile, but past `holdAfter` bytes of the file
    // only a byte every 20 ms trickles out until releaseStalls(): a download
    // is surely still running when the test acts on it, however loaded the
    // machine, yet it keeps reporting progress (so a stop is seen at once)
    // and never trips a low-speed limit.
    void serveHeldFile(const std::string& path, std::string content, size_t holdAfter);
    // Serves `content` like serveFile but closes the connection after
    // `dropAfter` bytes of the body (a transfer cut off by the peer).
    void serveCutFile(const std::string& path, std::string content, size_t dropAfter);
    // Requests to `path` are held without an answer until releaseStalls()
    // or the cloud stops.
    void stall(const std::string& method, const std::string& path);
    // Lets stalled requests and held files go on; nothing is held after it.
    void releaseStalls();

    std::vector<CloudRequest> requests() const;
    std::vector<CloudRequest> requests(const std::string& path) const;
    // Waits until `count` requests to `path` were received.
    bool waitForRequests(const std::string& path, size_t count,
                         std::chrono::milliseconds timeout = std::chrono::milliseconds(10000)) const;

    void stop();

    // A loopback port where nothing listens (connections are refused).
    static uint16_t deadPort();

private:
    struct FileSpec {
        std::string content;
        size_t chunk = 0;
        std::chrono::milliseconds pause{0};
        size_t dropAfter = static_cast<size_t>(-1);
        size_t holdAfter = static_cast<size_t>(-1);
        uint64_t holdEpoch = 0;  // held while no release came since
    };

    void serveRange(const httplib::Request& r, httplib::Response& res, std::shared_ptr<FileSpec> data);
    bool handle(CloudRequest& req, int& status, std::string& body, std::string& contentType);
    void record(const CloudRequest& req);

    std::unique_ptr<TestCertificates> m_certs;
    std::unique_ptr<httplib::SSLServer> m_server;
    std::thread m_thread;
    uint16_t m_port = 0;

    mutable std::mutex m_mtx;
    mutable std::condition_variable m_cv;
    bool m_stopping = false;
    uint64_t m_releaseEpoch = 0;
    std::map<std::pair<std::string, std::string>, CloudHandler> m_handlers;
    std::map<std::pair<std::string, std::string>, bool> m_stalls;
    std::map<std::string, FileSpec> m_files;
    std::vector<CloudRequest> m_requests;
};

}  // namespace dorvan_test
