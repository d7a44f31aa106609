// ProgramProtoConversion: a rich-text widget becomes one cloud text item
// that shows its first run of text as an HTML fragment.
#include <nlohmann/json.hpp>

#include "jsonserializer/programwindows.h"
#include "kelmfunc.h"
#include "qeltoprogram/conversionstate.h"
#include "spdlogger.h"

namespace {

// Text items are numbered from this base by c.textCount. This file reads c.textCount but never
// changes it, so distinct ids depend on the caller advancing it.
constexpr int32_t kTextItemBaseId = 1000;
constexpr int32_t kTextDurationText = 5;

// The pieces of the text's HTML; every outside value in them is escaped.
struct TextHtmlPieces {
    std::string size;        // S
    std::string height;      // H
    std::string family;      // F
    std::string background;  // B
    std::string underline;   // U
    std::string text;        // T

    // Opens a span that the caller must close. Example: family Serif, size 24, height 26 and
    // background ffffff give <span style =
    // "font-family:Serif;font-size:24px;line-height:26px;background-color:#ffffff;">.
    std::string familySpan() const {
        return "<span style = \"font-family:" + family + ";font-size:" + size + "px;line-height:" + height +
               "px;background-color:#" + background + ";\">";
    }
    std::string sizeStyle() const { return "font-size:" + size + "px;line-height:" + height + "px;"; }
    std::string heightStyle() const { return "line-height:" + height + "px;"; }
};

// The fragment inside the coloured wrapper, by font style, underline and
// whether the family is Arial (which the cloud's page shows by default).
std::string innerTextHtml(const TextHtmlPieces& p, const std::string& style, bool underline, bool arial) {
    const std::string u = underline ? p.underline : std::string();
    const std::string uEnd = underline ? "</u>" : "";
    // Style names are matched exactly. A style outside the four handled ones falls through to an
    // empty fragment, which leaves divHtml with only its coloured wrapper.
    if (style == "NORMAL") {
        // For Arial no family span is written, only the size and line height.
        if (arial) return "<span style = \"" + p.sizeStyle() + "\">" + u + p.text + uEnd + "</span>";
        return p.familySpan() + u + p.text + uEnd + "</span>";
    }
    if (style == "BOLD") {
        if (arial) return "<strong style = \"" + p.sizeStyle() + "\">" + u + p.text + uEnd + "</strong>";
        return p.familySpan() + "<strong style = \"" + p.heightStyle() + "\">" + u + p.text + uEnd +
               "</strong></span>";
    }
    if (style == "ITALIC") {
        if (arial) return "<em style=\"" + p.sizeStyle() + "\">" + u + p.text + uEnd + "</em>";
        return p.familySpan() + "<em style=\"" + p.heightStyle() + "\">" + u + p.text + "</em>" + uEnd + "</span>";
    }
    if (style == "BOLD_ITALIC") {
        if (underline && arial)
            return "<strong style = \"" + p.sizeStyle() + "\">" + u + "<em style = \"" + p.sizeStyle() + "\">" +
                   p.text + "</em></u></strong>";
        if (underline)
            return p.familySpan() + "<strong style = \"" + p.heightStyle() + "\">" + u + "<em style = \"" +
                   p.heightStyle() + "\">" + p.text + "</em></u></strong></span>";
        const std::string bareEm = " <em style = line-height:" + p.height + "px;";
        return p.familySpan() + "<strong style = \"" + p.heightStyle() + "\">" + bareEm + ">" + "</em>" + bareEm +
               "\">" + p.text + "</em>" + bareEm + "></em></strong></span>";
    }
    return "";
}

// Maps the widget's alignment names to the cloud's CSS values. An unknown name keeps the fallback
// passed to mappedName.
const protoconversion::NameMapping kTextVerticalAligns[] = {
    {"TOP", "top"}, {"CENTER", "middle"}, {"BOTTOM", "bottom"}};
const protoconversion::NameMapping kTextHorizontalAligns[] = {
    {"LEFT", "left"}, {"CENTER", "center"}, {"RIGHT", "right"}};
// Scroll animation codes for the cloud. An unknown animation, and every item that does not scroll,
// gets "40".
const protoconversion::NameMapping kTextScrollAnimations[] = {
    {"MARQUEE_LEFT", "40"}, {"MARQUEE_UP", "41"}, {"MARQUEE_RIGHT", "42"}, {"MARQUEE_DOWN", "43"}};

}  // namespace

void ProgramProtoConversion::archTextConversion(Conversion& c, ns::EditProgramQeltoLayersProps& props,
                                                const ns::Widget& widget, const ns::WidgetContainers& window) {
    using namespace protoconversion;
    const ns::RichTextContent& content = widget.richTextInfo.content;
    // Only the first text attribute, the first paragraph and the first segment of that paragraph's
    // first line feed the HTML, so each must exist. A missing one throws ConversionFailure and no
    // item is added.
    if (content.textAttributes.empty()) throw ConversionFailure("a text widget without text attributes");
    if (content.paragraphs.empty()) throw ConversionFailure("a text widget without paragraphs");
    const ns::Paragraph& firstParagraph = content.paragraphs.front();
    if (firstParagraph.lines.empty() || firstParagraph.lines.front().segs.empty())
        throw ConversionFailure("a text widget whose first paragraph has no text");
    const ns::TextProperty& look = content.textAttributes.front().attributes;
    if (look.font.family.empty()) throw ConversionFailure("a text widget without a font family");
    const ns::DisplayStyle& display = content.displayStyle;
    const int32_t seconds = wholeSeconds(widget.duration);

    ns::EditProgramQeltoVideoPropsItems item;
    ns::EditProgramQeltoTextProps& text = item.textProps;
    placeIn(text, windowBox(window.layout, c.request.programWidth, c.request.programHeight));
    text.duration = static_cast<float>(seconds);
    text.mediaName = "文本";
    text.divText = "";
    text.offsetY = display.offset.y;

    TextHtmlPieces pieces;
    pieces.size = std::to_string(look.font.size);
    // The line height is the font size plus 2, widened to 64 bits before the addition; size 24
    // gives "26".
    pieces.height = std::to_string(static_cast<int64_t>(look.font.size) + 2);
    // The underline tag uses the font size as its line height, not the derived height.
    pieces.underline = "<u style = \"line-height:" + pieces.size + "px;\">";
    const std::string& paragraphBackground = firstParagraph.backgroundColor;
    // There are two backgrounds: the item's comes from the first paragraph, the span's from the
    // first text attribute.
    text.backgroundColor = cssBackground(paragraphBackground);
    pieces.background = htmlEscape(backgroundDigits(look.backgroundColor));
    pieces.family = htmlEscape(look.font.family.front());
    pieces.text = htmlEscape(firstParagraph.lines.front().segs.front().content);
    const std::string inner =
        innerTextHtml(pieces, look.font.style, look.font.isUnderline, look.font.family.front() == "Arial");

    ns::EditProgramQeltoDivStyle& div = text.divStyle;
    div.display = "table-cell";
    // Cleared so that the field stays empty when no paragraph names a known alignment.
    div.vertical_align.clear();
    div.text_align.clear();
    // Every paragraph is visited, although the HTML shows only the first. Letter and line spacing
    // end up as the last paragraph's, and the alignments as the last known ones.
    for (const ns::Paragraph& paragraph : content.paragraphs) {
        // An unknown alignment keeps what an earlier paragraph set.
        div.vertical_align =
            mappedName(kTextVerticalAligns, paragraph.verticalAlignment, div.vertical_align.c_str());
        div.text_align = mappedName(kTextHorizontalAligns, paragraph.horizontalAlignment, div.text_align.c_str());
        div.letter_spacing = std::to_string(paragraph.letterSpacing) + "px";
        div.lineSpacing = std::to_string(paragraph.lineSpacing) + "px";
    }

    // The wrapper sets colour, size, background and line height, then holds the style fragment.
    // Example: colour digits ff0000, size 24 and background ffffff give <span style
    // ="color:#ff0000;font-size:24px;line-height:26px;background-color:#ffffff;line-height:26px;">
    // around the fragment.
    text.divHtml = "<span style =\"color:#" + htmlEscape(colourDigits(look.textColor)) + ";" + pieces.sizeStyle() +
                   "background-color:#" + pieces.background + ";" + pieces.heightStyle() + "\">" + inner +
                   "</span>";
    DLOG_DEBUG("ProgramProtoConversion::archTextConversion divHtml={}", text.divHtml);
    div.word_wrap = "break-word";
    div.word_break = "break-all";
    // The div's font family is the raw first family, unlike the escaped copy used in the HTML.
    div.font_family = look.font.family.front();
    div.font_size = pieces.size + "px";
    div.line_height = pieces.height + "px";
    div.padding_left = "4px";
    div.padding_right = "4px";
    text.lineHeight = pieces.height + "px";
    text.durationType = 0;
    text.oldPlayTimes = seconds;
    text.durationText = kTextDurationText;
    text.mediaUnique = "";
    const bool scrolls = display.type == "SCROLL";
    const bool pages = display.type == "PAGE_SWITCH";
    // SCROLL gives play mode 0, PAGE_SWITCH gives 1, and any other display type gives 2.
    text.playMode = scrolls ? 0 : pages ? 1 : 2;
    const ns::ScrollEffect& effect = display.scrollAttributes.effects;
    text.scroll.animation = scrolls ? mappedName(kTextScrollAnimations, effect.animation, "40") : "40";
    // Speed, loop and loop margin are copied whatever the display type.
    text.scroll.speed = truncated(effect.speed);
    text.scroll.loop = effect.isHeadTail;
    text.scroll.loopMargin = stringToInt(effect.headTailSpacing);
    // Page-switch values come from the widget only when it pages; otherwise the in-animation and
    // the remain duration are both 1.
    text.pageSwitch.inAnimationType = pages ? effectIndex(display.pageSwitchAttributes.inAnimation.type) : 1;
    text.pageSwitch.inAnimationDuration = 1;
    text.pageSwitch.remainDuration = pages ? 5 : 1;
    text.backgroundMusic = ns::EditProgramQeltoBackgroundMusic{};
    text.audioData = silentItemAudio();
    text.readingOrder = 1;

    item.zIndex = window.zOrder;
    item.layerId = newIdentifier(c, kLayerPrefix);
    item.origin = kItemOrigin;
    item.id = kTextItemBaseId + c.textCount;
    item.widgetType = ns::kQeltoWidgetText;
    props.items.push_back(std::move(item));
}
