// Content of "ARCH_TEXT" (paragraphs of lines of styled runs) and
// "PICTURE_GROUP" (pictures shown in turn) widgets. Every key optional when
// read; nested records fresh, lists rebuilt.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "jsonserializer/textrecords.h"
#include "jsonserializer/updaterecords.h"

namespace ns {

// A run styled by the content's TextAttribute whose "key" equals attributeKey.
struct Seg {
    int32_t attributeKey = 1;
    std::string content;
};

struct Line {
    std::vector<Seg> segs;
};

struct Paragraph {
    Paragraph();
    std::string verticalAlignment;
    std::string horizontalAlignment;
    std::string backgroundColor;  // "#000000FF"
    int32_t lineSpacing = 2;
    int32_t letterSpacing = 0;
    std::vector<Line> lines;
};

struct RichTextContent {
    DisplayStyle displayStyle;
    std::vector<TextAttribute> textAttributes;
    bool autoPaging = true;
    std::vector<Paragraph> paragraphs;
    BackgroundMusic backgroundMusic;
};

struct RichTextInfoPictureList {
    std::string id;
    std::string dataSource;
    std::string originalDataSource;
    bool enable = false;
    int32_t duration = 5000;
    Animation inAnimation;
};

struct RichTextInfo {
    RichTextInfo();
    std::string type;
    std::string itemSource;
    RichTextContent content;
    std::string VerTextAlignment;  // "CENTER"
    std::string HorTextAlignment;  // "CENTER"
    std::vector<RichTextInfoPictureList> pictureList;
};

void to_json(nlohmann::json& j, const Seg& r);
void from_json(const nlohmann::json& j, Seg& r);
void to_json(nlohmann::json& j, const Line& r);
void from_json(const nlohmann::json& j, Line& r);
void to_json(nlohmann::json& j, const Paragraph& r);
void from_json(const nlohmann::json& j, Paragraph& r);
void to_json(nlohmann::json& j, const RichTextContent& r);
void from_json(const nlohmann::json& j, RichTextContent& r);
void to_json(nlohmann::json& j, const RichTextInfoPictureList& r);
void from_json(const nlohmann::json& j, RichTextInfoPictureList& r);
void to_json(nlohmann::json& j, const RichTextInfo& r);
void from_json(const nlohmann::json& j, RichTextInfo& r);

}  // namespace ns
