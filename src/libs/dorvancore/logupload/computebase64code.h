// The upload gateway's request sign: the MD5 digest of app id, Unix seconds
// and app secret, sent with the seconds it was made with.
#pragma once

#include <cstdint>
#include <string>

class ComputeBase64Code {
public:
    // MD5 of the text's bytes as 32 lower-case hex digits.
    static std::string encryptionPassword(const std::string& text);
    // The token request body {"sign","time"} for the given Unix seconds.
    static std::string signBody(const std::string& appId, const std::string& appSecret, int64_t seconds);
    // signBody at the system clock's present second.
    static std::string signBodyNow(const std::string& appId, const std::string& appSecret);
};
