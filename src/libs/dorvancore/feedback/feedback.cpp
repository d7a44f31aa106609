/*
 * Sends a user feedback report. It parses the request, checks credentials, gateway address and
 * internet access, then opens the upload gateway. It uploads the attachments one at a time while a
 * worker thread reports byte progress, and finally posts the description with the attachments'
 * remote paths. One Upload record, shared by m_current, the worker and every HTTP callback,
 * carries the request, the gateway result, the byte counts and the stop flags. Every outcome
 * reaches the host through its ReportStream.
 */
#include "feedback/feedback.h"

#include <atomic>
#include <thread>
#include <vector>

#include "dorvancommon.h"
#include "dorvancorecommon/dorvancorecommon.h"
#include "dorvanerror.h"
#include "dorvansettings.h"
#include "filehelper.h"
#include "http/ihttphelper.h"
#include "jsonserializer/cloudprograms.h"
#include "jsonserializer/feedbackgateway.h"
#include "jsonserializer/jsonmodel.h"
#include "jsonserializer/transferrecords.h"
#include "kelmtime.h"
#include "logupload/uploadgateway.h"
#include "modulecommon/reportstream.h"
#include "modulecommon/terminalrequest.h"
#include "spdlogger.h"

using modulecommon::ReportStream;

namespace {

constexpr int64_t kFeedbackPollMs = 300;
constexpr int64_t kFeedbackStopPauseMs = 500;
// These are the status values in the progress text: 6 with the first zero report, 7 with later
// reports, and 8 in the final result.
constexpr int32_t kFeedbackStarting = 6;
constexpr int32_t kFeedbackUploading = 7;
constexpr int32_t kFeedbackDone = 8;
constexpr uint16_t kFeedbackAborted = 42;  // the transfer library's "aborted by callback"

// For "a/b/log.txt" this gives "log.txt" with '/' and "txt" with '.'. When the mark is absent, the
// whole text comes back.
std::string afterLast(const std::string& text, char mark) {
    const auto pos = text.rfind(mark);
    return pos == std::string::npos ? text : text.substr(pos + 1);
}

}  // namespace

struct Feedback::Upload {
    ns::FeedBackInfo info;
    std::shared_ptr<ReportStream> stream;
    std::string uploadTime;
    uploadgateway::Opened gateway;
    // sizes holds one byte count per attachment, in attacheds order, and total holds their sum.
    // uploadedBytes counts only attachments already finished.
    std::vector<int64_t> sizes;
    int64_t total = 0;
    std::atomic<int64_t> uploadedBytes{0};
    std::atomic<bool> uploading{false};  // the monitor reports while set
    std::mutex reportMutex;              // no monitor report once uploading is cleared
    std::atomic<bool> stopped{false};
    modulecommon::GuardedText currentFile;  // the attachment being sent
};

Feedback::Feedback(IDorvanRequester& requester, IDataManager& dataManager, IHttpHelper& httpHelper)
    : IModule(requester, dataManager), m_httpHelper(httpHelper) {}

Feedback::~Feedback() = default;

std::string Feedback::getCallbackData(int64_t done, int64_t total, int32_t status) {
    return modulecommon::progressWithStatusText(done, total, status);
}

std::string Feedback::parseFeedBackInfo(const ns::FeedBackInfo& info, const std::string& dir,
                                        const std::string& uploadTime) {
    ns::FeedBackUploadInfo body;
    body.description = info.description;
    body.contact = info.contact;
    for (const ns::Attacheds& a : info.attacheds) {
        ns::AttachedsInfo entry;
        // Example: with dir "fb", uploadTime "1234" and an attachment "/x/log.txt", the entry
        // becomes type "txt" and dir "fb/1234-log.txt".
        entry.type = afterLast(a.dir, '.');
        entry.dir = dir + "/" + uploadTime + "-" + afterLast(a.dir, '/');
        body.attacheds.push_back(std::move(entry));
    }
    std::string text;
    ns::to_string(body, text);
    return text;
}

void Feedback::uploadFeedbackInfo(const std::string& json, CompletionCallback callback) {
    DLOG_INFO("Feedback::uploadFeedbackInfo start");
    DLOG_INFO("Feedback::uploadFeedbackInfo request data={}", json);
    auto stream = ReportStream::make(std::move(callback));
    const CompletionCallback answer = ReportStream::finalCallback(stream);
    modulecommon::guarded(answer, [&] {
        auto up = std::make_shared<Upload>();
        up->stream = stream;
        ns::from_string(json, up->info);
        const dorvan::Settings& s = dorvan::Settings::get();
        const uploadgateway::Credentials credentials{s.feedbackAppId, s.feedbackAppSecret};
        // Missing credentials or a missing gateway address end the request with the same code as
        // having no internet.
        if (!credentials.usable() || uploadgateway::address(uploadgateway::kTokenPath).empty()) {
            DLOG_ERROR("feedback: no upload gateway or feedback credentials set");
            stream->finish(ERR_NETWORK_CONNECT_FAILED);
            return;
        }
        const bool internet = DorvanCommon::hasInternet();
        DLOG_INFO("Feedback::uploadFeedbackInfo has internet={}", internet);
        if (!internet) {
            stream->finish(ERR_NETWORK_CONNECT_FAILED);
            return;
        }
        // This is whole seconds as decimal text. It is passed with each attachment upload and used
        // in the remote paths that parseFeedBackInfo builds.
        up->uploadTime = std::to_string(KelmTime::getCurrentMilliseconds() / 1000);
        {
            std::lock_guard<std::mutex> lk(m_mutex);
            // m_current is recorded before the gateway opens, so a stop sent during authorisation
            // already finds this upload.
            m_current = up;
        }
        m_httpHelper.stopUploadFile(true);
        uploadgateway::open(
            m_httpHelper, credentials, up->info.sn, "",
            [this, up, answer](const uploadgateway::Opened& opened) {
                up->gateway = opened;
                modulecommon::guarded(answer, [&] { onAuthorised(up); });
            },
            [up](uploadgateway::Stage, uint16_t code, const std::string& text) { up->stream->finish(code, text); });
    });
}

void Feedback::onAuthorised(const std::shared_ptr<Upload>& up) {
    const ns::GetOssUploadAuthInfoResponse& auth = up->gateway.auth;
    // The checks run in this order: a refused authorisation, then a stop during authorisation,
    // then no attachments. The last case skips the https check and the worker and posts the
    // feedback at once.
    if (auth.status != 0) {
        up->stream->finish(ERR_CURLE_HTTP_RETURNED_ERROR, auth.errmsg);
        return;
    }
    if (up->stopped) {
        up->stream->finish(ERR_CURLE_ABORTED_BY_CALLBACK);
        return;
    }
    if (up->info.attacheds.empty()) {
        sendFeedback(up);
        return;
    }
    if (!uploadgateway::isHttpsAddress(auth.data.host)) {
        DLOG_ERROR("feedback: the authorisation names no https host");
        up->stream->finish(ERR_CURLE_HTTP_RETURNED_ERROR, "upload host is not https");
        return;
    }
    for (const ns::Attacheds& a : up->info.attacheds) {
        up->sizes.push_back(FileHelper::getFileSize(a.dir));
        up->total += up->sizes.back();
    }
    // uploading is set before the worker starts, or its loop would end at once. If no worker
    // starts, the flag is cleared again and the report ends as ERR_COMMON.
    up->uploading = true;
    up->stream->progress(0, getCallbackData(0, up->total, kFeedbackStarting));
    if (!modulecommon::startWorker([this, up] { watchAttachments(up); })) {
        up->uploading = false;
        up->stream->finish(ERR_COMMON);
        return;
    }
    uploadAttachment(up, 0);
}

void Feedback::watchAttachments(const std::shared_ptr<Upload>& up) {
    int64_t last = 0;
    while (up->uploading) {
        std::this_thread::sleep_for(dorvan::scaledMs(kFeedbackPollMs));
        // With sizes 100 and 50, the first attachment done and 20 bytes of the second sent, done
        // is 120, and 120/150 is reported with status 7.
        const int64_t done = m_httpHelper.getUploadProgress().m_curBytes + up->uploadedBytes;
        if (done <= last) continue;
        // Reaching the total is not reported here. The flag is read again under reportMutex, so no
        // report follows endAttachmentReports.
        if (done < up->total) {
            std::lock_guard<std::mutex> lk(up->reportMutex);
            if (!up->uploading) break;
            up->stream->progress(0, getCallbackData(done, up->total, kFeedbackUploading));
        }
        last = done;
    }
}

// One attachment at a time, so that a stop ends exactly this upload's own
// transfer and none starts after it.
namespace {

template <class U>
void endAttachmentReports(U& up) {
    std::lock_guard<std::mutex> lk(up.reportMutex);
    up.uploading = false;
}

}  // namespace

void Feedback::uploadAttachment(const std::shared_ptr<Upload>& up, size_t index) {
    if (up->stopped) {
        endAttachmentReports(*up);
        up->stream->finish(ERR_CURLE_ABORTED_BY_CALLBACK);
        return;
    }
    if (index == up->info.attacheds.size()) {
        endAttachmentReports(*up);
        sendFeedback(up);
        return;
    }
    // The helper gets a copy of the request holding only this attachment, and currentFile names
    // it, so a stop can end exactly this transfer.
    ns::FeedBackInfo one = up->info;
    one.attacheds = {up->info.attacheds[index]};
    up->currentFile.set(one.attacheds[0].dir);
    const CompletionCallback answer = ReportStream::finalCallback(up->stream);
    m_httpHelper.httpUploadFile(
        up->gateway.auth.data.host, one, up->gateway.auth, up->uploadTime,
        [this, up, index, answer](uint16_t code, const char* text) {
            modulecommon::guarded(answer, [&] {
                // This code only adds the finished attachment's size to the running count; the
                // next attachment starts on code 0.
                if (code == ERR_ALL_MEDIA_UPDATE_FINISH) {
                    up->uploadedBytes += up->sizes[index];
                    return;
                }
                if (code == 0) {
                    uploadAttachment(up, index + 1);
                    return;
                }
                endAttachmentReports(*up);
                // A failure after a stop, or one of the stop codes, is reported as
                // ERR_CURLE_ABORTED_BY_CALLBACK. Any other code passes on with its text.
                if (up->stopped || code == ERR_FEEDBACK_STOP_UPLOAD || code == kFeedbackAborted) {
                    up->stream->finish(ERR_CURLE_ABORTED_BY_CALLBACK);
                    return;
                }
                up->stream->finish(code, text ? text : "");
            });
        });
}

void Feedback::sendFeedback(const std::shared_ptr<Upload>& up) {
    ns::GetOssUploadAuthInfo header;
    header.appid = dorvan::Settings::get().feedbackAppId;
    header.token = up->gateway.token;
    header.sn = up->info.sn;
    const std::string body = parseFeedBackInfo(up->info, up->gateway.auth.data.dir, up->uploadTime);
    const CompletionCallback answer = ReportStream::finalCallback(up->stream);
    m_httpHelper.httpFeedBackInfoUpload(
        uploadgateway::address(uploadgateway::kFeedbackPath), up->info, header, body,
        [up, answer](uint16_t code, const char* text) {
            modulecommon::guarded(answer, [&] {
                const std::string reply = text ? text : "";
                if (code != 0) {
                    up->stream->finish(code, reply);
                    return;
                }
                ns::FeedBackResult result;
                ns::from_string(reply, result);
                // A zero transport code with a nonzero status in the reply is a server refusal, so
                // the whole reply goes back with ERR_CURLE_HTTP_RETURNED_ERROR.
                if (result.status != 0) {
                    up->stream->finish(ERR_CURLE_HTTP_RETURNED_ERROR, reply);
                    return;
                }
                result.status = kFeedbackDone;
                std::string out;
                ns::to_string(result, out);
                up->stream->finish(0, out);
            });
        });
}

void Feedback::uploadFeedBackFileState(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string&, CompletionCallback answer) {
            std::shared_ptr<Upload> up;
            {
                std::lock_guard<std::mutex> lk(m_mutex);
                up = m_current;
            }
            // Only an upload whose stream has not finished is stopped, and the request always
            // answers 0.
            if (up && !up->stream->finished()) {
                up->stopped = true;
                endAttachmentReports(*up);
                // The flag is set and reports are ended before the pause, so callbacks arriving
                // during it take the aborted path instead of starting the next attachment.
                std::this_thread::sleep_for(dorvan::scaledMs(kFeedbackStopPauseMs));
                // Only this upload's own attachment: the HTTP client is shared.
                const std::string file = up->currentFile.get();
                if (!file.empty()) m_httpHelper.terminateTransfer(file);
            }
            answer(0, descriptionWithError(0).c_str());
        },
        json, std::move(callback));
}
