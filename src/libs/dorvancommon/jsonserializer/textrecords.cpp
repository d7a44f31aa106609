/*
 * Defines the text-style records' JSON keys and the three constructors that give string members
 * their defaults. A fresh record read from a document missing a key keeps the constructor's value,
 * and TextProperty's construction also builds its CustomFont, so every fresh TextProperty starts
 * with Arial, NORMAL and size 16. TextProperty nests CustomFont and ColorfulTextEffect; SolidText,
 * TextAttribute and RssTextAttribute nest TextProperty; DisplayStyle nests the motion records.
 */
#include "jsonserializer/textrecords.h"

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonrecord.h"

namespace ns {

// The braces make family a list holding one name, Arial, not a single string.
CustomFont::CustomFont() : family{"Arial"}, style("NORMAL") {}

// Only backgroundColor carries eight hex digits; the text and shadow colours carry six.
TextProperty::TextProperty() : backgroundColor("#00FFFFFF"), textColor("#FF0000"), shadowColor("#00ff00") {}

DisplayStyle::DisplayStyle() : type("PAGE_SWITCH") {}

// ColorfulTextEffect reads colors with AppendTexts, so reading two documents of two colours each
// into the same effect leaves four. TextAttribute's key stays 1 when its key is absent.
DORVAN_JSON_RECORD(CustomFont,
    rec::opt(g_jFamily, &CustomFont::family),
    rec::opt(g_jStyle, &CustomFont::style),
    rec::opt(g_jSize, &CustomFont::size),
    rec::opt(g_jIsUnderline, &CustomFont::isUnderline))

DORVAN_JSON_RECORD(ColorfulTextEffect,
    rec::opt(g_jType, &ColorfulTextEffect::type),
    rec::opt<rec::AppendTexts>(g_jColors, &ColorfulTextEffect::colors),
    rec::opt(g_jTexture, &ColorfulTextEffect::texture),
    rec::opt(g_jTempTexturePath, &ColorfulTextEffect::TempTexturePath))

DORVAN_JSON_RECORD(TextProperty,
    rec::opt(g_jBackgroundColor, &TextProperty::backgroundColor),
    rec::opt(g_jTextColor, &TextProperty::textColor),
    rec::opt(g_jFont, &TextProperty::font),
    rec::opt(g_jShadowEnable, &TextProperty::shadowEnable),
    rec::opt(g_jShadowRadius, &TextProperty::ShadowRadius),
    rec::opt(g_jShadowDx, &TextProperty::ShadowDx),
    rec::opt(g_jShadowDy, &TextProperty::shadowDy),
    rec::opt(g_jShadowColor, &TextProperty::shadowColor),
    rec::opt(g_jStrokeEnable, &TextProperty::strokeEnable),
    rec::opt(g_jStrokeWidth, &TextProperty::strokeWidth),
    rec::opt(g_jLetterSpacing, &TextProperty::letterSpacing),
    rec::opt(g_jEffects, &TextProperty::effects))

DORVAN_JSON_RECORD(SolidText,
    rec::opt(g_jText, &SolidText::text),
    rec::opt(g_jTextAttributes, &SolidText::textAttributes))

DORVAN_JSON_RECORD(DisplayStyle,
    rec::opt(g_jType, &DisplayStyle::type),
    rec::opt(g_jSingleLine, &DisplayStyle::singleLine),
    rec::opt(g_jPageSwitchAttributes, &DisplayStyle::pageSwitchAttributes),
    rec::opt(g_jScrollAttributes, &DisplayStyle::scrollAttributes),
    rec::opt(g_jOffset, &DisplayStyle::offset))

DORVAN_JSON_RECORD(TextAttribute,
    rec::opt(g_jKey, &TextAttribute::key),
    rec::opt(g_jAttributes, &TextAttribute::attributes))

DORVAN_JSON_RECORD(RssTextAttribute,
    rec::opt(g_jTitle, &RssTextAttribute::title),
    rec::opt(g_jPubTime, &RssTextAttribute::pubTime),
    rec::opt(g_jBody, &RssTextAttribute::body))

}  // namespace ns
