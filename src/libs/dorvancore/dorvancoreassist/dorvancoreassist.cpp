/*
 * Serves three host requests for the core's assist module: downloading terminal files over FTP,
 * listing local files by path and type, and a composite screen-device query. Each entry point
 * passes its text and a lambda to DorvanCoreCommon::request; the lambda parses the text and
 * answers through the callback. getFile fetches one file at a time under the shared FTP session
 * lock and reports each file's success. getScreenDeviceInfo starts a worker that sends up to three
 * part requests at once, collects their replies into one DeviceQuery record, and answers once all
 * parts replied or the scaled bound passed.
 */
#include "dorvancoreassist.h"

#include <condition_variable>
#include <functional>
#include <iostream>
#include <mutex>

#include "datamanager/idatamanager.h"
#include "dorvancommon.h"
#include "dorvancorecommon/dorvancorecommon.h"
#include "dorvanerror.h"
#include "dorvansettings.h"
#include "filehelper.h"
#include "ftp/iftpclient.h"
#include "jsonserializer/jsonmodel.h"
#include "jsonserializer/screendevicerecords.h"
#include "jsonserializer/terminalprograms.h"
#include "jsonserializer/terminalversion.h"
#include "jsonserializer/transferrecords.h"
#include "modulecommon/terminalrequest.h"
#include "monitorconfigurator/monitorconfigurator.h"
#include "networkconfigurator/networkconfigurator.h"
#include "radiofrequency/radiofrequency.h"
#include "spdlogger.h"
#include "versioncompute.h"

// m_ftp is a reference, so the client must outlive this module.
DorvanCoreAssist::DorvanCoreAssist(IDorvanRequester& requester, IDataManager& dataManager, IFtpClient& ftp)
    : IModule(requester, dataManager), m_ftp(ftp) {}

void DorvanCoreAssist::downLoadFiles(const std::string& json, CompletionCallback callback) {
    std::cout << "DorvanCoreAssist::downLoadFiles start downLoadFiles" << std::endl;
    DLOG_DEBUG("DorvanCoreAssist::downLoadFiles start downLoadFiles");
    DorvanCoreCommon::request(
        [this](const std::string& text, CompletionCallback cb) {
            ns::DownLoadFiles files;
            ns::from_string(text, files);
            // The adapter hands getFile's code and text to request's callback unchanged.
            getFile(files, [cb](uint16_t code, const char* answer) { cb(code, answer); });
        },
        json, std::move(callback));
    std::cout << "DorvanCoreAssist::downLoadFiles end downLoadFiles" << std::endl;
    DLOG_DEBUG("DorvanCoreAssist::downLoadFiles end downLoadFiles");
}

ns::FtpParam DorvanCoreAssist::getFtpParamInfo(const ns::DownLoadFiles& files,
                                               const std::vector<std::string>& remoteKeys,
                                               const std::vector<std::string>& localNames, int index) {
    // The connection settings come from terminalFtpParam for the terminal sn; only the two paths
    // are set per file.
    ns::FtpParam param = modulecommon::terminalFtpParam(m_dataManager, files.sn);
    // Example: key "a/b.mp4" and name "b.mp4" with folder "/tmp/dl" give remote "/a/b.mp4" and
    // local "/tmp/dl/b.mp4". at() throws std::out_of_range for an index past either list.
    param.remotePath = "/" + remoteKeys.at(index);
    param.localPath = files.downLoadDirectoryPath + "/" + localNames.at(index);
    return param;
}

void DorvanCoreAssist::getFile(const ns::DownLoadFiles& files, CompletionCallback callback) {
    std::cout << "DorvanCoreAssist::getFile start getFile" << std::endl;
    DLOG_DEBUG("DorvanCoreAssist::getFile start getFile");
    std::vector<std::string> keys;
    std::vector<std::string> names;
    // Both lists keep the entries' order, so index i pairs a remote key with its local name. An
    // empty map fetches nothing and answers 0 with an empty result list.
    for (const auto& entry : files.remotePathsAndFileNames) {
        keys.push_back(entry.first);
        names.push_back(entry.second);
    }
    bool allSucceeded = true;
    uint16_t lastFailure = 0;
    ns::DownLoadFilesResultData results;
    for (size_t i = 0; i < keys.size(); ++i) {
        uint16_t code = 0;
        // The local name is joined to the host's folder: only a plain name
        // keeps the file inside it.
        if (!FileHelper::isSafeFileName(names[i])) {
            code = ERR_PARAM_IS_EXCEPTION;
            DLOG_ERROR("DorvanCoreAssist::getFile local name is not a plain file name");
        } else {
            ns::FtpParam param = getFtpParamInfo(files, keys, names, static_cast<int>(i));
            // Connect, get and close run under the shared session mutex, so no other transfer uses
            // the FTP client midway through this file.
            std::lock_guard<std::mutex> session(modulecommon::ftpSessionMutex());
            m_ftp.connect(param);  // a failed connection shows in the transfer
            // code is captured by reference and read after get returns, so the file's result is
            // the last code reported during get.
            m_ftp.get(param, [&code](uint16_t c, const char* text) {
                std::cout << "DorvanCoreAssist::getFile downloadResult" << c << std::endl;
                DLOG_DEBUG("DorvanCoreAssist::getFile downloadResult{}{}", c, text ? text : "");
                code = c;
            });
            m_ftp.closeFtp();
        }
        // Each key gets exactly one entry, true only for code 0, whatever happened to the other
        // files.
        results.data.push_back({keys[i], code == 0});
        if (code != 0) {
            // Example: three files with codes 0, 5 and 7 answer 7, with results true, false,
            // false.
            lastFailure = code;
            allSucceeded = false;
        }
    }
    std::string text;
    ns::to_string(results, text);
    if (allSucceeded) {
        std::cout << "DorvanCoreAssist::getFile getFile success" << std::endl;
        DLOG_DEBUG("DorvanCoreAssist::getFile getFile success");
        callback(0, text.c_str());
    } else {
        std::cout << "DorvanCoreAssist::getFile getFile flase" << std::endl;
        DLOG_DEBUG("DorvanCoreAssist::getFile getFile flaes");
        callback(lastFailure, text.c_str());
    }
}

void DorvanCoreAssist::queryFileByType(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [](const std::string& text, CompletionCallback cb) {
            ns::QueryFileByType query;
            ns::from_string(text, query);
            ns::AllFiles all;
            // Matches from every path are appended in path order. The answer code is 0 whenever
            // the search completes, and no match gives an empty list.
            for (const std::string& path : query.paths) {
                std::vector<std::string> found;
                DorvanCommon::searchFile(path, query.types, found);
                all.files.insert(all.files.end(), found.begin(), found.end());
            }
            std::string answer;
            ns::to_string(all, answer);
            cb(0, answer.c_str());
        },
        json, std::move(callback));
}

// One composite query: its own record and parts, so overlapping queries
// never mix, and a bound so an unanswered part cannot hold it for ever.
struct DorvanCoreAssist::DeviceQuery {
    // Guards record and pending; finish and the coordinator's wait both take it.
    std::mutex mutex;
    std::condition_variable cv;
    ns::GetScreenDeviceInfo record;
    // Parts still unanswered. The coordinator sets it before any request goes out, so a part
    // answering at once cannot end the wait early.
    int pending = 0;

    // Stores one part under the lock; the last part wakes the coordinator.
    void finish(const std::function<void(ns::GetScreenDeviceInfo&)>& write) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            write(record);
            --pending;
        }
        // Notified after the lock is released, so the woken coordinator does not block on it.
        cv.notify_all();
    }
};

namespace {

constexpr int64_t kDeviceQueryBoundMs = 50000;  // ends before the host's 60 s wait
// Status for a part not asked, distinct from 0 and from the time-out code.
constexpr uint16_t kPartSkipped = 1;

// A part's reply on code 0 is read into its record; text that does not fit answers 16.
template <class Record>
uint16_t readPart(uint16_t code, const char* text, Record& out, const char* name) {
    // A failed part keeps its own code as status, and its data field is left as the record
    // default.
    if (code != 0) {
        DLOG_INFO("DorvanCoreAssist::getScreenDeviceInfo {} step failed", name);
        return code;
    }
    try {
        // Parsed into a local first, so a reply that fails halfway never reaches out.
        Record read;
        ns::from_string(text ? text : "", read);
        out = std::move(read);
        DLOG_INFO("DorvanCoreAssist::getScreenDeviceInfo {} step success", name);
        return 0;
    } catch (const std::exception&) {
        DLOG_ERROR("DorvanCoreAssist::getScreenDeviceInfo {} step reply unreadable", name);
        return ERR_JSON;
    }
}

}  // namespace

void DorvanCoreAssist::getScreenDeviceInfo(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string& text, CompletionCallback cb) {
            std::string sn;
            ns::from_string(text, sn);
            DLOG_INFO("DorvanCoreAssist::getScreenDeviceInfo start");
            std::string version;
            // With no stored firmware info, version stays empty.
            const std::string firmware = m_dataManager.getStringFromSN(sn, DorvanFieldName::firmwareInfo);
            if (!firmware.empty()) {
                ns::Version4CS info;
                ns::from_string(firmware, info);
                version = info.mainVersion;
            }
            // Shared with the worker and every part callback, so the record lives until the last
            // late reply, even after the answer has gone out.
            auto query = std::make_shared<DeviceQuery>();
            const bool started = modulecommon::startWorker(
                [this, query, text, version, cb] { screenDeviceInfoCoordinator(query, text, version, cb); });
            // When no worker starts, the call is answered here at once with ERR_SYSTEM_ERROR.
            if (!started) cb(ERR_SYSTEM_ERROR, descriptionWithError(ERR_SYSTEM_ERROR).c_str());
        },
        json, std::move(callback));
}

void DorvanCoreAssist::screenDeviceInfoCoordinator(const std::shared_ptr<DeviceQuery>& query, const std::string& json,
                                                   const std::string& version, const CompletionCallback& callback) {
    // A terminal older than a part's threshold, or of the "QX" model, is not asked.
    const bool qx = version.find("QX") != std::string::npos;
    // Each part is asked only when the version has no "QX" and versionCompare against its
    // threshold does not return -1.
    const bool askCards = !qx && VersionCompute::versionCompare(version, "1.5.0") != -1;
    const bool askRadio = !qx && VersionCompute::versionCompare(version, "1.3.4") != -1;
    {
        std::lock_guard<std::mutex> lock(query->mutex);
        ns::GetScreenDeviceInfo& r = query->record;
        // A part asked and never answered ends as a time-out.
        const int32_t asked = ERR_CALLBACK_TIMEOUT;
        r.receiveCardinfo.status = askCards ? asked : kPartSkipped;
        // The monitor and sensor parts are never asked here, so they always report kPartSkipped.
        r.receiveCardMonitorInfo.status = kPartSkipped;
        r.getLoraInfo.status = askRadio ? asked : kPartSkipped;
        r.getSensorInfo.status = kPartSkipped;
        r.getMobileInfo.status = askRadio ? asked : kPartSkipped;
        // Example: asking cards and radio gives pending 3, one card part and two radio parts.
        // Asking neither gives 0, and the wait below returns at once.
        query->pending = int(askCards) + 2 * int(askRadio);
    }
    // The parts' requests go out together; each short-lived module only sends.
    if (askCards) {
        DLOG_INFO("DorvanCoreAssist::getScreenDeviceInfo 1 step start");
        // Each configurator is a temporary built on the shared requester and data manager. Its
        // reply callback captures only query, not the temporary.
        MonitorConfigurator(m_requester, m_dataManager)
            .getReceiverCountAndInfo(json, [query](uint16_t code, const char* text) {
                ns::ReceiveCardRegionInfo cards;
                const uint16_t status = readPart(code, text, cards, "1");
                // The write runs under the lock and moves the local data into the record.
                query->finish([&](ns::GetScreenDeviceInfo& r) {
                    r.receiveCardinfo.status = status;
                    r.receiveCardinfo.data = std::move(cards);
                });
            });
    }
    if (askRadio) {
        DLOG_INFO("DorvanCoreAssist::getScreenDeviceInfo 3 step start");
        RadioFrequency(m_requester, m_dataManager).getLoraInfo(json, [query](uint16_t code, const char* text) {
            ns::GetLoraInfos lora;
            const uint16_t status = readPart(code, text, lora, "3");
            query->finish([&](ns::GetScreenDeviceInfo& r) {
                r.getLoraInfo.status = status;
                r.getLoraInfo.data = lora;
            });
        });
        DLOG_INFO("DorvanCoreAssist::getScreenDeviceInfo 5 step start");
        NetworkConfigurator(m_requester, m_dataManager)
            .isMobileModuleExisted(json, [query](uint16_t code, const char* text) {
                ns::Existed mobile;
                const uint16_t status = readPart(code, text, mobile, "5");
                query->finish([&](ns::GetScreenDeviceInfo& r) {
                    r.getMobileInfo.status = status;
                    r.getMobileInfo.data = mobile;
                });
            });
    }
    std::string text;
    {
        std::unique_lock<std::mutex> lock(query->mutex);
        // Waits until every asked part answered or the scaled bound passed. An unanswered part
        // keeps ERR_CALLBACK_TIMEOUT as its status.
        query->cv.wait_for(lock, dorvan::scaledMs(kDeviceQueryBoundMs), [&] { return query->pending <= 0; });
        // Serialized under the lock, so no late part changes the record mid-write. A part
        // answering after this still updates the record, but it is not sent.
        ns::to_string(query->record, text);
    }
    DLOG_INFO("DorvanCoreAssist::getScreenDeviceInfo callback");
    DLOG_INFO("DorvanCoreAssist::getScreenDeviceInfo callback data {}", text);
    // The overall code is always 0; each part's outcome is only in its status field.
    callback(0, text.c_str());
}
