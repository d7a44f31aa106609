// The field-table mechanism: read rules, write rules and every conversion kind.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonmodel.h"
#include "jsonserializer/jsonrecord.h"
#include "jsontesting.h"

namespace ns {

// Element type for Probe's single nested member and for its list entries. Both keys are optional,
// so an empty object reads to id 0 and an empty name.
struct ProbeItem {
    int32_t id = 0;
    std::string name;
};
DORVAN_JSON_RECORD(ProbeItem,
    rec::opt(g_jId, &ProbeItem::id),
    rec::opt(g_jName, &ProbeItem::name))

struct Probe {
    int16_t i16 = 0;
    int32_t i32 = 0;
    uint16_t port = 0;
    // Read with rec::I64. It accepts true as 1, truncates 12.5 to 12, and saturates -1e300 and
    // 1e300 to the int64 minimum and maximum.
    int64_t lenient = 0;
    // Read with rec::I64Strict. It truncates 7.9 to 7 like the other integers, but rejects a
    // boolean with type_error 302, where the lenient member reads true as 1.
    int64_t strict = 0;
    // The float member reads true as 1.0 and clamps numbers beyond the float range to the largest
    // float of their sign. It is written as a double, so 0.1f appears as 0.10000000149011612.
    float f = 0;
    // Unlike the float member, the double member rejects booleans. A whole value is written with a
    // decimal point, so 1 becomes 1.0.
    double d = 0;
    bool b = false;
    std::string text;
    // Read with rec::TextOrNull: JSON null yields an empty string and a number is rejected. An
    // empty value is written as "" and not as null.
    std::string nullable;
    // Holds whatever JSON value was read, nulls included, and writes it back with object keys
    // sorted.
    nlohmann::json raw;
    std::vector<int32_t> list;
    ProbeItem item;
    // Entries may be objects or strings holding an object's JSON text. A string that is not valid
    // JSON fails with the parser's parse_error 101 text.
    std::vector<ProbeItem> items;
    // rec::Texts keeps strings as they are and turns any other entry into its compact JSON text,
    // so 4 becomes "4" and objects get sorted keys. A lone string is read as a one-element list.
    std::vector<std::string> texts;
    // rec::IndexMap reads an array of [key, value] arrays and writes them sorted by key, so
    // {{3,30},{1,10}} is written as [[1,10],[3,30]]. An object or a bare number in place of the
    // arrays is rejected.
    std::map<int32_t, int32_t> indexMap;
    std::string hidden = "keep";  // read, never written
    std::string readOnlyOut;      // written, not read
};

// Write predicate for the text member: the key stays out of the output while text is empty and
// appears once it is set.
static bool writeTextWhenSet(const Probe& p) { return !p.text.empty(); }

// Field table for Probe. Every entry is optional, so an absent key leaves its member untouched and
// a non-object input sets nothing. Output keys come out sorted whatever the order here. never()
// stops hidden from being written, and writeOnly stops readOnlyOut from being read.
DORVAN_JSON_RECORD(Probe,
    rec::opt(g_jX, &Probe::i16),
    rec::opt(g_jY, &Probe::i32),
    rec::opt(g_jPort, &Probe::port),
    rec::opt<rec::I64>(g_jW, &Probe::lenient),
    rec::opt<rec::I64Strict>(g_jH, &Probe::strict),
    rec::opt(g_jLat, &Probe::f),
    rec::opt(g_jLng, &Probe::d),
    rec::opt(g_jFlag, &Probe::b),
    rec::opt(g_jText, &Probe::text).when(writeTextWhenSet),
    rec::opt<rec::TextOrNull>(g_jTag, &Probe::nullable),
    rec::opt(g_jData, &Probe::raw),
    rec::opt(g_jList, &Probe::list),
    rec::opt(g_jInfo, &Probe::item),
    rec::opt<rec::TextOrObjectList<ProbeItem>>(g_jItems, &Probe::items),
    rec::opt<rec::Texts>(g_jArgs, &Probe::texts),
    rec::opt<rec::IndexMap<int32_t>>(g_jSegs, &Probe::indexMap),
    rec::opt(g_jKey, &Probe::hidden).never(),
    rec::writeOnly(g_jOut, &Probe::readOnlyOut))

struct Strict {
    std::string sn;
    int32_t count = 0;
};
// Both keys are required. A missing key throws out_of_range 403 from at(), and a non-object throws
// type_error 304. Null is not treated as absent.
DORVAN_JSON_RECORD(Strict,
    rec::req(g_jSn, &Strict::sn),
    rec::req(g_jCount, &Strict::count))

struct Widened {
    int64_t orderId = 0;
    std::string priority;
};
// I32AsI64 reads through int32 and then widens, so 4294967301 becomes 5, but it writes the
// member's full 64-bit value. NumberAsText reads a number or boolean as an int32, stores its
// decimal text and writes it back as a JSON string.
DORVAN_JSON_RECORD(Widened,
    rec::opt<rec::I32AsI64>(g_jOrderId, &Widened::orderId),
    rec::req<rec::NumberAsText>(g_jPriority, &Widened::priority))

struct FlagProbe {
    bool cable = false;
};
// BoolFromInt reads a number or boolean, truncates it toward zero and stores whether the result is
// nonzero. Strings and null fail with type_error 302 and leave the member unchanged.
DORVAN_JSON_RECORD(FlagProbe,
    rec::opt<rec::BoolFromInt>(g_jCableType, &FlagProbe::cable))

}  // namespace ns

namespace {

// Reads text into a default Probe. Returns the exception text, or an empty string when the read
// succeeds.
std::string errorOf(const std::string& text) {
    try {
        ns::Probe p;
        ns::from_string(text, p);
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

// Reads text into a default Probe. Any exception propagates and fails the calling test.
ns::Probe read(const std::string& text) {
    ns::Probe p;
    ns::from_string(text, p);
    return p;
}

TEST(JsonRecord, IntegerConversionsAcceptNumbersAndBooleans) {
    struct Case { const char* text; int16_t i16; int32_t i32; uint16_t port; int64_t lenient; };
    // Integers wrap or saturate as follows. 70000 into int16 is 70000 - 65536 = 4464; 4294967297
    // into int32 is 1; -1 into uint16 is 65535; 65536 into uint16 is 0; 2^64 - 1 into int64 is -1.
    // Floating values truncate toward zero (3.9 to 3, -3.9 to -3). For the 1e300 rows, int32 gives
    // -1 and 0 while int64 saturates. Absent keys keep 0.
    const Case cases[] = {
        {R"({"x":3.9,"y":-3.9,"port":40000,"w":true})", 3, -3, 40000, 1},
        {R"({"x":true,"y":false,"port":65536,"w":12.5})", 1, 0, 0, 12},
        {R"({"x":70000,"y":4294967297,"port":-1,"w":18446744073709551615})", 4464, 1, 65535, -1},
        {R"({"y":1e300,"w":-1e300})", 0, -1, 0, std::numeric_limits<int64_t>::min()},
        {R"({"y":-1e300,"w":1e300})", 0, 0, 0, std::numeric_limits<int64_t>::max()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto p = read(c.text);
        EXPECT_EQ(p.i16, c.i16);
        EXPECT_EQ(p.i32, c.i32);
        EXPECT_EQ(p.port, c.port);
        EXPECT_EQ(p.lenient, c.lenient);
    }
}

TEST(JsonRecord, FloatingAndStrictConversions) {
    auto p = read(R"({"lat":true,"lng":2,"h":7.9})");
    EXPECT_FLOAT_EQ(p.f, 1.0f);
    EXPECT_DOUBLE_EQ(p.d, 2.0);
    EXPECT_EQ(p.strict, 7);
}

// JSON has no infinity: a number beyond the float range is held as the
// largest float of its sign, and no number is ever written as null.
TEST(JsonRecord, NumbersBeyondTheirRangeReadBack) {
    // Every out-of-range literal below reads to this ceiling, including a 54-digit integer and a
    // value a hair beyond the float maximum.
    constexpr float top = std::numeric_limits<float>::max();
    const std::pair<const char*, float> reads[] = {
        {R"({"lat":1e300})", top},
        {R"({"lat":-1e300})", -top},
        {R"({"lat":166111111111111111111111111111111111111111111111111103})", top},
        {R"({"lat":3.4028235677973366e38})", top},
        {R"({"lat":-3.4028234663852886e38})", -top},
    };
    for (const auto& c : reads) {
        const ns::Probe p = read(c.first);
        EXPECT_EQ(p.f, c.second) << c.first;
        const std::string text = jsontest::write(p);
        // The clamped value must not serialize as null, and a second write of the re-read text
        // must match the first byte for byte.
        EXPECT_EQ(text.find(R"("lat":null)"), std::string::npos) << text;
        EXPECT_EQ(jsontest::write(read(text)), text);
    }

    // Values the kit computes (a stored text read with strtod) are written
    // the same way; NaN has no nearest number and is written as 0.
    const struct {
        // Assigned to both the float and the double member. Each infinity is written as the
        // largest finite value of that member's type.
        double value;
        const char* lat;
        const char* lng;
    } writes[] = {
        {std::numeric_limits<double>::infinity(), R"("lat":3.4028234663852886e+38)", R"("lng":1.7976931348623157e+308)"},
        {-std::numeric_limits<double>::infinity(), R"("lat":-3.4028234663852886e+38)", R"("lng":-1.7976931348623157e+308)"},
        {std::numeric_limits<double>::quiet_NaN(), R"("lat":0.0)", R"("lng":0.0)"},
    };
    for (const auto& c : writes) {
        ns::Probe p;
        p.f = static_cast<float>(c.value);
        p.d = c.value;
        const std::string text = jsontest::write(p);
        EXPECT_NE(text.find(c.lat), std::string::npos) << text;
        EXPECT_NE(text.find(c.lng), std::string::npos) << text;
        EXPECT_EQ(jsontest::write(read(text)), text);
    }
}

// A wrong type yields the library's type_error 302 text unchanged, and list entries are checked
// one by one. Malformed JSON inside an items string surfaces as parse_error 101 at its own column.
// Empty or trailing top-level input fails at the outer parse.
TEST(JsonRecord, WrongTypesFailWithTheLibraryText) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"y":"1"})", "[json.exception.type_error.302] type must be number, but is string"},
        {R"({"y":null})", "[json.exception.type_error.302] type must be number, but is null"},
        {R"({"h":true})", "[json.exception.type_error.302] type must be number, but is boolean"},
        {R"({"lng":true})", "[json.exception.type_error.302] type must be number, but is boolean"},
        {R"({"flag":1})", "[json.exception.type_error.302] type must be boolean, but is number"},
        {R"({"text":null})", "[json.exception.type_error.302] type must be string, but is null"},
        {R"({"tag":5})", "[json.exception.type_error.302] type must be string, but is number"},
        {R"({"list":{}})", "[json.exception.type_error.302] type must be array, but is object"},
        {R"({"list":[1,"x"]})", "[json.exception.type_error.302] type must be number, but is string"},
        {R"({"items":{}})", "[json.exception.type_error.302] type must be array, but is object"},
        {R"({"items":["{"]})", "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error while parsing object key - unexpected end of input; expected string literal"},
        {R"({"args":[true]})", "[json.exception.type_error.302] type must be string, but is boolean"},
        {R"({"segs":{"1":2}})", "[json.exception.type_error.302] type must be array, but is object"},
        {R"({"segs":[3]})", "[json.exception.type_error.302] type must be array, but is number"},
        {"", "[json.exception.parse_error.101] parse error at line 1, column 1: syntax error while parsing value - unexpected end of input; expected '[', '{', or a literal"},
        {"{}x", "[json.exception.parse_error.101] parse error at line 1, column 3: syntax error while parsing value - invalid literal; last read: '{}x'; expected end of input"},
    };
    for (const auto& c : cases) EXPECT_EQ(errorOf(c.first), c.second) << c.first;
}

TEST(JsonRecord, OptionalKeysAndNonObjects) {
    // An all-optional reader given a non-object sets nothing.
    for (const char* text : {"[1,2]", "\"x\"", "null", "{}"}) {
        const auto p = read(text);
        EXPECT_EQ(p.i32, 0) << text;
        EXPECT_EQ(p.hidden, "keep");
    }
    // A null tag becomes an empty string, and raw keeps the nested array, including its inner
    // null, exactly as given.
    auto p = read(R"({"tag":null,"data":[1,{"x":null}],"key":"ignored","out":"ignored"})");
    EXPECT_EQ(p.nullable, "");
    EXPECT_EQ(p.raw.dump(), R"([1,{"x":null}])");
    EXPECT_EQ(p.hidden, "ignored");  // read, though never written
    EXPECT_EQ(p.readOnlyOut, "");    // written, never read
}

// A nested record is replaced, not merged: the absent id falls back to 0 instead of keeping 7.
TEST(JsonRecord, NestedRecordsAreReadIntoFreshValues) {
    ns::Probe p;
    p.item = {7, "old"};
    ns::from_string(R"({"info":{"name":"new"}})", p);
    EXPECT_EQ(p.item.id, 0);
    EXPECT_EQ(p.item.name, "new");
    ns::from_string(R"({"info":null})", p);  // an all-optional nested reader accepts null
    EXPECT_EQ(p.item.name, "");
}

TEST(JsonRecord, ListsOfTextsOrObjects) {
    // The first item is parsed from a JSON string and the second from an object. In args the
    // number 4 and the object become text.
    auto p = read(R"({"items":["{\"id\":2,\"name\":\"a\"}",{"id":3}],"args":["x",4,{"y":1,"x":2}]})");
    ASSERT_EQ(p.items.size(), 2u);
    EXPECT_EQ(p.items[0].id, 2);
    EXPECT_EQ(p.items[0].name, "a");
    EXPECT_EQ(p.items[1].id, 3);
    // The object entry is stored as compact text with sorted keys, so {"y":1,"x":2} becomes
    // {"x":2,"y":1}.
    EXPECT_EQ(p.texts, (std::vector<std::string>{"x", "4", R"({"x":2,"y":1})"}));
    p = read(R"({"args":"one"})");
    EXPECT_EQ(p.texts, (std::vector<std::string>{"one"}));
}

// Every member is written except text, whose predicate is false while it is empty, and hidden,
// which is marked never(). Empty vectors appear as [] and default nested records in full.
TEST(JsonRecord, WritesCompactSortedText) {
    ns::Probe p;
    p.i32 = -5;
    p.port = 50000;
    p.lenient = 1LL << 40;
    p.f = 0.1f;
    p.d = 1;
    p.raw = nlohmann::json::parse(R"({"z":1,"x":"é"})");
    p.list = {1, 2};
    p.items = {{1, "n"}};
    p.indexMap = {{3, 30}, {1, 10}};
    p.readOnlyOut = "w";
    std::string text;
    ns::to_string(p, text);
    EXPECT_EQ(text,
              R"({"args":[],"data":{"x":"é","z":1},"flag":false,"h":0,"info":{"id":0,"name":""},)"
              R"("items":[{"id":1,"name":"n"}],"lat":0.10000000149011612,"list":[1,2],"lng":1.0,"out":"w",)"
              R"("port":50000,"segs":[[1,10],[3,30]],"tag":"","w":1099511627776,"x":0,"y":-5})");
    p.text = "shown";
    ns::to_string(p, text);
    EXPECT_NE(text.find(R"("text":"shown")"), std::string::npos);

    // The extra element 99 is ignored, and the map orders entries by key regardless of input
    // order.
    p = read(R"({"segs":[[2,20,99],[1,10]]})");
    EXPECT_EQ(p.indexMap, (std::map<int32_t, int32_t>{{1, 10}, {2, 20}}));
}

TEST(JsonRecord, TextListWrittenAsTexts) {
    std::vector<ns::ProbeItem> items = {{1, "a"}};
    nlohmann::json j;
    // With the second template argument true, each entry is written as a JSON string holding the
    // object's compact text rather than as an object.
    ns::rec::TextOrObjectList<ns::ProbeItem, true>::write(j, items);
    EXPECT_EQ(j.dump(), R"(["{\"id\":1,\"name\":\"a\"}"])");
}

TEST(JsonRecord, RequiredKeys) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"count":1})", "[json.exception.out_of_range.403] key 'sn' not found"},
        {R"({"sn":"A"})", "[json.exception.out_of_range.403] key 'count' not found"},
        {R"([])", "[json.exception.type_error.304] cannot use at() with array"},
        {R"({"sn":"A","count":null})", "[json.exception.type_error.302] type must be number, but is null"},
    };
    for (const auto& c : cases) {
        std::string what;
        ns::Strict s;
        try {
            ns::from_string(c.first, s);
        } catch (const nlohmann::json::exception& e) {
            what = e.what();
        }
        EXPECT_EQ(what, c.second) << c.first;
    }
    // Members read before the failing key are already set.
    ns::Strict s;
    EXPECT_THROW(ns::from_string(R"({"sn":"B","count":"x"})", s), nlohmann::json::type_error);
    EXPECT_EQ(s.sn, "B");
}

// The invalid byte is only caught when the record is serialized. That throws type_error 316 naming
// the byte's index.
TEST(JsonRecord, InvalidUtf8FailsOnWrite) {
    ns::Strict s;
    s.sn = "\xff";
    std::string text;
    try {
        ns::to_string(s, text);
        FAIL();
    } catch (const nlohmann::json::type_error& e) {
        EXPECT_STREQ(e.what(), "[json.exception.type_error.316] invalid UTF-8 byte at index 0: 0xFF");
    }
}

TEST(JsonRecord, FlagReadFromAnInteger) {
    struct Case { const char* text; bool initial; bool value; const char* error; };
    // initial differs from the expected value where that tells the outcomes apart. An absent key
    // keeps the initial true, and a failing read leaves the initial false.
    const Case cases[] = {
        {R"({"cableType":2})", false, true, ""},
        {R"({"cableType":true})", false, true, ""},
        {R"({"cableType":-1})", false, true, ""},
        {R"({"cableType":0})", true, false, ""},
        {R"({"cableType":false})", true, false, ""},
        {R"({"cableType":0.5})", true, false, ""},  // cut toward zero, like every integer
        {"{}", true, true, ""},
        {R"({"cableType":"1"})", false, false, "[json.exception.type_error.302] type must be number, but is string"},
        {R"({"cableType":null})", false, false, "[json.exception.type_error.302] type must be number, but is null"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ns::FlagProbe p;
        p.cable = c.initial;
        std::string error;
        try {
            ns::from_string(c.text, p);
        } catch (const std::exception& e) {
            error = e.what();
        }
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(p.cable, c.value);
    }
    std::string text;
    // The flag is written as a JSON boolean, not as the integer it can be read from.
    ns::to_string(ns::FlagProbe{true}, text);
    EXPECT_EQ(text, R"({"cableType":true})");
}

}  // namespace

namespace {

TEST(JsonRecord, Int32WidenedAndNumberAsText) {
    using jsontest::readError;
    struct Case { const char* text; int64_t orderId; const char* priority; const char* written; };
    // Traced: 2147483648 read through int32 wraps to -2147483648, and 12.7 truncates to 12. For
    // priority, -7.9 truncates to "-7", true gives "1", and 4294967298 wraps to "2".
    const Case cases[] = {
        {R"({"orderId":4294967301,"priority":3})", 5, "3", R"({"orderId":5,"priority":"3"})"},
        {R"({"orderId":-1,"priority":-7.9})", -1, "-7", R"({"orderId":-1,"priority":"-7"})"},
        {R"({"orderId":2147483648,"priority":true})", -2147483648LL, "1",
         R"({"orderId":-2147483648,"priority":"1"})"},
        {R"({"orderId":12.7,"priority":4294967298})", 12, "2", R"({"orderId":12,"priority":"2"})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ns::Widened w;
        ASSERT_EQ(readError(c.text, w), "");
        EXPECT_EQ(w.orderId, c.orderId);
        EXPECT_EQ(w.priority, c.priority);
        EXPECT_EQ(jsontest::write(w), c.written);
    }
    // Written in full when the member holds a wider value.
    ns::Widened w;
    // 2^32 + 5 = 4294967301 is written with all 64 bits, although reading that text back would
    // give 5.
    w.orderId = (1LL << 32) + 5;
    w.priority = "9";
    EXPECT_EQ(jsontest::write(w), R"({"orderId":4294967301,"priority":"9"})");

    // priority accepts only numbers or booleans and must be present. orderId is optional but is
    // still type-checked when given.
    const std::pair<const char*, const char*> failing[] = {
        {R"({"priority":"3"})", "[json.exception.type_error.302] type must be number, but is string"},
        {R"({"priority":null})", "[json.exception.type_error.302] type must be number, but is null"},
        {R"({"orderId":1})", "[json.exception.out_of_range.403] key 'priority' not found"},
        {R"({"orderId":"1","priority":1})", "[json.exception.type_error.302] type must be number, but is string"},
    };
    for (const auto& f : failing) EXPECT_EQ(jsontest::freshError<ns::Widened>(f.first), f.second) << f.first;
}

}  // namespace
