#include "testroot.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <mutex>
#include <stdexcept>
#include <utility>
#include <vector>

namespace dorvan_test {
namespace {

// Roots still alive, with the process that made them. A process that ends
// through std::exit (a death-test child) unwinds no destructor: its own
// roots go at exit instead. Never destroyed, so exit can still read it.
struct LiveRoots {
    std::mutex mutex;
    std::vector<std::pair<pid_t, std::string>> roots;
};

LiveRoots& liveRoots() {
    static auto* live = new LiveRoots;
    return *live;
}

void removeRootsAtExit() {
    LiveRoots& live = liveRoots();
    std::lock_guard<std::mutex> lk(live.mutex);
    for (const auto& [pid, path] : live.roots) {
        // A forked child must not take its parent's roots.
        if (pid != ::getpid()) continue;
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    live.roots.clear();
}

}  // namespace

TestRoot::TestRoot() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "dorvan-test-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    m_path = tmpl;
    static const bool registered = std::atexit(removeRootsAtExit) == 0;
    (void)registered;
    LiveRoots& live = liveRoots();
    std::lock_guard<std::mutex> lk(live.mutex);
    live.roots.emplace_back(::getpid(), m_path);
}

TestRoot::~TestRoot() {
    {
        LiveRoots& live = liveRoots();
        std::lock_guard<std::mutex> lk(live.mutex);
        auto& roots = live.roots;
        roots.erase(std::remove_if(roots.begin(), roots.end(), [&](const auto& r) { return r.second == m_path; }),
                    roots.end());
    }
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

std::string TestRoot::write(const std::string& rel, const std::string& content) const {
    const std::filesystem::path p = std::filesystem::path(m_path) / rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << content;
    return p.string();
}

std::string TestRoot::read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace dorvan_test
