// VPN profile: the classic pair on the system-settings link and the "VPN" task.
#include <gtest/gtest.h>

#include <string>

#include "datamanager/datamanager.h"
#include "dorvancorecommon/dorvancorecommon.h"
#include "dorvanerror.h"
#include "exporthost.h"
#include "fakerequester.h"
#include "vpnconnection/vpnconnection.h"

using dorvan_test::CallbackProbe;
using dorvan_test::FakeRequester;
using dorvan_test::RequesterReply;

namespace {

// The keys are already in sorted order, so this text matches the serialized output exactly and
// serves both as input and as expected data.
const std::string kVpnInfo =
    R"({"address":"a","isReconnect":true,"name":"n","password":"pw","protocolType":1,"redialInterval":5,)"
    R"("redialNumber":3,"sessionTimeout":60,"sharedSecretKey":"k","username":"u"})";

TEST(VPNConnection, RequestsAndLinks) {
    // The sent bodies show this as {"platform":4,"type":1}. It is set to (0, 1) again after the
    // task check.
    DorvanCoreCommon::setSource(1, 4);
    FakeRequester requester;
    DataManager store;
    // The test uses its own DataManager here rather than the shared instance.
    VPNConnection vpn(requester, store);
    CallbackProbe probe;

    // The classic set goes out as command 22, sub-code 14, method 4 in system-settings mode. The
    // host's source {"type":9,"platform":9} is replaced by the kit's.
    vpn.setVPNConnectInfo(R"({"sn":"S","taskInfo":{"guid":"g","taskAction":"ADD","source":{"type":9,"platform":9},"vpnInfo":)" +
                              kVpnInfo + "}}",
                          probe.callback());
    DorvanRequestData sent = requester.last();
    EXPECT_EQ(sent.command, 22);
    EXPECT_EQ(sent.subCode, 14);
    EXPECT_EQ(sent.method, 4);
    EXPECT_EQ(sent.mode, en_SYSSET);
    EXPECT_EQ(sent.data, R"({"guid":"g","source":{"platform":4,"type":1},"taskAction":"ADD","vpnInfo":)" + kVpnInfo + "}");

    // The classic get uses the same link mode with method 5 and an empty body.
    vpn.getVPNConnectInfo(R"({"sn":"S"})", probe.callback());
    sent = requester.last();
    EXPECT_EQ(sent.method, 5);
    EXPECT_EQ(sent.mode, en_SYSSET);
    EXPECT_EQ(sent.data, "");

    // The task keeps the host's payload source and action; the top-level source is the kit's.
    requester.script(RequesterReply::now(0, R"({"taskArray":[{"type":"VPN","action":3,"errorCode":5}]})"));
    CallbackProbe task;
    // "action" 3 is taken from the top level of the parameters. The whole data object is nested
    // under the task's "taskArray" key, and the empty source {} comes out filled as
    // {"platform":1,"type":0}.
    vpn.VPNManagerFor0x99(R"({"sn":"S","action":3,"data":{"guid":"g","taskAction":"DEL","source":{},"vpnInfo":)" + kVpnInfo +
                              "}}",
                          task.callback());
    sent = requester.last();
    EXPECT_EQ(sent.command, 153);
    // The task goes on the normal link, not the system-settings one.
    EXPECT_EQ(sent.mode, en_NORMAL);
    EXPECT_EQ(sent.data, R"({"source":{"platform":4,"type":1},"taskArray":[{"action":3,"orderId":-1,"taskArray":)"
                         R"({"guid":"g","source":{"platform":1,"type":0},"taskAction":"DEL","vpnInfo":)" +
                             kVpnInfo + R"(},"type":"VPN"}]})");
    // The reply task's errorCode 5 becomes the callback code.
    EXPECT_EQ(task.first().code, 5);
    DorvanCoreCommon::setSource(0, 1);

    CallbackProbe bad;
    // Recording the count first shows that the refused call sends nothing.
    const size_t before = requester.count();
    // Without taskInfo.source, the classic set fails with ERR_JSON naming the missing key.
    vpn.setVPNConnectInfo(R"({"sn":"S","taskInfo":{"guid":"g","taskAction":"a","vpnInfo":)" + kVpnInfo + "}}",
                          bad.callback());
    EXPECT_EQ(bad.first().code, ERR_JSON);
    EXPECT_EQ(bad.first().text, "[json.exception.out_of_range.403] key 'source' not found");
    EXPECT_EQ(requester.count(), before);
}

}  // namespace
