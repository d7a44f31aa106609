/*
 * Converts both widget forms, the editing Widget and WidgetForJson, to and from JSON with one
 * templated writer and one templated reader. Both walk the same sequence: head keys, the
 * editing-only durationTime, middle keys, the metadata chosen by type, layout, constraints, and
 * then tail keys. The key lists are function-local statics built once per form, and isEditing
 * picks at compile time the steps that differ. The editing reader also accepts a second picture
 * type and a single constraint object.
 */
#include "jsonserializer/widget.h"

#include <type_traits>

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonrecord.h"

namespace ns {

// These values stay when a document lacks the keys, because each of the three is read only when
// present.
Widget::Widget() : durationTime("1:33:45"), displayRatio("FULL"), backgroundColor("#00000000") {}

// Only backgroundColor is set here; this form has no durationTime step in either direction.
WidgetForJson::WidgetForJson() : backgroundColor("#00000000") {}

namespace {

using json = nlohmann::json;

// True only for Widget; every editing-only branch below tests this at compile time.
template <class W>
constexpr bool isEditing() { return std::is_same<W, Widget>::value; }

// Keys up to "duration" (reader step 1, first half).
template <class W>
const auto& headFields() {
    // Initialised once per W on first use; the returned reference stays valid for the life of the
    // program.
    static const auto fields = std::make_tuple(
        rec::opt(g_jRepeatCount, &W::repeatCount),
        rec::opt(g_jId, &W::id),
        rec::opt(g_jName, &W::name),
        rec::opt(g_jEnable, &W::enable),
        rec::opt(g_jType, &W::type),
        rec::opt<rec::I64>(g_jDuration, &W::duration));
    return fields;
}

const auto& durationTimeField() {
    // Names Widget's member directly, so it may only be used under the isEditing guards below.
    static const auto fields = std::make_tuple(rec::opt(g_jDurationTime, &Widget::durationTime));
    return fields;
}

// "displayRatio" to "zOrder" (reader steps 1 to 3).
template <class W>
const auto& middleFields() {
    static const auto fields = std::make_tuple(
        rec::opt(g_jDisplayRatio, &W::displayRatio),
        rec::opt(g_jInAnimation, &W::inAnimation),
        rec::opt(g_jOutAnimation, &W::outAnimation),
        rec::opt(g_jDataSource, &W::dataSource),
        rec::opt(g_jOriginalDataSource, &W::originalDataSource),
        rec::opt(g_jBackgroundMusic, &W::backgroundMusic),
        rec::opt(g_jBackgroundColor, &W::backgroundColor),
        rec::opt(g_jBackgroundDrawable, &W::backgroundDrawable),
        rec::opt(g_jZOrder, &W::zOrder));
    return fields;
}

template <class W>
const auto& layoutField() {
    static const auto fields = std::make_tuple(rec::opt(g_jLayout, &W::layout));
    return fields;
}

// Kept by the editing form's writer only.
template <class W, class F>
auto editingOnly(const F& f) {
    // The descriptor is built before this choice is made, so WidgetForJson must still declare the
    // three members wrapped below.
    if constexpr (isEditing<W>()) return f;
    else return f.never();
}

template <class W>
const auto& tailFields() {
    static const auto fields = std::make_tuple(
        rec::opt(g_jBorder, &W::border),
        editingOnly<W>(rec::opt(g_jFunctionStorage, &W::functionStorage)),
        editingOnly<W>(rec::opt(g_jIsSupportSpecialEffects, &W::isSupportSpecialEffects)),
        editingOnly<W>(rec::opt(g_jThumbnailAddress, &W::thumbnailAddress)),
        rec::opt(g_jOriginalHeight, &W::originalHeight),
        rec::opt(g_jOriginalWidth, &W::originalWidth));
    return fields;
}

using Constraints = rec::List<rec::Record<Constraint>>;

template <class M>
void readMetadata(const json& j, M& member) {
    // Uses at, so a listed type with no metadata key throws json::out_of_range and fails the whole
    // read.
    rec::Record<M>::read(j.at(g_jMetadata), member);
}

// The content dispatch, in the order both forms test it. The editing form's
// reader also takes a cloud picture ("Qelto_Picture") as a picture.
template <class W>
void writeContent(json& j, const W& w) {
    // A type not listed here, including an empty one, writes no metadata key; PICTURE writes it
    // only when isSupportSpecialEffects is true.
    const std::string& t = w.type;
    if (t == "DIGITAL_CLOCK") j[g_jMetadata] = w.digitalClock;
    else if (t == "ANALOG_CLOCK") j[g_jMetadata] = w.analogClock;
    else if (t == "SIMPLE_WEATHER") j[g_jMetadata] = w.simpleWeather;
    else if (t == "ARCH_TEXT" || t == "PICTURE_GROUP") j[g_jMetadata] = w.richTextInfo;
    else if (t == "PICTURE") { if (w.isSupportSpecialEffects) j[g_jMetadata] = w.scrollAttribute; }
    else if (t == "COLORFUL_TEXT") j[g_jMetadata] = w.colorfulText;
    else if (t == "COUNT_TIMER") j[g_jMetadata] = w.countTimer;
    else if (t == "SIMPLE_RSS") j[g_jMetadata] = w.rssMetaData;
    else if (t == "RT_MEDIA") j[g_jMetadata] = w.rtMedia;
    else if (t == "STREAM_MEDIA") j[g_jMetadata] = w.streamMetadata;
}

template <class W>
void readContent(const json& j, W& w) {
    std::string t;
    // Read again from the document rather than taken from w.type, and through at, so a widget with
    // no type key throws here even though the head read treats type as optional.
    rec::Text::read(j.at(g_jType), t);
    if (t == "DIGITAL_CLOCK") readMetadata(j, w.digitalClock);
    else if (t == "ANALOG_CLOCK") readMetadata(j, w.analogClock);
    else if (t == "SIMPLE_WEATHER") readMetadata(j, w.simpleWeather);
    else if (t == "ARCH_TEXT" || t == "PICTURE_GROUP") readMetadata(j, w.richTextInfo);
    else if (t == "PICTURE" || (isEditing<W>() && t == "Qelto_Picture")) {
        // The flag itself is stored later with the other tail keys.
        const auto it = j.find(g_jIsSupportSpecialEffects);
        // Only a JSON true counts; a string or a number leaves scrollAttribute unread.
        if (it != j.end() && it->is_boolean() && it->template get<bool>()) readMetadata(j, w.scrollAttribute);
    }
    else if (t == "COLORFUL_TEXT") readMetadata(j, w.colorfulText);
    else if (t == "COUNT_TIMER") readMetadata(j, w.countTimer);
    else if (t == "SIMPLE_RSS") readMetadata(j, w.rssMetaData);
    else if (t == "RT_MEDIA") readMetadata(j, w.rtMedia);
    else if (t == "STREAM_MEDIA") readMetadata(j, w.streamMetadata);
}

template <class W>
void writeWidget(json& j, const W& w) {
    rec::writeFields(j, w, headFields<W>());
    if constexpr (isEditing<W>()) rec::writeFields(j, w, durationTimeField());
    rec::writeFields(j, w, middleFields<W>());
    writeContent(j, w);
    rec::writeFields(j, w, layoutField<W>());
    // The constraints key is always created, even for an empty list.
    Constraints::write(j[g_jConstraints], w.constraints);
    rec::writeFields(j, w, tailFields<W>());
}

template <class W>
void readWidget(const json& j, W& w) {
    rec::readFields(j, w, headFields<W>());
    if constexpr (isEditing<W>()) rec::readFields(j, w, durationTimeField());
    rec::readFields(j, w, middleFields<W>());
    readContent(j, w);
    rec::readFields(j, w, layoutField<W>());
    const auto it = j.find(g_jConstraints);  // j is an object: readContent needed one
    if (it != j.end()) {
        if constexpr (isEditing<W>()) {
            // Stored documents may hold one constraint object instead of a list.
            try {
                // Any json::exception from the list reader switches to the single-object reader,
                // which fills the separate constraint member instead of the list.
                Constraints::read(*it, w.constraints);
            } catch (const json::exception&) {
                // If this read also throws, the exception leaves from_json.
                rec::Record<Constraint>::read(*it, w.constraint);
            }
        } else {
            // No fallback in this form: any exception from the list reader reaches the caller.
            Constraints::read(*it, w.constraints);
        }
    }
    // Read last, after readContent has already consulted the raw isSupportSpecialEffects key.
    rec::readFields(j, w, tailFields<W>());
}

}  // namespace

// nlohmann finds these through argument lookup in ns, so constructing json from a widget or
// calling j.get<Widget>() ends up here.
DORVAN_API void to_json(json& j, const Widget& r) { writeWidget(j, r); }
DORVAN_API void from_json(const json& j, Widget& r) { readWidget(j, r); }
DORVAN_API void to_json(json& j, const WidgetForJson& r) { writeWidget(j, r); }
DORVAN_API void from_json(const json& j, WidgetForJson& r) { readWidget(j, r); }

}  // namespace ns
