// CloudConfigurator: uploading local media into the account's cloud library:
// checks, the name and existence checks, registration, then every file at
// once as an object-storage form, with progress and a summary.
#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "cloudconfigurator/cloudconfigurator.h"
#include "cloudconfigurator/cloudstatus.h"
#include "cloudconfigurator/cloudsupport.h"
#include "cloudconfigurator/mediauploadmirror.h"
#include "datamanager/idatamanager.h"
#include "dorvancommon.h"
#include "dorvancorecommon/dorvancorecommon.h"
#include "dorvanerror.h"
#include "filehelper.h"
#include "http/ihttphelper.h"
#include "jsonserializer/cloudmediaupload.h"
#include "jsonserializer/cloudprograms.h"
#include "jsonserializer/cloudpublish.h"
#include "jsonserializer/feedbackgateway.h"
#include "jsonserializer/jsonmodel.h"
#include "jsonserializer/transferrecords.h"
#include "jsonserializer/uploadinfooss.h"
#include "kelmfunc.h"
#include "modulecommon/reportstream.h"
#include "spdlogger.h"

using cloudsupport::answer;
using cloudsupport::answerCode;

namespace {

// The check uses >=, so a file of exactly this many bytes is refused too.
constexpr int64_t kMediaSizeLimit = 3221226496LL;  // 3 GiB and 1 KiB
// These status values go to progressWithStatusText in order: starting once, uploading while
// polling, and done once at the end.
constexpr int32_t kProgressStarting = 6;
constexpr int32_t kProgressUploading = 7;
constexpr int32_t kProgressDone = 8;
constexpr int kFirstProgressPauseMs = 600;
constexpr int kProgressPollMs = 200;
constexpr int kFirstFailurePauseMs = 300;
constexpr int kClosingPauseMs = 600;
constexpr int kSummaryPauseMs = 400;
// libcurl's codes in a file reply.
constexpr uint16_t kFileTimedOut = 28;
// Any other non-success file code is passed to the caller unchanged.
constexpr uint16_t kFileAborted = 42;
constexpr uint16_t kFileReceiveFailed = 56;
// These marks are removed from a medium's name before it is checked or registered, by
// mediaWithoutVersionMark.
const char* const kMediaMarkOpen = "[(_";
const char* const kMediaMarkClose = ")]";

// "clip[(_3)].mp4" -> "clip.mp4"; names without both marks stay.
std::string mediaWithoutVersionMark(const std::string& name) {
    // The first open mark and the first close mark are used: in "clip[(_3)].mp4" open is 4 and
    // close is 8, so "clip" is joined with the text from index 10, ".mp4".
    const auto open = name.find(kMediaMarkOpen);
    const auto close = name.find(kMediaMarkClose);
    if (open == std::string::npos || close == std::string::npos) return name;
    return name.substr(0, open) + name.substr(close + 2);
}

// The last two "."-parts, lower case: what a registered version belongs to.
std::string mediaVersionKey(const std::string& name) {
    // For "Clip.Part.MP4" the last dot is at 9 and the one before it at 4, which gives "part.mp4".
    // With one dot, as in "clip.mp4", the whole name is the key.
    const auto last = name.rfind('.');
    if (last == std::string::npos) return name;
    // A leading dot at index 0 skips the backward search, so ".mp4" keys as itself.
    const auto before = last == 0 ? std::string::npos : name.rfind('.', last - 1);
    std::string key = before == std::string::npos ? name : name.substr(before + 1);
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

// Each call removes one entry at most, so a name listed twice needs two calls.
template <class List, class Name>
void removeFirstMediaNamed(List& list, const std::string& name, Name nameOf) {
    const auto it = std::find_if(list.begin(), list.end(), [&](const auto& e) { return nameOf(e) == name; });
    if (it != list.end()) list.erase(it);
}

}  // namespace

// One upload, shared by every reply and the progress thread.
struct CloudConfigurator::MediaUpload {
    explicit MediaUpload(CompletionCallback c) : stream(modulecommon::ReportStream::make(std::move(c))) {}
    // Progress reports, then one closing answer; nothing after it.
    const std::shared_ptr<modulecommon::ReportStream> stream;
    // The parsed request; its mediaList is pruned in step with registration.resources, and file
    // uploads are indexed by it.
    ns::GetUploadMediaPalmo request;
    ns::GetUploadMediaQelto registration;
    // The existence-check reply; its ornMedia and velaMedia lists feed the summary, one entry per
    // file reply.
    ns::UploadMediaQeltoResponse existing;
    std::string host;
    std::string token;
    double total = 0;  // KiB of every requested medium
    int uploadCount = 0;  // media sent after the checks
    std::vector<std::string> files;  // every requested file, fixed before the upload is published
    // Keeps the progress thread polling and lets the first failing file reply end the upload;
    // cleared by a failure, the last reply or cancelTask.
    std::atomic<bool> uploading{false};
    // Set only by cancelTask; each reply handler returns at once when it is set.
    std::atomic<bool> cancelled{false};
    // Held while a poll report goes out or the upload is marked over, so no
    // poll report follows the closing ones.
    std::mutex reportMutex;
    // Counts file replies, including the ones for media that got no version; the reply that
    // reaches expected closes the upload.
    int replies = 0;
    int expected = 0;
    int successCount = 0;
    ns::UploadInfoSuccesPalmoOSS summary;

    void finish(uint16_t code, const std::string& text) { stream->finish(code, text); }
    void finish(uint16_t code) { stream->finish(code); }
    void progress(int64_t done, int32_t status) {
        stream->progress(ERR_ALL_MEDIA_UPDATE_FINISH,
                         modulecommon::progressWithStatusText(done, static_cast<int64_t>(total), status));
    }
    CompletionCallback finalAnswer() const { return modulecommon::ReportStream::finalCallback(stream); }
};

// Checks the files, connectivity, header values and sizes, then builds one registration entry and
// one name per medium. The chain runs as name check, existence check, registration, and then each
// file upload. Each stage's reply runs inside guardReply on the stream's final answer.
void CloudConfigurator::uploadMedia(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string& text, CompletionCallback cb) {
            auto up = std::make_shared<MediaUpload>(cb);
            ns::GetUploadMediaPalmo& req = up->request;
            // A missing file is refused before anything is sent or published.
            if (!cloudsupport::readParam(cb, [&] { ns::from_string(text, req); })) return;
            for (const auto& m : req.mediaList)
                if (!FileHelper::fileExist(m.src)) return answerCode(cb, ERR_MEDIA_RESOURCE_NOT_EXIST);
            MediaUploadMirror::started();
            m_ihttpHelper.recoverTerminateHttp();
            if (!DorvanCommon::hasInternet()) return answerCode(cb, ERR_CURLE_COULDNT_CONNECT);
            // Both tokens are checked only for header safety; the request token goes to the
            // existence and registration headers and the stored one to the name check.
            const IHttpHelper::Headers tokenLines{"token:" + req.qeltoToken,
                                                  "token:" + m_dataManager.clouldGetString(DorvanFieldName::CloudQeltoToken)};
            if (!cloudsupport::headersSafe(tokenLines, cb)) return;
            MediaUploadMirror::requested(static_cast<int>(req.mediaList.size()));
            ns::ResponseUploadMediaSizeThan3G tooLarge;
            for (auto& m : req.mediaList) {
                m.name = mediaWithoutVersionMark(m.name);
                const int64_t bytes = FileHelper::getFileSize(m.src);
                // Integer division truncates: 1536 bytes becomes 1 KiB, and total sums these
                // truncated sizes.
                m.size = static_cast<float>(bytes / 1024);
                // Every oversized file is collected, so the refusal lists all of them, not just
                // the first.
                if (bytes >= kMediaSizeLimit) tooLarge.srcList.push_back(m.src);
            }
            if (!tooLarge.srcList.empty()) {
                std::string out;
                ns::to_string(tooLarge, out);
                return answer(cb, ERR_MEDIA_SIZE_OVER_3G, out);
            }
            up->host = getNode(req.lang, req.node);
            up->token = req.qeltoToken;
            up->registration.type = req.mediaType;
            up->registration.platform = 3;
            ns::UploadMediaName names;
            ns::ProgramNameCheckData nameCheck;
            names.platform = 3;
            // Type 1 makes programNameCheck treat kRestRefused as a reply to pass on rather than
            // "error".
            nameCheck.type = 1;
            for (const auto& m : req.mediaList) {
                ns::GetUploadMediaQeltoResources r;
                r.name = m.name;
                r.mediaType = m.uploadType;
                r.size = m.size;
                up->registration.resources.push_back(r);
                up->total += m.size;
                up->files.push_back(m.src);
                names.mediaName.push_back(m.name);
                nameCheck.name.push_back(m.name);
            }
            std::string nameCheckText, namesText;
            ns::to_string(nameCheck, nameCheckText);
            ns::to_string(names, namesText);
            {
                // From this point cancelTask can reach this upload; files is already complete.
                std::lock_guard<std::mutex> lk(m_uploadMutex);
                m_upload = up;
            }
            DLOG_DEBUG("CloudConfigurator::uploadMedia media={} KiB={}", req.mediaList.size(), up->total);
            programNameCheck(nameCheckText, req.node, req.lang, [this, up, namesText](uint16_t code, const char* t) {
                cloudsupport::guardReply(up->finalAnswer(), [&] { onNameCheck(up, code, t ? t : "", namesText); });
            });
        },
        json, std::move(callback));
}

void CloudConfigurator::programNameCheck(const std::string& json, const std::string& node, const std::string& lang,
                                         CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this, node, lang](const std::string& text, CompletionCallback cb) {
            const IHttpHelper::Headers headers{"Content-type:application/json",
                                               "token:" + m_dataManager.clouldGetString(DorvanFieldName::CloudQeltoToken),
                                               "from:palmo"};
            if (!cloudsupport::headersSafe(headers, cb)) return;
            ns::ProgramNameCheckData param;
            if (!cloudsupport::readParam(cb, [&] { ns::from_string(text, param); })) return;
            // The type is copied because param does not outlive this lambda, but the reply
            // callback needs it.
            const int32_t type = param.type;
            m_ihttpHelper.httpPost("https://" + getNode(lang, node) + "/Rest/Vela/resourceName", headers, text,
                                   [cb, type](uint16_t code, const char* t) {
                // Every transport failure, whatever its code, is reported as
                // ERR_CURLE_COULDNT_CONNECT.
                if (code != DORVAN_SUCCESS) return answerCode(cb, ERR_CURLE_COULDNT_CONNECT);
                const std::string reply = t ? t : "";
                cloudsupport::guardReply(cb, [&] {
                    ns::CreateQeltoProgramResponse result;
                    ns::from_string(reply, result);
                    // An empty status list reads as 0, which matches no accepted status and so
                    // ends in "error".
                    const long long first = result.status.empty() ? 0 : result.status.front();
                    if (first == cloudstatus::kRestTokenOver) return answerCode(cb, ERR_QELTO_TOKEN_OVER);
                    // An absent "http_code" reads 0 and counts as 200.
                    if (result.http_code != 200 && result.http_code != 0) return answerCode(cb, ERR_CURLE_COULDNT_CONNECT);
                    if (first == cloudstatus::kRestDone || (first == cloudstatus::kRestRefused && type == 1))
                        return answer(cb, DORVAN_SUCCESS, reply);
                    // This stays a success code with the text "error", so callers must inspect the
                    // text and not only the code.
                    answer(cb, DORVAN_SUCCESS, "error");
                });
            });
        },
        json, std::move(callback));
}

void CloudConfigurator::onNameCheck(const std::shared_ptr<MediaUpload>& up, uint16_t code, const std::string& text,
                                    const std::string& namesText) {
    if (up->cancelled) return;
    std::vector<std::string> known;
    // Only for user type "1" does the name check count: its failure ends the upload and its data
    // lists names to drop. For other users the result is ignored and known stays empty.
    if (m_dataManager.clouldGetString(DorvanFieldName::UserType) == "1") {
        if (code != DORVAN_SUCCESS) return up->finish(code, text);
        ns::CreateQeltoProgramNameResponse taken;
        ns::from_string(text, taken);
        known = taken.data;
    }
    const IHttpHelper::Headers headers{"Content-Type:application/json", "token:" + up->token};
    m_ihttpHelper.httpIsExistName("https://" + up->host + "/Rest/Vela/Medias/exist", headers, namesText,
                                  [this, up, known](uint16_t c, const char* t) {
        cloudsupport::guardReply(up->finalAnswer(), [&] { onExistence(up, known, c, t ? t : ""); });
    });
}

void CloudConfigurator::onExistence(const std::shared_ptr<MediaUpload>& up, const std::vector<std::string>& known,
                                    uint16_t code, const std::string& text) {
    if (up->cancelled) return;
    if (code != DORVAN_SUCCESS) return up->finish(code, "m_ihttpHelper.httpIsExistName error");
    ns::from_string(text, up->existing);
    // An empty status list reads as kRestOk, so the upload goes on.
    const double first = up->existing.status.empty() ? cloudstatus::kRestOk : up->existing.status.front();
    if (first == cloudstatus::kMediaNamesFailed) return up->finish(ERR_SERVER_501, "");
    if (first == cloudstatus::kMediaNamesTokenOver) return up->finish(ERR_SERVER_TOKEN_EXPIRED, "");
    if (first != cloudstatus::kRestOk)
        DLOG_WARN("CloudConfigurator::uploadMedia existence status {} taken as go on", first);
    // Both lists are built in the same order from the same names, so removing by name from each
    // keeps them describing the same media.
    auto forget = [&up](const std::string& name) {
        removeFirstMediaNamed(up->registration.resources, name, [](const auto& r) { return r.name; });
        removeFirstMediaNamed(up->request.mediaList, name, [](const auto& m) { return m.name; });
    };
    for (const auto& name : known) forget(name);
    for (const auto& name : up->existing.data.ornMedia) forget(name);
    // Set after pruning, so summary.failCount counts only media actually sent for upload.
    up->uploadCount = static_cast<int>(up->request.mediaList.size());
    up->summary.ornMedia.clear();
    // When every name was taken or already held, no registration is sent and the answer is a
    // success whose summary lists the held media.
    if (up->registration.resources.empty()) {
        up->summary.successCount = 0;
        up->summary.failCount = 0;  // media the cloud already holds did not fail
        up->summary.ornMedia = up->existing.data.ornMedia;
        std::string out;
        ns::to_string(up->summary, out);
        return up->finish(DORVAN_SUCCESS, out);
    }
    std::string body;
    ns::to_string(up->registration, body);
    const IHttpHelper::Headers headers{"Content-Type:application/json", "token:" + up->token};
    m_ihttpHelper.httpUploadMedias("https://" + up->host + "/Rest/Vela/Medias", headers, body,
                                   [this, up](uint16_t c, const char* t) {
        cloudsupport::guardReply(up->finalAnswer(), [&] { onRegistered(up, c, t ? t : ""); });
    });
}

void CloudConfigurator::onRegistered(const std::shared_ptr<MediaUpload>& up, uint16_t code, const std::string& text) {
    if (up->cancelled) return;
    if (code == HostNotFoundError) return up->finish(ERR_CURLE_COULDNT_CONNECT, descriptionWithError(ERR_CURLE_COULDNT_CONNECT));
    if (code != DORVAN_SUCCESS) return up->finish(code, text);
    ns::GetUploadMediaQeltoResponse reply;
    ns::from_string(text, reply);
    // An empty status reads as 0; the default case then gives cloudNumberCode(0), which is
    // ERR_COMMON, with the text "error".
    const long long first = reply.status.empty() ? 0 : reply.status.front();
    switch (first) {
    case cloudstatus::kRestCreated: break;
    case cloudstatus::kRestFailed: return up->finish(ERR_SERVER_501, "");
    case cloudstatus::kRestMediaInOtherGroup: return up->finish(ERR_SERVER_MEDIA_IN_OTHER_GROUP);
    case cloudstatus::kRestNoStorage: return up->finish(ERR_SERVER_NO_STORAGE);
    case cloudstatus::kRestNoApi: return up->finish(ERR_SERVER_NO_API_PERMISSION);
    case cloudstatus::kRestNoWorkgroup: return up->finish(ERR_SERVER_NO_WORKGROUP_PERMISSION);
    case cloudstatus::kRestTokenOver: return up->finish(ERR_SERVER_TOKEN_EXPIRED, "");
    case cloudstatus::kRestUrlFormat: return up->finish(ERR_SERVER_URL_FORMAT);
    // For example, kRestNotFound, 20000004, reaches the caller as 11524.
    default: return up->finish(cloudsupport::cloudNumberCode(first), "error");
    }
    ns::GetOssUploadAuthInfoResponse auth;
    auth.data.accessid = reply.data.accessid;
    auth.data.host = reply.data.host;
    auth.data.policy = reply.data.policy;
    auth.data.signature = reply.data.signature;
    auth.data.expire = reply.data.expire;
    auth.data.callback = reply.data.callback;
    auth.data.dir = reply.data.dir;
    // Each remaining medium produces exactly one onFileReply, either from its upload or from the
    // no-version branch, so the count of replies can reach this number.
    up->expected = static_cast<int>(up->request.mediaList.size());
    // Set before the thread starts so that its polling loop runs.
    up->uploading = true;
    startUploadProgress(up);
    MediaUploadMirror::registered(static_cast<int>(up->existing.data.velaMedia.size()),
                                  static_cast<int>(up->existing.data.ornMedia.size()),
                                  static_cast<int>(reply.data.edition.size()));
    // Uploads start one after another without waiting for replies; once a failing reply clears
    // uploading, no more are started.
    for (size_t index = 0; index < up->request.mediaList.size(); ++index) {
        if (!up->uploading) break;
        MediaUploadMirror::fileStarted(static_cast<int>(index));
        const auto& media = up->request.mediaList[index];
        ns::UploadMediaData file;
        for (const auto& edition : reply.data.edition) {
            // The first edition whose key matches is used: "clip.mp4" with version "3" is stored
            // as "clip[3].mp4".
            if (mediaVersionKey(edition.name) != mediaVersionKey(media.name)) continue;
            const auto dot = media.name.rfind('.');
            const std::string stem = dot == std::string::npos ? media.name : media.name.substr(0, dot);
            const std::string ext = dot == std::string::npos ? "" : media.name.substr(dot);
            file.filePath = media.src;
            file.fileName = stem + "[" + edition.version + "]" + ext;
            break;
        }
        if (file.filePath.empty()) {
            // The cloud gave this medium no version: it is counted as failed.
            DLOG_WARN("CloudConfigurator::uploadMedia no version registered for {}", media.name);
            // Code 0 with sent false counts the reply without failing the upload and without
            // parsing a stored status.
            onFileReply(up, 0, "", false);
            continue;
        }
        mediaUpload(up, auth, file);
    }
}

void CloudConfigurator::mediaUpload(const std::shared_ptr<MediaUpload>& up, const ns::GetOssUploadAuthInfoResponse& auth,
                                    const ns::UploadMediaData& media) {
    ns::UploadInfoOSS form;
    form.OSSAccessKeyId = auth.data.accessid;
    form.policy = auth.data.policy;
    form.signature = auth.data.signature;
    form.callback = auth.data.callback;
    // The object key is the registration's directory followed by the versioned file name.
    form.key = auth.data.dir + media.fileName;
    form.file = media.filePath;
    const IHttpHelper::Headers headers{"Accept:application/json", "Content-Type:multipart/form-data", "charsets:utf-8",
                                       "Expect:"};
    // The log shows the object's name, never the signed form.
    m_ihttpHelper.httpLogsFileUpload(auth.data.host, headers, form.key, form, [this, up](uint16_t code, const char* t) {
        onFileReply(up, code, t ? t : "", true);
    });
}

void CloudConfigurator::startUploadProgress(const std::shared_ptr<MediaUpload>& up) {
    IHttpHelper& http = m_ihttpHelper;
    // The thread is detached and keeps the upload alive through its shared_ptr; it holds the HTTP
    // helper by reference, so the helper must outlive it.
    std::thread([up, &http] {
        try {
            sleepMS(kFirstProgressPauseMs);
            up->progress(0, kProgressStarting);
            int64_t last = 0;
            while (up->uploading) {
                sleepMS(kProgressPollMs);
                // Progress is read from the shared client in bytes and compared in KiB, the same
                // unit as total.
                const int64_t done = http.getUploadProgress().m_curBytes / 1024;
                // Reports are sent only when progress grows and stays below total, so the full
                // amount is reported only by the closing reply.
                if (done > last && static_cast<int64_t>(up->total) > done) {
                    last = done;
                    // The flag is checked again under reportMutex, so no poll report can follow
                    // the closing reports that onFileReply sends after clearing the flag under the
                    // same lock.
                    std::lock_guard<std::mutex> lk(up->reportMutex);
                    if (up->uploading && up->total != 0) up->progress(done, kProgressUploading);
                }
            }
        } catch (...) {
            DLOG_ERROR("CloudConfigurator::uploadMedia progress failed");
        }
    }).detach();
}

void CloudConfigurator::onFileReply(const std::shared_ptr<MediaUpload>& up, uint16_t code, const std::string& text,
                                    bool sent) {
    // The lock makes file replies take turns, including the no-version replies made on the
    // registration thread, so the counters and summary change one reply at a time.
    std::lock_guard<std::mutex> lk(MediaUploadMirror::replyLock());
    try {
        ++up->replies;
        if (code != DORVAN_SUCCESS) {
            // After an earlier failure or a cancel, a failing reply is dropped without being
            // counted further.
            if (!up->uploading) return;
            up->uploading = false;
            // Only a failure on the first reply ends the stream here. A later failure stops
            // progress and new uploads, then is counted like any other reply.
            if (up->replies == 1) {
                sleepMS(kFirstFailurePauseMs);
                if (code == kFileTimedOut) return up->finish(ERR_CURLE_OPERATION_TIMEDOUT, descriptionWithError(ERR_CURLE_OPERATION_TIMEDOUT));
                if (code == kFileReceiveFailed) return up->finish(ERR_CURLE_COULDNT_CONNECT, descriptionWithError(ERR_CURLE_COULDNT_CONNECT));
                if (code == kFileAborted) return up->finish(ERR_CURLE_ABORTED_BY_CALLBACK, text);
                return up->finish(code, text);
            }
        }
        // The last reply is the one whose count reaches expected.
        const bool last = up->replies == up->expected;
        if (last) {
            {
                std::lock_guard<std::mutex> report(up->reportMutex);
                up->uploading = false;
            }
            // The full total is reported as uploading and then, after a pause, as done, before the
            // summary answer.
            up->progress(static_cast<int64_t>(up->total), kProgressUploading);
            sleepMS(kClosingPauseMs);
            up->progress(static_cast<int64_t>(up->total), kProgressDone);
        }
        if (sent) {
            ns::UploadInfoSuccessStatusOSS stored;
            ns::from_string(text, stored);
            // Only a stored status of kRestDone counts as a success; every other sent file adds to
            // failCount.
            if (stored.status == cloudstatus::kRestDone) MediaUploadMirror::accepted(++up->successCount);
        }
        const auto& orn = up->existing.data.ornMedia;
        const auto& vela = up->existing.data.velaMedia;
        // Reply n adds the nth held and nth new name when they exist: with 2 ornMedia and 3
        // replies, only the first two replies add one.
        if (static_cast<int>(orn.size()) >= up->replies) up->summary.ornMedia.push_back(orn[up->replies - 1]);
        if (static_cast<int>(vela.size()) >= up->replies) up->summary.velaMedia.push_back(vela[up->replies - 1]);
        up->summary.successCount = up->successCount;
        up->summary.failCount = up->uploadCount - up->successCount;
        if (last) {
            sleepMS(kSummaryPauseMs);
            std::string out;
            ns::to_string(up->summary, out);
            up->finish(DORVAN_SUCCESS, out);
        }
    } catch (const nlohmann::json::exception&) {
        up->finish(ERR_JSON, cloudsupport::kJsonErrorText);
    } catch (...) {
        up->finish(ERR_COMMON, "");
    }
}

void CloudConfigurator::cancelTask(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string& text, CompletionCallback cb) {
            ns::CancelTaskPalmo param;
            if (!cloudsupport::readParam(cb, [&] { ns::from_string(text, param); })) return;
            // Any type other than "upload" is answered with success and the text "download", and
            // nothing is stopped.
            if (param.type != "upload") return answer(cb, DORVAN_SUCCESS, "download");
            std::shared_ptr<MediaUpload> up;
            {
                std::lock_guard<std::mutex> lk(m_uploadMutex);
                up = m_upload;
            }
            // With no published upload, the request still answers success.
            if (up) {
                // The HTTP client is shared: stop only this upload's own files,
                // never another module's download or upload.
                for (const std::string& file : up->files) m_ihttpHelper.terminateTransfer(file);
                // Set after the transfers are stopped, so that the replies they cause return early
                // in their handlers.
                up->cancelled = true;
                up->uploading = false;
                // The upload's own stream ends too, so no caller waits on it.
                up->finish(ERR_FEEDBACK_STOP_UPLOAD, descriptionWithError(ERR_FEEDBACK_STOP_UPLOAD));
            }
            answerCode(cb, DORVAN_SUCCESS);
        },
        json, std::move(callback));
}
