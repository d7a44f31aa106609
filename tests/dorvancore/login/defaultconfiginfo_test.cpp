// Built-in terminal profiles: which firmware and product get which document.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "jsonserializer/configinfo.h"
#include "login/defaultconfiginfo.h"

namespace defaultconfiginfo_test {

namespace {

// Each value stands for one expected outcome; expected() turns it into the string that
// lengthAndKind() yields for that outcome, so the table compares document sizes rather than whole
// documents.
enum Profile { None, Qx, Reset, Joint, T8, TwoPort, OnePort };

// Reduces a returned document to its length, with " joint" added when it is byte for byte
// ns::defaultConfigText(). An empty result becomes "none", so "no profile" can be told apart from
// any document.
std::string lengthAndKind(const std::string& text) {
    if (text.empty()) return "none";
    return std::to_string(text.size()) + (text == ns::defaultConfigText() ? " joint" : "");
}

// Reset and Joint share the length 1713 and differ only in the " joint" mark. A 1713-byte reset
// profile therefore gives "1713", while the joint text itself gives "1713 joint".
const char* expected(Profile p) {
    switch (p) {
        case None: return "none";
        case Qx: return "1748";
        case Reset: return "1713";
        case Joint: return "1713 joint";
        case T8: return "324";
        case TwoPort: return "222";
        case OnePort: return "172";
    }
    // Reached only for a value outside the enum. The empty string never equals any lengthAndKind()
    // result, so such a row would fail.
    return "";
}

}  // namespace

// Each row pairs a firmware version and product name with the configuration profile and the device
// profile expected for them. The boundaries come from the rows. 1.2.8 gives the reset profile,
// 1.2.9 the joint one, and 1.3.0 none. "QX" products get their own profile only below 1.7.0.
// Product matching is exact and case-sensitive: "t8" and "T8A" fall back to the one-port device.
TEST(DefaultConfigInfo, ProfileByVersionAndProduct) {
    struct Case {
        const char* version;
        const char* product;
        Profile config;
        Profile device;
    } cases[] = {
        {"1.6.9", "QX9", Qx, None},
        {"1.7.0", "QX9", None, None},
        {"QX-1.6.0", "T-QX", Qx, None},
        {"1.2.8", "T6", Reset, TwoPort},
        {"1.2.8", "T8", Reset, T8},
        {"1.2.9", "T6", Joint, TwoPort},
        {"1.3.0", "T6", None, None},
        {"1.5.0", "T4", None, None},
        {"1.2.0", "", None, OnePort},
        {"", "T8", None, None},
        {"QX-1.2.0", "T4", Reset, TwoPort},
        {"1.2.0", "t8", Reset, OnePort},
        {"1.2.0", "T8A", Reset, OnePort},
        {"1.7", "QX1", None, None},         // 1.7 is 1.7.0
        {"1.300.0", "T6", None, None},      // 300 keeps its low byte: 1.44.0
        {"1.2", "Q", Reset, OnePort},       // one "Q" is no "QX"
        {"1.258.0", "T6", Reset, TwoPort},  // 258 -> 2
    };
    for (const Case& c : cases) {
        // Labels any failure inside the loop with the row's version and product, since the rows
        // share one pair of assertions.
        SCOPED_TRACE(std::string(c.version) + " / " + c.product);
        // getDefaultConfig and getDefaultDevice are checked separately for each row. A version can
        // carry a configuration profile without a device profile, as the QX rows show.
        EXPECT_EQ(lengthAndKind(DefaultConfigInfo::getDefaultConfig(c.version, c.product)), expected(c.config));
        EXPECT_EQ(lengthAndKind(DefaultConfigInfo::getDefaultDevice(c.version, c.product)), expected(c.device));
    }
}

// Pins the exact text of the profiles. Member order is checked on the raw strings, because
// nlohmann::json's default object type keeps keys sorted and would hide the order once parsed.
TEST(DefaultConfigInfo, ProfilesAreTheListedDocuments) {
    using nlohmann::json;
    const std::string qx = DefaultConfigInfo::getDefaultConfig("1.0.0", "QX");
    const std::string reset = DefaultConfigInfo::getDefaultConfig("1.0.0", "T8");
    // Member order is the terminals' own; the QX profile names "Apn" before "Mobile".
    EXPECT_NE(qx.find(R"("AP":true,"Apn":false,"Mobile":true,)"), std::string::npos);
    EXPECT_NE(reset.find(R"("AP":true,"Mobile":true,"Apn":true,)"), std::string::npos);
    // The QX document contains no space, newline or tab, so it is compact text.
    EXPECT_EQ(qx.find_first_of(" \n\t"), std::string::npos);

    // Reset and joint differ only in RESET and ScreenJoint.
    json diff = json::diff(json::parse(reset), json::parse(ns::defaultConfigText()));
    EXPECT_EQ(diff.size(), 2u) << diff.dump();
    json r = json::parse(reset)["config_info"];
    EXPECT_TRUE(r["RESET"].get<bool>());
    EXPECT_FALSE(r["ScreenConfig"]["ScreenJoint"].get<bool>());
    // Byte for byte the joint document with those two flags turned.
    std::string turned = ns::defaultConfigText();
    // 13 is the length of "RESET":false and 18 is the length of "ScreenJoint":true, so each
    // replace swaps exactly that token. The comparison then proves that nothing else, not even
    // spacing, differs.
    turned.replace(turned.find(R"("RESET":false)"), 13, R"("RESET":true)");
    turned.replace(turned.find(R"("ScreenJoint":true)"), 18, R"("ScreenJoint":false)");
    EXPECT_EQ(reset, turned);
    json q = json::parse(qx)["config_info"];
    EXPECT_TRUE(q["CustomResolution"].get<bool>());
    EXPECT_TRUE(q["Resolution"]["CustomResolution"].get<bool>());
    EXPECT_FALSE(q["REBOOT"].get<bool>());

    // The T8 device lists four port entries, ports 1 and 2 twice over, all marked as main ports.
    EXPECT_EQ(DefaultConfigInfo::getDefaultDevice("1.0.0", "T8"),
              R"({"productInfo":{"productName":"T8","modelId":10043},"configInfo":{"videoSwitch":false,)"
              R"("displayDevice":"LED","portConfig":[{"portNO":1,"isMainPort":true,"belongMainPort":0},)"
              R"({"portNO":2,"isMainPort":true,"belongMainPort":0},{"portNO":1,"isMainPort":true,"belongMainPort":0},)"
              R"({"portNO":2,"isMainPort":true,"belongMainPort":0}]}})");
    // An unknown product still gets a device document, with an empty productName and a single
    // port.
    EXPECT_EQ(DefaultConfigInfo::getDefaultDevice("1.0.0", "X"),
              R"({"productInfo":{"productName":"","modelId":10043},"configInfo":{"videoSwitch":false,)"
              R"("displayDevice":"LED","portConfig":[{"portNO":1,"isMainPort":true,"belongMainPort":0}]}})");
}

TEST(DefaultConfigInfo, VersionBelow133) {
    // An empty string and the two-part "1.3" count as below 1.3.3. A "QX-" prefixed version and
    // the bare "2" do not.
    for (const char* v : {"1.3.2", "1.3", "0.9.9", ""}) EXPECT_TRUE(DefaultConfigInfo::getVersionLess1_3_3(v)) << v;
    for (const char* v : {"1.3.3", "1.4.0", "QX-1.0.0", "2"}) EXPECT_FALSE(DefaultConfigInfo::getVersionLess1_3_3(v)) << v;
    DefaultConfigInfo::Version v;
    DefaultConfigInfo::getVersion(".5", v);
    EXPECT_EQ(v.major, 0);
    EXPECT_EQ(v.minor, 5);
    DefaultConfigInfo::getVersion("7.8.9.10", v);
    EXPECT_EQ(v.patch, 9);
}

}  // namespace defaultconfiginfo_test
