// Exported upgrade, terminal log and feedback operations.
#include <string>
#include <thread>

#include "dorvancore/dorvan_update.h"
#include "dorvancore/exportdorvancore.h"
#include "dorvancore/exportwrap.h"
#include "dorvancore/progresswait.h"
#include "dorvansettings.h"
#include "dorvanerror.h"
#include "feedback/feedback.h"
#include "jsonserializer/cloudenvelope.h"
#include "jsonserializer/jsonmodel.h"
#include "logupload/logupload.h"
#include "spdlogger.h"
#include "updatehelper/updatehelper.h"

namespace {

// One hour (3600 × 1000 = 3600000 ms). Every policy built in this file starts from
// zeroGoesOnPolicy, so each one has this first wait.
constexpr int64_t kUpdateFirstWaitMs = 3600LL * 1000;
// Scaled by dorvan::scaledMs and slept before every checkNetwork call.
constexpr int64_t kCheckNetworkPauseMs = 1000;
// Thirty seconds (30000 ms), passed only by getOnlineUpgradeFile.
constexpr int64_t kOnlineCatalogueWaitMs = 30000;

// A progress row whose reports go on with code 0 until the first other code.
dorvan::ProgressPolicy zeroGoesOnPolicy(const char* name) {
    // The other builders copy this policy and replace only goesOn, plus swallowed for feedback, so
    // name and waits stay the same.
    dorvan::ProgressPolicy policy;
    policy.name = name;
    policy.firstWaitMs = kUpdateFirstWaitMs;
    policy.laterWaitMs = 0;
    // For example, reports 0, 0, 0 keep the row going; the first nonzero code, such as 5, is taken
    // as the final answer.
    policy.goesOn = [](uint16_t code, const std::string&) { return code == 0; };
    return policy;
}

// A progress row whose reports go on with one code until the first other code.
dorvan::ProgressPolicy codeGoesOnPolicy(const char* name, uint16_t progressCode) {
    // Starts from the zero policy so name and waits carry over, then compares against progressCode
    // instead of 0.
    dorvan::ProgressPolicy policy = zeroGoesOnPolicy(name);
    policy.goesOn = [progressCode](uint16_t code, const std::string&) { return code == progressCode; };
    return policy;
}

// Installations report 65320 (progress) and 65321 (upload done) before their final answer.
dorvan::ProgressPolicy installPolicy(const char* name) {
    dorvan::ProgressPolicy policy = zeroGoesOnPolicy(name);
    policy.goesOn = [](uint16_t code, const std::string&) {
        // Clearing the low bit folds two neighbouring codes into one test. If
        // ERR_UPDATEPACKAGE_UPLOADING is even, say 65320, then 65320 and 65321 both reduce to
        // 65320 and go on, while 65322 reduces to 65322 and ends the row.
        return (code & ~uint16_t(1)) == ERR_UPDATEPACKAGE_UPLOADING;
    };
    return policy;
}

// Feedback: 0 reports go on until one whose text carries status 8; the
// per-attachment 65362 never reaches the host. A status text that does not
// read ends the call (the loop's error line), with nothing delivered.
dorvan::ProgressPolicy feedbackPolicy() {
    constexpr int32_t kFeedbackDoneStatus = 8;
    dorvan::ProgressPolicy policy = zeroGoesOnPolicy("uploadFeedbackInfo");
    policy.goesOn = [](uint16_t code, const std::string& text) {
        // A nonzero code ends the row at once, before the text is read.
        if (code != 0) return false;
        // An empty text with code 0 counts as progress without any parsing.
        if (text.empty()) return true;
        ns::Status status;
        // A text that does not parse makes from_string throw out of goesOn.
        ns::from_string(text, status);
        return status.status != kFeedbackDoneStatus;
    };
    policy.swallowed = [](uint16_t code) { return code == ERR_ALL_MEDIA_UPDATE_FINISH; };
    return policy;
}

}  // namespace

extern "C" {

// Runs the feedback upload as a progress row under feedbackPolicy, handing runProgressRow the raw
// host callback.
void uploadFeedbackInfo(const char* json, DorvanCallback callback) {
    dorvan::runProgressRow<Feedback>(feedbackPolicy(), &Feedback::uploadFeedbackInfo, json, callback);
}

// The file-state query is a single runWrapped answer, not a progress row.
void uploadFeedBackFileState(const char* json, DorvanCallback callback) {
    dorvan::runWrapped<Feedback>(&Feedback::uploadFeedBackFileState, json, hostCallback(callback));
}

void queryUpdateFileByType(const char* json, DorvanCallback callback) {
    DLOG_DEBUG("queryFileByType");
    // The zip-file queries use runDirect with the raw callback, not runWrapped.
    dorvan::runDirect<UpdateHelper>(&UpdateHelper::queryFileByType, json, callback);
}

void readFileContentFromZipFile(const char* json, DorvanCallback callback) {
    DLOG_DEBUG("readFileContentFromZipFile");
    dorvan::runDirect<UpdateHelper>(&UpdateHelper::readFileContentFromZipFile, json, callback);
}

// The stop and query entries are one-answer runWrapped calls; only the long operations use
// progress rows.
void stopDownloadUpgradeFile(const char* json, DorvanCallback callback) {
    dorvan::runWrapped<UpdateHelper>(&UpdateHelper::stopDownloadUpgradeFile, json, hostCallback(callback));
}

void downloadUpgradeFile(const char* json, DorvanCallback callback) {
    // Goes on only while reports carry ERR_ONLINE_PACKAGE_DOWNLOADING; any other code ends the
    // row.
    dorvan::runProgressRow<UpdateHelper>(codeGoesOnPolicy("downloadUpgradeFile", ERR_ONLINE_PACKAGE_DOWNLOADING),
                                         &UpdateHelper::downloadUpgradeFile, json, callback);
}

void getOnlineUpgradeFile(const char* json, DorvanCallback callback) {
    // The catalogue query passes the 30-second kOnlineCatalogueWaitMs to runWrapped.
    dorvan::runWrapped<UpdateHelper>(&UpdateHelper::getOnlineUpgradeFile, json, hostCallback(callback),
                                     kOnlineCatalogueWaitMs);
}

// App, OS and APK installs share installPolicy and differ only in the name and the UpdateHelper
// member.
void updateApp(const char* json, DorvanCallback callback) {
    dorvan::runProgressRow<UpdateHelper>(installPolicy("updateApp"), &UpdateHelper::updateApp, json, callback);
}

void updateOS(const char* json, DorvanCallback callback) {
    dorvan::runProgressRow<UpdateHelper>(installPolicy("updateOS"), &UpdateHelper::updateOS, json, callback);
}

void startUploadApk(const char* json, DorvanCallback callback) {
    dorvan::runProgressRow<UpdateHelper>(installPolicy("startUploadApk"), &UpdateHelper::startUploadApk, json,
                                         callback);
}

void stopCurrentUpdateTask(const char* json, DorvanCallback callback) {
    dorvan::runWrapped<UpdateHelper>(&UpdateHelper::stopCurrentUpdateTask, json, hostCallback(callback));
}

void updateVerify(const char* json, DorvanCallback callback) {
    dorvan::runWrapped<UpdateHelper>(&UpdateHelper::updateVerify, json, hostCallback(callback));
}

void getsCloudUpgradePackageList(const char* json, DorvanCallback callback) {
    dorvan::runWrapped<UpdateHelper>(&UpdateHelper::getsCloudUpgradePackageList, json, hostCallback(callback));
}

void getDownloadedFirmwarePackagesList(const char* json, DorvanCallback callback) {
    dorvan::runWrapped<UpdateHelper>(&UpdateHelper::getDownloadedFirmwarePackagesList, json, hostCallback(callback));
}

void deleteSpecifiedFirmwarePackage(const char* json, DorvanCallback callback) {
    dorvan::runWrapped<UpdateHelper>(&UpdateHelper::deleteSpecifiedFirmwarePackage, json, hostCallback(callback));
}


// Log transfers use the plain zero policy: code 0 reports go on, and the first other code ends the
// row.
void downloadTerminalLog(const char* json, DorvanCallback callback) {
    dorvan::runProgressRow<LogsDownloadAndUpload>(zeroGoesOnPolicy("downloadTerminalLog"),
                                                  &LogsDownloadAndUpload::downloadTerminalLog, json, callback);
}

void uploadTerminalLog(const char* json, DorvanCallback callback) {
    dorvan::runProgressRow<LogsDownloadAndUpload>(zeroGoesOnPolicy("uploadTerminalLog"),
                                                  &LogsDownloadAndUpload::uploadTerminalLog, json, callback);
}

// Goes to the same LogsDownloadAndUpload module as the transfers, as a one-answer runWrapped call.
void cancelFunction(const char* json, DorvanCallback callback) {
    dorvan::runWrapped<LogsDownloadAndUpload>(&LogsDownloadAndUpload::cancelFunction, json, hostCallback(callback));
}

void checkNetwork(const char* text, DorvanCallback callback) {
    // Blocks the calling thread for scaledMs(1000) on every call, before the module is reached.
    std::this_thread::sleep_for(dorvan::scaledMs(kCheckNetworkPauseMs));
    dorvan::runWrapped<LogsDownloadAndUpload>(&LogsDownloadAndUpload::checkNetwork, text, hostCallback(callback));
}

// The screen log query is a one-answer runWrapped call on LogsDownloadAndUpload.
void getScreenLogInfo(const char* json, DorvanCallback callback) {
    dorvan::runWrapped<LogsDownloadAndUpload>(&LogsDownloadAndUpload::getScreenLogInfo, json, hostCallback(callback));
}

}  // extern "C"
