// Content of news feed ("SIMPLE_RSS"), stream ("STREAM_MEDIA") and
// colourful text ("COLORFUL_TEXT") widgets. Every key optional when read;
// nested records fresh.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "jsonserializer/textrecords.h"
#include "jsonserializer/updaterecords.h"

namespace ns {

struct RSSMetaData {
    // Kept when the key is absent, as are the four enable flags, which start true.
    int64_t updatePeriod = 60000;
    bool titleEnable = true;
    bool pubTimeEnable = true;
    bool bodyEnable = true;
    bool bodyImageEnable = true;
    RssTextAttribute textAttributes;
    DisplayStyle displayStyle;
};

// The two stream_media_* fields are bound to the g_jProtocolType and g_jVideoType keys, so their
// JSON names are not the field names.
struct StreamMediaData {
    std::string src;
    std::string stream_media_protocol_type;
    std::string stream_media_type;
    // Default for a stream read without a volume key.
    int32_t volume = 10000;
};

struct StreamMetadata {
    // Sets subType, so a record serialised before any read writes "STREAM".
    StreamMetadata();
    std::string subType;  // "STREAM"
    StreamMediaData modelData;
};

// Because offSetInfo is skipped when writing, a record that is read and then written loses it.
struct ColorfulContent {
    ColorfulContent();
    std::string content;  // an "enter text" prompt
    ScrollAttributes scrollAttributes;
    TextProperty textAttributes;
    OffSetInfo offSetInfo;  // read, never written
};

struct ColorfulText {
    // Nested whole under one content key, so the inner defaults apply when the inner object omits
    // keys.
    ColorfulContent content;
};

void to_json(nlohmann::json& j, const RSSMetaData& r);
void from_json(const nlohmann::json& j, RSSMetaData& r);
void to_json(nlohmann::json& j, const StreamMediaData& r);
void from_json(const nlohmann::json& j, StreamMediaData& r);
void to_json(nlohmann::json& j, const StreamMetadata& r);
void from_json(const nlohmann::json& j, StreamMetadata& r);
void to_json(nlohmann::json& j, const ColorfulContent& r);
void from_json(const nlohmann::json& j, ColorfulContent& r);
void to_json(nlohmann::json& j, const ColorfulText& r);
void from_json(const nlohmann::json& j, ColorfulText& r);

}  // namespace ns
