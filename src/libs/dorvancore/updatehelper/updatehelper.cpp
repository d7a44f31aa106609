/*
 * Handles the update module's local package requests: searching files by type, reading members of
 * zip archives, listing downloaded firmware packages, and deleting packages together with their
 * store rows. Most handlers pass the request JSON through DorvanCoreCommon::request to a lambda.
 * The lambda parses the request and answers through the callback, either with 0 and a JSON text or
 * with an error code and its description. Zip reads go through zipMember, which caches each
 * outcome by archive digest and member name; m_mutex guards that cache and the model map.
 */
#include "updatehelper/updatehelper.h"

#include <cstdio>

#include "datamanager/idatamanager.h"
#include "dorvancommon.h"
#include "dorvancorecommon/dorvancorecommon.h"
#include "dorvanerror.h"
#include "filehelper.h"
#include "kelmfunc.h"
#include "jsonserializer/firmwarepackagerecords.h"
#include "jsonserializer/jsonmodel.h"
#include "jsonserializer/terminalprograms.h"
#include "jsonserializer/updatepackagerecords.h"
#include "spdlogger.h"
#include "updatehelper/packagerules.h"

namespace {

const char* const kUpdateDescriptionMember = "package_description.json";
const char* const kUpdateZipFailed = "error";
// Written to a deleted package's DownloadCompleted column; it is the text of
// packagerules::kNotDownloaded.
const char* const kUpdateClearedState = "0";

// Outcome of reading one archive member.
enum UpdateZipRead : int { kZipRead = 0, kZipNoFile = 1, kZipUnreadable = 2, kZipEmpty = 3 };

// Only failures are passed in; an empty member and any other code both become
// ERR_DESCRIPTION_JSON_NULL.
uint16_t zipReadAnswer(int code) {
    switch (code) {
    case kZipNoFile: return ERR_PATH_NOT_EXIST;
    case kZipUnreadable: return ERR_FILE_NUZIP_FAILED;
    default: return ERR_DESCRIPTION_JSON_NULL;
    }
}

}  // namespace

UpdateHelper::UpdateHelper(IDorvanRequester& requester, IDataManager& dataManager, IFtpClient& ftpClient,
                           IHttpHelper& httpHelper)
    : IModule(requester, dataManager),
      m_ftpWrapper(ftpClient),
      m_httpHelper(httpHelper),
      m_modelTypeMap{{"R2X", 1}, {"R4", 2}, {"R5J", 3}, {"RW410", 4}, {"RWW81", 5}, {"R2", 999}} {}

UpdateHelper::~UpdateHelper() = default;

// operator[] adds an unknown model with value 0, so even this lookup writes to the map and needs
// the lock.
int UpdateHelper::modelSort(const std::string& model) {
    std::lock_guard<std::mutex> lk(m_mutex);
    return m_modelTypeMap[model];
}

std::string& UpdateHelper::replace_all_distinct(std::string& text, const std::string& from, const std::string& to) {
    text = replaceEvery(text, from, to);
    return text;
}

// ---- local package files ------------------------------------------------------

void UpdateHelper::queryFileByType(const std::string& json, CompletionCallback callback) {
    DLOG_DEBUG("UpdateHelper::queryFileByType start, data = {}", json);
    DorvanCoreCommon::request(
        [](const std::string& text, CompletionCallback cb) {
            ns::QueryFileByType query;
            ns::from_string(text, query);
            ns::AllFiles all;
            // Files from all query paths are joined in path order with duplicates kept, and the
            // answer carries code 0.
            for (const std::string& path : query.paths) {
                std::vector<std::string> found;
                DorvanCommon::searchFile(path, query.types, found);
                all.files.insert(all.files.end(), found.begin(), found.end());
            }
            std::string answer;
            ns::to_string(all, answer);
            DLOG_DEBUG("UpdateHelper::queryFileByType end, callback data = {}", answer);
            cb(0, answer.c_str());
        },
        json, std::move(callback));
}

// The archive's digest is computed on every call, so a file rewritten at the same path gets a
// fresh entry. Failures are cached as well as content. The lock is released while reading, so two
// threads may read the same member, and emplace keeps whichever entry arrived first.
std::string UpdateHelper::zipMember(const std::string& zipPath, const std::string& member, int& code) {
    const std::string digest = FileHelper::getFileMD5Code(zipPath);
    const auto key = std::make_pair(digest, member);
    {
        std::lock_guard<std::mutex> lk(m_mutex);
        const auto hit = m_fileContentCache.find(key);
        if (hit != m_fileContentCache.end()) {
            code = hit->second.first;
            return hit->second.second;
        }
    }
    std::string text;
    if (!FileHelper::fileExist(zipPath)) {
        DLOG_WARN("updatehelper::getUnzipJsonContent source file isn't exist, source file path = {}", zipPath);
        code = kZipNoFile;
    } else {
        text = FileHelper::readZipFile(zipPath, member);
        // readZipFile signals failure with this marker text. It is cleared so that neither the
        // caller nor the cache sees it as content.
        if (text == kUpdateZipFailed) {
            DLOG_WARN("updatehelper::getUnzipJsonContent readZipFile failed, file source path = {}, file dFileName = {}",
                      zipPath, member);
            code = kZipUnreadable;
            text.clear();
        } else if (text.empty()) {
            DLOG_WARN("updatehelper::getUnzipJsonContent json content is empty, dFileName = {}", member);
            code = kZipEmpty;
        } else {
            code = kZipRead;
        }
    }
    // An unreadable path has no digest: its failure is not kept for every
    // other unreadable path.
    if (!digest.empty()) {
        std::lock_guard<std::mutex> lk(m_mutex);
        m_fileContentCache.emplace(key, std::make_pair(code, text));
    }
    return text;
}

// Successful reads are answered as paired paths and contents, and failed reads are skipped. An
// error is answered only when nothing was read, and it carries the code of the last failure. For
// example, two paths with one name, where the first archive is missing, give ERR_FILE_NUZIP_FAILED
// from the nameless second path. No paths at all answers 0 with empty lists.
void UpdateHelper::readFileContentFromZipFile(const std::string& json, CompletionCallback callback) {
    DLOG_DEBUG("UpdateHelper::readFileContentFromZipFile start, data = {}", json);
    DorvanCoreCommon::request(
        [this](const std::string& text, CompletionCallback cb) {
            ns::UnzipJsonContentData request;
            ns::from_string(text, request);
            ns::ReadZipFileContent answer;
            int failure = kZipRead;
            for (size_t i = 0; i < request.zipFilePaths.size(); ++i) {
                // A path without a member name is no read.
                if (i >= request.dFileNames.size()) {
                    failure = kZipUnreadable;
                    continue;
                }
                int code = kZipRead;
                const std::string content = zipMember(request.zipFilePaths[i], request.dFileNames[i], code);
                if (code != kZipRead) {
                    failure = code;
                    continue;
                }
                answer.zipFilePaths.push_back(request.zipFilePaths[i]);
                answer.zipFileContents.push_back(content);
            }
            if (answer.zipFileContents.empty() && failure != kZipRead) {
                const uint16_t code = zipReadAnswer(failure);
                DLOG_WARN("UpdateHelper::readFileContentFromZipFile end, callback {}", code);
                cb(code, descriptionWithError(code).c_str());
                return;
            }
            std::string out;
            ns::to_string(answer, out);
            DLOG_DEBUG("UpdateHelper::readFileContentFromZipFile end, callback data = {}", out);
            cb(0, out.c_str());
        },
        json, std::move(callback));
}

// The description is parsed only after a clean read. Otherwise a default VerifyInfo is returned,
// and code tells the caller why.
ns::VerifyInfo UpdateHelper::getPackageDescription(const std::string& packagePath, int& code) {
    const std::string text = zipMember(packagePath, kUpdateDescriptionMember, code);
    ns::VerifyInfo info;
    if (code == kZipRead) ns::from_string(text, info);
    return info;
}

// ---- downloaded packages ---------------------------------------------------------

void UpdateHelper::getDownloadedFirmwarePackagesList(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string&, CompletionCallback cb) {
            const std::string rows = m_dataManager.firmwareUpgradeDownloadedGetRowsString();
            if (rows.empty()) {
                cb(ERR_DOWNLOADED_LIST, descriptionWithError(ERR_DOWNLOADED_LIST).c_str());
                return;
            }
            // The rows text holds the row count. A text without a leading number lists nothing and
            // still answers 0.
            const int n = packagerules::leadingInt(rows);
            ns::GetDownloadedFirmwarePackagesListResponse answer;
            for (int i = 0; i < n; ++i) {
                auto column = [&](DorvanFieldName f) { return m_dataManager.firmwareUpgradeDownloadedGetString(i, f); };
                // Only rows in state 2 are listed.
                if (packagerules::leadingInt(column(DorvanFieldName::DownloadCompleted)) != packagerules::kDownloaded)
                    continue;
                ns::GetDownloadedFirmwarePackagesList item;
                item.packageVersion = column(DorvanFieldName::PackageVersion);
                // A product list that names RK8 gains RK5M in front of it, joined with "/" when
                // RK8 stands alone.
                item.model = packagerules::insertCompanionModel(column(DorvanFieldName::productName), "RK8", "RK5M", "/");
                item.packageName = column(DorvanFieldName::PackageName);
                answer.getDownloadedFirmwarePackagesList.push_back(std::move(item));
            }
            std::string out;
            ns::to_string(answer, out);
            DLOG_DEBUG("getDownloadedFirmwarePackagesList responseUpdateData:{}", out);
            cb(0, out.c_str());
        },
        json, std::move(callback));
}

// Runs on the calling thread rather than through DorvanCoreCommon::request. Every use of the
// callback is guarded because it may be empty.
void UpdateHelper::deleteSpecifiedFirmwarePackage(const std::string& json, CompletionCallback callback) {
    ns::DeleteFirmwareUpgradePackage request;
    try {
        ns::from_string(json, request);
    } catch (const std::exception&) {
        DLOG_ERROR("json error");
        if (callback) callback(ERR_JSON, descriptionWithError(ERR_JSON).c_str());
        return;
    }
    // Every name must stay inside "path" before anything is removed.
    for (const auto& item : request.data) {
        if (!FileHelper::isSafeFileName(item.packageName)) {
            DLOG_ERROR("deleteSpecifiedFirmwarePackage refused: packageName is no plain file name");
            if (callback) callback(ERR_PARAM_IS_EXCEPTION, descriptionWithError(ERR_PARAM_IS_EXCEPTION).c_str());
            return;
        }
    }
    for (const auto& item : request.data) {
        std::string name = item.packageName;
        // For a package still in state 1, the removed name is the one getNewPathRenameSuffix
        // derives with ".nuzip" and ".temp".
        if (item.downloadCompleted == packagerules::kDownloading)
            name = FileHelper::getNewPathRenameSuffix(name, ".nuzip", ".temp");
        // The directory is joined by plain concatenation, so path must end in a separator. The
        // result of remove is ignored, so a missing file still clears the rows.
        std::remove((request.path + name).c_str());
        // The digest is looked up by the request's name, not the renamed one; when none is stored,
        // the rows stay as they are.
        const std::string digest = m_dataManager.firmwareUpgradeNameGetString(item.packageName, DorvanFieldName::FirmwareMD5);
        if (digest.empty()) continue;
        m_dataManager.deleteDataFromMD5(digest);
        m_dataManager.firmwareUpgradeDownloadedSetString(digest, DorvanFieldName::DownloadCompleted, kUpdateClearedState);
    }
    if (callback) callback(0, descriptionWithError(0).c_str());
}

// Writes the column that failedDownloadState in packagerules reads, so the state set here decides
// when a short temporary file reports 1 or 3.
void UpdateHelper::markPackageRows(const std::string& md5, const std::string& state) {
    m_dataManager.firmwareUpgradeFailedDownloadingSetString(md5, DorvanFieldName::DownloadCompleted, state);
}
