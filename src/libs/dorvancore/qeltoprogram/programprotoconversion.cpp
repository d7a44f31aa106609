/*
 * Converts one stored local program into the cloud's program document. editALLProgramQelto parses
 * the upload request and reads the program's play list, then hands each window of the first scene
 * to convertWindow. convertWindow sends every widget by type to a converter method and gathers the
 * items into one layer. Per-run state lives in a Conversion built for each call, while the object
 * shares a mutex-guarded random engine for identifiers. Any exception is logged and turned into an
 * ERR_JSON result with an empty document.
 */
#include "qeltoprogram/programprotoconversion.h"

#include <mutex>
#include <random>

#include <nlohmann/json.hpp>

#include "cloudconfigurator/cloudconfigurator.h"
#include "datamanager/idatamanager.h"
#include "dorvanerror.h"
#include "dorvansettings.h"
#include "jsonserializer/cloudmedia.h"
#include "jsonserializer/jsonmodel.h"
#include "jsonserializer/programdocument.h"
#include "kelmfunc.h"
#include "qeltoprogram/awaitedanswer.h"
#include "qeltoprogram/conversionstate.h"
#include "spdlogger.h"

// Process-wide: reset to 0 at the start of each editALLProgramQelto and counted up per arch text
// widget, alongside the per-run c.textCount.
std::atomic<int32_t> TextTypeCount{0};

namespace {

// 36 characters, ten digits and 26 letters, matching the 0 to 35 range drawn in
// GetRandomNumbersAndLetters.
const char* const kProtoConversionAlphabet = "1234567890qwertyuiopasdfghjklzxcvbnm";
// 36^7, about 7.8e10, possible bodies per identifier, so retries in newIdentifier are rare.
constexpr int kProtoConversionIdLength = 7;
// Each list request asks for up to 1000 entries from offset 0, so only those entries can be
// matched by name.
constexpr int kProtoConversionMediaLimit = 1000;
// A media-list lookup answers on the calling thread; this only bounds a
// client that answers later and never does.
constexpr int64_t kProtoConversionLookupLimitMs = 60000;
// Written verbatim as the document's uuid.
const char* const kProtoConversionUuid = "/*EB228760-6D71-46D7-86DA-BC6DA32A6A4A*/";
const char* const kProtoConversionFailureText = "json error";

}  // namespace

// Seeded once: identifiers need no pause between draws to differ.
struct ProgramProtoConversion::Random {
    // Guards the engine, because std::mt19937 is not safe for concurrent draws.
    std::mutex mutex;
    std::mt19937 engine{std::random_device{}()};
};

namespace protoconversion {

ns::EditProgramQeltoAudioData silentItemAudio() {
    ns::EditProgramQeltoAudioData audio;
    audio.playOrder = "ORDER";
    audio.playType = "MEDIA";
    return audio;
}

}  // namespace protoconversion

// The CloudConfigurator shares the same requester, data manager and HTTP helper. m_ihttpHelper is
// kept for the weather city lookup.
ProgramProtoConversion::ProgramProtoConversion(IDorvanRequester& requester, IDataManager& dataManager,
                                               IHttpHelper& http)
    : IModule(requester, dataManager),
      m_ihttpHelper(http),
      m_cloudConfigurator(std::make_shared<CloudConfigurator>(requester, dataManager, http)),
      m_random(std::make_unique<Random>()) {}

ProgramProtoConversion::~ProgramProtoConversion() = default;

// Each character is drawn independently and uniformly; the lock is held for the whole identifier,
// so concurrent calls cannot interleave draws.
std::string ProgramProtoConversion::GetRandomNumbersAndLetters() {
    std::uniform_int_distribution<int> pick(0, 35);
    std::string id;
    std::lock_guard<std::mutex> lock(m_random->mutex);
    for (int i = 0; i < kProtoConversionIdLength; ++i) id += kProtoConversionAlphabet[pick(m_random->engine)];
    return id;
}

// Redraws until the body is new within this conversion; uniqueness holds per Conversion, not
// across runs. Example result: "_Layer_a1b2c3d_".
std::string ProgramProtoConversion::newIdentifier(Conversion& c, const char* prefix) {
    std::string id;
    do {
        id = GetRandomNumbersAndLetters();
    } while (!c.identifiers.insert(id).second);
    return prefix + id + "_";
}

std::string ProgramProtoConversion::publicGetQeltoMediaListParameter(const std::string& lang, const std::string& node,
                                                                     const std::string& mediaType) {
    ns::GetQeltoMediaListRequest4Palmo request;
    request.offset = 0;
    request.limit = kProtoConversionMediaLimit;
    request.type = mediaType;
    request.node = node;
    request.lang = lang;
    std::string text;
    ns::to_string(request, text);
    return text;
}

// Changes the caller's text in place and also returns a copy of the result.
std::string ProgramProtoConversion::deleteSpecificCharacter(std::string& text, const char& c) {
    text = protoconversion::withoutCharacter(text, c);
    return text;
}

// Blocks until the configurator answers or the scaled limit passes. A timeout or any code other
// than DORVAN_SUCCESS throws ConversionFailure, which ends the whole conversion.
std::string ProgramProtoConversion::mediaList(const ns::UploadProgram& request, const char* mediaType) {
    AwaitedAnswer answer;
    m_cloudConfigurator->getQeltoMediaList(publicGetQeltoMediaListParameter(request.lang, request.node, mediaType),
                                           answer.callback());
    uint16_t code = 0;
    std::string text;
    if (!answer.wait(dorvan::scaledMs(kProtoConversionLookupLimitMs), code, text))
        throw protoconversion::ConversionFailure("the media list lookup did not answer");
    if (code != DORVAN_SUCCESS)
        throw protoconversion::ConversionFailure("the media list lookup failed with code " + std::to_string(code));
    return text;
}

// Adds up each widget's seconds into the layer's duration. Widget types not listed add their
// duration but no item. The layer's id is drawn from c.layerIndex after its picture items, so
// those items get lower ids.
void ProgramProtoConversion::convertWindow(Conversion& c, const ns::WidgetContainers& window) {
    using namespace protoconversion;
    ns::EditProgramQeltoLayersProps props;
    float played = 0;
    for (const ns::Widget& stored : window.contents.widgets) {
        // A copy, so the cleaned name is used for media matching without changing the stored
        // widget.
        ns::Widget widget = stored;
        widget.name = cleanWidgetName(widget.name);
        // The widget's own duration, replaced for a video only when a listed video matched.
        float seconds = static_cast<float>(widget.duration / 1000);
        const std::string& type = widget.type;
        if (type == "VIDEO") {
            float last = 0;
            if (videoConversion(c, props, widget, window, last)) seconds = last;
        } else if (type == "PICTURE" || type == "GIF") {
            pictureConversion(c, props, widget, window);
        } else if (type == "DIGITAL_CLOCK") {
            digitalClockConversion(c, props, widget, window);
        } else if (type == "ANALOG_CLOCK") {
            analogClockConversion(c, props, widget, window);
        } else if (type == "ARCH_TEXT") {
            archTextConversion(c, props, widget, window);
            // c.textCount runs across windows, so each layer's textWidgetsCount is the total up to
            // and including that window.
            ++c.textCount;
            ++TextTypeCount;
        } else if (type == "SIMPLE_WEATHER") {
            simpleWeatherConversion(c, props, widget, window);
        }
        played += seconds;
    }
    props.name = "窗口";
    placeIn(props, windowBox(window.layout, c.request.programWidth, c.request.programHeight));
    // Example: widgets of 10 and 5.5 seconds give "15.5".
    props.duration = durationText(played);

    ns::EditProgramQeltoLayers layer;
    layer.widgetType = 0;
    layer.layerId = newIdentifier(c, kLayerPrefix);
    layer.origin = kItemOrigin;
    layer.id = c.layerIndex++;
    layer.zIndex = window.zOrder;
    layer.props = std::move(props);
    layer.textWidgetsCount = c.textCount;
    c.page.layers.push_back(std::move(layer));
}

ProgramConversionResult ProgramProtoConversion::editALLProgramQelto(const std::string& uploadRequest,
                                                                    const std::string& programId,
                                                                    const std::string& programName) {
    ProgramConversionResult result;
    try {
        Conversion c;
        ns::from_string(uploadRequest, c.request);
        // Reset for each run, before any window is converted.
        TextTypeCount = 0;
        ns::EditProgramQelto& doc = c.document;
        doc.id = programId;
        doc.isReleasable = "1";
        doc.programWidth = stringToInt(c.request.programWidth);
        doc.programHeight = stringToInt(c.request.programHeight);
        doc.programType = 1;
        doc.version = "1.0.0";
        doc.uuid = kProtoConversionUuid;

        ns::Playlist playlist;
        // The play list is fetched by the request's numeric program id; a reply that does not
        // parse throws and is caught below.
        ns::from_string(m_dataManager.getStringFromProgramID(stringToInt(c.request.id), DorvanFieldName::PLAYLIST),
                        playlist);
        if (playlist.sceneItems.empty())
            throw protoconversion::ConversionFailure("the program's play list has no scene");
        const ns::ScenePage& page = playlist.sceneItems.front().page;
        // A non-empty programName argument overrides the scene page's name.
        doc.programName = programName.empty() ? page.name : programName;

        for (const ns::WidgetContainers& window : page.widgetContainers) convertWindow(c, window);
        doc.textWidgetsCount = c.textCount;

        ns::EditProgramQeltoPageData& cloudPage = c.page;
        // Drawn after every layer and item id, from the same set, so it repeats none of them.
        cloudPage.id = newIdentifier(c, protoconversion::kPagePrefix);
        cloudPage.name = "";
        cloudPage.times = "1";
        cloudPage.thumb = "";
        cloudPage.duration = 600;
        cloudPage.backgroundColor = "#000000";
        cloudPage.enableEffectiveDate = 0;
        cloudPage.effectiveStartTime = "1970-01-01";
        cloudPage.effectiveEndTime = "4017-12-30";
        cloudPage.isUpdate = true;
        ns::EditProgramQeltoPlayPlan plan;
        plan.type = 1;
        plan.startTime = "00:00";
        plan.endTime = "23:59";
        plan.planWeeks = "0,1,2,3,4,5,6";
        cloudPage.playPlan.push_back(plan);

        std::string textMarks;
        // One ",1" per text widget: two arch texts give "0,1,1".
        for (int32_t i = 0; i < c.textCount; ++i) textMarks += ",1";
        doc.widgetTypeStr = "0" + textMarks;
        doc.pageData.push_back(std::move(cloudPage));
        ns::to_string(doc, result.document);
        return result;
    } catch (const nlohmann::json::exception& e) {
        // The parser's text may quote the request, token included.
        DLOG_ERROR("ProgramProtoConversion::editALLProgramQelto unreadable JSON (error {})", e.id);
    } catch (const protoconversion::ConversionFailure& e) {
        DLOG_ERROR("ProgramProtoConversion::editALLProgramQelto {}", e.what());
    } catch (const std::exception& e) {
        DLOG_ERROR("ProgramProtoConversion::editALLProgramQelto failed: {}", e.what());
    } catch (...) {
        DLOG_ERROR("ProgramProtoConversion::editALLProgramQelto failed");
    }
    // Reached only through a catch; the document is cleared so no partly serialized text is
    // returned with the error code.
    result.code = ERR_JSON;
    result.message = kProtoConversionFailureText;
    result.document.clear();
    return result;
}
