// ProgramEditor: the account's cloud programs (list, deletion) and the
// downloaded cloud media no local program uses any more.
#include <algorithm>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "cloudconfigurator/cloudhostlookup.h"
#include "cloudconfigurator/cloudstatus.h"
#include "cloudconfigurator/cloudsupport.h"
#include "datamanager/idatamanager.h"
#include "dorvancommon.h"
#include "dorvancorecommon/dorvancorecommon.h"
#include "dorvanerror.h"
#include "filehelper.h"
#include "http/httphelper.h"
#include "jsonserializer/cloudprograms.h"
#include "jsonserializer/cloudpublish.h"
#include "jsonserializer/jsonmodel.h"
#include "jsonserializer/localprograms.h"
#include "kelmfunc.h"
#include "programeditor/pagemedianames.h"
#include "programeditor/programeditor.h"
#include "spdlogger.h"

namespace programcloud {

// These are libcurl result codes as the HTTP helper passes them through: 56 is CURLE_RECV_ERROR
// and 28 is CURLE_OPERATION_TIMEDOUT. Each maps to one of the kit's own codes below.
constexpr uint16_t kCurlRecvError = 56;
constexpr uint16_t kCurlTimedOut = 28;
const char* const kProgramPath = "/Rest/Vela/program";
// A widget counts as cloud media when this text appears anywhere in its original source.
const char* const kCloudMediaMark = "qelto_media";
const char* const kPicture = "PICTURE";
const char* const kGif = "GIF";
const char* const kVideo = "VIDEO";

// A 32-bit number at the start of a text (blanks and a sign allowed, the
// rest ignored); a text without one, or beyond the range, fails the list.
int32_t leadingNumber(const std::string& text) { return std::stoi(text); }

// Sizes may pass 2 GiB; a size that is no number lists as 0.
int64_t sizeOrZero(const std::string& text) {
    // std::stoll raises invalid_argument or out_of_range, and both derive from logic_error. So
    // "12abc" gives 12, while "abc" or a number too large for 64 bits gives 0.
    try {
        return std::stoll(text);
    } catch (const std::logic_error&) {
        return 0;
    }
}

IHttpHelper::Headers tokenHeaders(const std::string& token) {
    // Both header lines use curl's "name:value" form, with the token sent as it stands.
    return {"Content-type:application/json", "token:" + token};
}

// workgroup, width and height go through leadingNumber, so a text with no leading number raises
// out of the whole reply, while a bad size only becomes 0. For example, a programWidth of "1920px"
// gives 1920.
ns::GetQeltoProgramListRespondPalmoList listEntry(const ns::GetQeltoProgramListRespondQeltoProgramList& cloud) {
    ns::GetQeltoProgramListRespondPalmoList e;
    e.thumbnailAddress = cloud.panelPng;
    e.workgroup = leadingNumber(cloud.workgroup.is_public);
    e.name = cloud.programName;
    e.width = leadingNumber(cloud.programWidth);
    e.height = leadingNumber(cloud.programHeight);
    e.id = cloud.id;
    e.isReleasable = cloud.isReleasable;
    e.programSize = sizeOrZero(cloud.programSize);
    e.sourceFrom = cloud.sourceFrom;
    return e;
}

// One list per media folder. Each thumbnail is pushed right after its source, so a thumbnail sits
// at the same index as its source.
struct UsedMedia {
    std::vector<std::string> pictures, pictureThumbnails, videos, videoThumbnails;
};

// Visits every widget of every page of every program. Only widgets whose source holds the cloud
// mark count, PICTURE and GIF share the picture lists, and other types are skipped. Duplicates are
// kept, since clearNotUsingMedia only tests whether a path is present.
UsedMedia usedMedia(const ns::ProgramList& programs) {
    UsedMedia used;
    for (const auto& program : programs.programList)
        for (const auto& page : program.page)
            for (const auto& window : page.widgetContainers)
                for (const auto& widget : window.contents.widgets) {
                    if (widget.originalDataSource.find(kCloudMediaMark) == std::string::npos) continue;
                    if (widget.type == kPicture || widget.type == kGif) {
                        used.pictures.push_back(widget.originalDataSource);
                        used.pictureThumbnails.push_back(widget.thumbnailAddress);
                    } else if (widget.type == kVideo) {
                        used.videos.push_back(widget.originalDataSource);
                        used.videoThumbnails.push_back(widget.thumbnailAddress);
                    }
                }
    return used;
}

}  // namespace programcloud

std::string ProgramEditor::getNode(const std::string& lang, const std::string& nodeKey) {
    return cloudhost::lookup(m_dataManager, lang, nodeKey, cloudhost::Kind::Node);
}

std::string ProgramEditor::getBindUrl(const std::string& lang, const std::string& nodeKey) {
    return cloudhost::lookup(m_dataManager, lang, nodeKey, cloudhost::Kind::Bind);
}

void ProgramEditor::getQeltoProgramList(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string& text, CompletionCallback cb) {
            // Connectivity is checked before parsing. When readParam returns false, this lambda
            // sends nothing more.
            if (!DorvanCommon::hasInternet()) return cloudsupport::answerCode(cb, ERR_CURLE_COULDNT_CONNECT);
            ns::GetQeltoProgramList param;
            if (!cloudsupport::readParam(cb, [&] { ns::from_string(text, param); })) return;
            const IHttpHelper::Headers headers = programcloud::tokenHeaders(param.qeltoToken);
            if (!cloudsupport::headersSafe(headers, cb)) return;
            // search is always empty, offset and limit are plain numbers, and the three text
            // fields are URL-encoded. For example, offset 0 and limit 20 give
            // "?search=&offset=0&limit=20&sort=…".
            const std::string url = "https://" + getNode(param.lang, param.node) + programcloud::kProgramPath +
                                    "?search=&offset=" + std::to_string(param.offset) +
                                    "&limit=" + std::to_string(param.limit) + "&sort=" + stringUrlEncode(param.sort) +
                                    "&sortType=" + stringUrlEncode(param.sortType) +
                                    "&programType=" + stringUrlEncode(param.programType);
            DLOG_DEBUG("ProgramEditor::getQeltoProgramList url={}", url);
            // The reply is handled before httpGet returns; what it raises
            // reaches the request wrapper.
            m_httpHelper->httpGet(url, headers, "", [&cb](uint16_t code, const char* reply) {
                // Connectivity is checked again in the reply, so a link lost during the request
                // answers ERR_CURLE_COULDNT_CONNECT whatever code came back.
                if (!DorvanCommon::hasInternet()) return cloudsupport::answerCode(cb, ERR_CURLE_COULDNT_CONNECT);
                if (code == programcloud::kCurlRecvError)
                    return cloudsupport::answerCode(cb, ERR_CURLE_COULDNT_CONNECT);
                if (code == programcloud::kCurlTimedOut)
                    return cloudsupport::answerCode(cb, ERR_CURLE_OPERATION_TIMEDOUT);
                if (code != DORVAN_SUCCESS) return cloudsupport::answer(cb, code, "httpGet error");
                ns::GetQeltoProgramListRespondQelto page;
                ns::from_string(reply ? reply : "", page);
                // An expired token is recognised from the first status entry only.
                if (!page.status.empty() && page.status.front() == cloudstatus::kRestTokenOver)
                    return cloudsupport::answerCode(cb, ERR_QELTO_TOKEN_OVER);
                // count caps how many entries are taken: 0 or less gives an empty list, and a
                // count above the listed entries is cut to their number. For example, count "5"
                // with 3 programs takes 3, while count "2" takes the first 2.
                const int32_t count = programcloud::leadingNumber(page.data.count);
                const size_t taken = count <= 0 ? 0 : std::min<size_t>(count, page.data.programList.size());
                ns::GetQeltoProgramListRespondPalmo list;
                for (size_t i = 0; i < taken; ++i)
                    list.list.push_back(programcloud::listEntry(page.data.programList[i]));
                std::string out;
                ns::to_string(list, out);
                cloudsupport::answer(cb, DORVAN_SUCCESS, out);
            });
        },
        json, std::move(callback));
}

void ProgramEditor::deleteQeltoProgram(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string& text, CompletionCallback cb) {
            ns::DeleteQeltoProgram param;
            if (!cloudsupport::readParam(cb, [&] { ns::from_string(text, param); })) return;
            const IHttpHelper::Headers headers = programcloud::tokenHeaders(param.qeltoToken);
            if (!cloudsupport::headersSafe(headers, cb)) return;
            std::string ids;
            // Ids are URL-encoded and joined by commas, so one request deletes several. Ids a and
            // b give ".../program/a,b?platform=3", and no ids leave the path ending in "/".
            for (const std::string& id : param.id) ids += (ids.empty() ? "" : ",") + stringUrlEncode(id);
            const std::string url =
                getBindUrl(param.lang, param.node) + programcloud::kProgramPath + "/" + ids + "?platform=3";
            DLOG_DEBUG("ProgramEditor::deleteQeltoProgram url={}", url);
            m_httpHelper->httpDelete(url, headers, "", [&cb](uint16_t code, const char* reply) {
                // A transport failure passes the HTTP helper's code and the raw reply text
                // straight to the host.
                if (code != DORVAN_SUCCESS) return cloudsupport::answer(cb, code, reply ? reply : "");
                ns::HttpDeleteResponse result;
                ns::from_string(reply ? reply : "", result);
                // An empty status list reads as 0. Any status other than the two checked ends in
                // ERR_SERVER_513.
                const long long status = result.status.empty() ? 0 : result.status.front();
                if (status == cloudstatus::kRestDeleted) return cloudsupport::answer(cb, DORVAN_SUCCESS, "success");
                if (status == cloudstatus::kRestNotFound)
                    return cloudsupport::answer(cb, ERR_SERVER_512, "Id全部不存在");
                cloudsupport::answer(cb, ERR_SERVER_513, "其他错误");
            });
        },
        json, std::move(callback));
}

// Lists the four download folders, gets every local program with its media URLs left as stored,
// and deletes each file no cloud media widget names. When all four folders are empty, it answers
// success at once without reading programs.
void ProgramEditor::clearLocalQeltoMedia(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string&, CompletionCallback cb) {
            const pagemedia::MediaFolders dirs(m_dataManager.getString(DorvanFieldName::SDKRootDir));
            const std::vector<std::string> pictures = FileHelper::getAllFilePath(dirs.picture);
            const std::vector<std::string> videos = FileHelper::getAllFilePath(dirs.video);
            const std::vector<std::string> pictureThumbnails = FileHelper::getAllFilePath(dirs.pictureThumbnail);
            const std::vector<std::string> videoThumbnails = FileHelper::getAllFilePath(dirs.videoThumbnail);
            if (pictures.empty() && videos.empty() && pictureThumbnails.empty() && videoThumbnails.empty())
                return cloudsupport::answerCode(cb, DORVAN_SUCCESS);
            std::string listed;
            // listed is read right after this call, so only text the callback delivered before
            // getProgram returned is used. A null text counts as empty.
            getProgram(R"({"isResetMediaUrl":false})",
                       [&listed](uint16_t, const char* text) { listed = text ? text : ""; });
            // A list that does not read deletes nothing (the wrapper answers 16).
            ns::ProgramList programs;
            ns::from_string(listed, programs);
            const programcloud::UsedMedia used = programcloud::usedMedia(programs);
            // Each kind is checked against its own list, so a picture path named only as a video
            // source still counts as unused.
            clearNotUsingMedia(pictures, used.pictures);
            clearNotUsingMedia(pictureThumbnails, used.pictureThumbnails);
            clearNotUsingMedia(videos, used.videos);
            clearNotUsingMedia(videoThumbnails, used.videoThumbnails);
            cloudsupport::answerCode(cb, DORVAN_SUCCESS);
        },
        json, std::move(callback));
}

// Paths are compared as whole strings, so a file counts as used only when a widget holds exactly
// the path the folder listing returned. Each file does a linear search of used.
void ProgramEditor::clearNotUsingMedia(const std::vector<std::string>& files, const std::vector<std::string>& used) {
    for (const std::string& path : files)
        if (std::find(used.begin(), used.end(), path) == used.end()) FileHelper::deleteFile(path);
}
