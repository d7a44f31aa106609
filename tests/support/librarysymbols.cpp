/*
 * Lists a shared library's dynamic symbols by running nm -D --defined-only through popen. Each
 * output line is parsed as address, type letter and name. The function filter keeps the letters T,
 * W and i.
 */
#include "librarysymbols.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>

namespace dorvan_test {

std::string demangle(const std::string& symbol) {
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, so it is released with std::free.
    std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(symbol.c_str(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && text ? std::string(text.get()) : symbol;
}

std::map<std::string, char> definedSymbols(const std::string& library) {
    std::map<std::string, char> out;
    FILE* pipe = popen(("nm -D --defined-only '" + library + "'").c_str(), "r");
    if (!pipe) return out;
    char buffer[8192];
    while (std::fgets(buffer, sizeof buffer, pipe)) {
        std::istringstream fields(buffer);
        std::string address, type, symbol;
        fields >> address >> type >> symbol;
        // Lines whose second field is not a single letter, or that have no name, are skipped.
        if (type.size() == 1 && !symbol.empty()) out.emplace(symbol, type[0]);
    }
    // A failing nm exit status empties the map, even after some lines were read.
    if (pclose(pipe) != 0) out.clear();
    return out;
}

std::map<std::string, char> definedFunctions(const std::string& library) {
    std::map<std::string, char> out;
    for (const auto& entry : definedSymbols(library))
        if (entry.second == 'T' || entry.second == 'W' || entry.second == 'i') out.insert(entry);
    return out;
}

}  // namespace dorvan_test
