// Key constants whose names do not tell their text, and the enum tables.
#include <gtest/gtest.h>

#include "jsonserializer/enumnames.h"
#include "jsonserializer/jsonkeys.h"

namespace {

// These pins hold key texts that their constant names do not reveal. Several props constants share
// "props". g_jWidgetContainerId and g_jWidgetContainerID map to the opposite capitalisation.
// Validation and Validition are two different keys. Changing any text changes the wire format.
TEST(JsonKeys, IrregularAndNonIdentifierTexts) {
    const std::pair<const char*, const char*> cases[] = {
        {g_jSn, "sn"}, {g_jImei, "Imei"}, {g_jTempTexturePath, "TempTexturePath"}, {g_jTemprature, "temprature"},
        {g_jFoldCount, "count"}, {g_jCurbytes, "m_curBytes"}, {g_jMoveType, "animation"},
        {g_jDigitalprops, "props"}, {g_jAnalogProps, "props"}, {g_jSimpleWeatherProps, "props"},
        {g_jVideoProps, "props"}, {g_jPictureProps, "props"}, {g_jTextProps, "props"}, {g_jProps, "props"},
        {g_jLogStartDate, "log-start-date"}, {g_jZh, "zh-cn"}, {g_jText_align, "text-align"},
        {g_jProtocolType, "stream_media_protocol_type"}, {g_jTempPath, "temp_path"},
        {g_jWidgetContainerId, "widgetContainerID"}, {g_jWidgetContainerID, "widgetContainerId"},
        {g_jcontent, "content"}, {g_jContent, "content"}, {g_jscope, "scope"}, {g_jXX, "X"},
        {g_jValidation, "validation"}, {g_jValidition, "validition"}, {g_jconfigInfo, "config_info"},
        {g_ApkFile, "apkFile"}, {LORA_SYNC, "LORA_SYNC"}, {NTP_CONFIG, "NTP_CONFIG"},
        {g_uConfInfo, "proofreadTime/confInfo"}, {g_uReportTimeZoneInfo, "/Rest/timeZoneInfo"},
        {g_uTimeZoneInfo, "/Rest/timeZoneInfo"}, {g_uMonitorAuth, "/Rest/monitorAuth?passageway=1"},
        {g_tScreenShot, "SCREENSHOT"}, {g_tSetClearMedia, "CLEAR_MEDIA"},
        {g_strLayoutWidth, "100%"}, {g_strConstraintEnd, "4017-12-30T23:59:59Z+8:00"},
    };
    // STREQ compares the characters, not the pointers.
    for (const auto& c : cases) EXPECT_STREQ(c.first, c.second);
}

// GetEnumIndex matches case-sensitively. An unknown name, an empty name and an empty table all
// give 0, the same as a match at the first entry. A repeated name gives its last position, 4 for
// "X" in twice.
TEST(EnumNames, GetEnumIndex) {
    struct Case { const std::vector<std::string>* table; const char* name; int index; };
    const std::vector<std::string> twice = {"A", "X", "B", "C", "X"};
    const std::vector<std::string> empty;
    const Case cases[] = {
        {&MediaTypeNames, "VIDEO", 1}, {&MediaTypeNames, "COUNT_TIMER", 18}, {&MediaTypeNames, "PICTURE", 0},
        {&MediaTypeNames, "video", 0}, {&MediaTypeNames, "", 0}, {&twice, "X", 4}, {&empty, "X", 0},
        {&PickPolicyEnumNames, "ARRAY_MODE", 0}, {&PickPolicyEnumNames, "ORDER_BY_IDARRAY_MODE", 2},
        {&JobTypeNames, "SCREENPOWER", 2}, {&TemperatureUnitNames, "Fahrenheit", 1},
        {&EffectsAnimationNames, "MARQUEE_UP", 2}, {&MoveTypeNames, "MARQUEE_UP", 5},
    };
    // The same name can have different positions in different tables: MARQUEE_UP is 2 in one table
    // and 5 in the other.
    for (const auto& c : cases) EXPECT_EQ(GetEnumIndex(*c.table, c.name), c.index) << c.name;
    // 19 media type names, so COUNT_TIMER at 18 is the last one.
    EXPECT_EQ(MediaTypeNames.size(), 19u);
    EXPECT_EQ(WidgetPickPolicyEnumNames.size(), 7u);
}

}  // namespace
