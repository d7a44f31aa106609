// ProgramProtoConversion: picture, GIF and video widgets become items that
// point at the cloud media of the widget's name.
#include <thread>

#include <nlohmann/json.hpp>

#include "dorvansettings.h"
#include "filehelper.h"
#include "jsonserializer/cloudmedia.h"
#include "jsonserializer/jsonmodel.h"
#include "jsonserializer/programwindows.h"
#include "qeltoprogram/conversionstate.h"

namespace {

// Pause before each video lookup, easing the cloud's rate limit.
constexpr int64_t kVideoLookupPauseMs = 600;
// Written unchanged into every picture item this file builds.
constexpr int32_t kPictureOldPlayTimes = 20;

// Display ratios outside this table fall back per caller: "" for videos and "fill" for pictures.
const protoconversion::NameMapping kMediaDisplayWays[] = {{"FULL", "fill"}, {"ORIGINAL_SIZE", "contain"}};

// The oss path is built from the name it is given: videos pass the file's MD5 and pictures pass
// the media's unique value. Example: "abc" with "jpg" gives "/abc.jpg".
ns::EditProgramQeltoMediaInfo conversionMediaEntry(const ns::GetQeltoMediaListResponse4PalmoData& media,
                                         const std::string& ossName, const std::string& extension) {
    ns::EditProgramQeltoMediaInfo entry;
    entry.mid = media.mediaId;
    entry.oss = "/" + ossName + "." + extension;
    entry.pic = media.usageOssDir;
    entry.size = std::to_string(media.size);
    entry.thumb = media.thumbnailAddress;
    return entry;
}

ns::QeltoMediaEntity conversionMediaEntity(const ns::GetQeltoMediaListResponse4PalmoData& media) {
    ns::QeltoMediaEntity entity;
    entity.width = std::to_string(media.width);
    entity.height = std::to_string(media.height);
    return entity;
}

}  // namespace

// Every listed video whose name equals the cleaned widget name yields its own item, and playTime
// ends with the last match's value. The return value tells convertWindow whether to replace the
// widget's own duration with playTime.
bool ProgramProtoConversion::videoConversion(Conversion& c, ns::EditProgramQeltoLayersProps& props,
                                             const ns::Widget& widget, const ns::WidgetContainers& window,
                                             float& playTime) {
    using namespace protoconversion;
    // The digest of the local source file is both the media-info key and the oss name written
    // below.
    const std::string md5 = FileHelper::getFileMD5Code(widget.originalDataSource);
    const std::string extension = extensionOf(widget.originalDataSource);
    // Sleeps on the calling thread before each video lookup, so each video widget adds this pause
    // to the conversion.
    std::this_thread::sleep_for(dorvan::scaledMs(kVideoLookupPauseMs));
    ns::GetQeltoMediaListResponse4Palmo list;
    // mediaList throws ConversionFailure on a timeout or error code, and an unparsable reply
    // throws a JSON exception; both abort the conversion in editALLProgramQelto.
    ns::from_string(mediaList(c.request, "video"), list);

    ns::EditProgramQeltoMediaInfo entry;
    bool added = false;
    for (const auto& media : list.mediaList) {
        if (media.name != widget.name) continue;
        entry = conversionMediaEntry(media, md5, extension);
        // Overwritten on each match, so with several matches the last one decides.
        playTime = videoPlayTime(widget.durationTime, media.duration_time);

        ns::EditProgramQeltoVideoPropsItems item;
        item.widgetType = ns::kQeltoWidgetVideo;
        item.layerId = newIdentifier(c, kLayerPrefix);
        item.origin = kItemOrigin;
        item.id = kFixedItemId;
        item.zIndex = window.zOrder;
        item.media_entity = conversionMediaEntity(media);
        ns::EditProgramQeltoVideoProps& video = item.videoProps;
        placeIn(video, windowBox(window.layout, c.request.programWidth, c.request.programHeight));
        video.duration = playTime;
        video.mid = media.mediaId;
        video.mediaName = media.name;
        video.mediaUnique = media.unique;
        video.displayWay = mappedName(kMediaDisplayWays, widget.displayRatio, "");
        props.items.push_back(std::move(item));
        added = true;
    }
    // Kept under the file's digest even when the cloud lists no such media.
    c.document.mediaInfo.emplace(md5, entry);
    return added;
}

// Adds one item for each listed picture whose name matches; nothing is returned, so convertWindow
// keeps the widget's duration. Each item takes the next c.layerIndex as its id, while its zIndex
// counts matches from 0 within this widget instead of using the window's z-order.
void ProgramProtoConversion::pictureConversion(Conversion& c, ns::EditProgramQeltoLayersProps& props,
                                               const ns::Widget& widget, const ns::WidgetContainers& window) {
    using namespace protoconversion;
    ns::GetQeltoMediaListResponse4Palmo list;
    ns::from_string(mediaList(c.request, "picture"), list);
    const std::string extension = extensionOf(widget.originalDataSource);
    const ns::ScrollEffect& effect = widget.scrollAttribute.scrollAttributes.effects;
    // Only PICTURE widgets scroll; GIFs always get the other play mode and an empty scroll.
    const bool scrolls = widget.type == "PICTURE" && widget.isSupportSpecialEffects;
    int32_t added = 0;
    for (const auto& media : list.mediaList) {
        if (media.name != widget.name) continue;
        // Keyed by the media's unique value; a key that is already present keeps its first entry.
        c.document.mediaInfo.emplace(media.unique, conversionMediaEntry(media, media.unique, extension));

        ns::EditProgramQeltoVideoPropsItems item;
        ns::EditProgramQeltoPictureProps& picture = item.pictureProps;
        placeIn(picture, windowBox(window.layout, c.request.programWidth, c.request.programHeight));
        picture.duration = static_cast<float>(widget.duration / 1000);
        picture.oldPlayTimes = kPictureOldPlayTimes;
        // Local effect codes missing from the table become 0.
        picture.animationType = effectIndex(widget.inAnimation.type);
        picture.animationDuration = 1;
        picture.mid = media.mediaId;
        picture.mediaName = media.name;
        picture.mediaUnique = media.unique;
        picture.audioData = silentItemAudio();
        picture.displayWay = mappedName(kMediaDisplayWays, widget.displayRatio, "fill");
        picture.playMode = scrolls ? 0 : 1;
        picture.scroll = ns::QeltoPictureScroll{};
        if (scrolls) {
            // "MARQUEE_RIGHT" gives "41", and every other animation text gives "40".
            picture.scroll.animation = effect.animation == "MARQUEE_RIGHT" ? "41" : "40";
            // The speed is truncated toward zero and clamped to 32 bits.
            picture.scroll.speed = truncated(effect.speed);
        }

        item.widgetType = ns::kQeltoWidgetPicture;
        item.layerId = newIdentifier(c, kLayerPrefix);
        item.origin = kItemOrigin;
        // Post-increment on the same counter that window layers draw their ids from.
        item.id = c.layerIndex++;
        item.zIndex = added++;
        item.media_entity = conversionMediaEntity(media);
        props.items.push_back(std::move(item));
    }
}
