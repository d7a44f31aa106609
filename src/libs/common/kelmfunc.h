// Small stateless text, number and encoding helpers. Texts are UTF-8; failure
// shows in the result (0, empty text or empty vector), never as an exception.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class QByteArray;

// Blocks the calling thread; pass the real value, DORVAN_TIME_SCALE is applied
// here. Returns at once for 0 or less.
void sleepMS(int ms);

// pthread_self() of the calling thread.
uint64_t getCurrentThreadId();

// RSA PKCS #1 v1.5 encryption of the whole plain text with a PEM
// SubjectPublicKeyInfo key; the key-size cipher bytes, or empty on any failure
// (no key in the text, plain text longer than key size - 11).
std::vector<unsigned char> rsa_encrypt(const std::string& plain, const std::string& publicKey);
// Kept for the public surface; always "".
std::string DecryptByPrikeyString(const std::string& text, unsigned int length, const std::string& privateKey);

// Standard Base64 with padding, no line breaks; "" for len <= 0.
std::string Base64Encode(const unsigned char* data, int len);

// Base 10, optional sign, blanks around allowed; anything else, an empty text
// or a value out of range gives 0.
int stringToInt(const std::string& text);
long stringToLong(const std::string& text);
long long stringToLongLong(const std::string& text);
double stringTODouble(const std::string& text);
std::string intToString(int value);
std::string LongLongToString(long long value);

// Base64 of the text's bytes.
std::string stringBase64(const std::string& text);
// Decodes Base64 (other characters skipped), up to the first zero byte.
std::string fromBase64(const QByteArray& data);
// Percent-encodes every byte but letters, digits and "-._~" (upper-case hex).
std::string stringUrlEncode(const std::string& text);

// Every occurrence of oldPart, left to right without overlap, replaced by
// newPart; each argument counts up to its first zero byte. An empty oldPart
// leaves the text unchanged.
std::string replaceSpecifyString(std::string text, std::string oldPart, std::string newPart);
// The same over the whole texts, zero bytes included: the search goes on
// after each inserted replacement, so a newPart holding oldPart is not
// replaced again.
std::string replaceEvery(const std::string& text, const std::string& oldPart, const std::string& newPart);
