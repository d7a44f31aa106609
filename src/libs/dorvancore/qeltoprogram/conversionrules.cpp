/*
 * Implements the protoconversion reading rules as stateless functions: numbers are read with
 * std::atof, so unreadable text becomes 0 instead of failing, and window boxes are scaled from
 * layout percentages of the program size. Play times, durations, effect codes, colours, widget
 * names and clock patterns are each cut or looked up by fixed position rules. clockFormats signals
 * a pattern it cannot cut by throwing ConversionFailure, while the other functions fall back to 0,
 * empty text or the input itself.
 */
#include "qeltoprogram/conversionrules.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "jsonserializer/programwindows.h"
#include "kelmfunc.h"

namespace protoconversion {

namespace {

// Ascending local effect codes; the cloud index is the position from 1.
const int32_t kLocalEffectCodes[] = {
    0x00, 0x01, 0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x20, 0x21, 0x22, 0x23, 0x30, 0x31, 0x32,
    0x33, 0x34, 0x35, 0x40, 0x41, 0x50, 0x51, 0x60, 0x61, 0x70, 0x80, 0x90, 0xa0, 0xb0, 0xb1, 0xc0,
    0xc1, 0xc2, 0xc3, 0xd0, 0xd1, 0xd2, 0xd3, 0xe0, 0xe1, 0xe2, 0xe3, 0xf0, 0xf1, 0xf2, 0xf3,
};

// Compared with ==, so only this text with its trailing space reads as transparent; "#00000000"
// without the space goes through colourDigits and gives "000000".
const char* const kTransparentBackground = "#00000000 ";

// Reads only the leading number: "12px" gives 12 and "abc" gives 0, with no exception.
double conversionNumber(const std::string& text) { return std::atof(text.c_str()); }

// "h:mm:ss": hours before the first ":", two minute digits after it, seconds
// after the last ":".
double conversionHoursMinutesSeconds(const std::string& text) {
    // Example: "1:05:30" has first 1 and last 4, so hours "1", minutes "05" and seconds "30" give
    // 3600 + 300 + 30 = 3930. With no ":" at all, the whole text is read as hours and as seconds,
    // and its first two characters as minutes.
    const size_t first = text.find(':');
    const size_t last = text.rfind(':');
    const std::string hours = first == std::string::npos ? text : text.substr(0, first);
    const std::string minutes = first == std::string::npos ? text.substr(0, 2) : text.substr(first + 1, 2);
    const std::string seconds = last == std::string::npos ? text : text.substr(last + 1);
    return conversionNumber(hours) * 3600 + conversionNumber(minutes) * 60 + conversionNumber(seconds);
}

}  // namespace

double layoutPercent(const std::string& text) {
    // The last "%" is used; when "%" is the first character, the result is 0.
    const size_t mark = text.rfind('%');
    if (mark == std::string::npos) return conversionNumber(text);
    // Example: "50.0%" has its mark at 4, so the text "50." is read and gives 50.
    return mark == 0 ? 0.0 : conversionNumber(text.substr(0, mark - 1));
}

WindowBox windowBox(const ns::Layouts& layout, const std::string& programWidth, const std::string& programHeight) {
    // Both program sizes are read once; each layout value is then a percentage of them. Example:
    // width "1920" with a layout width of "50.0%" gives 960, and a layout x of "25.0%" gives left
    // 480.
    const double w = conversionNumber(programWidth);
    const double h = conversionNumber(programHeight);
    WindowBox box;
    box.width = static_cast<float>(w * layoutPercent(layout.width) / 100);
    box.height = static_cast<float>(h * layoutPercent(layout.height) / 100);
    box.left = static_cast<float>(w * layoutPercent(layout.x) / 100);
    box.top = static_cast<float>(h * layoutPercent(layout.y) / 100);
    return box;
}

std::string durationText(float seconds) {
    // Adding 0.005 before truncating rounds to hundredths. Example: 1.996 becomes 200 hundredths,
    // std::to_string gives "2.000000", and the trimming below returns "2"; 12.5 gives "12.500000"
    // and then "12.5".
    const float hundredths = static_cast<float>(std::trunc((static_cast<double>(seconds) + 0.005) * 100));
    const std::string fixed = std::to_string(hundredths / 100);
    const size_t point = fixed.rfind('.');
    // Returns the text unchanged when it has fewer than two digits after its point.
    if (point == std::string::npos || point + 2 >= fixed.size()) return fixed;
    const std::string whole = fixed.substr(0, point);
    const char first = fixed[point + 1];
    const char second = fixed[point + 2];
    if (second == '0' && first == '0') return whole;
    if (second == '0') return whole + "." + first;
    return whole + "." + first + second;
}

// The division happens on the integer before conversion, so 1999 ms gives 1.
int32_t wholeSeconds(int64_t milliseconds) { return truncated(static_cast<double>(milliseconds / 1000)); }

int32_t truncated(double value) {
    if (std::isnan(value)) return 0;
    // Values at or beyond the int32 bounds saturate, so 3e9 gives 2147483647 instead of
    // overflowing the cast.
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// Linear scan that counts positions from 1: 0x00 gives 1, 0x01 gives 2, and a code not in the
// table falls through to 0.
int32_t effectIndex(int32_t localCode) {
    int32_t index = 1;
    for (int32_t code : kLocalEffectCodes) {
        if (code == localCode) return index;
        ++index;
    }
    return 0;
}

std::string cleanWidgetName(const std::string& name) {
    // Uses the first "[(_" and the first ")]". Example: "Logo[(_3)]" gives "Logo"; a name that
    // lacks either mark is returned as is.
    const size_t open = name.find("[(_");
    const size_t close = name.find(")]");
    if (open == std::string::npos || close == std::string::npos) return name;
    return name.substr(0, open) + name.substr(close + 2);
}

std::string colourDigits(const std::string& colour) {
    const size_t hash = colour.find('#');
    // Example: "#FF112233" starts at index 3 and gives "112233"; "FF112233" has no "#", so it
    // starts at index 2 and gives the same result.
    const size_t from = hash == std::string::npos ? 2 : hash + 3;
    return from < colour.size() ? colour.substr(from) : std::string();
}

std::string backgroundDigits(const std::string& colour) {
    return colour == kTransparentBackground ? std::string("transparent") : colourDigits(colour);
}

std::string cssBackground(const std::string& colour) {
    return colour == kTransparentBackground ? std::string("transparent") : "#" + colourDigits(colour);
}

// Works byte by byte; UTF-8 multi-byte sequences pass unchanged, because none of their bytes
// equals these ASCII characters.
std::string htmlEscape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        switch (ch) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += ch;
        }
    }
    return out;
}

std::string extensionOf(const std::string& path) {
    // Example: "media/clip.mp4" gives "mp4". The search covers the whole path, so a dot in a
    // directory name also counts.
    const size_t dot = path.rfind('.');
    return dot == std::string::npos ? path : path.substr(dot + 1);
}

float videoPlayTime(const std::string& widgetText, const std::string& mediaText) {
    if (widgetText.empty()) return static_cast<float>(conversionHoursMinutesSeconds(mediaText));
    const size_t first = widgetText.find(':');
    const size_t last = widgetText.rfind(':');
    // Two or more colons are read as "h:mm:ss". With one colon, the first two characters are
    // minutes and the rest after the colon is seconds, so "03:20" gives 3 * 60 + 20 = 200.
    if (first != last) return static_cast<float>(conversionHoursMinutesSeconds(widgetText));
    const std::string seconds = last == std::string::npos ? widgetText : widgetText.substr(last + 1);
    return static_cast<float>(conversionNumber(widgetText.substr(0, 2)) * 60 + conversionNumber(seconds));
}

ClockFormats clockFormats(const std::string& regular) {
    ClockFormats f;
    const size_t firstBreak = regular.find('\n');
    if (firstBreak != std::string::npos) {
        f.dateFormat = regular.substr(0, firstBreak);
        // Multi-line pattern: the date is everything before the first line break, and the time is
        // at most 11 characters after the last one. Example: "yyyy-MM-dd\nHH:mm:ss" gives
        // "yyyy-MM-dd" and "HH:mm:ss".
        f.timeFormat = regular.substr(regular.rfind('\n') + 1, 11);
        f.multiline = 1;
    } else {
        // One-line pattern: the date runs up to the first "&" (the whole pattern when there is
        // none), and the time is 10 characters starting two before the first ":". Example:
        // "yyyy-MM-dd&HH:mm:ss" has its colon at 13, so the time is cut from 11 and gives
        // "HH:mm:ss".
        f.dateFormat = regular.substr(0, regular.find('&'));
        const size_t colon = regular.find(':');
        if (colon == std::string::npos || colon < 2)
            throw ConversionFailure("clock pattern without a time to cut");
        f.timeFormat = regular.substr(colon - 2, 10);
        f.multiline = 0;
    }
    // "$" is removed only after cutting, so any "$" inside the cut still counts toward the 10 or
    // 11 characters.
    f.dateFormat = withoutCharacter(f.dateFormat, '$');
    f.timeFormat = withoutCharacter(f.timeFormat, '$');
    return f;
}

std::string withoutCharacter(const std::string& text, char c) {
    std::string kept;
    kept.reserve(text.size());
    for (char ch : text)
        if (ch != c) kept += ch;
    return kept;
}

std::string itemLanguage(const std::string& lang) { return lang == "cn" ? std::string("zh-CN") : lang; }

}  // namespace protoconversion
