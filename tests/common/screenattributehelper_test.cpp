/*
 * Tests how ScreenAttributeHelper turns a grid size and a pattern number into a visiting order of
 * cells. Each entry of the order is a one-element map from row (key, below y) to column (value,
 * below x). A worked 3-by-2 table fixes all eight patterns exactly. A sweep over grid shapes
 * checks that each pattern visits every cell once and that the eight orders differ. The last test
 * covers out-of-range patterns, empty sizes and an empty pattern list.
 */
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <stdexcept>

#include "screenattributehelper.h"

namespace {

struct Layout {  // the fields the helper reads of the screen layout record
    int xCount = 0;
    int yCount = 0;
    std::vector<int> orders;
};

// Renders an order as "key:value" pairs joined by ", ", failing on any entry that holds more than
// one pair, so each whole order compares as one string.
std::string text(const ScreenAttributeHelper::Order& order) {
    std::ostringstream s;
    for (size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(order[i].size(), 1u);
        s << (i ? ", " : "") << order[i].begin()->first << ':' << order[i].begin()->second;
    }
    return s.str();
}

TEST(ScreenAttributeHelper, WorkedOrdersThreeByTwo) {
    const std::pair<int, const char*> cases[] = {
        {0, "0:0, 1:0, 1:1, 0:1, 0:2, 1:2"}, {1, "0:0, 0:1, 0:2, 1:2, 1:1, 1:0"},
        {2, "1:0, 0:0, 0:1, 1:1, 1:2, 0:2"}, {3, "1:0, 1:1, 1:2, 0:2, 0:1, 0:0"},
        {4, "1:2, 0:2, 0:1, 1:1, 1:0, 0:0"}, {5, "0:2, 0:1, 0:0, 1:0, 1:1, 1:2"},
        {6, "0:2, 1:2, 1:1, 0:1, 0:0, 1:0"}, {7, "1:2, 1:1, 1:0, 0:0, 0:1, 0:2"},
    };
    ScreenAttributeHelper helper;
    // Each expected string lists rows 0..1 and columns 0..2, because the layout's first number is
    // the column count 3 and the second is the row count 2.
    for (const auto& [p, want] : cases) {
        Layout l{3, 2, {p, 9}};  // only the first pattern number counts
        EXPECT_EQ(text(helper.getScreenAttributeIndex(l)), want) << "pattern " << p;
    }
}

TEST(ScreenAttributeHelper, EveryPatternCoversTheGridOnceAndDiffers) {
    ScreenAttributeHelper helper;
    for (auto [x, y] : {std::pair{1, 1}, {4, 3}, {3, 4}, {5, 5}, {2, 7}}) {
        std::set<std::string> orders;
        for (int p = 0; p < 8; ++p) {
            auto order = helper.getScreenAttributeIndex(x, y, {p});
            ASSERT_EQ(order.size(), static_cast<size_t>(x * y));
            std::set<std::pair<int, int>> seen;
            for (const auto& m : order) {
                auto [k, v] = *m.begin();
                // Keys are rows and must stay below y; values are columns and must stay below x.
                EXPECT_TRUE(k >= 0 && k < y && v >= 0 && v < x);
                seen.insert({k, v});
            }
            EXPECT_EQ(seen.size(), order.size()) << x << "x" << y << " pattern " << p;
            orders.insert(text(order));
        }
        // A 1-by-1 grid has only one possible order, so there all eight patterns collapse into one
        // string.
        EXPECT_EQ(orders.size(), x * y == 1 ? 1u : 8u) << x << "x" << y;
    }
    EXPECT_EQ(text(helper.getScreenAttributeIndex(1, 1, {4})), "0:0");
}

TEST(ScreenAttributeHelper, NoOrderAndBadInput) {
    ScreenAttributeHelper helper;
    // Pattern numbers outside 0..7 and non-positive sizes give an empty order rather than an
    // error.
    EXPECT_TRUE(helper.getScreenAttributeIndex(3, 2, {8}).empty());
    EXPECT_TRUE(helper.getScreenAttributeIndex(3, 2, {-1}).empty());
    EXPECT_TRUE(helper.getScreenAttributeIndex(0, 2, {0}).empty());
    EXPECT_TRUE(helper.getScreenAttributeIndex(3, -1, {1}).empty());
    // An empty pattern list is not read as "no order": the call throws std::out_of_range.
    EXPECT_THROW(helper.getScreenAttributeIndex(3, 2, {}), std::out_of_range);

    ScreenAttributeHelper::Order order;
    // insertIndex appends one entry built from the given key and value.
    ScreenAttributeHelper::insertIndex(order, 2, 5);
    EXPECT_EQ(text(order), "2:5");
}

}  // namespace
