// A host program's whole journey with a local program, through the public
// header only: a program from template 6, a page with a picture from the
// cloud, the terminal files written, the program listed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "dorvancore.h"
#include "exporthost.h"
#include "localcloud.h"
#include "testroot.h"

namespace programjourney_test {

using json = nlohmann::json;

using dorvan_test::Answer;

namespace {

// A call with its parameters as JSON.
std::vector<Answer> callJson(dorvan_test::ExportHost::Exported fn, const json& param) {
    // The answers come back in the order they arrived, the final one last.
    return dorvan_test::ExportHost::call(fn, param.dump().c_str());
}

Answer last(const std::vector<Answer>& answers) {
    // An empty list gives noAnswer(), so the tests can still read code and text.
    return answers.empty() ? dorvan_test::CallbackProbe::noAnswer() : answers.back();
}

// The host's time scale: short pauses and time-outs, but room for a TLS
// handshake on a busy machine.
class ProgramJourney : public dorvan_test::ExportHost {};

}  // namespace

TEST_F(ProgramJourney, TemplateCloudPictureFilesAndListing) {
    // The local cloud keeps its files under the test root and serves them over URLs from url().
    dorvan_test::LocalCloud cloud(m_root.path());
    const std::string picture(20000, 'p');
    cloud.serveFile("/media/sunrise.jpg", picture);
    cloud.serveFile("/thumb/sunrise.png", "thumbnail");

    // Template 6 with an empty winInfo object; the new program's ID comes back under onSuccess.
    const auto created = callJson(createProgram, {{"name", "Lobby"}, {"width", 1920}, {"height", 1080},
                                                  {"tplID", 6}, {"winInfo", json::object()}});
    ASSERT_EQ(last(created).code, 0);
    const int id = json::parse(last(created).text)["onSuccess"]["programID"];

    // getProgram takes an empty object and answers with every program under programList.
    const json listed = json::parse(last(callJson(getProgram, json::object())).text)["programList"];
    ASSERT_EQ(listed.size(), 1u);
    json page = listed[0]["page"][0];
    ASSERT_EQ(page["widgetContainers"].size(), 4u);  // template 6: four quarters
    // The listed layout values are percent strings; for example, a width of 50 becomes "0.500000".
    for (auto& window : page["widgetContainers"]) {
        // The app sends layouts as fractions.
        for (const char* k : {"x", "y", "width", "height"})
            window["layout"][k] = std::to_string(std::stod(window["layout"][k].get<std::string>()) / 100.0);
    }
    // A single picture widget whose source and thumbnail are cloud URLs, placed in the first
    // quarter.
    page["widgetContainers"][0]["contents"]["widgets"] = json::array(
        {{{"id", 1}, {"name", "sunrise.jpg"}, {"type", "Qelto_Picture"},
          {"originalDataSource", cloud.url("/media/sunrise.jpg")}, {"thumbnailAddress", cloud.url("/thumb/sunrise.png")}}});
    const auto saved = callJson(setPageParam, {{"programID", id}, {"pageID", page["id"]}, {"pageInfo", page}});
    ASSERT_EQ(last(saved).code, 0) << last(saved).text;
    EXPECT_EQ(last(saved).text, R"({"type":"qelto"})");
    // Every answer before the final one has code 65362.
    for (size_t i = 0; i + 1 < saved.size(); ++i) EXPECT_EQ(saved[i].code, 65362);

    const std::string out = m_root.path() + "/out";
    const auto made = callJson(makeProgram, {{"outPutPath", out}, {"programID", id}});
    ASSERT_EQ(last(made).code, 0) << last(made).text;

    const std::string dir = out + "/program" + std::to_string(id);
    const std::string n = std::to_string(id);
    // Each of the five files must be written both in the program directory and in its
    // _pictureGroup twin.
    for (const std::string& f : {"/play_solution" + n + ".json", "/playlist" + n + ".json",
                                 "/playSolutionRelation" + n + ".json", "/schedule_constraint" + n + ".json",
                                 std::string("/planlist.json")}) {
        EXPECT_FALSE(dorvan_test::TestRoot::read(dir + f).empty()) << f;
        EXPECT_FALSE(dorvan_test::TestRoot::read(dir + "_pictureGroup" + f).empty()) << f;
    }
    const json plan = json::parse(dorvan_test::TestRoot::read(dir + "/planlist.json"));
    ASSERT_EQ(plan["resources"].size(), 1u);
    EXPECT_EQ(plan["resources"][0]["type"], "PICTURE");
    // The resource size is the 20000 bytes served by the cloud.
    EXPECT_EQ(plan["resources"][0]["size"], picture.size());

    const json after = json::parse(last(callJson(getProgram, json::object())).text)["programList"];
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0]["name"], "Lobby");
    const json widget = after[0]["page"][0]["widgetContainers"][0]["contents"]["widgets"][0];
    EXPECT_EQ(widget["type"], "PICTURE");
    // The widget's source is now a local file holding the downloaded picture.
    EXPECT_EQ(dorvan_test::TestRoot::read(widget["originalDataSource"]), picture);
    // The fraction sent at save time is listed as a percent again.
    EXPECT_EQ(after[0]["page"][0]["widgetContainers"][0]["layout"]["width"], "50.00%");
}

}  // namespace programjourney_test
