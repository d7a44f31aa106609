/*
 * Runs an httplib SSLServer on a loopback port, with its own listening thread. GET and HEAD of a
 * registered file are served by serveRange; every other request goes through handle to the handler
 * registered for its method and path. m_mtx guards the handlers, stall marks, files, recorded
 * requests, the stopping flag and the release epoch. m_cv wakes stalled requests, held downloads
 * and waitForRequests when these change. Holds and stalls end when releaseStalls bumps the epoch
 * or stop sets the stopping flag, and an exit hook stops clouds still live.
 */
#include "localcloud.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <mutex>
#include <set>
#include <stdexcept>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <httplib.h>

#include "testcerts.h"

namespace dorvan_test {
namespace {

std::string lower(std::string s) {
    // The cast to unsigned char keeps std::tolower defined for bytes above 127.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

CloudRequest fromHttplib(const httplib::Request& r) {
    CloudRequest req;
    req.method = r.method;
    req.path = r.path;
    req.target = r.target;
    // Names are lower-cased so header and hasHeader find them in any case; the body is left to
    // each caller, since the routes read it differently.
    for (const auto& h : r.headers) req.headers.emplace(lower(h.first), h.second);
    return req;
}

// Clouds still serving. A process that ends through std::exit (a
// death-test child) destroys none of them, and their threads would go on
// serving while the TLS library and the kit are torn down: they stop at
// exit, before either. Never destroyed, so exit can still read it.
struct LiveClouds {
    std::mutex mutex;
    std::set<LocalCloud*> clouds;
};

LiveClouds& liveClouds() {
    // Allocated and never deleted, so the set is still readable by the exit hook after static
    // destructors run.
    static auto* live = new LiveClouds;
    return *live;
}

void stopCloudsAtExit() {
    std::set<LocalCloud*> clouds;
    {
        LiveClouds& live = liveClouds();
        std::lock_guard<std::mutex> lk(live.mutex);
        // The set is taken out under the lock and the clouds are stopped outside it, so stop,
        // which joins each server thread, never runs while holding the registry lock.
        clouds.swap(live.clouds);
    }
    for (LocalCloud* cloud : clouds) cloud->stop();
}

// The server library builds some tables only when it parses its first
// request, after the constructor's exit hook; a second hook made once a
// request has arrived runs before those tables are destroyed at exit.
void hookExitAfterFirstRequest() {
    // The static initializer makes this run once per process; std::atexit hooks run in reverse
    // order of registration, so this later hook runs before earlier-registered clean-up.
    static const bool registered = std::atexit(stopCloudsAtExit) == 0;
    (void)registered;
}

}  // namespace

std::string CloudRequest::header(const std::string& name) const {
    auto it = headers.find(lower(name));
    // With several values under one name, whichever one find returns is given.
    return it == headers.end() ? std::string() : it->second;
}

bool CloudRequest::hasHeader(const std::string& name) const { return headers.count(lower(name)) > 0; }

LocalCloud::LocalCloud(const std::string& rootDir, Trust trust) : m_certs(std::make_unique<TestCertificates>()) {
    const std::string bundle = rootDir + "/cacert.pem";
    // Untrusted writes nothing; Trusted writes the bundle through writeCa and TrustedToo through
    // appendCa, and a failure of either throws.
    if ((trust == Trust::Trusted && !m_certs->writeCa(bundle)) || (trust == Trust::TrustedToo && !m_certs->appendCa(bundle)))
        throw std::runtime_error("cannot write the test CA to " + rootDir);
    m_server = std::make_unique<httplib::SSLServer>(m_certs->serverCert(), m_certs->serverKey());
    auto& s = *m_server;
    // Each connection carries one request, with a 5 s read and write time-out.
    s.set_keep_alive_max_count(1);
    s.set_read_timeout(5);
    s.set_write_timeout(5);

    auto plain = [this](const httplib::Request& r, httplib::Response& res) {
        hookExitAfterFirstRequest();
        CloudRequest req = fromHttplib(r);
        req.body = r.body;
        if (r.method == "GET" || r.method == "HEAD") {
            FileSpec file;
            bool isFile = false;
            {
                // The spec is copied under the lock, so registering the path again does not change
                // a download already being served.
                std::lock_guard<std::mutex> lk(m_mtx);
                auto it = m_files.find(r.path);
                if (it != m_files.end()) {
                    file = it->second;
                    isFile = true;
                }
            }
            if (isFile) {
                record(req);
                // Files bypass stalls and handlers, and handle is not called for them, so they are
                // recorded here.
                serveRange(r, res, std::make_shared<FileSpec>(std::move(file)));
                return;
            }
        }
        int status = 404;
        std::string body, type;
        handle(req, status, body, type);
        res.status = status;
        res.set_content(body, type.c_str());
    };
    auto withReader = [this](const httplib::Request& r, httplib::Response& res, const httplib::ContentReader& reader) {
        hookExitAfterFirstRequest();
        CloudRequest req = fromHttplib(r);
        // Each new part header starts a CloudPart and each content chunk is appended to the last
        // one, so parts keep arrival order.
        if (r.is_multipart_form_data()) {
            reader(
                [&](const httplib::MultipartFormData& f) {
                    req.parts.push_back({f.name, f.filename, f.content_type, f.content});
                    return true;
                },
                [&](const char* data, size_t n) {
                    req.parts.back().content.append(data, n);
                    return true;
                });
        } else {
            reader([&](const char* data, size_t n) {
                req.body.append(data, n);
                return true;
            });
        }
        int status = 404;
        std::string body, type;
        handle(req, status, body, type);
        res.status = status;
        res.set_content(body, type.c_str());
    };
    // ".*" matches every path, so all routing happens in plain, withReader and handle.
    s.Get(".*", plain);
    s.Delete(".*", plain);
    s.Post(".*", withReader);
    s.Put(".*", withReader);

    // Binding before listening gives the port up front; a result of 0 or less throws.
    const int port = s.bind_to_any_port("127.0.0.1");
    if (port <= 0) throw std::runtime_error("local cloud cannot bind");
    m_port = static_cast<uint16_t>(port);
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    // Waits up to about 2 s, in 1 ms steps, for the listener to run; the constructor goes on
    // either way.
    for (int i = 0; i < 2000 && !m_server->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Registered once the TLS library is set up, so it runs before that
    // library's own clean-up at exit (and after the kit's, made later).
    static const bool registered = std::atexit(stopCloudsAtExit) == 0;
    (void)registered;
    LiveClouds& live = liveClouds();
    std::lock_guard<std::mutex> lk(live.mutex);
    live.clouds.insert(this);
}

LocalCloud::~LocalCloud() {
    {
        LiveClouds& live = liveClouds();
        std::lock_guard<std::mutex> lk(live.mutex);
        // Removed before stop, so the exit hook never reaches a cloud already destroyed.
        live.clouds.erase(this);
    }
    stop();
}

// Answers "Range: bytes=N-" itself: httplib's own range code mishandles a
// start beyond the end.
void LocalCloud::serveRange(const httplib::Request& r, httplib::Response& res, std::shared_ptr<FileSpec> data) {
    // Clearing the parsed ranges keeps httplib from applying its own range handling to the
    // response built here.
    const_cast<httplib::Request&>(r).ranges.clear();
    const size_t size = data->content.size();
    size_t from = 0;
    const std::string range = r.get_header_value("Range");
    if (range.rfind("bytes=", 0) == 0) {
        from = static_cast<size_t>(std::stoull(range.substr(6)));
        if (from >= size) {
            res.status = 416;
            res.set_header("Content-Range", "bytes */" + std::to_string(size));
            return;
        }
        res.status = 206;
        res.set_header("Content-Range",
                       "bytes " + std::to_string(from) + "-" + std::to_string(size - 1) + "/" + std::to_string(size));
    }
    // data is a shared_ptr captured by value, so the content lives as long as the provider runs.
    res.set_content_provider(size - from, "application/octet-stream",
                             [this, data, from](size_t offset, size_t length, httplib::DataSink& sink) {
                                 // offset counts from from. Each write is cut to the chunk size,
                                 // then to the bytes left before dropAfter, and, while below
                                 // holdAfter, to the bytes left before that point. With holdAfter
                                 // 100 and chunk 8192, the first write is 100 bytes and the next
                                 // starts held.
                                 size_t step = data->chunk ? std::min(data->chunk, length) : length;
                                 const size_t at = from + offset;
                                 // Returning false at or past dropAfter ends the body there,
                                 // cutting the transfer.
                                 if (at >= data->dropAfter) return false;
                                 step = std::min(step, data->dropAfter - at);
                                 if (at < data->holdAfter) step = std::min(step, data->holdAfter - at);
                                 {
                                     std::unique_lock<std::mutex> lk(m_mtx);
                                     // A file stays held while the cloud runs and no releaseStalls
                                     // came after serveHeldFile stored its epoch; serveFile and
                                     // serveCutFile leave holdAfter at its maximum, so those files
                                     // are never held.
                                     const auto held = [&] { return !m_stopping && m_releaseEpoch == data->holdEpoch; };
                                     if (at >= data->holdAfter && held()) {
                                         // Waits at most 20 ms for a release or stop; while still
                                         // held one byte goes out, so the download trickles
                                         // instead of stopping.
                                         m_cv.wait_for(lk, std::chrono::milliseconds(20), [&] { return !held(); });
                                         if (held()) step = 1;
                                     }
                                     if (m_stopping) return false;
                                 }
                                 sink.write(data->content.data() + from + offset, step);
                                 if (data->pause.count() > 0) std::this_thread::sleep_for(data->pause);
                                 return true;
                             });
}

void LocalCloud::stop() {
    {
        std::lock_guard<std::mutex> lk(m_mtx);
        // Set under the lock and announced before the server stops, so stalled handlers and held
        // downloads quit instead of delaying the join.
        m_stopping = true;
    }
    m_cv.notify_all();
    if (m_server) m_server->stop();
    if (m_thread.joinable()) m_thread.join();
}

std::string LocalCloud::host() const { return "127.0.0.1:" + std::to_string(m_port); }

std::string LocalCloud::url(const std::string& path) const { return "https://" + host() + path; }

void LocalCloud::on(const std::string& method, const std::string& path, CloudHandler handler) {
    std::lock_guard<std::mutex> lk(m_mtx);
    // A later registration for the same method and path replaces the earlier one.
    m_handlers[{method, path}] = std::move(handler);
}

void LocalCloud::reply(const std::string& method, const std::string& path, int status, const std::string& body) {
    on(method, path, [status, body](const CloudRequest&) { return CloudReply{status, body}; });
}

void LocalCloud::serveFile(const std::string& path, std::string content, size_t chunk,
                           std::chrono::milliseconds pause) {
    std::lock_guard<std::mutex> lk(m_mtx);
    // Replaces any spec for the path; dropAfter and holdAfter keep their maximum, so the file is
    // neither cut nor held.
    m_files[path] = FileSpec{std::move(content), chunk, pause};
}

void LocalCloud::serveHeldFile(const std::string& path, std::string content, size_t holdAfter) {
    std::lock_guard<std::mutex> lk(m_mtx);
    // Writes go out in 8192-byte chunks, and the current epoch is stored, so only a releaseStalls
    // after this call frees the file.
    FileSpec file{std::move(content), 8192, std::chrono::milliseconds(0)};
    file.holdAfter = holdAfter;
    file.holdEpoch = m_releaseEpoch;
    m_files[path] = std::move(file);
}

void LocalCloud::serveCutFile(const std::string& path, std::string content, size_t dropAfter) {
    std::lock_guard<std::mutex> lk(m_mtx);
    // Chunk 0 lets each write take all it may, so the body runs straight up to dropAfter.
    FileSpec file{std::move(content), 0, std::chrono::milliseconds(0)};
    file.dropAfter = dropAfter;
    m_files[path] = std::move(file);
}

void LocalCloud::stall(const std::string& method, const std::string& path) {
    std::lock_guard<std::mutex> lk(m_mtx);
    // The mark stays until releaseStalls, so every later request to it stalls too.
    m_stalls[{method, path}] = true;
}

void LocalCloud::releaseStalls() {
    {
        std::lock_guard<std::mutex> lk(m_mtx);
        m_stalls.clear();
        // Stalled requests see the epoch change and go on, and held files whose stored epoch is
        // older stop being held.
        ++m_releaseEpoch;
    }
    m_cv.notify_all();
}

bool LocalCloud::handle(CloudRequest& req, int& status, std::string& body, std::string& contentType) {
    // Recorded before any stall, so waitForRequests sees a request while it is still held.
    record(req);
    CloudHandler handler;
    {
        std::unique_lock<std::mutex> lk(m_mtx);
        if (m_stalls.count({req.method, req.path})) {
            const uint64_t epoch = m_releaseEpoch;
            // After 30 s with neither release nor stop, the request goes on to its handler anyway;
            // a stop answers 503 with an empty body.
            m_cv.wait_for(lk, std::chrono::seconds(30), [&] { return m_stopping || m_releaseEpoch != epoch; });
            if (m_stopping) {
                status = 503;
                return false;
            }
        }
        auto it = m_handlers.find({req.method, req.path});
        // The handler is copied under the lock and run outside it, so a handler may call on,
        // requests or other members that lock m_mtx without deadlock.
        if (it != m_handlers.end()) handler = it->second;
    }
    if (!handler) {
        status = 404;
        body = "{\"error\":\"not found\"}";
        contentType = "application/json";
        return false;
    }
    const CloudReply r = handler(req);
    status = r.status;
    body = r.body;
    contentType = r.contentType;
    return true;
}

void LocalCloud::record(const CloudRequest& req) {
    {
        std::lock_guard<std::mutex> lk(m_mtx);
        m_requests.push_back(req);
    }
    // Wakes waitForRequests so it recounts.
    m_cv.notify_all();
}

std::vector<CloudRequest> LocalCloud::requests() const {
    std::lock_guard<std::mutex> lk(m_mtx);
    return m_requests;
}

std::vector<CloudRequest> LocalCloud::requests(const std::string& path) const {
    std::lock_guard<std::mutex> lk(m_mtx);
    std::vector<CloudRequest> out;
    for (const auto& r : m_requests)
        if (r.path == path) out.push_back(r);
    return out;
}

bool LocalCloud::waitForRequests(const std::string& path, size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock<std::mutex> lk(m_mtx);
    // Returns false when the timeout passes first; a count of 0 is met at once.
    return m_cv.wait_for(lk, timeout, [&] {
        size_t n = 0;
        for (const auto& r : m_requests) n += r.path == path ? 1 : 0;
        return n >= count;
    });
}

uint16_t LocalCloud::deadPort() {
    // Bound for the whole process but never listening: connections are
    // refused, and no other process can take the port meanwhile (as it could
    // once a socket that only looked it up was closed).
    static const uint16_t port = [] {
        // On success the socket stays open, keeping the port bound; binding port 0 lets the system
        // choose one, and getsockname reads it back.
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        socklen_t len = sizeof(addr);
        if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0 &&
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
            return ntohs(addr.sin_port);
        if (fd >= 0) ::close(fd);
        // When socket, bind or getsockname fails the result is 0, and that 0 is cached like a real
        // port.
        return uint16_t(0);
    }();
    return port;
}

}  // namespace dorvan_test
