// The functions a shared library defines, as a host's loader sees them.
#pragma once

#include <map>
#include <string>

namespace dorvan_test {

// Demangled C++ name, or the symbol itself when it is no C++ name.
std::string demangle(const std::string& symbol);

// Symbol -> nm type letter of every symbol the library defines in its
// dynamic table (functions T, W, i; data B, D, R, ...); empty when nm cannot
// read it.
std::map<std::string, char> definedSymbols(const std::string& library);
// The same, functions only.
std::map<std::string, char> definedFunctions(const std::string& library);

}  // namespace dorvan_test
