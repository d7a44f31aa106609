// Shared set-up of the HTTP client tests: a fresh root whose "cacert.pem"
// trusts the local cloud, and short time-outs.
#pragma once

#include <gtest/gtest.h>

#include "dorvansettings.h"
#include "http/httpstore.h"
#include "localcloud.h"
#include "testroot.h"

class HttpTest : public ::testing::Test {
protected:
    explicit HttpTest(double timeScale = 0.05) {
        dorvan::Settings s;
        s.timeScale = timeScale;
        dorvan::Settings::overrideForTest(s);
        dorvan::http::httpStoreSet(dorvan::http::HttpStoreField::RootDir, root.path());
    }

    dorvan_test::TestRoot root;
    dorvan_test::LocalCloud cloud{root.path()};
};
