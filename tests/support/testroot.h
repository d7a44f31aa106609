// A fresh temporary directory for one test, removed with its contents at the
// end of the test, or at exit when the process ends through std::exit.
#pragma once

#include <string>

namespace dorvan_test {

class TestRoot {
public:
    TestRoot();
    ~TestRoot();
    TestRoot(const TestRoot&) = delete;
    TestRoot& operator=(const TestRoot&) = delete;

    const std::string& path() const { return m_path; }
    std::string file(const std::string& rel) const { return m_path + "/" + rel; }
    // Writes a file below the root (folders created) and returns its path.
    std::string write(const std::string& rel, const std::string& content) const;
    // Content of a file ("" when missing).
    static std::string read(const std::string& path);

private:
    std::string m_path;
};

}  // namespace dorvan_test
