// The usage report: one authorised request per start-up, made on a thread of
// its own; the answer is not used.
#pragma once

#include <memory>
#include <string>
#include <vector>

class BackgroundWork;
class HttpHelper;

class BuryPoint {
public:
    explicit BuryPoint(std::shared_ptr<BackgroundWork> work);
    ~BuryPoint();

    // Starts one detached report thread (only when a usage address is set).
    void uploadInit();
    // Exit path: a report still on its way ends now.
    void stop();
    // Makes the report request on the calling thread.
    void getOSSUploadBuryPointInfo();
    // True when the local date-time text `date` ("YYYY-MM-DD[ hh:mm:ss]")
    // falls on the current local day.
    bool isCurrentDate(const std::string& date) const;

    // The request's URL ("" when no usage address is set) and its one header line.
    static std::string reportUrl();
    static std::vector<std::string> reportHeaders();

private:
    static void report(const std::shared_ptr<HttpHelper>& http, const std::shared_ptr<BackgroundWork>& work);

    std::shared_ptr<BackgroundWork> m_work;
    std::shared_ptr<HttpHelper> m_http;  // shared with the report threads
};
