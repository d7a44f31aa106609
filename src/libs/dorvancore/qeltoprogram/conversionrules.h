// The reading rules the program conversion applies to a local program's
// values: layout percentages, play times, effect codes, colours, widget
// names and clock patterns. Pure functions; a value that cannot be read the
// conversion's way throws ConversionFailure.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace ns {
struct Layouts;
}

namespace protoconversion {

// A local program the cloud document cannot be built from.
class ConversionFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A layout text as a percentage: the text before the character that
// precedes its last "%" ("50.0%" is 50, "50%" is 5), or the whole text when
// it holds no "%"; 0 when no number starts it.
double layoutPercent(const std::string& text);

struct WindowBox {
    float width = 0;
    float height = 0;
    float top = 0;
    float left = 0;
};
// A window's box on a program of the given size texts (0 when no number).
WindowBox windowBox(const ns::Layouts& layout, const std::string& programWidth, const std::string& programHeight);

// A window's play time in seconds as the cloud shows it: rounded to
// hundredths, without trailing zeros ("15", "12.5", "12.34").
std::string durationText(float seconds);

// Whole seconds of a duration in milliseconds, held in 32 bits.
int32_t wholeSeconds(int64_t milliseconds);
// A number truncated towards zero, held in 32 bits (NaN gives 0).
int32_t truncated(double value);

// The cloud's effect index of a local entry-effect code; 0 for unknown codes.
int32_t effectIndex(int32_t localCode);

// A widget name without its "[(_" ... ")]" tag.
std::string cleanWidgetName(const std::string& name);

// The part of a colour text from three characters after its first "#"
// (from the third character when it holds none; "" when it is shorter).
std::string colourDigits(const std::string& colour);
// A background colour: "transparent" for the exact text "#00000000 ",
// else its colourDigits.
std::string backgroundDigits(const std::string& colour);
// The same as a CSS value: "transparent" or "#" and the digits.
std::string cssBackground(const std::string& colour);

// Text made safe inside HTML content and quoted attributes.
std::string htmlEscape(const std::string& text);

// The file extension after the last "." of a path (the whole path when none).
std::string extensionOf(const std::string& path);

// A video's play time in seconds: from the widget's "durationTime" when it
// is not empty ("h:mm:ss" or "mm:ss"), else from the media's "hh:mm:ss".
float videoPlayTime(const std::string& widgetText, const std::string& mediaText);

// The digital clock's date and time formats cut from its display pattern.
struct ClockFormats {
    std::string dateFormat;
    std::string timeFormat;
    int32_t multiline = 0;
};
// Throws ConversionFailure for a one-line pattern whose first ":" is missing
// or stands in its first two characters.
ClockFormats clockFormats(const std::string& regular);

// A text without any `c`.
std::string withoutCharacter(const std::string& text, char c);

// One local name and the cloud's name for it.
struct NameMapping {
    const char* local;
    const char* cloud;
};
// The cloud's name of a local name in the table, `otherwise` when absent.
template <size_t N>
std::string mappedName(const NameMapping (&table)[N], const std::string& local, const char* otherwise) {
    for (const NameMapping& row : table)
        if (local == row.local) return row.cloud;
    return otherwise;
}

// The language of a clock or weather item: "cn" is "zh-CN", others as given.
std::string itemLanguage(const std::string& lang);

}  // namespace protoconversion
