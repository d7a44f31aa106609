/*
 * signBodyNow reads the clock in milliseconds, truncates it to whole seconds and passes them to
 * signBody, which hashes app id, seconds text and secret through encryptionPassword and serialises
 * the seconds with the digest as the request body.
 */
#include "logupload/computebase64code.h"

#include <QByteArray>
#include <QCryptographicHash>

#include "jsonserializer/feedbackgateway.h"
#include "jsonserializer/jsonmodel.h"
#include "kelmtime.h"

std::string ComputeBase64Code::encryptionPassword(const std::string& text) {
    const QByteArray bytes(text.data(), static_cast<int>(text.size()));
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex().toStdString();
}

std::string ComputeBase64Code::signBody(const std::string& appId, const std::string& appSecret, int64_t seconds) {
    ns::Sign sign;
    sign.time = std::to_string(seconds);
    // The hashed text joins app id, the same decimal seconds that go into time, and secret, in
    // that order: id "a", 1700 and secret "s" hash "a1700s".
    sign.sign = encryptionPassword(appId + sign.time + appSecret);
    std::string body;
    ns::to_string(sign, body);
    return body;
}

std::string ComputeBase64Code::signBodyNow(const std::string& appId, const std::string& appSecret) {
    // Integer division drops the milliseconds: 1234567 ms becomes 1234 seconds.
    return signBody(appId, appSecret, KelmTime::getCurrentMilliseconds() / 1000);
}
