/*
 * Lists each enum's wire names in index order at namespace scope, outside ns. GetEnumIndex turns a
 * name back into its position in a given table. Inserting a name into a table shifts the index of
 * every name after it.
 */
#include "jsonserializer/enumnames.h"

// "DEFAULT" sits at index 0, which is also what GetEnumIndex returns for an unknown name in this
// table.
const std::vector<std::string> PickType = {"DEFAULT", "TEMPORARILY_REPLACE", "RELATIVE_TEMPORARILY_PLAY", "ABS_TEMPORARILY_PLAY"};
const std::vector<std::string> DisplayRatioNames = {"FULL", "ORIGINAL_SIZE", "ORIGINAL_RATIO", "R16_9", "R4_3", "CUSTOM"};
// Because "BOLD" is at index 0, an unrecognised font style name resolves to BOLD, not NORMAL.
const std::vector<std::string> CustomFontStyleNames = {"BOLD", "NORMAL", "ITALIC", "BOLD_ITALIC"};
const std::vector<std::string> SwitchingTypeNames = {"PAGE_SWITCH", "SCROLL", "STATIC"};
// Names shared with EffectsAnimationNames sit at other positions: "MARQUEE_LEFT" is 2 here but 1
// there. Each name must therefore be looked up in the table of its own enum.
const std::vector<std::string> MoveTypeNames = {"CLOCK_WISE", "ANTI_CLOCK_WISE", "MARQUEE_LEFT", "MARQUEE_RIGHT", "MARQUEE_DOWN", "MARQUEE_UP"};
// "CENTER" is index 1 here and also index 1 in VAlignmentNames.
const std::vector<std::string> HAlignmentNames = {"LEFT", "CENTER", "RIGHT"};
const std::vector<std::string> VAlignmentNames = {"TOP", "CENTER", "BOTTOM"};
// Nineteen names; for example, "RT_MEDIA" is index 17 and "COUNT_TIMER" is 18.
const std::vector<std::string> MediaTypeNames = {"PICTURE", "VIDEO", "AUDIO", "GIF", "HTML", "PLUGIN_H5", "RICH_TEXT", "ARCH_TEXT", "ANALOG_CLOCK", "DIGITAL_CLOCK", "SIMPLE_RSS", "SIMPLE_WEATHER", "BORDER", "STREAM_VIDEO", "STREAM_MEDIA", "COLORFUL_TEXT", "PICTURE_GROUP", "RT_MEDIA", "COUNT_TIMER"};
const std::vector<std::string> TopTypeNames = {"ALWAYS", "NEVER", "PLAYING"};
const std::vector<std::string> SubTypeNames = {"WEATHER", "ANALOG_CLOCK", "DIGITAL_CLOCK", "CALENDAR"};
const std::vector<std::string> TemperatureUnitNames = {"Celsius", "Fahrenheit"};
const std::vector<std::string> EffectsAnimationNames = {"NONE", "MARQUEE_LEFT", "MARQUEE_UP", "MARQUEE_RIGHT", "MARQUEE_DOWN"};
const std::vector<std::string> PlayPolicyNames = {"ORDER", "RANDOM"};
const std::vector<std::string> JobTypeNames = {"REBOOT", "UPDATE", "SCREENPOWER", "OPEN_SCREEN", "CLOSE_SCREEN", "CLEAR_MEDIA", "OPEN_SYNC_PLAY", "CLOSE_SYNC_PLAY", "SCREENSHOT"};
const std::vector<std::string> ExcutionTypeNames = {"UPDATE", "REPLACE"};
const std::vector<std::string> PacketTypeNames = {"BUNDLE", "SINGLE"};
const std::vector<std::string> FoldOrientations = {"HORIZONTAL", "VERTICAL"};
const std::vector<std::string> ModeNames = {"MASTER", "SLAVE"};
const std::vector<std::string> PickPolicyEnumNames = {"ORDER_MODE", "MIX_MODE", "ORDER_BY_IDARRAY_MODE"};
const std::vector<std::string> PageTypeEnumNames = {"PAGE", "PLAYLIST"};
// Holds the same two names, in the same order, as SceneRulesType.
const std::vector<std::string> RulesEnumNames = {"DURATION", "TIMES"};
const std::vector<std::string> WidgetPickPolicyEnumNames = {"ORDER", "ORDER_N", "ORDER_ONE_ANOTHER_N", "RANDOM_ORDER", "RANDOM_ORDER_N", "RANDOM", "RANDOM_N"};
const std::vector<std::string> ConstraintType = {"NORMAL", "SPOTS"};
const std::vector<std::string> SceneRulesType = {"DURATION", "TIMES"};

// A linear scan compares name against every entry. A missing name, or an empty table, gives 0. For
// example, "FOO" in HAlignmentNames yields 0, the same as "LEFT", so a caller cannot tell a miss
// from the first name.
int GetEnumIndex(const std::vector<std::string>& table, const std::string& name) {
    // 0 serves both as the index of the first name and as the not-found result.
    int result = 0;
    for (size_t i = 0; i < table.size(); ++i) {
        // The loop does not break on a match, so if a table held a name twice, the later index
        // would be returned.
        if (table[i] == name) result = static_cast<int>(i);
    }
    return result;
}
