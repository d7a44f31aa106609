// Publishing a local program to the cloud: the checks (sizes, program and
// media names, the mobile-data warning), then creating the cloud program,
// storing the page, uploading the media, converting and writing the
// document; and stopping a publication. The cloud-program module owns one
// publisher and hands it its second editor, its media uploader and the
// converter.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "completioncallback.h"

class CloudConfigurator;
class IDataManager;
class IHttpHelper;
class ProgramEditor;
class QeltoProgram;
struct ProgramConversionResult;

namespace ns {
struct SetPageParam;
struct UploadProgram;
}  // namespace ns

class ProgramPublisher {
public:
    // The cloud document of the request's stored program for a cloud id and
    // name, or why it could not be made.
    using DocumentConverter = std::function<ProgramConversionResult(
        const std::string& request, const std::string& programId, const std::string& programName)>;

    ProgramPublisher(IDataManager& store, IHttpHelper& http, QeltoProgram& module, ProgramEditor& editor,
                     CloudConfigurator& uploader, DocumentConverter convert);
    ~ProgramPublisher();

    // ns::UploadProgram. Reports 65362 while the page media download and the
    // media upload run, then ends with one other code: 0 and the cloud's
    // reply to the document write, or the failure of a check or a step.
    void uploadProgram(const std::string& json, CompletionCallback callback);
    // ns::StopUploadProgram: ends the running publication with 2062, stops
    // its transfers and deletes the cloud program it created unless it had
    // ended with 0; answers (0, "Success") once that is done.
    void stopUploadProgram(const std::string& json, CompletionCallback callback);

    // ---- the checks (publishchecks.cpp)
    // Synchronous: 65434 {"srcList": [...]} for local media of 3 GiB + 1 KiB
    // or more, else (0, "Success").
    void mediaSizeCheck(const ns::SetPageParam& page, CompletionCallback cb);
    // The cloud's resource names: body {"type": 2 program, 1 media, "name"}.
    void programNameCheck(const std::string& body, const std::string& node, const std::string& lang,
                          CompletionCallback cb);
    // The cloud's media names: body {"mediaName", "platform"}.
    void mediaNameCheck(const std::string& body, const std::string& node, const std::string& lang,
                        CompletionCallback cb);
    // Bodies of the checks; "json error" when the page cannot be read.
    std::string getProgramNameCheckData(const ns::UploadProgram& upload);
    std::string getMediaNameCheckData(const ns::UploadProgram& upload);
    std::string getMediaNameCheckData4Public(const ns::UploadProgram& upload);
    // Bytes the media of the publication amount to; -1 when unreadable.
    int64_t getSendAllMediaSize(const ns::UploadProgram& upload);

    // ---- the media upload request (publishmedia.cpp)
    // The ns::GetUploadMediaPalmo text of the program's first page, names
    // made unique (and written into the stored play list); "json error" when
    // the page or the play list cannot be read.
    std::string getUploadMediaData(const ns::UploadProgram& upload);

    // The state of the latest publication, read together.
    int32_t uploadStage();
    std::string uploadProgramId();

private:
    struct Publication;
    using PublicationPtr = std::shared_ptr<Publication>;

    void afterSizeCheck(const PublicationPtr& pub);
    void afterProgramName(const PublicationPtr& pub);
    void afterMediaNames(const PublicationPtr& pub);
    void afterPublicNames(const PublicationPtr& pub, bool anyMedia);
    // The steps after the checks (create, page, media, document).
    void uploadProgramWithoutCheck(const PublicationPtr& pub);
    void onCreated(const PublicationPtr& pub, uint16_t code, const std::string& text);
    void storePage(const PublicationPtr& pub);
    void uploadMediaStep(const PublicationPtr& pub);
    void onMediaAnswer(const PublicationPtr& pub, uint16_t code, const std::string& text);
    void writeDocument(const PublicationPtr& pub);
    // Deletes a cloud program of a stopped publication; the answer is logged.
    void deleteCloudProgram(const std::string& id, const std::string& node, const std::string& lang,
                            CompletionCallback done);

    IDataManager& m_store;
    IHttpHelper& m_http;
    QeltoProgram& m_module;
    ProgramEditor& m_editor;
    CloudConfigurator& m_uploader;
    DocumentConverter m_convert;

    // Stage and cloud id of every publication, and which is the latest.
    std::mutex m_stateMutex;
    PublicationPtr m_current;
};
