// CloudConfigurator: the account's cloud media, one page of the list (kept in
// the store for the program editor) and deletion by id.
#include <nlohmann/json.hpp>

#include "cloudconfigurator/cloudconfigurator.h"
#include "cloudconfigurator/cloudstatus.h"
#include "cloudconfigurator/cloudsupport.h"
#include "datamanager/idatamanager.h"
#include "dorvancommon.h"
#include "dorvancorecommon/dorvancorecommon.h"
#include "dorvanerror.h"
#include "dorvansettings.h"
#include "http/ihttphelper.h"
#include "jsonserializer/cloudmedia.h"
#include "jsonserializer/jsonmodel.h"
#include "kelmfunc.h"
#include "spdlogger.h"

using cloudsupport::answer;
using cloudsupport::answerCode;

namespace {

// Only this exact type asks for pictures (filter 1). Any other type, empty included, lists videos
// (filter 0) and is stored as the video list.
const char* const kMediaPicture = "picture";
// deleteMedia accepts only this type and answers ERR_PARAM_MISSING for any other.
const char* const kMediaDeletable = "qelto";
// This path is appended to the SDK root directory. A root of "/data/sdk" gives
// "/data/sdk/test/1.mp4".
const char* const kMediaDownloadFile = "/test/1.mp4";  // below the kit's root

// The account's headers for a media request; false (answered) when the
// stored token cannot travel in a header line.
bool mediaHeaders(IDataManager& store, IHttpHelper::Headers& headers, const CompletionCallback& cb) {
    // Assigning replaces whatever headers the caller passed in.
    headers = {"Content-type:application/json", "token:" + store.clouldGetString(DorvanFieldName::CloudQeltoToken)};
    return cloudsupport::headersSafe(headers, cb);
}

}  // namespace

// Reads one page of the account's media, keeps a non-empty page in the store under the picture or
// video field, and answers with the page converted into the caller's field names.
void CloudConfigurator::getQeltoMediaList(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string& text, CompletionCallback cb) {
            ns::GetQeltoMediaListRequest4Palmo param;
            if (!cloudsupport::readParam(cb, [&] { ns::from_string(text, param); })) return;
            const bool picture = param.type == kMediaPicture;
            // The filter parameter is "filters[type][]" percent-encoded. With offset 0, limit 20
            // and type "picture", the query is
            // "?search=&offset=0&limit=20&filters%5Btype%5D%5B%5D=1&isComplex=1&platform=3".
            const std::string url = "https://" + getNode(param.lang, param.node) + "/Rest/Vela/Medias?search=&offset=" +
                                    std::to_string(param.offset) + "&limit=" + std::to_string(param.limit) +
                                    "&filters%5Btype%5D%5B%5D=" + (picture ? "1" : "0") + "&isComplex=1&platform=3";
            IHttpHelper::Headers headers;
            if (!mediaHeaders(m_dataManager, headers, cb)) return;
            // With no connection the request is answered ERR_CURLE_COULDNT_CONNECT and nothing is
            // sent.
            if (!DorvanCommon::hasInternet()) return answerCode(cb, ERR_CURLE_COULDNT_CONNECT);
            DLOG_DEBUG("CloudConfigurator::getQeltoMediaList url={}", url);
            m_ihttpHelper.httpGet(url, headers, "", [this, picture, &cb](uint16_t code, const char* reply) {
                // A transport failure passes its own code on, with "error" as the text.
                if (code != DORVAN_SUCCESS) return answer(cb, code, "error");
                cloudsupport::guardReply(cb, [&] {
                    ns::GetQeltoMediaListResponse4Qelto page;
                    ns::from_string(reply ? reply : "", page);
                    // A reply with no status counts as kRestOk, so its data is used.
                    const long long status = page.status.empty() ? cloudstatus::kRestOk : page.status.front();
                    if (status == cloudstatus::kRestTokenOver) return answerCode(cb, ERR_QELTO_TOKEN_OVER);
                    if (status != cloudstatus::kRestOk) return answer(cb, ERR_COMMON, "");
                    // An empty page leaves the previously stored list in place rather than
                    // clearing it.
                    if (!page.data.mediaList.empty()) {
                        std::string kept;
                        ns::to_string(page.data, kept);
                        m_dataManager.setString(
                            picture ? DorvanFieldName::QELTO_PICTURE_LIST : DorvanFieldName::QELTO_VIDEO_LIST, kept);
                    }
                    ns::GetQeltoMediaListResponse4Palmo list;
                    // count arrives as a string and is converted by stringToInt; size, width,
                    // height and is_public below are converted the same way.
                    list.count = stringToInt(page.data.count);
                    for (const auto& m : page.data.mediaList) {
                        ns::GetQeltoMediaListResponse4PalmoData e;
                        e.name = m.mediaName;
                        e.mediaId = m.mid;
                        e.mediaAddress = m.ossDir;
                        e.thumbnailAddress = m.pictureAddress;
                        e.bigThumbnailAddress = m.bigPictureAddress;
                        e.usageOssDir = m.usageOssDir;
                        e.duration_time = m.media_entity.duration_time;
                        e.unique = m.media_entity.unique;
                        e.size = stringToLongLong(m.media_entity.size);
                        e.width = stringToInt(m.media_entity.width);
                        e.height = stringToInt(m.media_entity.height);
                        // is_public is read as a long long and then narrowed to int32_t.
                        e.workgroup = static_cast<int32_t>(stringToLongLong(m.workgroup.is_public));
                        list.mediaList.push_back(std::move(e));
                    }
                    std::string out;
                    ns::to_string(list, out);
                    answer(cb, DORVAN_SUCCESS, out);
                });
            });
        },
        json, std::move(callback));
}

// Deletes the listed cloud media in one request whose path carries every id, comma-separated and
// URL-encoded.
void CloudConfigurator::deleteMedia(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string& text, CompletionCallback cb) {
            ns::DeleteQeltoMedia4Palmo param;
            if (!cloudsupport::readParam(cb, [&] { ns::from_string(text, param); })) return;
            // Only cloud media are deleted here; anything else is a wrong request.
            if (param.type != kMediaDeletable) return answer(cb, ERR_PARAM_MISSING, "");
            std::string path = "/Rest/Vela/Medias/delete/";
            // For ids "a" and "b", the path becomes "/Rest/Vela/Medias/delete/a,b," before the
            // trailing comma is dropped.
            for (const auto& m : param.mediaList) path += stringUrlEncode(m.mediaId) + ",";
            path.pop_back();  // the last comma, or the "/" of an empty list
            const std::string url = "https://" + getNode(param.lang, param.node) + path + "?platform=3";
            IHttpHelper::Headers headers;
            if (!mediaHeaders(m_dataManager, headers, cb)) return;
            if (!DorvanCommon::hasInternet()) return answerCode(cb, ERR_CURLE_COULDNT_CONNECT);
            DLOG_DEBUG("CloudConfigurator::deleteMedia url={}", url);
            m_ihttpHelper.httpGet(url, headers, "", [&cb](uint16_t code, const char* reply) {
                if (code != DORVAN_SUCCESS) return answer(cb, code, "error");
                cloudsupport::guardReply(cb, [&] {
                    const std::string body = reply ? reply : "";
                    ns::DeleteQeltoMediaResponse4Qelto result;
                    ns::from_string(body, result);
                    // Only a not-found status and an expired token are errors. Every other reply,
                    // any other failing status included, is answered as success with the raw body.
                    if (!result.status.empty() && result.status.front() == cloudstatus::kRestNotFound)
                        return answerCode(cb, ERR_MEDIA_NOTEXIST);
                    if (!result.status.empty() && result.status.front() == cloudstatus::kRestTokenOver)
                        return answerCode(cb, ERR_QELTO_TOKEN_OVER);
                    answer(cb, DORVAN_SUCCESS, body);
                });
            });
        },
        json, std::move(callback));
}

// The request text is ignored. The download address comes from the settings and the file goes
// under the SDK root dir.
void CloudConfigurator::getDownLoadMedia(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string&, CompletionCallback cb) {
            const std::string url = dorvan::Settings::get().mediaDownloadUrl;
            const std::string root = m_dataManager.getString(DorvanFieldName::SDKRootDir);
            // No address, or no root to keep the file under: nothing to do.
            if (url.empty() || root.empty()) return answer(cb, ERR_COMMON, "");
            m_ihttpHelper.httpDownloadFile(url, root + kMediaDownloadFile,
                                           [cb](uint16_t code, const char* text) { answer(cb, code, text ? text : ""); });
        },
        json, std::move(callback));
}
