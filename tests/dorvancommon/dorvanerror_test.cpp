/*
 * Checks the error-code tables: descriptionWithError looks codes up in the global ordered map
 * g_mapErrs, and getQeltoErrorCode turns cloud error numbers into the kit's own codes. The cases
 * pin sample texts, give an empty string for codes without a message, confirm that lookups never
 * insert entries, and confirm that returned references stay valid and stable.
 */
#include <gtest/gtest.h>

#include "dorvanerror.h"

namespace {

struct MessageCase {
    uint16_t code;
    const char* text;
};

// Pairs of code and expected text. An empty text means the code has no entry and the lookup falls
// back to an empty string.
const MessageCase kMessageCases[] = {
    {0, "Success"},
    {16, "json error"},
    {35, "Network unavailable"},  // repeated code: the later "ERR_NETWORK" must not win
    {222, "CALLBACK ERR NO NETWORK"},
    {503, "the user didn't login"},
    {511, "URL/RSS address format is incorrect"},
    {2042, "FTP_HTTP_RETURNED_ERROR"},
    {2048, "FTP_OPERATION_TIMEDOUT"},
    {2105, "FTP_LOCAL_FILE_NOT_EXIST"},
    {2106, "feedBack stop upload!"},
    {65302, "The UDP-port of binding in used, please release the port"},
    {65344, "package total size = 0, transport failed"},
    {65346, "DisConnectSuccess"},
    {65349, "tcp not connected"},
    {65352, "OLD_DATABASE_ISEMPTY"},
    {65353, "already login,do not login again"},
    {65367, " no available space for media"},
    {65368, " usb no available space for media"},
    {65395, "ERR_QELTO_PHONE_TIMEOUT"},
    {65399, "ERR_QELTO_PHONE_TIMEOUT"},
    {65402, "ERR_QELTO_PHONE_TIMEOUT"},
    {65405, "ERR_QELTO_PHONE_TIMEOUT"},
    {65422, "ERR_PROGRAMNAME_SAMEWITH_Vela"},
    {65439, "failed to delete firmware upgrade package"},
    {65535, "CALLBACK TIMEOUT"},
    // Codes in use without a message.
    {1, ""},
    {2, ""},
    {12, ""},
    {2043, ""},
    {2107, ""},
    {65286, ""},
    {65375, ""},
    {65433, ""},
    {4242, ""},
};

TEST(DorvanError, DescriptionTable) {
    for (const auto& c : kMessageCases)
        EXPECT_EQ(descriptionWithError(c.code), c.text) << "code " << c.code;
}

TEST(DorvanError, TableHoldsEveryCodeOnceAndLookupsDoNotGrowIt) {
    // 209 is the exact entry count. Looking up absent codes must not add entries, so the count is
    // unchanged afterwards.
    EXPECT_EQ(g_mapErrs.size(), 209u);
    descriptionWithError(1);
    descriptionWithError(2043);
    descriptionWithError(ERR_FILE_VERIFY_FAILED);
    EXPECT_EQ(g_mapErrs.size(), 209u);
    // ERR_COMMON is a named code with no entry. The map is ordered, so the smallest key is
    // DORVAN_SUCCESS (0) and the largest is ERR_CALLBACK_TIMEOUT (65535).
    EXPECT_EQ(g_mapErrs.count(ERR_COMMON), 0u);
    EXPECT_EQ(g_mapErrs.begin()->first, DORVAN_SUCCESS);
    EXPECT_EQ(g_mapErrs.rbegin()->first, ERR_CALLBACK_TIMEOUT);
}

TEST(DorvanError, TextStaysValidAcrossLookups) {
    // References are returned. A repeated lookup yields the same object, and the empty text for an
    // absent code is still readable after further lookups.
    const std::string& a = descriptionWithError(ERR_TCP_UNCONNECTED);
    const std::string& none = descriptionWithError(9999);
    descriptionWithError(ERR_CALLBACK_TIMEOUT);
    EXPECT_EQ(a, "tcp not connected");
    EXPECT_EQ(&a, &descriptionWithError(65349));
    EXPECT_TRUE(none.empty());
}

TEST(DorvanError, NamedCodes) {
    EXPECT_EQ(ERR_COMMON, 1);
    EXPECT_EQ(ERR_JSON, 16);
    EXPECT_EQ(DisConnectSuccess, 65346);
    EXPECT_EQ(ERR_CALLBACK_TIMEOUT, 65535);
    EXPECT_EQ(ERR_CURLE_OPERATION_TIMEDOUT, 2048);
    EXPECT_EQ(ERR_CURLE_COULDNT_CONNECT, 2027);
}

TEST(DorvanError, CloudNumbers) {
    // Listed cloud numbers map to kit codes. Any other value, including 0, negatives and 20106005
    // next to a mapped number, comes back unchanged.
    const std::pair<int, int> cases[] = {
        {20106002, 65390}, {20101004, 65392}, {20101007, 65395}, {10103002, 65398},
        {20103003, 65399}, {20102003, 65405}, {50101404, 65409}, {20106004, 65411},
        {0, 0},            {1, 1},            {-5, -5},          {20106005, 20106005},
    };
    for (const auto& [cloud, kit] : cases) EXPECT_EQ(getQeltoErrorCode(cloud), kit) << cloud;
    EXPECT_EQ(descriptionWithError(getQeltoErrorCode(20101004)), "ERR_QELTO_EMAIL_VERIFY_ERROR");
}

}  // namespace
