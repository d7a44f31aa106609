/*
 * Checks the built-in system layout text as seededList parses it, the fraction repair that
 * adaptedList applies, and how both handle empty or broken input. seededList turns the builtin
 * text into a {"templates":[...]} list text. adaptedList takes that list text and sets exact
 * six-digit thirds on the three-way splits of the fourth and fifth layouts.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "dorvancore/systemtemplates.h"

using nlohmann::json;

TEST(SystemTemplates, SeedsSixNumberedSystemLayouts) {
    // The length pins the builtin text exactly, so any edit to that text must change this count as
    // well.
    EXPECT_EQ(SystemTemplates::builtinText().size(), 1093u);
    json list = json::parse(SystemTemplates::seededList(SystemTemplates::builtinText()));
    const auto& templates = list.at("templates");
    ASSERT_EQ(templates.size(), 6u);
    // Expected window count for each layout, in tplID order 1 to 6. Each window's index and zindex
    // must equal its position in data.
    const size_t windows[] = {1, 2, 2, 3, 3, 4};
    for (size_t i = 0; i < templates.size(); ++i) {
        const auto& t = templates[i];
        EXPECT_EQ(t.at("tplID").get<int>(), static_cast<int>(i + 1));
        EXPECT_TRUE(t.at("isSystemTpl").get<bool>());
        EXPECT_EQ(t.at("size"), json({{"height", 400}, {"width", 400}}));
        ASSERT_EQ(t.at("data").size(), windows[i]);
        for (size_t w = 0; w < windows[i]; ++w) {
            EXPECT_EQ(t.at("data")[w].at("index").get<int>(), static_cast<int>(w));
            EXPECT_EQ(t.at("data")[w].at("zindex").get<int>(), static_cast<int>(w));
        }
    }
    // Fractions are read at single precision until start-up repairs the thirds.
    EXPECT_NEAR(templates[3].at("data")[0].at("width").get<double>(), 0.3333, 1e-7);
}

TEST(SystemTemplates, AdaptSetsTheThirds) {
    json list = json::parse(
        SystemTemplates::adaptedList(SystemTemplates::seededList(SystemTemplates::builtinText())));
    // Layout 4 (index 3) splits into three columns by width and left, and layout 5 (index 4) into
    // three rows by height and top.
    const auto& cols = list.at("templates")[3].at("data");
    const auto& rows = list.at("templates")[4].at("data");
    // These are compared with exact equality, so the repaired values must be these literals, not
    // 1.0/3.
    const double third = 0.333333, twoThirds = 0.666666;
    for (int w = 0; w < 3; ++w) {
        EXPECT_EQ(cols[w].at("width").get<double>(), third);
        EXPECT_EQ(rows[w].at("height").get<double>(), third);
    }
    EXPECT_EQ(cols[1].at("left").get<double>(), third);
    EXPECT_EQ(cols[2].at("left").get<double>(), twoThirds);
    EXPECT_EQ(rows[1].at("top").get<double>(), third);
    EXPECT_EQ(rows[2].at("top").get<double>(), twoThirds);
    // Untouched layouts stay as seeded.
    EXPECT_EQ(list.at("templates")[1].at("data")[1].at("left").get<double>(), 0.5);
}

TEST(SystemTemplates, AdaptSkipsWhatIsNotThere) {
    // Text that is not JSON must come back unchanged. Parseable text with fewer than four layouts,
    // or with an empty fourth data array, must round-trip equal. Otherwise the first window of
    // layout 4 gets width 0.333333, even when the other layouts are empty objects.
    const std::string cases[] = {
        "",
        "not json",
        R"({"templates":[]})",
        R"({"templates":[{"tplID":1,"data":[]}]})",
        R"({"templates":[{},{},{},{"data":[{"width":1}]}]})",
    };
    for (const auto& text : cases) {
        std::string adapted = SystemTemplates::adaptedList(text);
        // Parsing with exceptions off returns a discarded value for the empty string and "not
        // json", which picks the unchanged-text branch.
        json before = json::parse(text, nullptr, false);
        if (before.is_discarded()) {
            EXPECT_EQ(adapted, text);
            continue;
        }
        json after = json::parse(adapted);
        if (after.at("templates").size() >= 4 && !after["templates"][3]["data"].empty())
            EXPECT_EQ(after["templates"][3]["data"][0]["width"].get<double>(), 0.333333) << text;
        else
            EXPECT_EQ(after, before) << text;
    }
}

TEST(SystemTemplates, EmptyRequestStoresEmptyList) {
    // An empty data array gives an empty templates list, while text that cannot be parsed throws
    // instead of returning a default.
    EXPECT_EQ(SystemTemplates::seededList(R"({"data":[]})"), R"({"templates":[]})");
    EXPECT_THROW(SystemTemplates::seededList("{"), nlohmann::json::exception);
}
