// Little-endian byte packing over a byte array (std::string used as bytes).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class BitConverter {
public:
    // Writers grow the array when index lies at (or past) its end.
    static void ShortToBytes(std::string& array, size_t index, uint16_t value);
    static void IntToBytes(std::string& array, size_t index, uint32_t value);
    static void ByteToBytes(std::string& array, size_t index, uint8_t value);

    // Read up to the first 4 (2) bytes, lowest first; missing bytes count 0.
    static uint32_t ByteToInt(std::string_view array);
    static uint16_t ByteToShort(std::string_view array);

    static void ReverseByteArray(std::string& array);

    // The bytes as UTF-8 text, turned into Latin-1 ('?' for anything outside
    // it), written as lower-case hex and parsed back as a number. *ok (when
    // given) says whether the parse worked; a failed parse gives 0.
    static uint32_t ByteToASCIIToInt(std::string_view array, bool* ok);
    static uint16_t ByteToASCIIToShort(std::string_view array, bool* ok);
};
