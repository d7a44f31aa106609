// The exports as a host's loader sees them, against the one list of every
// exported function (tests/dorvancore/exports.txt): plain names, the C++-only
// ones under their mangled symbols, nothing defined beyond the list, and each
// declared once, with a comment, in its area's public header.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "librarysymbols.h"

namespace exportlinkage_test {

using dorvan_test::definedFunctions;
using dorvan_test::demangle;

namespace {

struct ExportRow {
    std::string name;
    std::string linkage;  // c, function, mangled or family
    std::string header;
    std::string wait;
};

std::vector<ExportRow> allExportRows() {
    std::ifstream in(std::string(DORVAN_SOURCE_DIR) + "/tests/dorvancore/exports.txt");
    std::vector<ExportRow> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        ExportRow row;
        fields >> row.name >> row.linkage >> row.header >> row.wait;
        rows.push_back(row);
    }
    return rows;
}

// The exported functions one by one; the C++ families (every overload of
// one name) are checked as such.
std::vector<ExportRow> exportList() {
    std::vector<ExportRow> rows;
    for (const ExportRow& row : allExportRows())
        if (row.linkage != "family") rows.push_back(row);
    return rows;
}

std::vector<std::string> familyNames() {
    std::vector<std::string> names;
    for (const ExportRow& row : allExportRows())
        if (row.linkage == "family") names.push_back(row.name);
    return names;
}

// "ns::to_json(...)" or "ns::getDefaultConfigJson[abi:cxx11]()" belongs to
// its family; "ns::to_jsonText(...)" does not.
bool inFamily(const std::string& demangled, const std::string& family) {
    return demangled.rfind(family, 0) == 0 && demangled.size() > family.size() &&
           (demangled[family.size()] == '(' || demangled[family.size()] == '[');
}

// The two waits take a bound operation and a callback object; the seven
// others keep the plain (const char*, callback pointer) signature.
std::string mangledSymbol(const std::string& name) {
    if (name == "exportFuncAPI" || name == "exportFuncAPIReBoot") {
        return "_Z" + std::to_string(name.size()) + name +
               "St8functionIFvPKcS_IFvtS1_EEEES1_S3_x";
    }
    return "_Z" + std::to_string(name.size()) + name + "PKcPFvtS0_E";
}

std::string symbolOf(const ExportRow& row) { return row.linkage == "mangled" ? mangledSymbol(row.name) : row.name; }

class ExportTable : public ::testing::Test {
protected:
    void SetUp() override {
        m_rows = exportList();
        ASSERT_EQ(m_rows.size(), 247u);
        m_lib = dlopen(DORVAN_SHARED_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(m_lib, nullptr) << dlerror();
    }
    // The library stays loaded: unloading it would leave the sanitizer its
    // process-lifetime objects as leaks of an unknown module.
    bool definedHere(void* address) const {
        Dl_info info{};
        return address && dladdr(address, &info) != 0 &&
               std::string(info.dli_fname).find("libdorvancore") != std::string::npos;
    }
    std::vector<ExportRow> m_rows;
    void* m_lib = nullptr;
};

TEST_F(ExportTable, ListHoldsEachLinkageKind) {
    std::map<std::string, int> kinds;
    std::set<std::string> names;
    for (const ExportRow& row : m_rows) {
        ++kinds[row.linkage];
        EXPECT_TRUE(names.insert(row.name).second) << row.name << " listed twice";
    }
    EXPECT_EQ(kinds["c"], 216);
    EXPECT_EQ(kinds["function"], 22);
    EXPECT_EQ(kinds["mangled"], 9);
}

TEST_F(ExportTable, EveryFunctionUnderItsSymbol) {
    int found = 0;
    for (const ExportRow& row : m_rows) {
        void* address = dlsym(m_lib, symbolOf(row).c_str());
        EXPECT_TRUE(definedHere(address)) << row.name << " (" << symbolOf(row) << ")";
        if (row.linkage == "mangled") {
            // A plain "reboot" the loader finds is the C library's reboot(2).
            EXPECT_FALSE(definedHere(dlsym(m_lib, row.name.c_str()))) << row.name << " has a plain symbol";
        }
        if (definedHere(address)) ++found;
    }
    std::printf("exported functions found: %d of %zu\n", found, m_rows.size());
}

// The library's defined function symbols are exactly the list and the
// overloads of its families: no internal helper leaks into the host's namespace.
TEST_F(ExportTable, NoFunctionBeyondTheList) {
    std::set<std::string> defined;
    for (const auto& entry : definedFunctions(DORVAN_SHARED_LIBRARY)) defined.insert(entry.first);
    ASSERT_FALSE(defined.empty());
    std::set<std::string> listed;
    for (const ExportRow& row : m_rows) listed.insert(symbolOf(row));
    const std::vector<std::string> families = familyNames();
    ASSERT_EQ(families.size(), 3u);
    std::map<std::string, int> perFamily;
    for (const std::string& symbol : defined) {
        // Start-up and tear-down sections the toolchain adds are not functions of the kit.
        if (symbol == "_init" || symbol == "_fini" || listed.count(symbol)) continue;
        const std::string name = demangle(symbol);
        bool listedFamily = false;
        for (const std::string& family : families) {
            if (inFamily(name, family)) {
                ++perFamily[family];
                listedFamily = true;
            }
        }
        EXPECT_TRUE(listedFamily) << "exported beyond the list: " << symbol << " (" << name << ")";
    }
    for (const std::string& symbol : listed) EXPECT_TRUE(defined.count(symbol)) << "missing: " << symbol;
    for (const std::string& family : families) EXPECT_GT(perFamily[family], 0) << "no overload of " << family;
}

// One public header, read line by line: which names it declares, whether each
// declaration sits in a C++-only block, and whether a comment comes before it.
struct Declaration {
    std::string header;
    bool cppOnly = false;
    bool commented = false;
};

void scanHeader(const std::string& header, std::multimap<std::string, Declaration>& out) {
    std::ifstream in(std::string(DORVAN_SOURCE_DIR) + "/include/dorvancore/" + header);
    static const std::regex declared(R"(DORVAN_API\s+[^(]*?\b([A-Za-z_][A-Za-z0-9_]*)\s*\()");
    std::vector<bool> cppStack;  // one entry per open #if: is it __cplusplus?
    bool inComment = false;
    bool afterComment = false;  // the last line that was no declaration ended a comment
    bool inDeclaration = false;
    std::string line;
    while (std::getline(in, line)) {
        const std::string trimmed = std::regex_replace(line, std::regex(R"(^\s+|\s+$)"), "");
        if (inComment) {
            if (trimmed.find("*/") != std::string::npos) {
                inComment = false;
                afterComment = true;
            }
            continue;
        }
        if (trimmed.rfind("/*", 0) == 0) {
            inComment = trimmed.find("*/") == std::string::npos;
            afterComment = !inComment;
            continue;
        }
        if (trimmed.rfind("//", 0) == 0) {
            afterComment = true;
            continue;
        }
        if (trimmed.rfind("#if", 0) == 0) {
            cppStack.push_back(trimmed.find("__cplusplus") != std::string::npos && trimmed.find('!') == std::string::npos);
            continue;
        }
        if (trimmed.rfind("#else", 0) == 0 && !cppStack.empty()) {
            cppStack.back() = false;
            continue;
        }
        if (trimmed.rfind("#endif", 0) == 0 && !cppStack.empty()) {
            cppStack.pop_back();
            continue;
        }
        std::smatch match;
        if (std::regex_search(trimmed, match, declared)) {
            Declaration d;
            d.header = header;
            for (bool cpp : cppStack) d.cppOnly = d.cppOnly || cpp;
            d.commented = afterComment;
            out.emplace(match[1].str(), d);
            inDeclaration = trimmed.find(';') == std::string::npos;
            continue;  // a run of declarations shares the comment above it
        }
        if (inDeclaration) {
            inDeclaration = trimmed.find(';') == std::string::npos;
            continue;
        }
        if (!trimmed.empty()) afterComment = false;
    }
}

TEST_F(ExportTable, EachDeclaredOnceWithACommentInItsHeader) {
    std::multimap<std::string, Declaration> declarations;
    std::set<std::string> headers;
    for (const ExportRow& row : m_rows) headers.insert(row.header);
    for (const std::string& header : headers) scanHeader(header, declarations);

    for (const ExportRow& row : m_rows) {
        ASSERT_EQ(declarations.count(row.name), 1u) << row.name << " declared " << declarations.count(row.name)
                                                     << " times";
        const Declaration& d = declarations.find(row.name)->second;
        EXPECT_EQ(d.header, row.header) << row.name;
        EXPECT_TRUE(d.commented) << row.name << " has no comment above it";
        EXPECT_EQ(d.cppOnly, row.linkage != "c") << row.name;
    }
}

// The umbrella header includes every area header, and a C compiler takes it
// (umbrella_c_check.c is compiled into this program as C).
extern "C" int dorvanUmbrellaCompilesAsC(void);

TEST(ExportHeaders, UmbrellaIncludesEveryAreaAndCompilesAsC) {
    std::ifstream in(std::string(DORVAN_SOURCE_DIR) + "/include/dorvancore.h");
    std::stringstream text;
    text << in.rdbuf();
    for (const ExportRow& row : exportList())
        EXPECT_NE(text.str().find("dorvancore/" + row.header), std::string::npos) << row.header;
    EXPECT_EQ(dorvanUmbrellaCompilesAsC(), 1);
}

}  // namespace

// The two exported texts of the cloud area: plain names, empty at load.
TEST(ExportLinkage, CloudTextsByName) {
    void* lib = dlopen(DORVAN_SHARED_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    for (const char* name : {"uploadType", "size"}) {
        void* item = dlsym(lib, name);
        ASSERT_NE(item, nullptr) << name;
        Dl_info info{};
        ASSERT_NE(dladdr(item, &info), 0) << name;
        EXPECT_NE(std::string(info.dli_fname).find("libdorvancore"), std::string::npos) << info.dli_fname;
        EXPECT_EQ(*static_cast<const std::string*>(item), "") << name;
    }
}

// The media upload's counters and its reply lock: data objects of the library
// under their plain names, each declared in the cloud header with its type.
TEST(ExportLinkage, UploadCountersByName) {
    void* lib = dlopen(DORVAN_SHARED_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    std::ifstream in(std::string(DORVAN_SOURCE_DIR) + "/include/dorvancore/dorvan_cloud.h");
    std::stringstream header;
    header << in.rdbuf();
    std::map<std::string, char> kinds = dorvan_test::definedSymbols(DORVAN_SHARED_LIBRARY);  // name -> nm type letter
    ASSERT_FALSE(kinds.empty());
    const std::pair<const char*, const char*> items[] = {
        {"StartMediaCount", "int"},   {"successCount", "float"}, {"GetVelaMediaCount", "int"},
        {"GetOrnMediaCount", "int"},  {"GetEndUploadCount", "int"}, {"fileCount", "int"},
        {"fileCountKey", "int"},      {"m", "std::mutex"}};
    for (const auto& [name, type] : items) {
        void* item = dlsym(lib, name);
        ASSERT_NE(item, nullptr) << name;
        Dl_info info{};
        ASSERT_NE(dladdr(item, &info), 0) << name;
        EXPECT_NE(std::string(info.dli_fname).find("libdorvancore"), std::string::npos) << name;
        EXPECT_TRUE(kinds[name] == 'B' || kinds[name] == 'D') << name << " is " << kinds[name];
        EXPECT_NE(header.str().find(std::string("DORVAN_API extern ") + type + " " + name + ";"), std::string::npos)
            << name;
    }
    auto* lock = static_cast<std::mutex*>(dlsym(lib, "m"));
    ASSERT_TRUE(lock->try_lock());
    lock->unlock();
}

// Before init, every operation answers 65416 once on the calling thread (and
// runs without crashing when the callback is null). The library is loaded as a
// host loads it, so its own core has never been started, whatever else runs
// in this process.
namespace beforeinit {

std::mutex g_answersMutex;
std::vector<std::pair<unsigned short, std::thread::id>> g_answers;

void record(unsigned short code, const char*) {
    std::lock_guard<std::mutex> lock(g_answersMutex);
    g_answers.emplace_back(code, std::this_thread::get_id());
}

using JsonEntry = void (*)(const char*, void (*)(unsigned short, const char*));
using CallbackEntry = void (*)(void (*)(unsigned short, const char*));
using ObjectEntry = void (*)(const char*, std::function<void(unsigned short, const char*)>);

}  // namespace beforeinit

TEST_F(ExportTable, EveryOperationBeforeInitAnswers65416Once) {
    using namespace beforeinit;
    // Start-up itself and the waits (no module behind them) are not operations.
    const std::set<std::string> notOperations = {"setPlatform", "init", "initDorvanCore", "initsdk",
                                                 "exportFuncAPI", "exportFuncAPIReBoot",
                                                 "exportFuncFeedBackAPI", "exportCollectorCallBack"};
    int called = 0;
    for (const ExportRow& row : m_rows) {
        if (notOperations.count(row.name)) continue;
        void* address = dlsym(m_lib, symbolOf(row).c_str());
        if (!definedHere(address)) continue;  // reported by EveryFunctionUnderItsSymbol
        // Each call's parameter reads well, so that only the missing start-up answers.
        const char* json = row.name == "SerchAppointIp" ? "127.0.0.1"
                           : row.name == "SerchRangeIp" ? R"({"ipStart":"127.0.0.1","ipEnd":"127.0.0.1"})"
                                                        : "{\"sn\":\"SN-BEFORE-INIT\"}";
        {
            std::lock_guard<std::mutex> lock(g_answersMutex);
            g_answers.clear();
        }
        if (row.linkage == "function") {
            auto entry = reinterpret_cast<ObjectEntry>(address);
            entry(json, [](unsigned short code, const char* text) { record(code, text); });
            entry(json, nullptr);
        } else if (row.name == "serchTerminal" || row.name == "findAllTerminals") {
            auto entry = reinterpret_cast<CallbackEntry>(address);
            entry(&record);
            entry(nullptr);
        } else {
            auto entry = reinterpret_cast<JsonEntry>(address);
            entry(json, &record);
            entry(json, nullptr);
        }
        std::lock_guard<std::mutex> lock(g_answersMutex);
        ASSERT_EQ(g_answers.size(), 1u) << row.name;
        EXPECT_EQ(g_answers[0].first, 65416) << row.name;
        EXPECT_EQ(g_answers[0].second, std::this_thread::get_id()) << row.name;
        ++called;
    }
    EXPECT_GT(called, 180);
}

}  // namespace exportlinkage_test
