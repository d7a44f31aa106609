// The state of one program conversion, shared by the converter files of
// ProgramProtoConversion; each conversion has its own.
#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "jsonserializer/cloudprogramdocument.h"
#include "jsonserializer/cloudpublish.h"
#include "qeltoprogram/conversionrules.h"
#include "qeltoprogram/programprotoconversion.h"

struct ProgramProtoConversion::Conversion {
    ns::UploadProgram request;
    ns::EditProgramQelto document;
    ns::EditProgramQeltoPageData page;
    int32_t layerIndex = 1000;  // ids of layers and picture items
    int32_t textCount = 0;      // text widgets converted so far
    std::set<std::string> identifiers;
};

namespace protoconversion {

constexpr const char* kItemOrigin = "btn";
constexpr const char* kLayerPrefix = "_Layer_";
constexpr const char* kPagePrefix = "_Page_";
constexpr int32_t kFixedItemId = 11;  // video, clock and weather items

template <class Props>
void placeIn(Props& props, const WindowBox& box) {
    props.width = box.width;
    props.height = box.height;
    props.top = box.top;
    props.left = box.left;
}

// The play settings of a picture or text item: no audio, in order.
ns::EditProgramQeltoAudioData silentItemAudio();

}  // namespace protoconversion
