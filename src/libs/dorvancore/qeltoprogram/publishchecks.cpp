// ProgramPublisher: the checks that run before a program is published, and
// the bodies they send.
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cloudconfigurator/cloudstatus.h"
#include "cloudconfigurator/cloudsupport.h"
#include "datamanager/idatamanager.h"
#include "dorvanerror.h"
#include "filehelper.h"
#include "http/ihttphelper.h"
#include "jsonserializer/cloudmedia.h"
#include "jsonserializer/cloudmediaupload.h"
#include "jsonserializer/cloudpublish.h"
#include "jsonserializer/editingrequests.h"
#include "jsonserializer/jsonmodel.h"
#include "jsonserializer/programdocument.h"
#include "kelmfunc.h"
#include "qeltoprogram/programpublisher.h"
#include "qeltoprogram/publishpages.h"
#include "qeltoprogram/qeltoprogram.h"
#include "spdlogger.h"

namespace publishchecks {

// The comparison is >=, so a file of exactly this many bytes is refused too.
constexpr int64_t kLargestMediaBytes = 3221226496LL;  // 3 GiB + 1 KiB: refused from here on
const char* const kResourceNamePath = "/Rest/Vela/resourceName";
const char* const kMediaNamesPath = "/Rest/Vela/Medias/exist";
const char* const kSaveAndUpload = "saveAndUpload";

// The page the name bodies look at: the request's own page for
// "saveAndUpload", else the first scene of the stored play list. Throws for
// a text that does not read; false for a play list without a scene.
bool bodyPage(IDataManager& store, const ns::UploadProgram& upload, ns::ScenePage& page) {
    // The request's own page is moved out of the parsed parameter. Text that does not read throws
    // here, and bodyOrJsonError catches it.
    if (upload.type == kSaveAndUpload) {
        ns::SetPageParam given;
        ns::from_string(upload.programInfo, given);
        page = std::move(given.pageInfo);
        return true;
    }
    ns::Playlist playlist;
    // A play list that cannot be read is not handled here. firstPage then decides whether there is
    // a scene.
    publishpages::readPlaylist(store, stringToInt(upload.id), playlist);
    ns::ScenePage* first = nullptr;
    if (!publishpages::firstPage(playlist, first)) return false;
    page = std::move(*first);
    return true;
}

// The media names of the body page, in page order, duplicates kept.
bool mediaNames(IDataManager& store, const ns::UploadProgram& upload, bool cloudFromStore,
                std::vector<std::string>& names) {
    ns::ScenePage page;
    if (!bodyPage(store, upload, page)) return false;
    // Local media always count. Cloud media count for "saveAndUpload" always, and otherwise only
    // when cloudFromStore is true: getMediaNameCheckData passes true, getMediaNameCheckData4Public
    // passes false.
    const bool countCloud = upload.type == kSaveAndUpload || cloudFromStore;
    publishpages::forEachWidget(page, [&](const ns::Widget& w) {
        if (publishpages::isLocalMedia(w.type) || (countCloud && publishpages::isCloudMedia(w.type)))
            names.push_back(w.name);
    });
    return true;
}

// Runs build; a text that does not read gives the body "json error".
std::string bodyOrJsonError(const char* what, const std::function<bool(std::string&)>& build) {
    // build returns false only for a play list without a scene. That case and any exception both
    // give the description of ERR_JSON, which is what isJsonError compares against.
    try {
        std::string body;
        if (build(body)) return body;
        DLOG_ERROR("{}: the program has no scene", what);
    } catch (const std::exception& e) {
        DLOG_ERROR("{}: {}", what, e.what());
    }
    return descriptionWithError(ERR_JSON);
}

// Adds twice the size of every cached cloud medium of that name.
int64_t cachedCloudBytes(const ns::GetQeltoMediaListResponse4QeltoData& list, const std::string& name) {
    int64_t bytes = 0;
    // Example: two cached entries named "a", each with size "100", give 2·100 + 2·100 = 400. A
    // name with no entry in the list adds 0.
    for (const auto& m : list.mediaList)
        if (m.mediaName == name) bytes += 2 * static_cast<int64_t>(stringToLongLong(m.media_entity.size));
    return bytes;
}

}  // namespace publishchecks

// Only local media are measured, in page order. Every file at or over the limit is listed, and the
// answer goes out before this method returns.
void ProgramPublisher::mediaSizeCheck(const ns::SetPageParam& page, CompletionCallback cb) {
    ns::ResponseUploadMediaSizeThan3G tooLarge;
    publishpages::forEachWidget(page.pageInfo, [&](const ns::Widget& w) {
        if (!publishpages::isLocalMedia(w.type)) return;
        if (FileHelper::getFileSize(w.originalDataSource) >= publishchecks::kLargestMediaBytes)
            tooLarge.srcList.push_back(w.originalDataSource);
    });
    if (tooLarge.srcList.empty()) return cloudsupport::answerCode(cb, DORVAN_SUCCESS);
    std::string text;
    ns::to_string(tooLarge, text);
    cloudsupport::answer(cb, ERR_MEDIA_SIZE_OVER_3G, text);
}

std::string ProgramPublisher::getProgramNameCheckData(const ns::UploadProgram& upload) {
    // Type 2 asks about a program name: the page's name for "saveAndUpload", otherwise the stored
    // play list's name. build never returns false here, so only an exception gives "json error".
    return publishchecks::bodyOrJsonError("getProgramNameCheckData", [&](std::string& body) {
        ns::ProgramNameCheckData data;
        data.type = 2;
        if (upload.type == publishchecks::kSaveAndUpload) {
            ns::SetPageParam given;
            ns::from_string(upload.programInfo, given);
            data.name.push_back(given.pageInfo.name);
        } else {
            ns::Playlist playlist;
            publishpages::readPlaylist(m_store, stringToInt(upload.id), playlist);
            data.name.push_back(playlist.name);
        }
        ns::to_string(data, body);
        return true;
    });
}

std::string ProgramPublisher::getMediaNameCheckData(const ns::UploadProgram& upload) {
    return publishchecks::bodyOrJsonError("getMediaNameCheckData", [&](std::string& body) {
        ns::UploadMediaName data;
        // platform 3, the same value deleteCloudProgram sends.
        data.platform = 3;
        if (!publishchecks::mediaNames(m_store, upload, true, data.mediaName)) return false;
        ns::to_string(data, body);
        return true;
    });
}

std::string ProgramPublisher::getMediaNameCheckData4Public(const ns::UploadProgram& upload) {
    return publishchecks::bodyOrJsonError("getMediaNameCheckData4Public", [&](std::string& body) {
        ns::ProgramNameCheckData data;
        data.type = 1;
        // Type 1 asks about media names. Outside "saveAndUpload" only local media are named, so a
        // page holding only cloud media gives an empty list and no mobile warning.
        if (!publishchecks::mediaNames(m_store, upload, false, data.name)) return false;
        ns::to_string(data, body);
        return true;
    });
}

int64_t ProgramPublisher::getSendAllMediaSize(const ns::UploadProgram& upload) {
    try {
        int64_t total = 0;
        auto addLocal = [&total](const ns::Widget& w) {
            if (publishpages::isLocalMedia(w.type)) total += FileHelper::getFileSize(w.originalDataSource);
        };
        // "upload" counts only the local media of the first stored scene, and a play list without
        // a scene gives -1. Every other type reads the request's own page instead.
        if (upload.type == "upload") {
            ns::Playlist playlist;
            publishpages::readPlaylist(m_store, stringToInt(upload.id), playlist);
            ns::ScenePage* page = nullptr;
            if (!publishpages::firstPage(playlist, page)) return -1;
            publishpages::forEachWidget(*page, addLocal);
            return total;
        }
        ns::SetPageParam given;
        ns::from_string(upload.programInfo, given);
        ns::GetQeltoMediaListResponse4QeltoData videos, pictures;
        const std::string videoText = m_store.getString(DorvanFieldName::QELTO_VIDEO_LIST);
        // An empty stored list leaves the list empty, so its cloud media add nothing.
        if (!videoText.empty()) ns::from_string(videoText, videos);
        const std::string pictureText = m_store.getString(DorvanFieldName::QELTO_PICTURE_LIST);
        if (!pictureText.empty()) ns::from_string(pictureText, pictures);
        // Cached cloud media count only for "saveAndUpload". Example: a local 10-byte video plus a
        // cloud picture cached once at 5 bytes gives 10 + 2·5 = 20.
        const bool withCloud = upload.type == publishchecks::kSaveAndUpload;
        publishpages::forEachWidget(given.pageInfo, [&](const ns::Widget& w) {
            if (withCloud && w.type == "Qelto_Vedio") total += publishchecks::cachedCloudBytes(videos, w.name);
            if (withCloud && (w.type == "Qelto_Picture" || w.type == "Qelto_Gif"))
                total += publishchecks::cachedCloudBytes(pictures, w.name);
            addLocal(w);
        });
        return total;
    } catch (const std::exception& e) {
        DLOG_ERROR("getSendAllMediaSize: {}", e.what());
        return -1;
    }
}

void ProgramPublisher::mediaNameCheck(const std::string& body, const std::string& node, const std::string& lang,
                                      CompletionCallback cb) {
    const IHttpHelper::Headers headers{"Content-Type:application/json",
                                       "token:" + m_store.clouldGetString(DorvanFieldName::CloudQeltoToken)};
    // Stops before sending when headersSafe rejects a header, for example a token with a line
    // break.
    if (!cloudsupport::headersSafe(headers, cb)) return;
    m_http.httpIsExistName("https://" + m_module.getNode(lang, node) + publishchecks::kMediaNamesPath, headers, body,
                           [cb](uint16_t code, const char* t) {
        // A transport failure gives its own code with a fixed text. The reply is not read.
        if (code != DORVAN_SUCCESS) return cloudsupport::answer(cb, code, "m_ihttpHelper.httpIsExistName error");
        const std::string reply = t ? t : "";
        cloudsupport::guardReply(cb, [&] {
            ns::UploadMediaQeltoResponse result;
            ns::from_string(reply, result);
            // An empty status list is an unknown status: the names decide.
            const float first = result.status.empty() ? 0 : result.status.front();
            if (first == cloudstatus::kMediaNamesFailed) return cloudsupport::answer(cb, ERR_SERVER_501, "");
            if (first == cloudstatus::kMediaNamesTokenOver)
                return cloudsupport::answer(cb, ERR_SERVER_TOKEN_EXPIRED, "");
            if (!result.data.ornMedia.empty()) return cloudsupport::answerCode(cb, ERR_MEDIA_SAMEWITH_ORN);
            cloudsupport::answerCode(cb, DORVAN_SUCCESS);
        });
    });
}

void ProgramPublisher::programNameCheck(const std::string& body, const std::string& node, const std::string& lang,
                                        CompletionCallback cb) {
    // Headers come from the module here, unlike mediaNameCheck, which builds its own.
    const IHttpHelper::Headers headers = m_module.cloudHeaders();
    if (!cloudsupport::headersSafe(headers, cb)) return;
    ns::ProgramNameCheckData param;
    // The body is read first so that the answer can pick a code by its type: 2 for a program, 1
    // for media.
    if (!cloudsupport::readParam(cb, [&] { ns::from_string(body, param); })) return;
    const int32_t type = param.type;
    m_http.httpPost("https://" + m_module.getNode(lang, node) + publishchecks::kResourceNamePath, headers, body,
                    [cb, type](uint16_t code, const char* t) {
        // Any transport failure comes out as ERR_CURLE_COULDNT_CONNECT, whatever its own code.
        if (code != DORVAN_SUCCESS) return cloudsupport::answerCode(cb, ERR_CURLE_COULDNT_CONNECT);
        const std::string reply = t ? t : "";
        cloudsupport::guardReply(cb, [&] {
            ns::CreateQeltoProgramResponse result;
            ns::from_string(reply, result);
            const long long first = result.status.empty() ? 0 : result.status.front();
            // Token expiry is checked before the HTTP code, so it wins even when the HTTP code is
            // bad.
            if (first == cloudstatus::kRestTokenOver) return cloudsupport::answerCode(cb, ERR_QELTO_TOKEN_OVER);
            if (!cloudsupport::httpCodeOk(result.http_code)) return cloudsupport::answerCode(cb, ERR_CURLE_COULDNT_CONNECT);
            if (first == cloudstatus::kRestDone) return cloudsupport::answer(cb, DORVAN_SUCCESS, reply);
            // A status that is neither done nor refused still answers DORVAN_SUCCESS, with the
            // text "error". continueWith ignores the text, so publishing goes on.
            if (first != cloudstatus::kRestRefused) return cloudsupport::answer(cb, DORVAN_SUCCESS, "error");
            if (type == 2) return cloudsupport::answerCode(cb, ERR_PROGRAMNAME_SAMEWITH_PUBLIC);
            if (type == 1) return cloudsupport::answerCode(cb, ERR_MEDIA_SAMEWITH_PUBLIC);
            // A refused name whose type is neither 1 nor 2 also answers DORVAN_SUCCESS with
            // "error".
            cloudsupport::answer(cb, DORVAN_SUCCESS, "error");
        });
    });
}
