// Page templates through the public header on a temporary root: start-up
// seeding and repair, and the template life cycle. Each TEST runs in its own
// process: one core each.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "datamanager/datamanager.h"
#include "dorvancore.h"
#include "dorvancore/dorvancore.h"
#include "dorvanerror.h"
#include "programeditor/programeditor.h"
#include "testroot.h"

using json = nlohmann::json;

namespace {

std::mutex g_mutex;
std::vector<std::pair<uint16_t, std::string>> g_answers;

void host(unsigned short code, const char* text) {
    std::lock_guard<std::mutex> lk(g_mutex);
    g_answers.emplace_back(code, text ? text : "");
}

// Calls an exported function and returns its one answer.
std::pair<uint16_t, std::string> call(void (*fn)(const char*, DorvanCallback), const std::string& param) {
    {
        std::lock_guard<std::mutex> lk(g_mutex);
        g_answers.clear();
    }
    fn(param.c_str(), host);
    std::lock_guard<std::mutex> lk(g_mutex);
    EXPECT_EQ(g_answers.size(), 1u) << param;
    return g_answers.empty() ? std::make_pair(uint16_t(0xFFFE), std::string()) : g_answers[0];
}

std::string stored() { return DataManager::getInstance().getString(DorvanFieldName::PROGRAMTEMPLATE); }

class ExportProgram : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(init(m_root.path().c_str(), ""), 0); }
    dorvan_test::TestRoot m_root;
};

TEST_F(ExportProgram, StartUpSeedsAndRepairsSystemTemplates) {
    const json list = json::parse(stored()).at("templates");
    ASSERT_EQ(list.size(), 6u);
    const size_t windows[] = {1, 2, 2, 3, 3, 4};
    for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i]["tplID"], i + 1);
        EXPECT_EQ(list[i]["isSystemTpl"], true);
        EXPECT_EQ(list[i]["size"], json::parse(R"({"height":400,"width":400})"));
        ASSERT_EQ(list[i]["data"].size(), windows[i]);
        for (size_t w = 0; w < windows[i]; ++w) EXPECT_EQ(list[i]["data"][w]["index"], w);
    }
    const json& cols = list[3]["data"];
    const json& rows = list[4]["data"];
    for (int w = 0; w < 3; ++w) {
        EXPECT_EQ(cols[w]["width"].get<double>(), 0.333333);
        EXPECT_EQ(rows[w]["height"].get<double>(), 0.333333);
    }
    EXPECT_EQ(cols[2]["left"].get<double>(), 0.666666);
    EXPECT_EQ(rows[2]["top"].get<double>(), 0.666666);
    EXPECT_EQ(list[1]["data"][1]["left"].get<double>(), 0.5);
    EXPECT_EQ(call(getCustomerTpl, "").second, R"({"templates":[]})");
}

TEST_F(ExportProgram, TemplateLifeCycle) {
    const std::string windows = R"({"data":[{"data":[{"width":0.25,"height":1,"left":0,"top":0,"zindex":0,"index":0}]},)"
                                R"({"data":[{"width":1,"height":1}]}],"size":{"height":1080,"width":1920}})";
    EXPECT_EQ(call(addTpl, windows), std::make_pair(uint16_t(0), std::string(R"({"tplID":7})")));
    EXPECT_EQ(call(addTpl, R"({"data":[{"data":[]}]})"), std::make_pair(uint16_t(0), std::string(R"({"tplID":8})")));
    json users = json::parse(call(getCustomerTpl, "{}").second).at("templates");
    ASSERT_EQ(users.size(), 2u);
    EXPECT_EQ(users[0]["data"].size(), 1u);  // only the first window list
    EXPECT_EQ(users[0]["size"]["width"], 1920);
    EXPECT_EQ(users[1]["size"]["width"], 400);
    EXPECT_EQ(users[1]["isSystemTpl"], false);

    // Editing keeps id, flag and position; a system template can be edited.
    EXPECT_EQ(call(editTpl, R"({"tplID":2,"data":[{"width":1,"height":1}]})").first, 0);
    json list = json::parse(stored()).at("templates");
    EXPECT_EQ(list[1]["tplID"], 2);
    EXPECT_EQ(list[1]["isSystemTpl"], true);
    EXPECT_EQ(list[1]["data"].size(), 1u);
    EXPECT_EQ(call(editTpl, R"({"tplID":99,"data":[]})"), std::make_pair(uint16_t(ERR_TEMPLATEID_IS_ERROR),
                                                                           std::string("TEMPLATEID_IS_ERROR")));

    // Deleting the last template frees its id again; unknown ids are skipped.
    const std::string before = stored();
    EXPECT_EQ(call(deleteTpl, R"({"tplID":[99]})").first, 0);
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(call(deleteTpl, R"({"tplID":[8]})").first, 0);
    EXPECT_EQ(call(addTpl, R"({"data":[{"data":[]}]})").second, R"({"tplID":8})");

    // Failures leave the store as it was.
    const std::string kept = stored();
    EXPECT_EQ(call(addTpl, R"({"data":[]})").first, ERR_COMMON);
    EXPECT_EQ(call(addTpl, R"({"data":[{"data":[]}],"size":{"width":3}})").first, ERR_JSON);
    EXPECT_EQ(call(editTpl, R"({"tplID":1,"isSystemTpl":1})").first, ERR_JSON);
    EXPECT_EQ(call(deleteTpl, "{").first, ERR_JSON);
    EXPECT_EQ(stored(), kept);

    // A host list replaces everything; an empty one still counts as stored.
    EXPECT_EQ(call(setSystemTplInfo, R"({"data":[]})"), std::make_pair(uint16_t(0), std::string("Success")));
    EXPECT_EQ(stored(), R"({"templates":[]})");
    EXPECT_EQ(call(getCustomerTpl, "").second, R"({"templates":[]})");
    EXPECT_EQ(call(addTpl, R"({"data":[{"data":[]}]})").second, R"({"tplID":1})");
}

TEST_F(ExportProgram, EmptyStoreAndShortLists) {
    DataManager::getInstance().setString(DorvanFieldName::PROGRAMTEMPLATE, "");
    const std::pair<uint16_t, std::string> empty{ERR_PROGRAMTEMPLATE_DATABASE_EMPTY, "PROGRAMTEMPLATE_DATABASE_EMPTY"};
    EXPECT_EQ(call(addTpl, R"({"data":[{"data":[]}]})"), empty);
    EXPECT_EQ(call(editTpl, R"({"tplID":1})"), empty);
    EXPECT_EQ(call(deleteTpl, R"({"tplID":[1]})"), empty);
    EXPECT_EQ(call(getCustomerTpl, ""), empty);
    EXPECT_EQ(stored(), "");

    // The start-up repair skips templates and windows a host list lacks.
    auto editor = DorvanCore::getInstance().module<ProgramEditor>();
    ASSERT_TRUE(editor);
    const char* lists[] = {
        R"({"templates":[]})",
        R"({"templates":[{"tplID":1},{"tplID":2},{"tplID":3},{"tplID":4,"data":[{"width":1}]}]})",
    };
    for (const char* text : lists) {
        DataManager::getInstance().setString(DorvanFieldName::PROGRAMTEMPLATE, text);
        EXPECT_NO_THROW(editor->adaptSystemTpl()) << text;
    }
    EXPECT_EQ(json::parse(stored())["templates"][3]["data"][0]["width"].get<double>(), 0.333333);
    EXPECT_EQ(json::parse(stored())["templates"][3]["data"].size(), 1u);
}

}  // namespace
