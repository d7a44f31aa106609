/*
 * Pins down how BitConverter behaves. Writes are little-endian, overwrite in place, and grow a
 * string at its end. Reads use only the bytes present. Reversal works in place. Text parsing turns
 * each character into one byte of a big-endian number and reports failure through ok.
 */
#include <gtest/gtest.h>

#include "bitconverter.h"

namespace {

// Each int is truncated to a char, so values such as 0xFF and 0 can be written as plain numbers.
std::string bytes(std::initializer_list<int> b) {
    std::string s;
    for (int v : b) s.push_back(static_cast<char>(v));
    return s;
}

TEST(BitConverter, WritesLittleEndianAndGrowsAtTheEnd) {
    std::string a;
    BitConverter::IntToBytes(a, 0, 0x04030201);
    BitConverter::ShortToBytes(a, 4, 0xBBAA);
    BitConverter::ByteToBytes(a, 6, 0x7F);
    EXPECT_EQ(a, bytes({1, 2, 3, 4, 0xAA, 0xBB, 0x7F}));
    // Writing at offset 1 replaces bytes 1 and 2 with 05 06 and keeps the length at 7.
    BitConverter::ShortToBytes(a, 1, 0x0605);  // overwrite in place
    EXPECT_EQ(a, bytes({1, 5, 6, 4, 0xAA, 0xBB, 0x7F}));
}

TEST(BitConverter, ReadsOnlyTheBytesPresent) {
    struct Case { std::string in; uint32_t asInt; uint16_t asShort; };
    // Example: bytes 01 02 03 read as 0x030201 = 197121 for the int and 0x0201 for the short. A
    // fifth byte such as 09 is ignored.
    const Case cases[] = {
        {"", 0, 0},
        {bytes({0x01}), 1, 1},
        {bytes({0x01, 0x02, 0x03}), 197121, 0x0201},
        {bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x09}), 0xFFFFFFFF, 0xFFFF},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BitConverter::ByteToInt(c.in), c.asInt) << c.in.size();
        EXPECT_EQ(BitConverter::ByteToShort(c.in), c.asShort) << c.in.size();
    }
}

TEST(BitConverter, Reverse) {
    std::string a = bytes({1, 2, 3});
    BitConverter::ReverseByteArray(a);
    EXPECT_EQ(a, bytes({3, 2, 1}));
}

TEST(BitConverter, AsciiHexParse) {
    struct Case { std::string in; bool ok; uint32_t value; };
    const Case cases[] = {
        {"", false, 0},
        {"AB", true, 0x4142},
        {"ABCD", true, 0x41424344},
        {"ABCDE", false, 0},                        // wider than 32 bits
        {bytes({0, 'A', 'B', 'C', 'D'}), true, 0x41424344},  // leading zero byte
        {"\xC3\xA9", true, 0xE9},                   // U+00E9 fits Latin-1
        {"\xE2\x82\xAC", true, 0x3F},               // U+20AC becomes '?'
        {bytes({0xFF, 'A'}), true, 0x3F41},         // invalid byte becomes '?'
        {bytes({0xC3}), true, 0x3F},                // cut sequence
    };
    for (const auto& c : cases) {
        // ok starts as the opposite of the expected result, which proves the call actually writes
        // it.
        bool ok = !c.ok;
        EXPECT_EQ(BitConverter::ByteToASCIIToInt(c.in, &ok), c.value) << c.in;
        EXPECT_EQ(ok, c.ok) << c.in;
    }
    bool ok = false;
    EXPECT_EQ(BitConverter::ByteToASCIIToShort("AB", &ok), 0x4142);
    EXPECT_TRUE(ok);
    // Three characters are wider than a short, so the result is 0 and ok becomes false.
    EXPECT_EQ(BitConverter::ByteToASCIIToShort("ABC", &ok), 0);
    EXPECT_FALSE(ok);
    // A null ok pointer is accepted, and the value is still returned.
    EXPECT_EQ(BitConverter::ByteToASCIIToInt("A", nullptr), 0x41u);
}

}  // namespace
