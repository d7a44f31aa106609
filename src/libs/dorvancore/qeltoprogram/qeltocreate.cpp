// QeltoProgram: creating, writing and reading programs on the cloud.
#include <nlohmann/json.hpp>

#include "cloudconfigurator/cloudstatus.h"
#include "cloudconfigurator/cloudsupport.h"
#include "commonhelper.h"
#include "datamanager/idatamanager.h"
#include "dorvancorecommon/dorvancorecommon.h"
#include "dorvanerror.h"
#include "http/ihttphelper.h"
#include "jsonserializer/cloudprogramdocument.h"
#include "jsonserializer/cloudpublish.h"
#include "jsonserializer/editingrequests.h"
#include "jsonserializer/jsonmodel.h"
#include "jsonserializer/programdocument.h"
#include "kelmfunc.h"
#include "qeltoprogram/qeltoprogram.h"
#include "spdlogger.h"

namespace qeltocreate {

// With this upload type, the program info text itself carries the page. Otherwise the upload's id
// names a program already stored.
const char* const kSaveAndUpload = "saveAndUpload";
const char* const kProgramPath = "/Rest/Vela/program";

// accept only reports whether the text parses, and it never throws. Empty text is not JSON, so an
// empty create body is rejected here.
bool isJsonText(const std::string& text) { return nlohmann::json::accept(text); }

}  // namespace qeltocreate

std::string QeltoProgram::getCreateQeltoProgramData(const ns::UploadProgram& upload) {
    ns::CreateQeltoProgram body;
    try {
        // The save-and-upload branch takes the name from the page sent in programInfo and the size
        // from the upload's own text fields. The other branch reads the name, width and height
        // stored under the program id.
        if (upload.type == qeltocreate::kSaveAndUpload) {
            ns::SetPageParam page;
            ns::from_string(upload.programInfo, page);
            body.programName = page.pageInfo.name;
            body.programWidth = stringToInt(upload.programWidth);
            body.programHeight = stringToInt(upload.programHeight);
        } else {
            const long long id = stringToInt(upload.id);
            ns::Playlist playlist;
            ns::from_string(m_dataManager.getStringFromProgramID(id, DorvanFieldName::PLAYLIST), playlist);
            body.programName = playlist.name;
            body.programWidth = stringToInt(m_dataManager.getStringFromProgramID(id, DorvanFieldName::width));
            body.programHeight = stringToInt(m_dataManager.getStringFromProgramID(id, DorvanFieldName::height));
        }
    } catch (const nlohmann::json::exception&) {
        DLOG_ERROR("QeltoProgram::getCreateQeltoProgramData: the program cannot be read");
        // The empty result needs no separate check by callers: postCreate answers ERR_JSON for it
        // without sending anything.
        return "";
    }
    // Both type fields are fixed at 1 for every publication body. createNewQeltoProgram instead
    // copies them from its caller's parameters.
    body.programCreateType = 1;
    body.programType = 1;
    body.operateType = upload.operateType;
    std::string text;
    ns::to_string(body, text);
    return text;
}

void QeltoProgram::createQeltoProgram(const std::string& body, const std::string& node, const std::string& lang,
                                      CompletionCallback callback) {
    // Passing false means a refused-as-JSON status from the cloud is reported as
    // ERR_CREATE_PROGRAM_ERR, not ERR_JSON.
    postCreate(body, node, lang, false, std::move(callback));
}

void QeltoProgram::postCreate(const std::string& body, const std::string& node, const std::string& lang,
                              bool refusedIsJson, CompletionCallback callback) {
    // A body that could not be built is not sent.
    if (!qeltocreate::isJsonText(body)) return cloudsupport::answer(callback, ERR_JSON, cloudsupport::kJsonErrorText);
    const IHttpHelper::Headers headers = cloudHeaders();
    // When the headers fail this check, nothing is posted.
    if (!cloudsupport::headersSafe(headers, callback)) return;
    const std::string url = "https://" + getNode(lang, node) + qeltocreate::kProgramPath;
    DLOG_DEBUG("QeltoProgram::createQeltoProgram url={}", url);
    // The flag is captured by value and the callback is moved in, because the reply handler is
    // kept past this call.
    auto onReply = [refusedIsJson, cb = std::move(callback)](uint16_t code, const char* reply) {
        // Every transport code other than DORVAN_SUCCESS becomes a connection error, and the reply
        // is not read.
        if (code != DORVAN_SUCCESS) return cloudsupport::answerCode(cb, ERR_CURLE_COULDNT_CONNECT);
        cloudsupport::guardReply(cb, [&] {
            // A null reply is parsed as empty text.
            const std::string text = reply ? reply : "";
            ns::CreateQeltoProgramResponse created;
            ns::from_string(text, created);
            // No status is as unknown as an unlisted one.
            const long long status = created.status.empty() ? 0 : created.status.front();
            // Statuses are checked in order: created, then refused-as-JSON (only when
            // refusedIsJson is set), then name in use. Every other status, including the 0 used
            // for an empty list, gives ERR_CREATE_PROGRAM_ERR.
            if (status == cloudstatus::kRestCreated) return cloudsupport::answer(cb, DORVAN_SUCCESS, text);
            if (refusedIsJson && status == cloudstatus::kRestRefusedAsJson)
                return cloudsupport::answer(cb, ERR_JSON, cloudsupport::kJsonErrorText);
            if (status == cloudstatus::kRestNameInUse)
                return cloudsupport::answerCode(cb, ERR_PROGRAMNAME_SAMEWITH_VELA);
            cloudsupport::answerCode(cb, ERR_CREATE_PROGRAM_ERR);
        });
    };
    // onReply is moved into the request, which takes the callback along with it.
    m_ihttpHelper.httpPost(url, headers, body, std::move(onReply));
}

// The caller's text is parsed in the request wrapper's handler after a network check. Only the
// program fields are copied into the body; node and lang are used to choose the host.
void QeltoProgram::createNewQeltoProgram(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string& text, CompletionCallback cb) {
            if (!m_ihttpHelper.checkNetWork()) return cloudsupport::answerCode(cb, ERR_CALLBACK_NO_NETWORK);
            ns::CreateQeltoProgramForPalmo param;
            if (!cloudsupport::readParam(cb, [&] { ns::from_string(text, param); })) return;
            ns::CreateQeltoProgram body;
            body.programName = param.programName;
            body.programWidth = param.programWidth;
            body.programHeight = param.programHeight;
            body.programCreateType = param.programCreateType;
            body.programType = param.programType;
            body.operateType = param.operateType;
            std::string bodyText;
            ns::to_string(body, bodyText);
            // true here, so a cloud refusal of the body comes back as ERR_JSON to this caller.
            postCreate(bodyText, param.node, param.lang, true, cb);
        },
        json, std::move(callback));
}

// Unlike postCreate, the document is not checked as JSON before it is sent. The callback receives
// the HTTP answer directly.
void QeltoProgram::editQeltoProgram(const std::string& document, int programId, const std::string& node,
                                    const std::string& lang, CompletionCallback callback) {
    const IHttpHelper::Headers headers = cloudHeaders();
    if (!cloudsupport::headersSafe(headers, callback)) return;
    const std::string url =
        "https://" + getNode(lang, node) + qeltocreate::kProgramPath + "/" + std::to_string(programId);
    DLOG_DEBUG("QeltoProgram::editQeltoProgram url={}", url);
    m_ihttpHelper.httpPut(url, headers, document, std::move(callback));
}

void QeltoProgram::editQeltoPrograms(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string& text, CompletionCallback cb) {
            if (!m_ihttpHelper.checkNetWork()) return cloudsupport::answerCode(cb, ERR_CALLBACK_NO_NETWORK);
            ns::EditProgramQeltoForPalmo param;
            if (!cloudsupport::readParam(cb, [&] { ns::from_string(text, param); })) return;
            std::string document;
            // Only the data part is written as the document. Its string id is converted by
            // stringToInt to pick the URL.
            ns::to_string(param.data, document);
            editQeltoProgram(document, stringToInt(param.data.id), param.node, param.lang, cb);
        },
        json, std::move(callback));
}

void QeltoProgram::getQeltoProgramInfo(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string& text, CompletionCallback cb) {
            if (!m_ihttpHelper.checkNetWork()) return cloudsupport::answerCode(cb, ERR_CALLBACK_NO_NETWORK);
            ns::GetQeltoProgramInfoData param;
            if (!cloudsupport::readParam(cb, [&] { ns::from_string(text, param); })) return;
            // The host comes from the language and node of the last cloud login, not from the
            // request text.
            const CommonHelper& login = CommonHelper::getInstance();
            const IHttpHelper::Headers headers = cloudHeaders();
            if (!cloudsupport::headersSafe(headers, cb)) return;
            // The id comes from caller text, so it is URL-encoded before it becomes a path
            // segment.
            const std::string url = "https://" + getNode(login.getLang(), login.getNode()) +
                                    qeltocreate::kProgramPath + "/" + stringUrlEncode(param.id);
            m_ihttpHelper.httpGet(url, headers, "", cb);
        },
        json, std::move(callback));
}
