// A host program's whole journey with a local program, through the public
// header only: a program from template 6, a page with a picture from the
// cloud, the terminal files written, the program listed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "dorvancore.h"
#include "localcloud.h"
#include "testroot.h"

namespace programjourney_test {

using json = nlohmann::json;

namespace {

struct Answer {
    unsigned short code = 0;
    std::string text;
};

std::vector<Answer>* g_answers = nullptr;

void host(unsigned short code, const char* text) {
    if (g_answers) g_answers->push_back({code, text ? text : ""});
}

std::vector<Answer> call(void (*fn)(const char*, DorvanCallback), const json& param) {
    std::vector<Answer> answers;
    g_answers = &answers;
    fn(param.dump().c_str(), host);
    g_answers = nullptr;
    return answers;
}

Answer last(const std::vector<Answer>& answers) { return answers.empty() ? Answer{0xFFFF, ""} : answers.back(); }

}  // namespace

TEST(ProgramJourney, TemplateCloudPictureFilesAndListing) {
    // As a host would configure the kit: short pauses and time-outs, but room
    // for a TLS handshake on a busy machine.
    setenv("DORVAN_TIME_SCALE", "0.05", 1);
    dorvan_test::TestRoot root;
    dorvan_test::LocalCloud cloud(root.path());
    const std::string picture(20000, 'p');
    cloud.serveFile("/media/sunrise.jpg", picture);
    cloud.serveFile("/thumb/sunrise.png", "thumbnail");
    ASSERT_EQ(init(root.path().c_str(), ""), 0);

    const auto created = call(createProgram, {{"name", "Lobby"}, {"width", 1920}, {"height", 1080}, {"tplID", 6},
                                              {"winInfo", json::object()}});
    ASSERT_EQ(last(created).code, 0);
    const int id = json::parse(last(created).text)["onSuccess"]["programID"];

    const json listed = json::parse(last(call(getProgram, json::object())).text)["programList"];
    ASSERT_EQ(listed.size(), 1u);
    json page = listed[0]["page"][0];
    ASSERT_EQ(page["widgetContainers"].size(), 4u);  // template 6: four quarters
    for (auto& window : page["widgetContainers"]) {
        // The app sends layouts as fractions.
        for (const char* k : {"x", "y", "width", "height"})
            window["layout"][k] = std::to_string(std::stod(window["layout"][k].get<std::string>()) / 100.0);
    }
    page["widgetContainers"][0]["contents"]["widgets"] = json::array(
        {{{"id", 1}, {"name", "sunrise.jpg"}, {"type", "Qelto_Picture"},
          {"originalDataSource", cloud.url("/media/sunrise.jpg")}, {"thumbnailAddress", cloud.url("/thumb/sunrise.png")}}});
    const auto saved = call(setPageParam, {{"programID", id}, {"pageID", page["id"]}, {"pageInfo", page}});
    ASSERT_EQ(last(saved).code, 0) << last(saved).text;
    EXPECT_EQ(last(saved).text, R"({"type":"qelto"})");
    for (size_t i = 0; i + 1 < saved.size(); ++i) EXPECT_EQ(saved[i].code, 65362);

    const std::string out = root.path() + "/out";
    const auto made = call(makeProgram, {{"outPutPath", out}, {"programID", id}});
    ASSERT_EQ(last(made).code, 0) << last(made).text;

    const std::string dir = out + "/program" + std::to_string(id);
    const std::string n = std::to_string(id);
    for (const std::string& f : {"/play_solution" + n + ".json", "/playlist" + n + ".json",
                                 "/playSolutionRelation" + n + ".json", "/schedule_constraint" + n + ".json",
                                 std::string("/planlist.json")}) {
        EXPECT_FALSE(dorvan_test::TestRoot::read(dir + f).empty()) << f;
        EXPECT_FALSE(dorvan_test::TestRoot::read(dir + "_pictureGroup" + f).empty()) << f;
    }
    const json plan = json::parse(dorvan_test::TestRoot::read(dir + "/planlist.json"));
    ASSERT_EQ(plan["resources"].size(), 1u);
    EXPECT_EQ(plan["resources"][0]["type"], "PICTURE");
    EXPECT_EQ(plan["resources"][0]["size"], picture.size());

    const json after = json::parse(last(call(getProgram, json::object())).text)["programList"];
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0]["name"], "Lobby");
    const json widget = after[0]["page"][0]["widgetContainers"][0]["contents"]["widgets"][0];
    EXPECT_EQ(widget["type"], "PICTURE");
    EXPECT_EQ(dorvan_test::TestRoot::read(widget["originalDataSource"]), picture);
    EXPECT_EQ(after[0]["page"][0]["widgetContainers"][0]["layout"]["width"], "50.00%");
}

}  // namespace programjourney_test
