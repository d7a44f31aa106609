/*
 * Checks that CommonHelper::getInstance hands back one shared object, that its language starts
 * empty, and that node reads racing a writer thread only ever see a whole value.
 */
#include <gtest/gtest.h>

#include <thread>

#include "commonhelper.h"

namespace {

TEST(CommonHelper, HoldsLatestLangAndNode) {
    CommonHelper& h = CommonHelper::getInstance();
    EXPECT_EQ(&h, &CommonHelper::getInstance());
    EXPECT_EQ(h.getLang(), "");
    std::thread writer([] {
        for (int i = 0; i < 1000; ++i) {
            CommonHelper::getInstance().setLang(i % 2 ? "en" : "zh");
            CommonHelper::getInstance().setNode(i % 2 ? "eu" : "cn");
        }
    });
    for (int i = 0; i < 1000; ++i) {
        std::string node = h.getNode();
        EXPECT_TRUE(node.empty() || node == "eu" || node == "cn");
    }
    writer.join();
    // The writer's last pass is i = 999, which is odd, so "en" and "eu" are what remain.
    EXPECT_EQ(h.getLang(), "en");
    EXPECT_EQ(h.getNode(), "eu");
}

}  // namespace
