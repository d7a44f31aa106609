/*
 * Gives stream and colourful-text content their non-empty defaults, and binds news feed, stream
 * and colourful text records to JSON in both directions with every key optional. A missing key
 * keeps the constructed value. So a stream read without its subType key stays "STREAM", and
 * colourful content without content keeps the prompt text.
 */
#include "jsonserializer/feedcontents.h"

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonrecord.h"

namespace ns {

StreamMetadata::StreamMetadata() : subType("STREAM") {}

ColorfulContent::ColorfulContent() : content("请输入文字") {}

// updatePeriod uses rec::I64 for its 64-bit field; when absent, it stays 60000 in a fresh record.
DORVAN_JSON_RECORD(RSSMetaData,
    rec::opt<rec::I64>(g_jUpdatePeriod, &RSSMetaData::updatePeriod),
    rec::opt(g_jTitleEnable, &RSSMetaData::titleEnable),
    rec::opt(g_jPubTimeEnable, &RSSMetaData::pubTimeEnable),
    rec::opt(g_jBodyEnable, &RSSMetaData::bodyEnable),
    rec::opt(g_jBodyImageEnable, &RSSMetaData::bodyImageEnable),
    rec::opt(g_jTextAttributes, &RSSMetaData::textAttributes),
    rec::opt(g_jDisplayStyle, &RSSMetaData::displayStyle))

DORVAN_JSON_RECORD(StreamMediaData,
    rec::opt(g_jSrc, &StreamMediaData::src),
    rec::opt(g_jProtocolType, &StreamMediaData::stream_media_protocol_type),
    rec::opt(g_jVideoType, &StreamMediaData::stream_media_type),
    rec::opt(g_jVolume, &StreamMediaData::volume))

DORVAN_JSON_RECORD(StreamMetadata,
    rec::opt(g_jSubType, &StreamMetadata::subType),
    rec::opt(g_jModelData, &StreamMetadata::modelData))

DORVAN_JSON_RECORD(ColorfulContent,
    rec::opt(g_jContent, &ColorfulContent::content),
    rec::opt(g_jScrollAttributes, &ColorfulContent::scrollAttributes),
    rec::opt(g_jTextAttributes, &ColorfulContent::textAttributes),
    rec::opt(g_jOffSetInfo, &ColorfulContent::offSetInfo).never())

DORVAN_JSON_RECORD(ColorfulText,
    rec::opt(g_jContent, &ColorfulText::content))

}  // namespace ns
