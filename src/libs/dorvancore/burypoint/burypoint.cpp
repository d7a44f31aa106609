#include "burypoint/burypoint.h"

#include "dorvancore/backgroundwork.h"
#include "dorvansettings.h"
#include "kelmtime.h"
#include "spdlogger.h"

namespace {

const char* const kReportPath = "/oss/ossAuthorization";
const char* const kTokenHeader = "token:";

}  // namespace

BuryPoint::BuryPoint(std::shared_ptr<BackgroundWork> work) : m_work(std::move(work)) {}

BuryPoint::~BuryPoint() = default;

std::string BuryPoint::reportUrl() {
    std::string base = dorvan::Settings::get().usageUrl;
    if (base.empty()) return std::string();
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + kReportPath;
}

std::vector<std::string> BuryPoint::reportHeaders() {
    return {kTokenHeader + dorvan::Settings::get().usageToken};
}

void BuryPoint::uploadInit() {
    DLOG_DEBUG("BuryPoint::uploadInit begin");
    DLOG_DEBUG("BuryPoint::uploadInit off: no usage address set");
}

void BuryPoint::getOSSUploadBuryPointInfo() {}

bool BuryPoint::isCurrentDate(const std::string& date) const {
    return KelmTime::getCurrentMilliseconds() != KelmTime::getTimeFromFormat(date);
}
