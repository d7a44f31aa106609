/*
 * Defines the rich-text and picture-group conversions with every key under rec::opt. Absent keys
 * keep the constructor or member defaults, such as the black background, the "CENTER" alignments,
 * attribute key 1 and a 5000 duration.
 */
#include "jsonserializer/richtextrecords.h"

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonrecord.h"

namespace ns {

// A paragraph read without "backgroundColor" keeps this value rather than an empty text.
Paragraph::Paragraph() : backgroundColor("#000000FF") {}

// Both alignments default to "CENTER"; they are read from the keys named by g_jVVerTextAlignment
// and g_jHHorTextAlignment.
RichTextInfo::RichTextInfo() : VerTextAlignment("CENTER"), HorTextAlignment("CENTER") {}

// A segment without "attributeKey" keeps 1 and is styled by the TextAttribute whose key is 1.
DORVAN_JSON_RECORD(Seg,
    rec::opt(g_jAttributeKey, &Seg::attributeKey),
    rec::opt(g_jContent, &Seg::content))

DORVAN_JSON_RECORD(Line,
    rec::opt(g_jSegs, &Line::segs))

DORVAN_JSON_RECORD(Paragraph,
    rec::opt(g_jVerticalAlignment, &Paragraph::verticalAlignment),
    rec::opt(g_jHorizontalAlignment, &Paragraph::horizontalAlignment),
    rec::opt(g_jBackgroundColor, &Paragraph::backgroundColor),
    rec::opt(g_jLineSpacing, &Paragraph::lineSpacing),
    rec::opt(g_jLetterSpacing, &Paragraph::letterSpacing),
    rec::opt(g_jLines, &Paragraph::lines))

DORVAN_JSON_RECORD(RichTextContent,
    rec::opt(g_jDisplayStyle, &RichTextContent::displayStyle),
    rec::opt(g_jTextAttributes, &RichTextContent::textAttributes),
    rec::opt(g_jAutoPaging, &RichTextContent::autoPaging),
    rec::opt(g_jParagraphs, &RichTextContent::paragraphs),
    rec::opt(g_jBackgroundMusic, &RichTextContent::backgroundMusic))

DORVAN_JSON_RECORD(RichTextInfoPictureList,
    rec::opt(g_jId, &RichTextInfoPictureList::id),
    rec::opt(g_jDataSource, &RichTextInfoPictureList::dataSource),
    rec::opt(g_jOriginalDataSource, &RichTextInfoPictureList::originalDataSource),
    rec::opt(g_jEnable, &RichTextInfoPictureList::enable),
    rec::opt(g_jDuration, &RichTextInfoPictureList::duration),
    rec::opt(g_jInAnimation, &RichTextInfoPictureList::inAnimation))

DORVAN_JSON_RECORD(RichTextInfo,
    rec::opt(g_jType, &RichTextInfo::type),
    rec::opt(g_jItemSource, &RichTextInfo::itemSource),
    rec::opt(g_jContent, &RichTextInfo::content),
    rec::opt(g_jVVerTextAlignment, &RichTextInfo::VerTextAlignment),
    rec::opt(g_jHHorTextAlignment, &RichTextInfo::HorTextAlignment),
    rec::opt(g_jPictureList, &RichTextInfo::pictureList))

}  // namespace ns
