// Small helpers shared by the record tests.
#pragma once

#include <exception>
#include <fstream>
#include <sstream>
#include <string>

#include "jsonserializer/jsonmodel.h"

namespace jsontest {

template <class T>
std::string write(const T& r) {
    std::string text;
    ns::to_string(r, text);
    return text;
}

// "" on success, else the exception text.
template <class T>
std::string readError(const std::string& text, T& out) {
    try {
        ns::from_string(text, out);
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

// Reads text into a fresh T and fails the test on error.
template <class T>
T readOk(const std::string& text) {
    T r{};
    const std::string err = readError(text, r);
    if (!err.empty()) ADD_FAILURE() << text << ": " << err;
    return r;
}

template <class T>
std::string freshError(const std::string& text) {
    T r{};
    return readError(text, r);
}

// Writing then reading back gives the same compact text.
template <class T>
void expectRoundTrip(const std::string& text) {
    EXPECT_EQ(write(readOk<T>(text)), text);
}

// A record's canonical sample: it writes exactly this text, and the text read
// into a fresh record writes the same again.
template <class T>
void expectSample(const T& r, const std::string& text) {
    EXPECT_EQ(write(r), text);
    EXPECT_EQ(write(readOk<T>(text)), text);
}

// A committed text of fixtures/ (name without ".json"), byte for byte.
inline std::string fixture(const std::string& name) {
    std::ifstream in(std::string(DORVAN_SOURCE_DIR) + "/tests/dorvancommon/jsonserializer/fixtures/" + name + ".json",
                     std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace jsontest
