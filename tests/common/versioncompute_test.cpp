#include <gtest/gtest.h>

#include "versioncompute.h"

namespace {

TEST(VersionCompute, Split) {
    const std::pair<const char*, std::vector<int>> cases[] = {
        {"1.4.1", {1, 4, 1}}, {"", {0}},        {"1..2", {1, 0, 2}},    {"V1.4", {0, 4}},
        {"2.1C3T4", {2, 1, 3, 4}}, {"5M6N7", {5, 6, 7}}, {"1.4.", {1, 4, 0}}, {" 3.-2", {3, -2}},
        {"1c2", {1}},  // separators are upper case only
        {"99999999999.1", {2147483647, 1}},
    };
    for (const auto& [text, want] : cases) EXPECT_EQ(VersionCompute::getVersionInfo(text), want) << text;
}

TEST(VersionCompute, Compare) {
    struct Case {
        const char *first, *second;
        int want;
    };
    const Case cases[] = {
        {"", "9.9.9", 1},          {"", "", 1},
        {"1.4.1", "", 1},          {"1.4.1", "1.4.1", 0},
        {"1.4.0", "1.4.1", -1},    {"1.10.0", "1.9.9", 1},
        {"QX-1.4.2", "1.4.1", 1},  {"QX-1.4.1", "1.4.1", 0},
        {"1.4.1.9", "1.4.1", 0},   {"2.1C3T4", "2.1C3T5", -1},
        // Missing numbers of first count as 0 rather than being read past the end.
        {"1.4", "1.4.1", -1},      {"1.4", "1.4.0", 0},
        {"2", "1.9.9", 1},         {"1", "1.0.0.0.0", 0},
        // "QX-" is a prefix only; elsewhere it is part of the text.
        {"1.QX-4", "1.0", 0},      {"1.2QX-", "1.2", 0},
        {"1.4.1", "QX-1.4.1", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VersionCompute::versionCompare(c.first, c.second), c.want) << c.first << " vs " << c.second;
}

}  // namespace
