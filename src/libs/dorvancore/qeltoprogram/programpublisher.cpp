// ProgramPublisher: the publishing flow (checks, then create, page, media,
// document) and its stop. Every step runs on the thread of the answer that
// started it; the host hears each progress report and exactly one final
// code of a publication.
#include "qeltoprogram/programpublisher.h"

#include <atomic>
#include <exception>
#include <functional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "cloudconfigurator/cloudconfigurator.h"
#include "cloudconfigurator/cloudsupport.h"
#include "datamanager/idatamanager.h"
#include "dorvancorecommon/dorvancorecommon.h"
#include "dorvanerror.h"
#include "jsonserializer/cloudmediaupload.h"
#include "jsonserializer/cloudprograms.h"
#include "jsonserializer/cloudpublish.h"
#include "jsonserializer/editingrequests.h"
#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonmodel.h"
#include "jsonserializer/programdocument.h"
#include "jsonserializer/uploadinfooss.h"
#include "kelmfunc.h"
#include "programeditor/programeditor.h"
#include "qeltoprogram/programprotoconversion.h"
#include "qeltoprogram/publishpages.h"
#include "qeltoprogram/qeltoprogram.h"
#include "spdlogger.h"

namespace programpublish {

// When upload.type equals this value, onCreated goes through storePage, which stores the request's
// own page before the media step. Any other type sends the page report at once and moves straight
// to the media step.
const char* const kSaveAndUpload = "saveAndUpload";
// The answering thread sleeps this long after a failed media-upload answer, before the failure
// code ends the publication.
constexpr int kAfterUploadFailureMs = 600;
// This status goes in the page report. The host hears it once the page step is over: after
// storePage's reply names "local", or straight after creation when no page is stored.
constexpr int32_t kPageReportStatus = 2;
constexpr int32_t kNoMediaReportStatus = 8;  // the media upload's "all sent"

// Builds the page report, with status 2 and type "qelto". Publication::progress sends it under the
// code ERR_ALL_MEDIA_UPDATE_FINISH, so it reaches the host only while the publication runs.
std::string pageReport() {
    ns::ProgressWithStatus4Palmo p;
    p.status = kPageReportStatus;
    p.type = "qelto";
    std::string text;
    ns::to_string(p, text);
    return text;
}

// Built only when the media request lists no media. The host then still gets a status-8 report
// before the document is written, just as a real upload would give one.
std::string noMediaReport() {
    ns::ProgressWithStatus p;
    p.status = kNoMediaReportStatus;
    std::string text;
    ns::to_string(p, text);
    return text;
}

// A body builder's "could not read": the text "json error" or nothing.
bool isJsonError(const std::string& body) { return body.empty() || body == descriptionWithError(ERR_JSON); }

}  // namespace programpublish

// One publication: the host's callback behind a gate that lets progress
// through until the one final code, and what a stop needs to know. The
// members under "publisher lock" are guarded by the publisher's state mutex.
struct ProgramPublisher::Publication {
    // The host hears nothing except through progress and finish, so nothing reaches it after the
    // final code.
    CompletionCallback host;
    // The untouched request text. writeDocument hands it to the converter, which reads the stored
    // program's id from it.
    std::string requestText;
    ns::UploadProgram upload;

    // publisher lock
    bool stopped = false;
    int32_t stage = 0;  // 1 page stored, 2 the media upload answered
    // Empty until onCreated stores the cloud's id. stopUploadProgram deletes a cloud program only
    // when it reads a non-empty id here.
    std::string programId;
    std::string programName;
    // True from just before setPageParam until its success continuation. A stop cancels the page
    // save only while this is set and no media upload has started.
    bool pageSaveRunning = false;
    // Set only when the media list is not empty and the publication was not stopped. A stop then
    // cancels the upload task instead of the page save.
    bool mediaUploadStarted = false;
    // Makes sure editQeltoProgram is called at most once, even if writeDocument is reached twice.
    bool documentSent = false;

    // onMediaAnswer exchanges this without the publisher lock. The first answer carrying a summary
    // takes the media step forward, and any later summary is dropped.
    std::atomic<bool> mediaStepDone{false};

    // Progress until the end; nothing after it.
    void progress(const std::string& text) {
        // This takes the same mutex as finish, so a progress report cannot slip in after the final
        // code. A report that arrives after the end is dropped.
        std::lock_guard<std::mutex> lk(m_answerMutex);
        if (!m_ended) cloudsupport::answer(host, ERR_ALL_MEDIA_UPDATE_FINISH, text);
    }
    // The final code; false when the publication had already ended.
    bool finish(uint16_t code, const std::string& text) {
        // The first caller wins. Example: a stop and a failing step race; only one of them reaches
        // the host, and the other gets false. stopUploadProgram reads that false as "already
        // ended".
        std::lock_guard<std::mutex> lk(m_answerMutex);
        if (m_ended) return false;
        m_ended = true;
        m_endCode = code;
        cloudsupport::answer(host, code, text);
        return true;
    }
    bool running() {
        std::lock_guard<std::mutex> lk(m_answerMutex);
        return !m_ended;
    }
    // stopUploadProgram uses this to keep the cloud program of a publication that ended with
    // DORVAN_SUCCESS.
    bool endedWithSuccess() {
        std::lock_guard<std::mutex> lk(m_answerMutex);
        return m_ended && m_endCode == DORVAN_SUCCESS;
    }

private:
    std::mutex m_answerMutex;
    bool m_ended = false;
    uint16_t m_endCode = 0;
};

namespace programpublish {

// Runs a step on the thread that answered; no failure leaves that thread,
// and a step that fails ends the publication.
template <class Pub>
CompletionCallback guardedAnswer(std::shared_ptr<Pub> pub, std::function<void(uint16_t, const std::string&)> step) {
    // Holding the shared_ptr keeps the publication alive until the answer arrives. A null text
    // becomes "". JSON errors end the publication with ERR_JSON, and any other exception with
    // ERR_COMMON. Both are ignored if the publication had already ended.
    return [pub, step](uint16_t code, const char* t) {
        try {
            step(code, t ? t : "");
        } catch (const nlohmann::json::exception& e) {
            DLOG_ERROR("uploadProgram: {}", e.what());
            pub->finish(ERR_JSON, descriptionWithError(ERR_JSON));
        } catch (const std::exception& e) {
            DLOG_ERROR("uploadProgram failed: {}", e.what());
            pub->finish(ERR_COMMON, "");
        }
    };
}

// The continuation of a step: a failure code ends the publication, code 0
// runs next; nothing runs once the publication has ended.
template <class Pub>
CompletionCallback continueWith(std::shared_ptr<Pub> pub, std::function<void(const std::string&)> next) {
    return guardedAnswer(pub, [pub, next](uint16_t code, const std::string& text) {
        // Once a stop or a failure has ended the publication, late answers are dropped, so no
        // later step starts.
        if (!pub->running()) return;
        // A failing code ends the publication with that code and the answer's text unchanged.
        if (code != DORVAN_SUCCESS) return void(pub->finish(code, text));
        next(text);
    });
}

}  // namespace programpublish

ProgramPublisher::ProgramPublisher(IDataManager& store, IHttpHelper& http, QeltoProgram& module, ProgramEditor& editor,
                                   CloudConfigurator& uploader, DocumentConverter convert)
    : m_store(store),
      m_http(http),
      m_module(module),
      m_editor(editor),
      m_uploader(uploader),
      m_convert(std::move(convert)) {}

ProgramPublisher::~ProgramPublisher() = default;

// Gives 0 when no publication has started yet. Otherwise it gives the latest publication's stage,
// even after that publication has ended.
int32_t ProgramPublisher::uploadStage() {
    std::lock_guard<std::mutex> lk(m_stateMutex);
    return m_current ? m_current->stage : 0;
}

std::string ProgramPublisher::uploadProgramId() {
    std::lock_guard<std::mutex> lk(m_stateMutex);
    return m_current ? m_current->programId : std::string();
}

// The order is: read the request, check both tokens, work out the page to examine, register the
// publication as current, then run the size check. Each later step runs from the answer of the one
// before it.
void ProgramPublisher::uploadProgram(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string& text, CompletionCallback cb) {
            // Each request gets its own Publication. Stopping an older one cannot touch the state
            // of this one.
            auto pub = std::make_shared<Publication>();
            pub->host = cb;
            pub->requestText = text;
            ns::UploadProgram& upload = pub->upload;
            // Stops here when readParam reports that the request text does not read; nothing has
            // been registered yet at that point.
            if (!cloudsupport::readParam(cb, [&] { ns::from_string(text, upload); })) return;
            // Both the request's token and the stored token pass the headerValueSafe check before
            // any request is sent. A refusal here leaves m_current unchanged, so a later stop
            // still sees the previous publication.
            if (!cloudsupport::headerValueSafe(upload.qeltoToken) ||
                !cloudsupport::headerValueSafe(m_store.clouldGetString(DorvanFieldName::CloudQeltoToken))) {
                DLOG_ERROR("uploadProgram refused: a token holds a line break or NUL");
                return cloudsupport::answer(cb, ERR_JSON, cloudsupport::kJsonErrorText);
            }
            // The page the size check looks at; a text that does not read
            // leaves as the JSON library's error.
            ns::SetPageParam examined;
            // "{}" means the request carries no page. The size check then looks at the first scene
            // of the stored play list whose id is upload.id.
            if (upload.programInfo == "{}") {
                ns::Playlist playlist;
                publishpages::readPlaylist(m_store, stringToInt(upload.id), playlist);
                ns::ScenePage* first = nullptr;
                if (!publishpages::firstPage(playlist, first)) {
                    DLOG_ERROR("uploadProgram: program {} has no scene", upload.id);
                    return cloudsupport::answer(cb, ERR_JSON, cloudsupport::kJsonErrorText);
                }
                examined.pageInfo = *first;
            } else {
                ns::from_string(upload.programInfo, examined);
            }
            {
                // The publication replaces m_current only once the checks above have passed. From
                // here on a stop acts on it, and the previous publication can no longer be
                // stopped.
                std::lock_guard<std::mutex> lk(m_stateMutex);
                m_current = pub;
            }
            // The size check answers synchronously, so afterSizeCheck runs on this same thread
            // when no local medium is too large.
            mediaSizeCheck(examined, programpublish::continueWith(pub, [this, pub](const std::string&) {
                afterSizeCheck(pub);
            }));
        },
        json, std::move(callback));
}

void ProgramPublisher::afterSizeCheck(const PublicationPtr& pub) {
    DLOG_DEBUG("uploadProgram ----step1");
    const ns::UploadProgram& upload = pub->upload;
    // "replace" and "saveAll" skip every name check and the mobile warning, and go straight to
    // creation.
    if (upload.operateType == "replace" || upload.operateType == "saveAll") return uploadProgramWithoutCheck(pub);
    programNameCheck(getProgramNameCheckData(upload), upload.node, upload.lang,
                     programpublish::continueWith(pub, [this, pub](const std::string&) { afterProgramName(pub); }));
}

void ProgramPublisher::afterProgramName(const PublicationPtr& pub) {
    DLOG_DEBUG("uploadProgram ----step2");
    const ns::UploadProgram& upload = pub->upload;
    const std::string body = getMediaNameCheckData(upload);
    // A page that could not be read is not asked about.
    if (programpublish::isJsonError(body)) return void(pub->finish(ERR_JSON, body));
    // Asks whether the page's media names already exist in the cloud. The body counts cloud media
    // as well as local ones.
    mediaNameCheck(body, upload.node, upload.lang,
                   programpublish::continueWith(pub, [this, pub](const std::string&) { afterMediaNames(pub); }));
}

void ProgramPublisher::afterMediaNames(const PublicationPtr& pub) {
    DLOG_DEBUG("uploadProgram ----step3");
    const ns::UploadProgram& upload = pub->upload;
    const std::string body = getMediaNameCheckData4Public(upload);
    ns::ProgramNameCheckData names;
    ns::from_string(body, names);
    // anyMedia is false when the page has no media. The mobile-data warning is then skipped.
    const bool anyMedia = !names.name.empty();
    programNameCheck(body, upload.node, upload.lang,
                     programpublish::continueWith(pub, [this, pub, anyMedia](const std::string&) {
        afterPublicNames(pub, anyMedia);
    }));
}

void ProgramPublisher::afterPublicNames(const PublicationPtr& pub, bool anyMedia) {
    DLOG_DEBUG("uploadProgram ----step4");
    const ns::UploadProgram& upload = pub->upload;
    // The warning needs all three: mobile upload, no ignore flag, and at least one medium.
    // Otherwise publishing goes on.
    if (!upload.mobile || upload.ignoreMobileUpload || !anyMedia) return uploadProgramWithoutCheck(pub);
    ns::AllMediaSize size;
    size.size = getSendAllMediaSize(upload);
    std::string text;
    ns::to_string(size, text);
    // Ends the publication with the total size. Only a new uploadProgram with ignoreMobileUpload
    // set gets past this point.
    pub->finish(ERR_USEMOBILE_MEDIASIZE, text);
}

void ProgramPublisher::uploadProgramWithoutCheck(const PublicationPtr& pub) {
    DLOG_DEBUG("uploadProgram ----step5");
    const ns::UploadProgram& upload = pub->upload;
    // An empty body also counts as a JSON error below.
    const std::string body = m_module.getCreateQeltoProgramData(upload);
    // A body that could not be built is not posted.
    if (programpublish::isJsonError(body)) return void(pub->finish(ERR_JSON, body));
    // Heard even after a stop: a program created meanwhile must go again.
    m_module.createQeltoProgram(body, upload.node, upload.lang,
                                programpublish::guardedAnswer(pub, [this, pub](uint16_t code, const std::string& text) {
        onCreated(pub, code, text);
    }));
}

// Reached through guardedAnswer, not continueWith, so it also runs after a stop. A failure answer
// after a stop reaches finish, which returns false without a second answer.
void ProgramPublisher::onCreated(const PublicationPtr& pub, uint16_t code, const std::string& text) {
    if (code != DORVAN_SUCCESS) return void(pub->finish(code, text));
    ns::CreateQeltoProgramResponse created;
    ns::from_string(text, created);
    // An answer with code 0 but no program id ends the publication with ERR_CREATE_PROGRAM_ERR.
    if (created.data.id.empty()) return void(pub->finish(ERR_CREATE_PROGRAM_ERR, descriptionWithError(ERR_CREATE_PROGRAM_ERR)));
    bool stoppedMeanwhile = false;
    {
        std::lock_guard<std::mutex> lk(m_stateMutex);
        pub->programId = created.data.id;
        pub->programName = created.data.programName;
        stoppedMeanwhile = pub->stopped;
    }
    const ns::UploadProgram& upload = pub->upload;
    if (stoppedMeanwhile) {
        // The stop found no id to delete: the program goes now.
        return deleteCloudProgram(created.data.id, upload.node, upload.lang, [](uint16_t, const char*) {});
    }
    // storePage sends the page report itself once the store replies.
    if (upload.type == programpublish::kSaveAndUpload) return storePage(pub);
    pub->progress(programpublish::pageReport());
    uploadMediaStep(pub);
}

void ProgramPublisher::storePage(const PublicationPtr& pub) {
    DLOG_DEBUG("uploadProgram ----step6");
    {
        std::lock_guard<std::mutex> lk(m_stateMutex);
        // Checking stopped and setting pageSaveRunning under the lock means a stop sees
        // pageSaveRunning only for a save that really started.
        if (pub->stopped) return;
        pub->pageSaveRunning = true;
    }
    const CompletionCallback stored = programpublish::continueWith(pub, [this, pub](const std::string& text) {
        // The page report goes out only when the store's reply contains "local".
        if (text.find("local") != std::string::npos) pub->progress(programpublish::pageReport());
        {
            std::lock_guard<std::mutex> lk(m_stateMutex);
            pub->pageSaveRunning = false;
            // Stage 1: the page is stored. uploadStage reads this.
            pub->stage = 1;
        }
        uploadMediaStep(pub);
    });
    // Media download reports from the page store pass straight to the host. Every other answer
    // goes through the stored continuation.
    m_editor.setPageParam(pub->upload.programInfo, [pub, stored](uint16_t code, const char* t) {
        // The page media download reports pass through.
        if (code == ERR_ALL_MEDIA_UPDATE_FINISH) return pub->progress(t ? t : "");
        stored(code, t);
    });
}

void ProgramPublisher::uploadMediaStep(const PublicationPtr& pub) {
    DLOG_DEBUG("uploadProgram ----step7");
    const std::string media = getUploadMediaData(pub->upload);
    ns::GetUploadMediaPalmo request;
    // getUploadMediaData gives "json error" for an unreadable page or play list. The code
    // readParam gives for that is handed to finish and ends the publication.
    if (!cloudsupport::readParam([pub](uint16_t code, const char* t) { pub->finish(code, t ? t : ""); },
                                 [&] { ns::from_string(media, request); }))
        return;
    // With nothing to upload, the host gets the status-8 report and the document is written at
    // once.
    if (request.mediaList.empty()) {
        pub->progress(programpublish::noMediaReport());
        return writeDocument(pub);
    }
    {
        std::lock_guard<std::mutex> lk(m_stateMutex);
        // A stop that came before this point prevents the upload, and mediaUploadStarted stays
        // false.
        if (pub->stopped) return;
        pub->mediaUploadStarted = true;
    }
    m_uploader.uploadMedia(media, programpublish::guardedAnswer(pub, [this, pub](uint16_t code, const std::string& text) {
        onMediaAnswer(pub, code, text);
    }));
}

void ProgramPublisher::onMediaAnswer(const PublicationPtr& pub, uint16_t code, const std::string& text) {
    {
        std::lock_guard<std::mutex> lk(m_stateMutex);
        // Stage 2 is set on every media answer, even one that arrives after the publication has
        // ended.
        pub->stage = 2;
    }
    if (!pub->running()) return;
    // Progress reports from the upload pass through to the host and do not end the media step.
    if (code == ERR_ALL_MEDIA_UPDATE_FINISH) return pub->progress(text);
    if (code != DORVAN_SUCCESS) {
        sleepMS(programpublish::kAfterUploadFailureMs);
        pub->finish(code, text);
        return;
    }
    // Only the upload's summary ends the media step.
    const nlohmann::json summary = nlohmann::json::parse(text, nullptr, false);
    if (!summary.is_object() || !summary.contains(g_jFailCount)) {
        DLOG_WARN("uploadProgram: a media answer without a summary is passed over");
        return;
    }
    if (pub->mediaStepDone.exchange(true)) return;
    ns::UploadInfoSuccesPalmoOSS result;
    ns::from_string(text, result);
    // A single failed medium fails the whole publication. The document is never written in that
    // case.
    if (result.failCount >= 1) return void(pub->finish(ERR_UPLOAD_MEDIA_ERR, descriptionWithError(ERR_UPLOAD_MEDIA_ERR)));
    writeDocument(pub);
}

// Blocks the calling thread while the converter runs its media and weather lookups.
void ProgramPublisher::writeDocument(const PublicationPtr& pub) {
    DLOG_DEBUG("uploadProgram ----step8");
    std::string programId, programName;
    {
        std::lock_guard<std::mutex> lk(m_stateMutex);
        // Both are copied under the lock because onCreated writes them under the same lock.
        programId = pub->programId;
        programName = pub->programName;
    }
    const ProgramConversionResult converted = m_convert(pub->requestText, programId, programName);
    if (!converted.ok()) {
        DLOG_ERROR("uploadProgram: program {} not converted", pub->upload.id);
        return void(pub->finish(converted.code, converted.message));
    }
    {
        // Written once, and never for a stopped publication.
        std::lock_guard<std::mutex> lk(m_stateMutex);
        if (pub->stopped || pub->documentSent) return;
        pub->documentSent = true;
    }
    const ns::UploadProgram& upload = pub->upload;
    // The host's final code and text come from the cloud's reply to this edit request.
    m_module.editQeltoProgram(converted.document, stringToInt(programId), upload.node, upload.lang,
                              [pub](uint16_t code, const char* t) { pub->finish(code, t ? t : ""); });
}

// The delete's code is only logged. done, when set, always gets DORVAN_SUCCESS with its
// description, even if the delete failed.
void ProgramPublisher::deleteCloudProgram(const std::string& id, const std::string& node, const std::string& lang,
                                          CompletionCallback done) {
    ns::DeleteQeltoProgram request;
    request.qeltoToken = m_store.clouldGetString(DorvanFieldName::CloudQeltoToken);
    request.node = node;
    request.lang = lang;
    request.id.push_back(id);
    request.platform = 3;
    std::string text;
    ns::to_string(request, text);
    m_editor.deleteQeltoProgram(text, [done](uint16_t code, const char*) {
        DLOG_INFO("stopUploadProgram delete answered {}", code);
        if (done) done(DORVAN_SUCCESS, descriptionWithError(DORVAN_SUCCESS).c_str());
    });
}

// Answers DORVAN_SUCCESS at once when there is nothing to delete. Otherwise it answers only after
// the cloud's delete request has answered.
void ProgramPublisher::stopUploadProgram(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string& text, CompletionCallback cb) {
            ns::StopUploadProgram request;
            if (!cloudsupport::readParam(cb, [&] { ns::from_string(text, request); })) return;
            if (!cloudsupport::headerValueSafe(request.qeltoToken) ||
                !cloudsupport::headerValueSafe(m_store.clouldGetString(DorvanFieldName::CloudQeltoToken))) {
                DLOG_ERROR("stopUploadProgram refused: a token holds a line break or NUL");
                return cloudsupport::answer(cb, ERR_JSON, cloudsupport::kJsonErrorText);
            }
            PublicationPtr pub;
            std::string id;
            bool pageSave = false, mediaUpload = false;
            {
                // stopped is set under the lock before anything else. So storePage,
                // uploadMediaStep and writeDocument all see it on their next check, and onCreated
                // does too.
                std::lock_guard<std::mutex> lk(m_stateMutex);
                pub = m_current;
                if (pub) {
                    pub->stopped = true;
                    id = pub->programId;
                    pageSave = pub->pageSaveRunning;
                    mediaUpload = pub->mediaUploadStarted;
                }
            }
            bool removeProgram = false;
            if (pub) {
                // finish returns true only when the publication was still running. Its host then
                // gets ERR_CURLE_ABORTED_BY_CALLBACK as the final code.
                if (pub->finish(ERR_CURLE_ABORTED_BY_CALLBACK, descriptionWithError(ERR_CURLE_ABORTED_BY_CALLBACK))) {
                    // Stopped while running: its own transfers stop, nobody else's.
                    if (mediaUpload) {
                        // Only one transfer is cancelled: the media upload when it has started,
                        // otherwise the page save when it is running.
                        m_uploader.cancelTask(R"({"type":"upload"})", [](uint16_t code, const char*) {
                            DLOG_INFO("stopUploadProgram media upload cancel {}", code);
                        });
                    } else if (pageSave) {
                        m_editor.cancelOwnPageSave();
                    }
                    removeProgram = true;
                } else {
                    // A published program stays; a failed one's empty program goes.
                    removeProgram = !pub->endedWithSuccess();
                }
            }
            // uploadStage takes m_stateMutex again, so it has to be called outside the block
            // above.
            DLOG_INFO("stopUploadProgram running={} stage={} remove={}", pub != nullptr, pub ? uploadStage() : 0,
                      removeProgram && !id.empty());
            // An empty id means the program was not created yet. onCreated will see stopped and
            // delete it itself.
            if (!removeProgram || id.empty()) return cloudsupport::answerCode(cb, DORVAN_SUCCESS);
            // cb is the host's callback for this stop, so the host hears success only after the
            // delete has answered.
            deleteCloudProgram(id, request.node, request.lang, cb);
        },
        json, std::move(callback));
}
