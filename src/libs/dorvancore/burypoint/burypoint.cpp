/*
 * Sends the usage report. reportUrl builds the address from the settings' usage URL. report sends
 * one GET with the token header, placed between two debug logs that run through BackgroundWork,
 * and discards the reply. uploadInit gives a spawned thread copies of the client and work
 * pointers, so the thread keeps them alive without holding this object. stop shuts the shared
 * client down so that a request in flight ends. isCurrentDate compares calendar days.
 */
#include "burypoint/burypoint.h"

#include "modulecommon/backgroundwork.h"
#include "dorvansettings.h"
#include "http/httphelper.h"
#include "kelmtime.h"
#include "spdlogger.h"

namespace {

const char* const kReportPath = "/oss/ossAuthorization";
const char* const kTokenHeader = "token:";

}  // namespace

BuryPoint::BuryPoint(std::shared_ptr<BackgroundWork> work)
    : m_work(std::move(work)), m_http(std::make_shared<HttpHelper>()) {}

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
    if (reportUrl().empty()) {
        DLOG_DEBUG("BuryPoint::uploadInit off: no usage address set");
        return;
    }
    // The thread holds the client and the work guard, never this object.
    std::shared_ptr<HttpHelper> http = m_http;
    std::shared_ptr<BackgroundWork> work = m_work;
    m_work->spawn([http, work]() { report(http, work); });
}

void BuryPoint::stop() { m_http->shutdown(); }

void BuryPoint::getOSSUploadBuryPointInfo() { report(m_http, m_work); }

void BuryPoint::report(const std::shared_ptr<HttpHelper>& http, const std::shared_ptr<BackgroundWork>& work) {
    std::string url = reportUrl();
    // The GET is sent only when work->run accepts the first logging step; a false return ends the
    // report before any request.
    if (url.empty() || !work->run([] { DLOG_DEBUG("BuryPoint::getOSSUploadBuryPointInfo begin"); })) return;
    http->httpGet(url, reportHeaders(), std::string(), [](uint16_t, const char*) {});
    work->run([] { DLOG_DEBUG("BuryPoint::getOSSUploadBuryPointInfo end"); });
}

bool BuryPoint::isCurrentDate(const std::string& date) const {
    // By calendar day: a whole-second text can hardly ever equal the clock's
    // millisecond, so comparing instants would call nearly any date "not today".
    return KelmTime::formatDate(KelmTime::getTimeFromFormat(date)) ==
           KelmTime::formatDate(KelmTime::getCurrentMilliseconds());
}
