#include "testroot.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace dorvan_test {

TestRoot::TestRoot() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "dorvan-test-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    m_path = tmpl;
}

TestRoot::~TestRoot() {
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
