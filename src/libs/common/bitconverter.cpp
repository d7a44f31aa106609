/*
 * Packs unsigned integers as little-endian bytes into a std::string used as a byte buffer, growing
 * it on write, and reads at most the first two or four bytes back. The ASCII readers first turn
 * the bytes from UTF-8 into Latin-1, then fold the resulting bytes into a number, most significant
 * first, and refuse any value above the target width.
 */
#include "bitconverter.h"

#include <algorithm>

namespace {

// Writing past the end fills the gap with zero bytes: IntToBytes into an empty array at index 2
// leaves size 6, with the first two bytes 0.
void putByte(std::string& array, size_t index, uint8_t value) {
    if (index >= array.size()) array.resize(index + 1, '\0');
    array[index] = static_cast<char>(value);
}

uint64_t readLe(std::string_view array, size_t width) {
    uint64_t value = 0;
    const size_t n = std::min(width, array.size());
    for (size_t i = 0; i < n; ++i) {
        // Byte i lands at bit 8*i, so "\x01\x02" reads as 0x0201.
        value |= uint64_t(static_cast<uint8_t>(array[i])) << (8 * i);
    }
    return value;
}

// UTF-8 to Latin-1: each invalid byte and each character above U+00FF becomes
// '?'; a character beyond the 16-bit range counts as two (a surrogate pair).
std::string utf8ToLatin1(std::string_view text) {
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        const uint8_t b0 = static_cast<uint8_t>(text[i]);
        size_t need = 0;
        uint32_t cp = 0;
        uint32_t min = 0;
        if (b0 < 0x80) {
            out.push_back(static_cast<char>(b0));
            ++i;
            continue;
        } else if ((b0 & 0xE0) == 0xC0) {
            need = 1; cp = b0 & 0x1F; min = 0x80;
        } else if ((b0 & 0xF0) == 0xE0) {
            need = 2; cp = b0 & 0x0F; min = 0x800;
        } else if ((b0 & 0xF8) == 0xF0) {
            need = 3; cp = b0 & 0x07; min = 0x10000;
        } else {
            out.push_back('?');
            ++i;
            continue;
        }
        // All continuation bytes must fit after the lead byte; otherwise only the lead byte is
        // consumed as '?', and each stray continuation byte then becomes '?' too.
        bool good = i + need < text.size();
        for (size_t k = 1; good && k <= need; ++k) {
            const uint8_t b = static_cast<uint8_t>(text[i + k]);
            if ((b & 0xC0) != 0x80) good = false;
            else cp = (cp << 6) | (b & 0x3F);
        }
        // The per-length minimum refuses overlong forms: C0 80 decodes to 0, below 0x80, so it
        // gives '?' and a second '?' for the stray 80.
        if (!good || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back('?');
            ++i;
            continue;
        }
        if (cp <= 0xFF) out.push_back(static_cast<char>(cp));
        else if (cp > 0xFFFF) out.append("??");
        else out.push_back('?');
        i += need + 1;
    }
    return out;
}

uint64_t hexOfLatin1(std::string_view array, uint64_t limit, bool* ok) {
    const std::string latin = utf8ToLatin1(array);
    uint64_t value = 0;
    bool good = !latin.empty();
    for (char c : latin) {
        // The fold is big-endian: "AB" gives 0x4142. The check after each byte stops before a
        // shift can overflow, and empty input also fails. For example, "ABC" gives 0x414243, which
        // is over the short reader's 0xFFFF.
        value = (value << 8) | static_cast<uint8_t>(c);
        if (value > limit) { good = false; break; }
    }
    if (ok) *ok = good;
    return good ? value : 0;
}

}  // namespace

void BitConverter::ShortToBytes(std::string& array, size_t index, uint16_t value) {
    putByte(array, index, value & 0xFF);
    putByte(array, index + 1, value >> 8);
}

void BitConverter::IntToBytes(std::string& array, size_t index, uint32_t value) {
    for (size_t i = 0; i < 4; ++i) putByte(array, index + i, (value >> (8 * i)) & 0xFF);
}

void BitConverter::ByteToBytes(std::string& array, size_t index, uint8_t value) {
    putByte(array, index, value);
}

uint32_t BitConverter::ByteToInt(std::string_view array) {
    return static_cast<uint32_t>(readLe(array, 4));
}

uint16_t BitConverter::ByteToShort(std::string_view array) {
    return static_cast<uint16_t>(readLe(array, 2));
}

void BitConverter::ReverseByteArray(std::string& array) {
    std::reverse(array.begin(), array.end());
}

uint32_t BitConverter::ByteToASCIIToInt(std::string_view array, bool* ok) {
    return static_cast<uint32_t>(hexOfLatin1(array, 0xFFFFFFFFull, ok));
}

uint16_t BitConverter::ByteToASCIIToShort(std::string_view array, bool* ok) {
    return static_cast<uint16_t>(hexOfLatin1(array, 0xFFFFull, ok));
}
