// One mechanism for every payload record: a field table drives both to_json
// and from_json, so a record is declared once and its keys, read rules and
// conversions cannot drift apart between writer and reader.
//
// A field is  rule<Conversion>(key constant, &Record::member)[.never() | .when(pred)]
//   rule:  req  key required (absent key: out_of_range 403, non-object: 304)
//          opt  read only when the value is an object holding the key
//          writeOnly  written, never read
//   write: always, unless .never() or .when(pred) (pred: bool(const Record&))
//   Conversion may be left out; it follows from the member type:
//     int8/16/32, uint8/16/32  Int<M>: numbers and booleans, float cut toward
//                              zero, wider values keep their low bits
//     float                    Float: numbers and booleans; beyond the float
//                              range, the largest float of that sign
//     double, bool, string     Double, Bool, Text: strict JSON type
//     nlohmann::json           Raw: any value, kept as is
//     std::vector<E>           List<conv of E>: array only
//     std::map<string,string>  Native: the JSON library's own conversion
//     other (a record)         Record<M>: read into a fresh value, then moved in
//   64-bit integers must name I64 (numbers and booleans), I64Strict (numbers
//   only) or I32AsI64 (read as an int32, widened); further kinds: NumberAsText
//   (a number held as its decimal text), BoolFromInt
//   (flag sent as a number), TextOrNull, SingleAsDouble, Texts / AppendTexts
//   (elements may be numbers/objects),
//   TextOrObjectList<R> (elements may be JSON texts), AppendParsedList<R>
//   (texts parsed and appended), IndexMap<V> (map keyed by
//   int as [index, value] pairs).
//
// Example (in the record's .cpp, inside namespace ns):
//   static bool notSensorTask(const TaskArrayFor0x99& r) { return r.type != "SUPPORT_SENSOR_INFO"; }
//   DORVAN_JSON_RECORD(TaskArrayFor0x99,
//       rec::req(g_jType, &TaskArrayFor0x99::type),
//       rec::req<rec::I64>(g_jOrderId, &TaskArrayFor0x99::orderId).when(notSensorTask),
//       rec::req(g_jAction, &TaskArrayFor0x99::action))
// and in its header:  void to_json(nlohmann::json&, const TaskArrayFor0x99&);
//                     void from_json(const nlohmann::json&, TaskArrayFor0x99&);
// Fields are read and written in table order. Wrong JSON types fail with the
// JSON library's own error texts.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <list>
#include <map>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "dorvancore/dorvan_export.h"
#include "jsonserializer/jsonmodel.h"

namespace ns {
namespace rec {

using json = nlohmann::json;

// type_error 302 with the library's wording, e.g. "type must be array, but is object".
[[noreturn]] void throwTypeMismatch(const char* expected, const json& v);

// A JSON number or boolean as a 64-bit value: floats are cut toward zero,
// NaN gives 0 and floats beyond the 64-bit range saturate (no undefined
// behaviour); unsigned values above INT64_MAX wrap.
int64_t integerOf(const json& v, bool acceptBool);
double doubleOf(const json& v, bool acceptBool);

// Numbers as the writers put them: JSON has no infinity or NaN (the library
// writes null, which no number field reads back), so a value beyond the range
// becomes the largest finite one of its sign and NaN becomes 0.
float nearestFloat(double d);
double finiteDouble(double d);

// ---- conversions --------------------------------------------------------

template <class M>
struct Int {
    static_assert(std::is_integral<M>::value && sizeof(M) < 8 && !std::is_same<M, bool>::value,
                  "Int is for integers narrower than 64 bits");
    static void read(const json& v, M& m) { m = static_cast<M>(integerOf(v, true)); }
    static void write(json& out, M m) { out = m; }
};
using I16 = Int<int16_t>;
using I32 = Int<int32_t>;
using U16 = Int<uint16_t>;
using U32 = Int<uint32_t>;

struct I64 {
    static void read(const json& v, int64_t& m) { m = integerOf(v, true); }
    static void write(json& out, int64_t m) { out = m; }
};

struct I64Strict {
    static void read(const json& v, int64_t& m) { m = integerOf(v, false); }
    static void write(json& out, int64_t m) { out = m; }
};

// A 64-bit member that the peer fills from a 32-bit value: the number is
// read as an int32 (low 32 bits, sign kept) and widened; written in full.
struct I32AsI64 {
    static void read(const json& v, int64_t& m) { m = static_cast<int32_t>(integerOf(v, true)); }
    static void write(json& out, int64_t m) { out = m; }
};

// A text member that arrives as a number: read like an int32, held and
// written as its decimal text (3 -> "3"); a JSON string fails.
struct NumberAsText {
    static void read(const json& v, std::string& m);
    static void write(json& out, const std::string& m) { out = m; }
};

struct Float {
    static void read(const json& v, float& m);
    static void write(json& out, float m) { out = static_cast<double>(nearestFloat(m)); }
};

// A double member read at single precision, then widened (0.333333 is held
// as 0.33333298563957214).
struct SingleAsDouble {
    static void read(const json& v, double& m) {
        float f = 0;
        Float::read(v, f);
        m = f;
    }
    static void write(json& out, double m) { out = finiteDouble(m); }
};

struct Double {
    static void read(const json& v, double& m) { m = doubleOf(v, false); }
    static void write(json& out, double m) { out = finiteDouble(m); }
};

struct Bool {
    static void read(const json& v, bool& m) { m = v.get<bool>(); }
    static void write(json& out, bool m) { out = m; }
};

// A flag that arrives as an integer: a number (cut toward zero) or a boolean,
// true when non-zero; written as a JSON boolean.
struct BoolFromInt {
    static void read(const json& v, bool& m) { m = integerOf(v, true) != 0; }
    static void write(json& out, bool m) { out = m; }
};

struct Text {
    static void read(const json& v, std::string& m) { m = v.get<std::string>(); }
    static void write(json& out, const std::string& m) { out = m; }
};

// null reads as the empty text.
struct TextOrNull {
    static void read(const json& v, std::string& m) {
        if (v.is_null()) m.clear(); else m = v.get<std::string>();
    }
    static void write(json& out, const std::string& m) { out = m; }
};

// ---- cloud account and binding texts ----
// null reads as the four-letter text "null" (the cloud sends a null screen
// state where it has none); written as a JSON string.
struct TextNullAsWord {
    static void read(const json& v, std::string& m) {
        if (v.is_null()) m = "null"; else m = v.get<std::string>();
    }
    static void write(json& out, const std::string& m) { out = m; }
};

// null leaves the member unchanged; any other value must be a string. Meant
// for required keys whose value the peer may leave null.
struct TextKeepOnNull {
    static void read(const json& v, std::string& m) {
        if (!v.is_null()) m = v.get<std::string>();
    }
    static void write(json& out, const std::string& m) { out = m; }
};
// ---- end of cloud account and binding texts ----

struct Raw {
    static void read(const json& v, json& m) { m = v; }
    static void write(json& out, const json& m) { out = m; }
};

template <class M>
struct Native {
    static void read(const json& v, M& m) { m = v.template get<M>(); }
    static void write(json& out, const M& m) { out = m; }
};

template <class R>
struct Record {
    static void read(const json& v, R& m) {
        R fresh{};
        v.get_to(fresh);
        m = std::move(fresh);
    }
    static void write(json& out, const R& m) { out = m; }
};

template <class M, class = void>
struct AutoConv {
    using type = Record<M>;
};

template <class E>
struct List {
    template <class M>
    static void read(const json& v, M& m) {
        if (!v.is_array()) throwTypeMismatch("array", v);
        M fresh;
        fresh.reserve(v.size());
        for (const auto& e : v) {
            fresh.emplace_back();
            E::read(e, fresh.back());
        }
        m = std::move(fresh);
    }
    template <class M>
    static void write(json& out, const M& m) {
        out = json::array();
        for (const auto& e : m) {
            json item;
            E::write(item, e);
            out.push_back(std::move(item));
        }
    }
};

// Text list whose elements may also arrive as numbers or objects (read as
// their compact text); see getStringsFromKey.
struct Texts {
    static void read(const json& v, std::vector<std::string>& m);
    static void write(json& out, const std::vector<std::string>& m) { out = m; }
};

// Like Texts, but appends to the member's list instead of replacing it.
struct AppendTexts {
    static void read(const json& v, std::vector<std::string>& m);
    static void write(json& out, const std::vector<std::string>& m) { out = m; }
};

std::string compactText(const json& v);
std::vector<std::string> parsedTexts(const json& v);  // getStringsFromKey

// Record list whose elements may arrive as JSON texts (parsed again) or as
// objects. Written as objects, or as compact texts when AsText is true.
template <class R, bool AsText = false>
struct TextOrObjectList {
    static void read(const json& v, std::vector<R>& m) {
        if (!v.is_array()) throwTypeMismatch("array", v);
        std::vector<R> fresh;
        fresh.reserve(v.size());
        for (const auto& e : v) {
            fresh.emplace_back();
            if (e.is_string()) parseText(e.get_ref<const std::string&>()).get_to(fresh.back());
            else e.get_to(fresh.back());
        }
        m = std::move(fresh);
    }
    static void write(json& out, const std::vector<R>& m) {
        out = json::array();
        for (const auto& e : m) {
            json item = e;
            if (AsText) out.push_back(compactText(item));
            else out.push_back(std::move(item));
        }
    }
};

// Record list carried as JSON texts: the value goes through getStringsFromKey,
// each text is parsed and read into a fresh record that is appended (the list
// is not emptied first). Written as objects.
template <class R>
struct AppendParsedList {
    static void read(const json& v, std::vector<R>& m) {
        for (const auto& text : parsedTexts(v)) {
            R fresh{};
            parseText(text).get_to(fresh);
            m.push_back(std::move(fresh));
        }
    }
    static void write(json& out, const std::vector<R>& m) { List<Record<R>>::write(out, m); }
};

// A record that peers also send in a short form, one member's value alone
// (a token as its text, a list as its array), told apart by its JSON type:
// the short form fills that member of a fresh record; anything else is read
// as the record. Written as the record.
template <class R, class M, M R::*Member, json::value_t ShortType, class C = typename AutoConv<M>::type>
struct RecordOrMember {
    static void read(const json& v, R& m) {
        if (v.type() != ShortType) return Record<R>::read(v, m);
        R fresh{};
        C::read(v, fresh.*Member);
        m = std::move(fresh);
    }
    static void write(json& out, const R& m) { Record<R>::write(out, m); }
};

// Map keyed by integers, written as [[index, value], ...] in key order. Read
// items beyond the second are ignored; a repeated index keeps its first value.
template <class V, class VConv = typename AutoConv<V>::type>
struct IndexMap {
    static void read(const json& v, std::map<int32_t, V>& m) {
        if (!v.is_array()) throwTypeMismatch("array", v);
        std::map<int32_t, V> fresh;
        for (const auto& p : v) {
            if (!p.is_array()) throwTypeMismatch("array", p);
            int32_t key = 0;
            I32::read(p.at(0), key);
            V value{};
            VConv::read(p.at(1), value);
            fresh.emplace(key, std::move(value));
        }
        m = std::move(fresh);
    }
    static void write(json& out, const std::map<int32_t, V>& m) {
        out = json::array();
        for (const auto& kv : m) {
            json value;
            VConv::write(value, kv.second);
            out.push_back(json::array({kv.first, std::move(value)}));
        }
    }
};

// Conversion that follows from the member type.
template <class M>
struct AutoConv<M, std::enable_if_t<std::is_integral<M>::value && !std::is_same<M, bool>::value>> {
    static_assert(sizeof(M) < 8, "64-bit members must choose rec::I64 or rec::I64Strict");
    using type = Int<M>;
};
template <> struct AutoConv<bool> { using type = Bool; };
template <> struct AutoConv<float> { using type = Float; };
template <> struct AutoConv<double> { using type = Double; };
template <> struct AutoConv<std::string> { using type = Text; };
template <> struct AutoConv<json> { using type = Raw; };
template <class E> struct AutoConv<std::vector<E>> { using type = List<typename AutoConv<E>::type>; };
template <> struct AutoConv<std::map<std::string, std::string>> { using type = Native<std::map<std::string, std::string>>; };

struct Auto {};
template <class C, class M>
struct ConvForT {
    using type = C;
};
template <class M>
struct ConvForT<Auto, M> {
    using type = typename AutoConv<M>::type;
};
template <class C, class M>
using ConvFor = typename ConvForT<C, M>::type;

// ---- update and upgrade-catalogue kinds ----------------------------------

// A 64-bit size that peers send as an integer or as decimal text: a JSON
// integer is stored (unsigned ones beyond the signed range saturate); any other
// value must be a string, read as a stream reads a signed decimal (blanks, sign,
// digits up to the first other character; no digits 0; out of range the
// nearest limit). A float fails.
struct I64OrDecimalText {
    static void read(const json& v, int64_t& m);
    static void write(json& out, int64_t m) { out = m; }
};

// A flag given as a boolean or as a text; only the exact text "true" is true.
struct FlagOrTrueText {
    static void read(const json& v, bool& m);
    static void write(json& out, bool m) { out = m; }
};

// A text whose non-string value (null, number, object) reads as "null".
struct TextOrNullWord {
    static void read(const json& v, std::string& m);
    static void write(json& out, const std::string& m) { out = m; }
};

// Numbers only (a boolean or a string fails), cut toward zero; integers
// narrower than 64 bits and 32-bit enumerations, written as integers.
template <class M, bool = std::is_enum<M>::value>
struct NumberTypeOf {
    using type = M;
};
template <class M>
struct NumberTypeOf<M, true> {
    using type = std::underlying_type_t<M>;
};
template <class M>
struct StrictNumber {
    using Number = typename NumberTypeOf<M>::type;
    static_assert(std::is_integral<Number>::value && sizeof(Number) < 8 && !std::is_same<Number, bool>::value,
                  "StrictNumber is for integers narrower than 64 bits (64-bit ones use I64Strict)");
    static void read(const json& v, M& m) { m = static_cast<M>(static_cast<Number>(integerOf(v, false))); }
    static void write(json& out, M m) { out = static_cast<Number>(m); }
};

// Single precision from any JSON number (not a boolean), written widened.
struct StrictFloat {
    static void read(const json& v, float& m);
    static void write(json& out, float m) { out = static_cast<double>(nearestFloat(m)); }
};

// Reads through C; a value it cannot read leaves the member freshly made
// instead of failing (nothing of a partly read list stays).
template <class C>
struct Tolerant {
    template <class M>
    static void read(const json& v, M& m) {
        try {
            C::read(v, m);
        } catch (const nlohmann::json::exception&) {
            m = M{};
        }
    }
    template <class M>
    static void write(json& out, const M& m) { C::write(out, m); }
};

// std::list members: an array read element by element into a fresh list.
template <class E>
struct LinkedList {
    template <class M>
    static void read(const json& v, M& m) {
        if (!v.is_array()) throwTypeMismatch("array", v);
        M fresh;
        for (const auto& e : v) {
            fresh.emplace_back();
            E::read(e, fresh.back());
        }
        m = std::move(fresh);
    }
    template <class M>
    static void write(json& out, const M& m) { List<E>::write(out, m); }
};
template <class E> struct AutoConv<std::list<E>> { using type = LinkedList<typename AutoConv<E>::type>; };

// ---- fields -------------------------------------------------------------

enum class Read { Required, IfPresent, NotRead };

struct WriteAlways {
    template <class T> bool operator()(const T&) const { return true; }
};
struct WriteNever {
    template <class T> bool operator()(const T&) const { return false; }
};

template <class T, class M, class C, class W = WriteAlways>
struct Field {
    using Conv = C;
    const char* key;
    M T::*member;
    Read read;
    W writeIf;

    Field<T, M, C, WriteNever> never() const { return {key, member, read, {}}; }
    template <class P>
    Field<T, M, C, P> when(P pred) const { return {key, member, read, pred}; }
};

template <class C = Auto, class T, class M>
Field<T, M, ConvFor<C, M>> req(const char* key, M T::*m) { return {key, m, Read::Required, {}}; }
template <class C = Auto, class T, class M>
Field<T, M, ConvFor<C, M>> opt(const char* key, M T::*m) { return {key, m, Read::IfPresent, {}}; }
template <class C = Auto, class T, class M>
Field<T, M, ConvFor<C, M>> writeOnly(const char* key, M T::*m) { return {key, m, Read::NotRead, {}}; }

template <class T, class F>
void readField(const json& j, T& r, const F& f) {
    switch (f.read) {
    case Read::Required:
        F::Conv::read(j.at(f.key), r.*(f.member));
        break;
    case Read::IfPresent:
        if (j.is_object()) {
            auto it = j.find(f.key);
            if (it != j.end()) F::Conv::read(*it, r.*(f.member));
        }
        break;
    case Read::NotRead:
        break;
    }
}

template <class T, class F>
void writeField(json& j, const T& r, const F& f) {
    if (f.writeIf(r)) F::Conv::write(j[f.key], r.*(f.member));
}

template <class T, class... F>
void readFields(const json& j, T& r, const std::tuple<F...>& fields) {
    std::apply([&](const F&... f) { (readField(j, r, f), ...); }, fields);
}

template <class T, class... F>
void writeFields(json& j, const T& r, const std::tuple<F...>& fields) {
    std::apply([&](const F&... f) { (writeField(j, r, f), ...); }, fields);
}

// ---- cloud program document kinds --------------------------------------
// Maps keyed by text, a member chosen by a tag (the document item's
// "props") and shared field groups; see the cloud program document records.

// std::map<std::string, V> as a JSON object (an empty map gives {}); read
// from an object only, rebuilt whole, each value read into a fresh V.
template <class V, class VConv = typename AutoConv<V>::type>
struct TextMap {
    static void read(const json& v, std::map<std::string, V>& m) {
        if (!v.is_object()) throwTypeMismatch("object", v);
        std::map<std::string, V> fresh;
        for (auto it = v.begin(); it != v.end(); ++it) {
            V value{};
            VConv::read(it.value(), value);
            fresh.emplace(it.key(), std::move(value));
        }
        m = std::move(fresh);
    }
    static void write(json& out, const std::map<std::string, V>& m) {
        out = json::object();
        for (const auto& kv : m) VConv::write(out[kv.first], kv.second);
    }
};

// One alternative of a chosen member: written under key when the tag holds
// `tag`, read into `member` when the object's own tag names it.
template <class T, class M, class C>
struct Choice {
    using Conv = C;
    int32_t tag;
    const char* key;
    M T::*member;
};

template <class C = Auto, class T, class M>
Choice<T, M, ConvFor<C, M>> choice(int32_t tag, const char* key, M T::*m) { return {tag, key, m}; }

// Several members that share one JSON key, one of which the record's int32
// tag member selects. Writing: the alternative whose tag equals the tag
// member is written under its own key; no match writes nothing. Reading (when
// the object holds readKey): tagKey must be present in the same object and
// picks the alternative to read into; an unknown tag ignores the value.
template <class T, class... Cs>
struct ChosenField {
    const char* readKey;
    const char* tagKey;
    int32_t T::*tagMember;
    std::tuple<Cs...> choices;
};

template <class T, class... Cs>
ChosenField<T, Cs...> chosenBy(const char* readKey, const char* tagKey, int32_t T::*tag, Cs... choices) {
    return {readKey, tagKey, tag, std::make_tuple(choices...)};
}

template <class T, class... Cs>
void readField(const json& j, T& r, const ChosenField<T, Cs...>& f) {
    if (!j.is_object()) return;
    const auto it = j.find(f.readKey);
    if (it == j.end()) return;
    int32_t tag = 0;
    I32::read(j.at(f.tagKey), tag);
    std::apply([&](const Cs&... c) {
        (void)((c.tag == tag && (Cs::Conv::read(*it, r.*(c.member)), true)) || ...);
    }, f.choices);
}

// A tuple of fields inside a table stands for its fields, in order: leading
// fields that several records share are built once and spliced in.
template <class T, class... F>
void readField(const json& j, T& r, const std::tuple<F...>& group) {
    readFields(j, r, group);
}

template <class T, class... F>
void writeField(json& j, const T& r, const std::tuple<F...>& group) {
    writeFields(j, r, group);
}

template <class T, class... Cs>
void writeField(json& j, const T& r, const ChosenField<T, Cs...>& f) {
    const int32_t tag = r.*(f.tagMember);
    std::apply([&](const Cs&... c) {
        (void)((c.tag == tag && (Cs::Conv::write(j[c.key], r.*(c.member)), true)) || ...);
    }, f.choices);
}

}  // namespace rec
}  // namespace ns

// Defines ns::to_json and ns::from_json of Type from its field table, both
// exported from the library (hosts convert records with them). Use
// inside namespace ns in the record's .cpp. Predicates passed to .when()
// should be named functions (a lambda body with commas would split the
// macro arguments).
#define DORVAN_JSON_FIELDS_FN(Type, ...)                                   \
    static const auto& dorvanFieldsOf##Type() {                            \
        static const auto fields = std::make_tuple(__VA_ARGS__);           \
        return fields;                                                     \
    }
#define DORVAN_JSON_RECORD(Type, ...)                                      \
    DORVAN_JSON_FIELDS_FN(Type, __VA_ARGS__)                               \
    DORVAN_API void to_json(nlohmann::json& j, const Type& r) {            \
        ::ns::rec::writeFields(j, r, dorvanFieldsOf##Type());              \
    }                                                                      \
    DORVAN_API void from_json(const nlohmann::json& j, Type& r) {          \
        ::ns::rec::readFields(j, r, dorvanFieldsOf##Type());               \
    }
// A record without members: written as nothing (a list of them becomes one
// null per entry), read as nothing (only a list's length counts).
#define DORVAN_JSON_EMPTY_RECORD(Type)                                     \
    DORVAN_API void to_json(nlohmann::json&, const Type&) {}               \
    DORVAN_API void from_json(const nlohmann::json&, Type&) {}
// Only the reader (the writer is hand-written beside it), or only the writer.
#define DORVAN_JSON_READER(Type, ...)                                      \
    DORVAN_JSON_FIELDS_FN(Type, __VA_ARGS__)                               \
    DORVAN_API void from_json(const nlohmann::json& j, Type& r) {          \
        ::ns::rec::readFields(j, r, dorvanFieldsOf##Type());               \
    }
#define DORVAN_JSON_WRITER(Type, ...)                                      \
    DORVAN_JSON_FIELDS_FN(Type, __VA_ARGS__)                               \
    DORVAN_API void to_json(nlohmann::json& j, const Type& r) {            \
        ::ns::rec::writeFields(j, r, dorvanFieldsOf##Type());              \
    }
