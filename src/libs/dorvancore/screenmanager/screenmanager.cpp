/*
 * Handles terminal time, net timing, screenshot, rotation, display and FTP-password settings for
 * ScreenManager. Plain gets and sets go through SettingRequest with fixed TerminalCommand values,
 * and task-array settings go through the shared RequestDataHelper. Net timing chooses between
 * command 50 and the task-array form by comparing the stored firmware main version with
 * kTaskArrayTimingVersion; replies to command 50 are converted into the task-array shape. A
 * screenshot is a terminal request followed by an FTP download on a worker thread, with the
 * per-call state held in a shared Screenshot record.
 */
#include "screenmanager/screenmanager.h"

#include <ctime>
#include <mutex>
#include <utility>

#include <nlohmann/json.hpp>

#include "datamanager/idatamanager.h"
#include "dorvancommon.h"
#include "dorvancoreassist/requestdatahelper.h"
#include "dorvancorecommon/dorvancorecommon.h"
#include "dorvanerror.h"
#include "ftp/iftpclient.h"
#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonmodel.h"
#include "jsonserializer/monitorrecords.h"
#include "jsonserializer/nettimingrecords.h"
#include "jsonserializer/screenshotrecords.h"
#include "jsonserializer/terminallogin.h"
#include "jsonserializer/terminalversion.h"
#include "jsonserializer/timezonerecords.h"
#include "jsonserializer/transferrecords.h"
#include "modulecommon/settingrequest.h"
#include "modulecommon/terminalcodes.h"
#include "modulecommon/terminalrequest.h"
#include "spdlogger.h"
#include "versioncompute.h"

namespace {

using modulecommon::guarded;

constexpr uint16_t kCmdTime = 16;
constexpr uint16_t kCmdScreenshot = 23;
constexpr uint16_t kCmdNetTiming = 50;

// Net timing has two command forms: kNetTimingGet and kNetTimingSet for older firmware, and
// kTimingTaskArray for firmware from kTaskArrayTimingVersion on.
constexpr TerminalCommand kTimeCalibrate{kCmdTime, 0, kMethodExecute};
constexpr TerminalCommand kDaylightGet{kCmdTime, 1, kMethodGet};
constexpr TerminalCommand kScreenshotGet{kCmdScreenshot, 0, kMethodGet};
constexpr TerminalCommand kNetTimingGet{kCmdNetTiming, 0, kMethodGet};
constexpr TerminalCommand kNetTimingSet{kCmdNetTiming, 0, kMethodSet};
constexpr TerminalCommand kTimingTaskArray{kCmdTaskArray, 0, kMethodTaskArray};

// A versionCompare result below 0 against this version selects the older net timing commands.
const char* const kTaskArrayTimingVersion = "1.4.1";
const char* const kTimeAndZone = "TIME_AND_ZONE";
const char* const kScreenShot = "SCREEN_SHOT";
const std::string kRotation = "ROTATION";
const std::string kDisplayInfo = "DISPLAY_INFO";
const std::string kFtpConfig = "FTP_CONFIG";
const char* const kLoraMaster = "MASTER";
// Every setter built by orderedTask sends this same order id.
constexpr int64_t kSetOrderId = 123456;
// Status values for the task entries that getTimingInfoCallbackConvert builds.
constexpr int32_t kStatusOk = 1;
constexpr int32_t kStatusFailed = 2;

template <class T>
std::string text(const T& record) {
    std::string out;
    ns::to_string(record, out);
    return out;
}

// The request of a setter whose one task has always carried the order id
// kSetOrderId.
template <class Request, class Envelope>
auto orderedTask(const char* type, int32_t action) {
    // Returns a builder for SettingRequest::setTaskWith. The builder wraps the envelope's taskInfo
    // in a single task entry with the type, kSetOrderId and the action, and stamps the request
    // with DorvanCoreCommon::m_source.
    return [type, action](const Envelope& info) {
        Request request;
        request.source = DorvanCoreCommon::m_source;
        request.taskArray.push_back({type, kSetOrderId, action, info.taskInfo});
        return request;
    };
}

// A picture name must name one file inside the download folder.
bool safePictureName(const std::string& name) {
    // Rejects an empty name, "." and "..", and any name holding a forward or back slash, so
    // joinPath cannot leave the folder. shot.png passes; ../shot.png and a/b.png fail.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos;
}

std::string joinPath(const std::string& dir, const std::string& name) {
    // Adds a slash only when needed: /tmp and /tmp/ both give /tmp/shot.png. An empty folder
    // leaves the bare name.
    if (dir.empty() || dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

}  // namespace

// One screenshot download: what its reply and its transfer need, per call.
struct ScreenManager::Screenshot {
    // The terminal reply and the FTP worker share this record, so it lives until the last of them
    // lets go. callback is the caller's own answer.
    CompletionCallback callback;
    std::string sn;
    std::string localPath;
};

ScreenManager::ScreenManager(IDorvanRequester& requester, IDataManager& dataManager, IFtpClient& ftpClient)
    : IModule(requester, dataManager),
      m_ftpClient(ftpClient),
      m_requestDataHelper(std::make_shared<RequestDataHelper>(requester, dataManager)) {}

ScreenManager::~ScreenManager() = default;

void ScreenManager::commonGetMethod(const std::string& json, CompletionCallback callback, uint16_t command,
                                    uint16_t subCode) {
    // A plain query of one command and sub-code, using the get method.
    SettingRequest::query(m_requester, json, TerminalCommand{command, subCode, kMethodGet}, std::move(callback));
}

void ScreenManager::getCurrentTimeAndZone(const std::string& json, CompletionCallback callback) {
    commonGetMethod(json, std::move(callback), kCmdTime, 0);
}

void ScreenManager::calibrateTime(const std::string& json, CompletionCallback callback) {
    SettingRequest::sendWith<ns::TimeAndZone>(
        m_requester, json, kTimeCalibrate, std::move(callback),
        [](ns::TimeAndZone& info, std::string& body, const CompletionCallback& cb) {
            // timeToUTCMill yields seconds here, or nothing when the text does not parse. The body
            // carries milliseconds, so 60 seconds become 60000.
            const auto seconds = DorvanCommon::timeToUTCMill(info.currentTime);
            if (!seconds) {
                cb(ERR_JSON, "currentTime is no time of the form yyyy-MM-dd hh:mm:ss");
                // false stops SettingRequest from sending anything; the caller already has
                // ERR_JSON.
                return false;
            }
            info.timeZoneInfo.utcTimeMillis = *seconds * 1000;
            DLOG_DEBUG("calibrateTime seconds {} milliseconds {}", *seconds, info.timeZoneInfo.utcTimeMillis);
            // Only the zone part is sent to the terminal.
            body = text(info.timeZoneInfo);
            return true;
        });
}

void ScreenManager::getIsUseDayLightTime(const std::string& json, CompletionCallback callback) {
    SettingRequest::sendField(m_requester, json, kDaylightGet, std::move(callback),
                              &ns::IsUseDayLightTimeInfo::isUseDayLightTimeData);
}

void ScreenManager::setTimeAndZone(const std::string& json, CompletionCallback callback) {
    SettingRequest::setTaskWith<ns::SetTimeAndZone>(
        m_requestDataHelper, json, std::move(callback),
        orderedTask<ns::SetTimeAndZoneRequest, ns::SetTimeAndZone>(kTimeAndZone, kActionTimeSet));
}

int ScreenManager::versionCompare(const std::string& sn) {
    std::string version;
    // The version compared is the main version from the stored firmware info. With none stored,
    // the empty string is compared.
    const std::string stored = m_dataManager.getStringFromSN(sn, DorvanFieldName::firmwareInfo);
    if (!stored.empty()) {
        ns::Version4CS firmware;
        ns::from_string(stored, firmware);
        version = firmware.mainVersion;
    }
    return VersionCompute::versionCompare(version, kTaskArrayTimingVersion);
}

std::string ScreenManager::getTimingInfoCallbackConvert(const uint16_t& code, const ns::TimingInfo& info) {
    // Shapes a command 50 reply like a task-array reply: an NTP entry followed by a LoRa entry. On
    // failure both entries carry status 2 and the transfer code, with their data left at defaults.
    // On success both carry status 1 and the copied settings.
    ns::GetTaskArray ntp;
    ntp.type = NTP_CONFIG;
    ntp.action = kActionGet;
    ns::GetTaskArray lora;
    lora.type = LORA_SYNC;
    lora.action = kActionGet;
    if (code != 0) {
        ntp.status = lora.status = kStatusFailed;
        ntp.errorCode = lora.errorCode = code;
    } else {
        ntp.ntpData.enable = info.ntp.enable;
        ntp.ntpData.server = info.ntp.server;
        lora.loraData.address = info.lora.address;
        lora.loraData.channel = info.lora.channel;
        lora.loraData.enable = info.lora.enable;
        lora.loraData.groupId = info.lora.groupId;
        lora.loraData.mode = info.lora.mode;
        // Any mode other than exactly MASTER counts as slave, and a slave has time, brightness and
        // volume regulation all enabled.
        const bool slave = info.lora.mode != kLoraMaster;
        lora.loraData.regulation.timeEnable = slave;
        lora.loraData.regulation.brightnessEnable = slave;
        lora.loraData.regulation.volumeEnable = slave;
        ntp.status = lora.status = kStatusOk;
    }
    ns::GetTimingVertify answer;
    answer.source = DorvanCoreCommon::m_source;
    answer.taskArray = {ntp, lora};
    return text(answer);
}

std::string ScreenManager::setTimeingParseInfo(const ns::TimingVertifyInfo& info) {
    // Folds the task-array entries into the command 50 body. A later entry of the same type
    // overwrites an earlier one, other types are ignored, and timing is enabled when either NTP or
    // LoRa is.
    ns::TimingInfo timing;
    timing.source = DorvanCoreCommon::m_source;
    for (const auto& task : info.timingInfo.taskArray) {
        if (task.type == LORA_SYNC) {
            timing.lora.address = task.loraData.address;
            timing.lora.channel = task.loraData.channel;
            timing.lora.enable = task.loraData.enable;
            timing.lora.groupId = task.loraData.groupId;
            timing.lora.mode = task.loraData.mode;
        } else if (task.type == NTP_CONFIG) {
            timing.ntp.enable = task.ntpData.enable;
            timing.ntp.server = task.ntpData.server;
        }
    }
    timing.enable = timing.ntp.enable || timing.lora.enable;
    return text(timing);
}

void ScreenManager::getNetTimingInfo(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string& param, CompletionCallback cb) {
            std::string sn;
            ns::from_string(param, sn);
            bool lora = false;
            // LoRa support comes from the stored config. Without a stored config it counts as
            // unsupported, and it matters only to the task-array query.
            const std::string config = m_dataManager.getStringFromSN(sn, DorvanFieldName::configInfo);
            if (!config.empty()) {
                ns::PlayerFunctions functions;
                ns::from_string(config, functions);
                lora = functions.config_info.RadioFrequencyManage.IsSupport;
            }
            // Older firmware: the reply is parsed only when the code is 0. The caller gets the
            // converted text with the same code, and that text includes a LoRa entry whether or
            // not the terminal supports LoRa.
            if (versionCompare(sn) < 0) {
                SettingRequest::send(m_requester, sn, kNetTimingGet, "",
                                     [this, cb](uint16_t code, const char* reply) {
                                         guarded(cb, [&] {
                                             ns::TimingInfo info;
                                             if (code == 0) ns::from_string(reply ? reply : "", info);
                                             cb(code, getTimingInfoCallbackConvert(code, info).c_str());
                                         });
                                     });
                return;
            }
            ns::GetTimingVertify query;
            query.source = DorvanCoreCommon::m_source;
            ns::GetTaskArray task;
            task.type = NTP_CONFIG;
            task.action = kActionGet;
            query.taskArray.push_back(task);
            if (lora) {
                // The same task is reused with only its type changed, so the LoRa entry also asks
                // with kActionGet.
                task.type = LORA_SYNC;
                query.taskArray.push_back(task);
            }
            // The task-array reply goes back unchanged.
            SettingRequest::send(m_requester, sn, kTimingTaskArray, text(query), std::move(cb));
        },
        json, std::move(callback));
}

void ScreenManager::setNetTimingInfo(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string& param, CompletionCallback cb) {
            ns::TimingVertifyInfo info;
            ns::from_string(param, info);
            // Sets follow the same version split as getNetTimingInfo. The newer form sends the
            // caller's task array as it came.
            if (versionCompare(info.sn) < 0) {
                SettingRequest::send(m_requester, info.sn, kNetTimingSet, setTimeingParseInfo(info), std::move(cb));
            } else {
                SettingRequest::send(m_requester, info.sn, kTimingTaskArray, text(info.timingInfo), std::move(cb));
            }
        },
        json, std::move(callback));
}

int64_t ScreenManager::dataToTimeStamp(const std::string& value) {
    // Reads yyyy-MM-dd hh:mm:ss as local time, taking each field at fixed offsets 0, 5, 8, 11, 14
    // and 17. Text shorter than 19 characters gives -1. std::atoi stops at the first non-digit, so
    // the separators are never checked. mktime normalises out-of-range fields and returns -1 when
    // it cannot represent the time.
    if (value.size() < 19) return -1;
    std::tm tm{};
    tm.tm_year = std::atoi(value.c_str()) - 1900;
    tm.tm_mon = std::atoi(value.c_str() + 5) - 1;
    tm.tm_mday = std::atoi(value.c_str() + 8);
    tm.tm_hour = std::atoi(value.c_str() + 11);
    tm.tm_min = std::atoi(value.c_str() + 14);
    tm.tm_sec = std::atoi(value.c_str() + 17);
    // The zone rules decide on summer time: read as standard time, a summer
    // text would come back an hour off.
    tm.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&tm));
}

void ScreenManager::downLoadScreenshot(const std::string& json, CompletionCallback callback) {
    SettingRequest::sendWith<ns::ScreenshotInfo>(
        m_requester, json, kScreenshotGet, std::move(callback),
        [this](ns::ScreenshotInfo& info, std::string& body, CompletionCallback& reply) {
            // The name is checked before anything is sent to the terminal.
            if (!safePictureName(info.pictureName)) {
                reply(ERR_PARAM_IS_EXCEPTION, descriptionWithError(ERR_PARAM_IS_EXCEPTION).c_str());
                return false;
            }
            // Any nonzero pictureType asks for JPG; 0 asks for PNG.
            info.type = info.pictureType != 0 ? "JPG" : "PNG";
            auto shot = std::make_shared<Screenshot>();
            // The caller's callback is saved before reply is replaced below. The terminal's answer
            // then reaches the wrapper, and the wrapper reaches the caller.
            shot->callback = reply;
            shot->sn = info.sn;
            shot->localPath = joinPath(info.downLoadDirectoryPath, info.pictureName);
            body = text(info);
            // this is captured, so the ScreenManager must outlive the terminal's reply.
            reply = [this, shot](uint16_t code, const char* answer) {
                const std::string replyText = answer ? answer : "";
                // A terminal failure becomes the answer and no download starts.
                if (code != 0) {
                    shot->callback(code, replyText.c_str());
                    return;
                }
                guarded(shot->callback, [&] { fetchScreenshot(shot, replyText); });
            };
            return true;
        });
}

void ScreenManager::fetchScreenshot(const std::shared_ptr<Screenshot>& shot, const std::string& replyText) {
    ns::ScreenshotResult result;
    ns::from_string(replyText, result);
    DLOG_DEBUG("screenshotresult : {}", replyText);
    // Only an absolute remote path is fetched.
    if (result.path.empty() || result.path.front() != '/') {
        shot->callback(ERR_JSON, "screenshot path is not absolute");
        return;
    }
    ns::FtpParam ftp = modulecommon::terminalFtpParam(m_dataManager, shot->sn);
    ftp.remotePath = result.path;
    ftp.localPath = shot->localPath;
    // The transfer runs off the reply thread so other terminals keep talking.
    IFtpClient& client = m_ftpClient;
    // client is held by reference, so m_ftpClient must outlive the worker; shot, ftp and replyText
    // are copies.
    const bool started = modulecommon::startWorker([&client, shot, ftp, replyText] {
        guarded(shot->callback, [&] {
            std::lock_guard<std::mutex> session(modulecommon::ftpSessionMutex());
            const int rc = client.connect(ftp);
            if (rc != 0) {
                DLOG_ERROR("ftpWrapper.connect meet error");
                // A connect result from 1 to 65534 is passed on as the code, and anything else
                // becomes ERR_COMMON: 7 stays 7, and -1 becomes ERR_COMMON. The text is the
                // terminal's screenshot reply.
                shot->callback(rc > 0 && rc < 65535 ? static_cast<uint16_t>(rc) : uint16_t(ERR_COMMON),
                               replyText.c_str());
                return;
            }
            // get answers the caller. The session lock is held until closeFtp returns.
            client.get(ftp, shot->callback);
            client.closeFtp();
        });
    });
    // No worker could be started: no download ran and the caller gets ERR_COMMON.
    if (!started) shot->callback(ERR_COMMON, descriptionWithError(ERR_COMMON).c_str());
}

void ScreenManager::setScreenShot(const std::string& json, CompletionCallback callback) {
    SettingRequest::setTaskWith<ns::SetScreenShot>(
        m_requestDataHelper, json, std::move(callback),
        orderedTask<ns::SetScreenShotRequest, ns::SetScreenShot>(kScreenShot, kActionSet));
}

void ScreenManager::setRotation(const std::string& json, CompletionCallback callback) {
    SettingRequest::setTaskWith<ns::ScreenRotationSettings>(m_requestDataHelper, json, std::move(callback),
                                                            [](const ns::ScreenRotationSettings& info) {
                                                                // Unlike the orderedTask setters, the rotation task
                                                                // entry carries no order id.
                                                                ns::ScreenRotationSettingsRequest request;
                                                                request.source = DorvanCoreCommon::m_source;
                                                                request.taskArray.push_back(
                                                                    {kRotation, kActionSet, info.taskInfo});
                                                                return request;
                                                            });
}

void ScreenManager::getRotation(const std::string& json, CompletionCallback callback) {
    SettingRequest::getTask<ns::GetRotationResponse>(m_requestDataHelper, json, kRotation, std::move(callback));
}

void ScreenManager::getFTPPassword(const std::string& json, CompletionCallback callback) {
    SettingRequest::getTask<ns::GetFTPPasswordResponse>(m_requestDataHelper, json, kFtpConfig, std::move(callback));
}

void ScreenManager::getDisplayInfo(const std::string& json, CompletionCallback callback) {
    SettingRequest::getTaskText(m_requestDataHelper, json, kDisplayInfo, std::move(callback),
                                [](uint16_t code, const char* reply, const CompletionCallback& cb) {
                                    // The reply is parsed only as a check. If parsing succeeds,
                                    // the raw text is forwarded with its code; if it fails with
                                    // code 0, the caller gets ERR_JSON with the parser's message.
                                    const std::string replyText = reply ? reply : "";
                                    ns::GetDisplayInfoResponse check;
                                    try {
                                        ns::from_string(replyText, check);
                                    } catch (const nlohmann::json::exception& e) {
                                        // A refusal or link failure keeps its own code.
                                        cb(code != 0 ? code : uint16_t(ERR_JSON),
                                           code != 0 ? replyText.c_str() : e.what());
                                        return;
                                    }
                                    cb(code, replyText.c_str());
                                });
}
