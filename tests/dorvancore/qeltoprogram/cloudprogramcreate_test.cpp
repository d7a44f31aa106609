// Creating and writing cloud programs through the public header, and the
// module's own create body and program details.
#include <gtest/gtest.h>

#include "cloudhost.h"
#include "commonhelper.h"
#include "dorvancore/dorvancore.h"
#include "dorvanerror.h"
#include "dorvansettings.h"
#include "exporthost.h"
#include "jsonserializer/cloudpublish.h"
#include "qeltoprogram/qeltoprogram.h"

using dorvan_test::CallbackProbe;
using namespace dorvan_test;

namespace {

// Path of the cloud's program resource. Create posts to it as it stands, while edit and details
// add the program id as one more path segment.
const char* const kProgram = "/Rest/Vela/program";

// Fixture over the local cloud host. It stores the cloud token that create, edit and details send
// in their "token" header.
class CloudProgramCreate : public CloudHost {
protected:
    void SetUp() override {
        CloudHost::SetUp();
        // expectCloudHeaders checks for exactly this token, so a test that changes the stored
        // token must set it back before its next checked cloud call.
        setCloudField(DorvanFieldName::CloudQeltoToken, "tok-C");
    }
    // Builds a public create request from the program fields plus node and lang. Keys in extra
    // replace matching defaults or add new ones, because json::update overwrites keys that are
    // already there.
    static std::string createJson(json extra = json::object()) {
        json j{{"programName", "Hall"}, {"programWidth", 1920}, {"programHeight", 1080}, {"node", "us"},
               {"lang", "en"}};
        j.update(extra);
        return j.dump();
    }
    // Takes the network down by emptying the upload gateway in the settings. Passing up restores
    // the given gateway, which here is always the local cloud's host.
    static void setNetwork(bool up, const std::string& gateway) {
        // Starts from the current settings so the override changes only the gateway.
        dorvan::Settings s = dorvan::Settings::get();
        s.uploadGateway = up ? gateway : "";
        dorvan::Settings::overrideForTest(s);
    }
    // The three headers that every create, edit and details request in this file carries.
    static void expectCloudHeaders(const CloudRequest& r) {
        EXPECT_EQ(r.header("content-type"), "application/json");
        EXPECT_EQ(r.header("token"), "tok-C");
        EXPECT_EQ(r.header("from"), "palmo");
    }
};

}  // namespace

TEST_F(CloudProgramCreate, CreateSendsTheBodyAndReadsTheFirstStatus) {
    const std::string created = R"({"http_code":200,"status":[10000002],"data":{"id":"9","programName":"Hall"}})";
    m_cloud->reply("POST", kProgram, 200, created);
    // With an accepted first status, the answer is code 0 and the cloud's reply text exactly as
    // received.
    EXPECT_EQ(one(createNewQeltoProgram, createJson()), (Answer{0, created}));
    const auto sent = m_cloud->requests(kProgram);
    ASSERT_EQ(sent.size(), 1u);
    // The body holds only the program fields, as compact JSON with sorted keys. Node and lang are
    // left out, operateType defaults to "", programType defaults to 1 and programCreateType is 1.
    EXPECT_EQ(sent[0].body, R"({"operateType":"","programCreateType":1,"programHeight":1080,"programName":"Hall",)"
                            R"("programType":1,"programWidth":1920})");
    expectCloudHeaders(sent[0]);

    // Each reply answers a create that asks for programType 3. Only the first status entry
    // decides: [20000005,10000002] is refused even though the first call was accepted with
    // 10000002. An empty or missing status, or an unknown one, gives 65432. A reply that is no
    // JSON, or a status that is not an array, gives 16.
    struct Case {
        std::string reply;
        Answer expected;
    } cases[] = {
        {R"({"status":[20000005,10000002]})", {65422, "ERR_PROGRAMNAME_SAMEWITH_Vela"}},
        {R"({"status":[70000000]})", {16, "json error"}},
        {R"({"status":[]})", {65432, "ERR_CREATE_PROGRAM_ERR"}},
        {R"({"http_code":200})", {65432, "ERR_CREATE_PROGRAM_ERR"}},
        {R"({"status":[30000001]})", {65432, "ERR_CREATE_PROGRAM_ERR"}},
        {"<html>", {16, "json error"}},
        {R"({"status":"10000002"})", {16, "json error"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        // Replaces the reply for the path, so each case is answered by its own text.
        m_cloud->reply("POST", kProgram, 200, c.reply);
        EXPECT_EQ(one(createNewQeltoProgram, createJson({{"programType", 3}, {"operateType", "saveAll"}})),
                  c.expected);
        // Every case is posted whatever the reply, and the requested programType reaches the body.
        EXPECT_EQ(json::parse(m_cloud->requests(kProgram).back().body)["programType"], 3);
    }
}

TEST_F(CloudProgramCreate, CreateRefusalsBeforeAndAfterSending) {
    m_cloud->reply("POST", kProgram, 200, R"({"status":[10000002]})");
    // A width that is a string fails when the parameter is read, before anything is sent.
    EXPECT_EQ(one(createNewQeltoProgram, R"({"programWidth":"wide"})"), (Answer{16, "json error"}));
    // A token holding CR LF would split the header line, so the call refuses it with a json error.
    setCloudField(DorvanFieldName::CloudQeltoToken, "tok\r\nX: 1");
    EXPECT_EQ(one(createNewQeltoProgram, createJson()), (Answer{16, "json error"}));
    setCloudField(DorvanFieldName::CloudQeltoToken, "tok-C");
    // With no gateway the call answers 222 at once. The empty request list checked below shows
    // that none of the three refusals reached the cloud.
    setNetwork(false, m_cloud->host());
    EXPECT_EQ(one(createNewQeltoProgram, createJson()), (Answer{222, "CALLBACK ERR NO NETWORK"}));
    setNetwork(true, m_cloud->host());
    EXPECT_TRUE(m_cloud->requests(kProgram).empty());
    // The node names a host where nothing listens.
    storeNodes({{"us", "127.0.0.1:" + std::to_string(LocalCloud::deadPort())}}, {});
    // When the node's host refuses the connection, create reports 2027 with this text.
    EXPECT_EQ(one(createNewQeltoProgram, createJson()), (Answer{2027, "FTP_COULDNT_CONNECT"}));
}

// Edit sends PUT to the program path followed by the record's id.
TEST_F(CloudProgramCreate, EditWritesTheDocumentAsTheRecordHoldsIt) {
    m_cloud->reply("PUT", std::string(kProgram) + "/17", 200, R"({"status":[99]})");
    // unknownKey is not a field of the program record, so the written body must leave it out.
    const json doc{{"id", "17"}, {"programName", "Hall"}, {"programWidth", 640}, {"unknownKey", 1}};
    // The cloud's answer comes back unread, a refusal too.
    EXPECT_EQ(one(editQeltoProgram, json{{"data", doc}, {"node", "us"}, {"lang", "en"}}.dump()),
              (Answer{0, R"({"status":[99]})"}));
    // The request is made on the id's own path segment.
    const auto sent = m_cloud->requests(std::string(kProgram) + "/17");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "PUT");
    expectCloudHeaders(sent[0]);
    const json body = json::parse(sent[0].body);
    EXPECT_EQ(body["id"], "17");
    EXPECT_EQ(body["programName"], "Hall");
    EXPECT_EQ(body["programWidth"], 640);
    EXPECT_FALSE(body.contains("unknownKey"));
    // The raw body equals its re-dump, so it is compact JSON with sorted keys.
    EXPECT_EQ(sent[0].body, body.dump());  // compact, keys sorted

    // An id that is no number writes program 0.
    m_cloud->reply("PUT", std::string(kProgram) + "/0", 200, "{}");
    // The id "x1" is not a number, so the request goes to program 0.
    EXPECT_EQ(one(editQeltoProgram, json{{"data", {{"id", "x1"}}}, {"node", "us"}, {"lang", "en"}}.dump()),
              (Answer{0, "{}"}));
    // A node that is not a string is refused as a json error.
    EXPECT_EQ(one(editQeltoProgram, R"({"data":{"id":"1"},"node":5})"), (Answer{16, "json error"}));
    // The request count before the offline edit. It must be unchanged afterwards, so nothing was
    // sent.
    const size_t before = m_cloud->requests().size();
    setNetwork(false, m_cloud->host());
    EXPECT_EQ(one(editQeltoProgram, json{{"data", doc}, {"node", "us"}, {"lang", "en"}}.dump()),
              (Answer{222, "CALLBACK ERR NO NETWORK"}));
    setNetwork(true, m_cloud->host());
    EXPECT_EQ(m_cloud->requests().size(), before);
    // Unlike create, an edit whose connection fails reports 65301 "request error".
    storeNodes({{"us", "127.0.0.1:" + std::to_string(LocalCloud::deadPort())}}, {});
    EXPECT_EQ(one(editQeltoProgram, json{{"data", doc}, {"node", "us"}, {"lang", "en"}}.dump()),
              (Answer{65301, "request error"}));
}

TEST_F(CloudProgramCreate, ModuleBuildsTheCreateBodyOfAPublication) {
    // Takes the module from the core singleton. The test stops here if none is registered.
    auto module = DorvanCore::getInstance().module<QeltoProgram>();
    ASSERT_TRUE(module);
    ns::UploadProgram upload;
    upload.type = "saveAndUpload";
    // For saveAndUpload the program name comes from pageInfo.name inside programInfo, here
    // "Front".
    upload.programInfo = R"({"programID":1,"pageID":1,"pageInfo":{"id":1,"name":"Front"}})";
    upload.programWidth = "800";
    // The width "800" becomes 800 in the body, while a height that is no number becomes 0.
    // operateType is copied as given.
    upload.programHeight = "x";
    upload.operateType = "replace";
    EXPECT_EQ(module->getCreateQeltoProgramData(upload),
              R"({"operateType":"replace","programCreateType":1,"programHeight":0,"programName":"Front",)"
              R"("programType":1,"programWidth":800})");

    // For "upload" the body is built from the stored record of the program id, here 77. Its name,
    // width and height replace the upload's own values, so "x" no longer matters.
    upload.type = "upload";
    upload.id = "77";
    store().setStringWithProgramID(77, DorvanFieldName::PLAYLIST, R"({"id":77,"name":"Stored","sceneItems":[]})");
    store().setStringWithProgramID(77, DorvanFieldName::width, "1920");
    store().setStringWithProgramID(77, DorvanFieldName::height, "1080");
    EXPECT_EQ(module->getCreateQeltoProgramData(upload),
              R"({"operateType":"replace","programCreateType":1,"programHeight":1080,"programName":"Stored",)"
              R"("programType":1,"programWidth":1920})");

    // What cannot be read builds no body, and no body is posted.
    store().setStringWithProgramID(77, DorvanFieldName::PLAYLIST, "{broken");
    // A stored playlist that cannot be parsed builds an empty body.
    EXPECT_EQ(module->getCreateQeltoProgramData(upload), "");
    upload.type = "saveAndUpload";
    // Text after valid JSON also makes programInfo unreadable.
    upload.programInfo = "{}x";
    EXPECT_EQ(module->getCreateQeltoProgramData(upload), "");
    // Removes program 77 so later tests do not see it.
    store().deleteDataFromProgramID(77);
    // Both an empty body and the literal text "json error" are answered with one callback of code
    // 16, and nothing is posted.
    for (const std::string& body : {std::string(), std::string("json error")}) {
        CallbackProbe probe;
        module->createQeltoProgram(body, "us", "en", probe.callback());
        ASSERT_EQ(probe.count(), 1u);
        EXPECT_EQ(probe.first().code, 16);
        EXPECT_EQ(probe.first().text, "json error");
    }
    EXPECT_TRUE(m_cloud->requests(kProgram).empty());

    // The publishing create never answers 16 for 70000000: an unknown status.
    m_cloud->reply("POST", kProgram, 200, R"({"status":[70000000]})");
    CallbackProbe refused;
    // Through the module, status 70000000 gives 65432, while the public create gave 16. The answer
    // arrives later, so the wait is bounded at 20 seconds.
    module->createQeltoProgram(R"({"programName":"a"})", "us", "en", refused.callback());
    ASSERT_TRUE(refused.waitFor(1, std::chrono::seconds(20)));
    EXPECT_EQ(refused.first().code, 65432);
}

// Details take node and lang from CommonHelper, as set by the last cloud login, and not from the
// request.
TEST_F(CloudProgramCreate, DetailsFollowTheLastCloudLogin) {
    auto module = DorvanCore::getInstance().module<QeltoProgram>();
    ASSERT_TRUE(module);
    // This route for "/5/6" would catch an id sent without encoding. The encoded target checked
    // below shows that it is not hit.
    m_cloud->reply("GET", std::string(kProgram) + "/5/6", 200, R"({"data":{"id":"5"}})");
    m_cloud->reply("GET", std::string(kProgram) + "/5", 200, R"({"data":{"id":"5"}})");
    CommonHelper::getInstance().setLang("en");
    CommonHelper::getInstance().setNode("us");
    CallbackProbe probe;
    module->getQeltoProgramInfo(R"({"id":"5"})", probe.callback());
    ASSERT_EQ(probe.count(), 1u);
    EXPECT_EQ(probe.first().code, 0);
    EXPECT_EQ(probe.first().text, R"({"data":{"id":"5"}})");
    expectCloudHeaders(m_cloud->requests(std::string(kProgram) + "/5").at(0));
    CallbackProbe encoded;
    // The id is percent-encoded into a single path segment, so its slash, question mark and equals
    // sign cannot change the path or add a query.
    module->getQeltoProgramInfo(R"({"id":"5/6?x=1"})", encoded.callback());
    EXPECT_EQ(m_cloud->requests().back().target, "/Rest/Vela/program/5%2F6%3Fx%3D1");
    // No login yet: no host, the transfer fails.
    CommonHelper::getInstance().setNode("");
    CallbackProbe none;
    module->getQeltoProgramInfo(R"({"id":"5"})", none.callback());
    ASSERT_EQ(none.count(), 1u);
    // An empty node gives no host, and the failed transfer is answered with code 1.
    EXPECT_EQ(none.first().code, 1);
    CallbackProbe bad;
    // A numeric id, rather than a string, is refused with code 16.
    module->getQeltoProgramInfo(R"({"id":5})", bad.callback());
    EXPECT_EQ(bad.first().code, 16);
}
