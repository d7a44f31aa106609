// The cloud's upgrade-package list (recorded in the firmware tables, and
// answered again from the store when the cloud cannot be reached) and the
// online upgrade catalogue of a product.
#include <algorithm>
#include <QDebug>

#include "cloudconfigurator/cloudhostlookup.h"
#include "cloudconfigurator/cloudstatus.h"
#include "datamanager/idatamanager.h"
#include "dorvancommon.h"
#include "dorvancorecommon/dorvancorecommon.h"
#include "dorvanerror.h"
#include "dorvansettings.h"
#include "filehelper.h"
#include "http/ihttphelper.h"
#include "jsonserializer/cloudupgradelist.h"
#include "jsonserializer/jsonmodel.h"
#include "jsonserializer/jsonrecord.h"
#include "jsonserializer/onlineupgraderecords.h"
#include "modulecommon/reportstream.h"
#include "modulecommon/terminalrequest.h"
#include "spdlogger.h"
#include "updatehelper/packagerules.h"
#include "updatehelper/updatehelper.h"

namespace {

// Path and query appended to the node host to form the URL of the cloud package-list request.
const char* const kCloudListPath = "/Rest/Player/palmoUpdatePackage?_=1622538727531";
// A package whose version text equals this value is stored with TransitionVersion "true". Every
// other package gets "false".
const char* const kCloudTransitionVersion = "V020300CN0601";
// A description reply whose body contains this marker is never recorded, even when its transfer
// code is 0.
const char* const kCloudNoSuchKey = "<Code>NoSuchKey</Code>";
// spliceDownloadUrl places the region and product name between this folder and the description
// file name below.
const char* const kCloudDescriptionFolder = "/qelto_system/product_upgrade/upgrade_description/";
const char* const kCloudDescriptionFile = "/ProductUpgradeDescription.json";
// Region returned by getResponseFastestUrl when no host wins. Every description URL in
// getOnlineUpgradeFile is built with this region.
const char* const kCloudDefaultRegion = "cn";
// Starting best time in getResponseFastestUrl. A host must answer in fewer than 10000 to be
// chosen, and a tie keeps the earlier host.
constexpr uint32_t kCloudNoAddress = 10000;

// Splits at every mark and keeps empty pieces, so it always returns at least one element. For
// example, "a,,b" gives {"a","","b"} and "" gives {""}.
std::vector<std::string> splitText(const std::string& text, char mark) {
    std::vector<std::string> parts;
    size_t from = 0;
    // from moves one past each mark found. The text after the last mark, possibly empty, is pushed
    // after the loop.
    for (size_t at; (at = text.find(mark, from)) != std::string::npos; from = at + 1)
        parts.push_back(text.substr(from, at - from));
    parts.push_back(text.substr(from));
    return parts;
}

// Joins with a separator of any length. For example, {"A","B"} with "/" gives "A/B", and an empty
// vector gives "".
std::string joinText(const std::vector<std::string>& parts, const char* mark) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) out += (i ? mark : "") + parts[i];
    return out;
}

}  // namespace

// Looks up the node host for lang and nodeKey in the stored node table through cloudhost::lookup.
// When no table is stored at all, it returns "" without calling the lookup.
std::string UpdateHelper::getNode(const std::string& lang, const std::string& nodeKey) {
    // No table stored yet means no host here, not a parse failure.
    if (m_dataManager.getString(DorvanFieldName::NODE_LIST_QELTO).empty()) return "";
    return cloudhost::lookup(m_dataManager, lang, nodeKey, cloudhost::Kind::Node, false);
}

// Fetches the cloud package list and rebuilds the firmware-upgrade table and the downloaded table
// from it. It then answers, and stores, the list read back from that table. When the reply is
// unusable or the transfer fails, the stored list is answered instead, with its download states
// worked out again from the local files.
void UpdateHelper::getsCloudUpgradePackageList(const std::string& json, CompletionCallback callback) {
    DLOG_DEBUG("getsCloudUpgradePackageList data:{}", json);
    DorvanCoreCommon::request(
        [this](const std::string& text, CompletionCallback cb) {
            ns::GetsCloudUpgradePackageListRequest request;
            ns::from_string(text, request);
            // Local file names are appended straight to this folder, so the path must not end in a
            // separator already.
            const std::string folder = request.path + "/";
            const std::string host = getNode(request.lang, request.node);
            // finalFile is the finished package's path. tempFile is its in-progress copy, with
            // ".nuzip" renamed to ".temp" by the same FileHelper call packagedownload.cpp applies
            // to its download target.
            auto finalFile = [&](const std::string& name) { return folder + name; };
            auto tempFile = [&](const std::string& name) {
                return folder + FileHelper::getNewPathRenameSuffix(name, ".nuzip", ".temp");
            };

            // The stored answer with the states worked out afresh.
            auto storedAnswer = [&](uint16_t code, const std::string& received, bool badReply) {
                const std::string stored = m_dataManager.getString(DorvanFieldName::CloudUpgradePackageList);
                if (stored.empty()) {
                    if (badReply) {
                        DLOG_ERROR("json error");
                        cb(ERR_JSON, descriptionWithError(ERR_JSON).c_str());
                    } else {
                        cb(code, received.c_str());
                    }
                    return;
                }
                ns::GetsCloudUpgradePackageListResponse list;
                ns::from_string(stored, list);
                for (auto& e : list.packageAndModel) {
                    const std::string name =
                        m_dataManager.firmwareUpgradeGetString(e.package.firmwareMD5, DorvanFieldName::PackageName);
                    // An unsafe or unknown name is never joined to the folder; empty paths are
                    // passed in its place.
                    const bool safe = FileHelper::isSafeFileName(name);
                    const int state = packagerules::getPackageDownloadState(
                        m_dataManager, safe ? finalFile(name) : "", safe ? tempFile(name) : "", e.package.firmwareMD5,
                        e.package.totalUpgradePackageSize, e.package.downloadCompleted);
                    // The new state is written into the entry before the progress is worked out
                    // from it. The old progress is handed in as the last argument.
                    e.package.downloadCompleted = state;
                    e.package.downloadProgress = packagerules::getPackageDownloadProgress(
                        state, safe ? tempFile(name) : "", e.package.totalUpgradePackageSize, e.package.downloadProgress);
                }
                std::string out;
                ns::to_string(list, out);
                if (!badReply) DLOG_DEBUG("getsCloudUpgradePackageList data11:{}", out);
                cb(ERR_QELTO_FIRMWARE_LIST, out.c_str());
            };

            uint16_t code = 0;
            std::string reply;
            // code and reply are filled by the httpGet callback and read as soon as httpGet
            // returns.
            m_httpHelper.httpGet("https://" + host + kCloudListPath, {"Content-Type:application/json"}, "",
                                 [&](uint16_t c, const char* t) {
                                     code = c;
                                     reply = t ? t : "";
                                 });
            ns::GetsCloudUpgradePackageList cloud;
            try {
                ns::from_string(reply, cloud);
            } catch (const std::exception&) {
                // A text that is no JSON is a bad reply, whether the transfer failed or not.
                return storedAnswer(code, reply, true);
            }
            // A reply that parses but has a nonzero transfer code also falls back to the stored
            // list. That code is answered only when nothing is stored.
            if (code != 0) return storedAnswer(code, reply, false);
            // A first status of kRestTokenOver answers ERR_QELTO_TOKEN_OVER before any table or
            // stored list is touched.
            if (!cloud.status.empty() && cloud.status.front() == cloudstatus::kRestTokenOver) {
                cb(ERR_QELTO_TOKEN_OVER, descriptionWithError(ERR_QELTO_TOKEN_OVER).c_str());
                return;
            }

            // The whole firmware-upgrade table is cleared before the refill, so no row from an
            // earlier list outlives a fresh reply.
            m_dataManager.deleteFirmwareUpgradeForm();
            long long row = 0;
            for (const auto& d : cloud.data) {
                // A name from the cloud must stay a file of the download folder.
                if (!FileHelper::isSafeFileName(d.packageName)) {
                    DLOG_WARN("cloud package skipped: packageName is no plain file name");
                    continue;
                }
                // row counts only accepted packages, starting at 1, so skipped names leave no gap.
                // After the loop, row is the number of rows written.
                ++row;
                // Only the leading number of the size text is used for the state check. The full
                // text is what is stored as TotalUpgradePackageSize.
                const int size = packagerules::leadingInt(d.size);
                const int state = packagerules::getPackageDownloadState(
                    m_dataManager, finalFile(d.packageName), tempFile(d.packageName), d.md5, int64_t(size),
                    d.downloadCompleted);
                std::vector<std::string> names;
                for (const auto& p : d.product) names.push_back(p.name);
                // Sorting makes nameText and modelText independent of the cloud's order. For
                // example, products "B","A" give nameText "A,B", and modelText lists the matching
                // model names joined by "/".
                std::sort(names.begin(), names.end());
                std::vector<std::string> models;
                for (const auto& n : names) models.push_back(packagerules::getUpgradeModelName(n));
                const std::string nameText = joinText(names, ",");
                const std::string modelText = joinText(models, "/");
                // firstModel is the cloud's first product before sorting, and it alone decides the
                // SpecifiedModelSort value.
                const std::string firstModel = d.product.empty() ? std::string() : d.product.front().name;
                const std::string version = packagerules::getPackageVersionText(d.packageVersion);
                const std::string sort = std::to_string(modelSort(firstModel));
                auto set = [&](DorvanFieldName f, const std::string& v) { m_dataManager.firmwareUpgradeSetString(row, f, v); };
                // A package with no products leaves both name columns unwritten.
                if (!nameText.empty()) set(DorvanFieldName::OriginalProductName, nameText);
                if (!modelText.empty()) set(DorvanFieldName::productName, modelText);
                set(DorvanFieldName::TransitionVersion, d.packageVersion == kCloudTransitionVersion ? "true" : "false");
                set(DorvanFieldName::PackageVersion, version);
                set(DorvanFieldName::DownloadAddress, d.downloadAddress);
                set(DorvanFieldName::UploadProgress,
                    packagerules::getPackageDownloadProgressText(state, tempFile(d.packageName), d.size));
                set(DorvanFieldName::FirstModelName, firstModel);
                set(DorvanFieldName::TotalUpgradePackageSize, d.size);
                set(DorvanFieldName::SpecifiedModelSort, sort);
                set(DorvanFieldName::DownloadCompleted, std::to_string(state));
                set(DorvanFieldName::PackageName, d.packageName);
                // A package md5 not yet in the downloaded table gets a new row. The first write at
                // count+1 creates it, and the count is read again so the other columns land in the
                // row actually created. A known md5 only has its DownloadCompleted updated.
                if (m_dataManager.firmwareUpgradeDownloadedGetString(d.md5).empty()) {
                    const long long n = packagerules::leadingInt(m_dataManager.firmwareUpgradeDownloadedGetRowsString());
                    m_dataManager.firmwareUpgradeDownloadedSetString(n + 1, DorvanFieldName::DownloadCompleted, std::to_string(state));
                    const long long added = packagerules::leadingInt(m_dataManager.firmwareUpgradeDownloadedGetRowsString());
                    auto put = [&](DorvanFieldName f, const std::string& v) {
                        m_dataManager.firmwareUpgradeDownloadedSetString(added, f, v);
                    };
                    put(DorvanFieldName::PackageVersion, version);
                    put(DorvanFieldName::productName, modelText);
                    put(DorvanFieldName::PackageName, d.packageName);
                    put(DorvanFieldName::FirmwareMD5, d.md5);
                    put(DorvanFieldName::SpecifiedModelSort, sort);
                } else {
                    m_dataManager.firmwareUpgradeDownloadedSetString(d.md5, DorvanFieldName::DownloadCompleted,
                                                                    std::to_string(state));
                }
                set(DorvanFieldName::FirmwareMD5, d.md5);
            }

            // The answer is read back column by column from the rows just written, so progress,
            // size and state come out as stored text parsed again.
            ns::GetsCloudUpgradePackageListResponse answer;
            for (long long i = 0; i < row; ++i) {
                auto column = [&](DorvanFieldName f) { return m_dataManager.firmwareUpgradeGetString(static_cast<int>(i), f); };
                const std::string modelText = column(DorvanFieldName::productName);
                // Rows whose model text contains "QX" stay in the table but are left out of the
                // answer.
                if (modelText.find("QX") != std::string::npos) continue;
                ns::GetsCloudUpgradePackageListPackageAndModel entry;
                entry.package.packageVersion = column(DorvanFieldName::PackageVersion);
                entry.package.downloadProgress = packagerules::leadingDouble(column(DorvanFieldName::UploadProgress));
                entry.package.transitionVersion = column(DorvanFieldName::TransitionVersion) == "true";
                entry.package.downloadAddress = column(DorvanFieldName::DownloadAddress);
                entry.package.downloadCompleted = packagerules::leadingInt(column(DorvanFieldName::DownloadCompleted));
                // The size is parsed from its stored text and passed through nearestFloat before
                // going into the answer.
                entry.package.totalUpgradePackageSize =
                    ns::rec::nearestFloat(packagerules::leadingDouble(column(DorvanFieldName::TotalUpgradePackageSize)));
                entry.package.firmwareMD5 = column(DorvanFieldName::FirmwareMD5);
                // The original name text goes through insertCompanionModel with "R8" and "R5M" and
                // is split back into a list at commas. The model text gets the same call with
                // "RK8", "RK5M" and "/" but stays one string.
                entry.productName =
                    splitText(packagerules::insertCompanionModel(column(DorvanFieldName::OriginalProductName), "R8", "R5M", ","), ',');
                entry.model = packagerules::insertCompanionModel(modelText, "RK8", "RK5M", "/");
                answer.packageAndModel.push_back(std::move(entry));
            }
            std::string out;
            ns::to_string(answer, out);
            // Stored so that storedAnswer can replay this list when a later request cannot use the
            // cloud reply.
            m_dataManager.setString(DorvanFieldName::CloudUpgradePackageList, out);
            cb(0, out.c_str());
        },
        json, std::move(callback));
}

// ---- online catalogue --------------------------------------------------------------

std::string UpdateHelper::spliceDownloadUrl(const std::string& host, const std::string& region,
                                            const std::string& name) {
    return "https://" + host + "/" + region + kCloudDescriptionFolder + name + kCloudDescriptionFile;
}

// regionHosts is a comma list of host=region pairs. Each host is timed, and the region of the
// fastest one is returned. For example, "a=x,b=y" timed at 300 and 120 gives "y". If every time is
// 10000 or more, or no pair is usable, the result is "cn".
std::string UpdateHelper::getResponseFastestUrl() {
    std::string result = kCloudDefaultRegion;
    uint32_t best = kCloudNoAddress;
    for (const std::string& pair : splitText(dorvan::Settings::get().regionHosts, ',')) {
        const size_t eq = pair.find('=');
        // Pairs with no '=' or with an empty host are skipped without being timed.
        if (eq == std::string::npos || eq == 0) continue;
        const std::string host = pair.substr(0, eq);
        const uint32_t ms = DorvanCommon::getWebResponseTime(host);
        qDebug() << "getResponseFastestUrl response time = " << ms << " url = " << host.c_str();
        if (ms < best) {
            best = ms;
            result = pair.substr(eq + 1);
        }
    }
    return result;
}

// Answers with the newest and stable package descriptions of one product, fetched on a worker
// thread. It fails at once when no description host is set or there is no internet. It answers
// ERR_GET_ONLINE_PACKAGE_FAILED when neither description could be recorded.
void UpdateHelper::getOnlineUpgradeFile(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string& text, CompletionCallback cb) {
            ns::GetOnlineUpdatePackage request;
            ns::from_string(text, request);
            const std::string host = dorvan::Settings::get().upgradeDescriptionHost;
            if (host.empty()) {
                DLOG_ERROR("getOnlineUpgradeFile: no upgrade description host set");
                cb(ERR_GET_ONLINE_PACKAGE_FAILED, descriptionWithError(ERR_GET_ONLINE_PACKAGE_FAILED).c_str());
                return;
            }
            if (!DorvanCommon::hasInternet()) {
                DLOG_ERROR("lost net work connect");
                cb(ERR_NETWORK_CONNECT_FAILED, descriptionWithError(ERR_NETWORK_CONNECT_FAILED).c_str());
                return;
            }
            // This query's own list: overlapping queries never mix.
            auto found = std::make_shared<std::vector<ns::OnlineUpdatePackageInfo>>();
            // Returns true only when the code is 0, the body lacks the NoSuchKey marker and the
            // body parses as a description. Only then is one entry tagged with type appended to
            // found.
            auto record = [found](const char* type, uint16_t code, const char* reply) {
                const std::string body = reply ? reply : "";
                if (code != 0 || body.find(kCloudNoSuchKey) != std::string::npos) return false;
                try {
                    ns::OnlineFileDescription d;
                    ns::from_string(body, d);
                    ns::OnlineUpdatePackageInfo info;
                    info.type = type;
                    info.url = d.downloadAddress;
                    info.version = d.productVersion;
                    info.size = d.size;
                    info.md5 = d.md5;
                    DLOG_DEBUG("{} address =  {}, {} version = {}", type, info.url, type, info.version);
                    found->push_back(std::move(info));
                    return true;
                } catch (const std::exception&) {
                    return false;
                }
            };
            const std::string name = request.productName;
            CompletionCallback answer = cb;
            // The worker holds its own copies of host, name, record, found and answer, so nothing
            // it uses lives in this lambda's frame after it returns.
            const bool started = modulecommon::startWorker([this, host, name, record, found, answer] {
                const std::string region = getResponseFastestUrl();
                DLOG_DEBUG("getOnlineUpgradeFile getResponseFastestUrl node url = {}", region);
                const std::string newest = spliceDownloadUrl(host, kCloudDefaultRegion, name);
                // The stable description sits under the product name with "_STABLE" appended.
                const std::string stable = spliceDownloadUrl(host, kCloudDefaultRegion, name + "_STABLE");
                IHttpHelper* http = &m_httpHelper;
                // The stable request is issued inside the newest one's callback. Both are
                // therefore tried in order before answering, and found holds zero, one or two
                // entries, NEWEST before STABLE.
                http->httpGet(newest, [http, stable, record, found, answer](uint16_t code, const char* reply) {
                    if (!record("NEWEST", code, reply)) DLOG_ERROR("get newest update package info failed");
                    http->httpGet(stable, [record, found, answer](uint16_t code, const char* reply) {
                        if (!record("STABLE", code, reply)) DLOG_ERROR("get stable update package info failed");
                        if (found->empty()) {
                            DLOG_ERROR("package info size = 0, callback ERR_GET_ONLINE_PACKAGE_FAILED");
                            answer(ERR_GET_ONLINE_PACKAGE_FAILED, descriptionWithError(ERR_GET_ONLINE_PACKAGE_FAILED).c_str());
                            return;
                        }
                        ns::OnlineUpdatePackageData data;
                        data.onlineUpdatePackageInfos = *found;
                        std::string out;
                        ns::to_string(data, out);
                        answer(0, out.c_str());
                    });
                });
            });
            // If the worker cannot start, the request is answered with ERR_COMMON here and no
            // fetch happens.
            if (!started) cb(ERR_COMMON, descriptionWithError(ERR_COMMON).c_str());
        },
        json, std::move(callback));
}
