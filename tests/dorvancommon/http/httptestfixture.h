// Shared set-up of the HTTP client tests: a fresh root whose "cacert.pem"
// trusts the local cloud, and full-length limits: the connect limit covers
// the TLS handshake, which a loaded machine under a race checker can take
// long over. A case that waits for a limit shortens them (setTimeScale).
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "dorvansettings.h"
#include "exporthost.h"
#include <filesystem>

#include "datamanager/datamanager.h"
#include "localcloud.h"
#include "testroot.h"

using dorvan_test::CallbackProbe;
using dorvan_test::CloudReply;
using dorvan_test::CloudRequest;
using dorvan_test::LocalCloud;
using dorvan_test::TestRoot;
namespace fs = std::filesystem;

class HttpTest : public ::testing::Test {
protected:
    HttpTest() {
        dorvan::Settings s;
        s.timeScale = 1.0;
        dorvan::Settings::overrideForTest(s);
        std::filesystem::create_directories(root.path() + "/db");
        if (!DataManager::getInstance().init(root.path() + "/db/", "dorvancore.db")) ADD_FAILURE() << "store";
        setRoot(root.path());
    }

    static void setTimeScale(double scale) {
        dorvan::Settings s = dorvan::Settings::get();
        s.timeScale = scale;
        dorvan::Settings::overrideForTest(s);
    }

    static void setRoot(const std::string& dir) { DataManager::getInstance().setString(DorvanFieldName::SDKRootDir, dir); }

    dorvan_test::TestRoot root;
    dorvan_test::LocalCloud cloud{root.path()};
};

// (code, text) of a callback answer, comparable and printable in checks.
using Answer = std::pair<int, std::string>;

inline std::vector<Answer> answersOf(const CallbackProbe& probe) {
    std::vector<Answer> out;
    for (const auto& r : probe.results()) out.emplace_back(r.code, r.text);
    return out;
}

inline Answer lastOf(const CallbackProbe& probe) {
    const auto all = answersOf(probe);
    return all.empty() ? Answer{} : all.back();
}
