// Exported cloud account, binding, screen and media functions.
#include "cloudconfigurator/cloudconfigurator.h"
#include "dorvancore/dorvan_cloud.h"
#include "dorvancore/exportwrap.h"
#include "dorvanerror.h"
#include "login/login.h"
#include "programeditor/programeditor.h"
#include "qeltoprogram/qeltoprogram.h"
#include "spdlogger.h"

using dorvan::runWrapped;

namespace {

// Screen binding and status give up sooner than the other cloud calls.
constexpr long long kScreenWaitMs = 20000;

// The streams of uploadMedia and uploadProgram: 65362 reports go on; an hour
// for the first, then no bound.
dorvan::ProgressPolicy cloudUploadPolicy(const char* name) {
    // The policy is built fresh on each call, and the name passed in is the only thing that
    // differs between the uploadMedia and uploadProgram streams.
    dorvan::ProgressPolicy policy;
    policy.name = name;
    // The LL suffix makes the product a long long: 3600 * 1000 = 3,600,000 ms, one hour for the
    // first wait.
    policy.firstWaitMs = 3600LL * 1000;
    policy.laterWaitMs = 0;
    // The text is ignored and only the code decides: ERR_ALL_MEDIA_UPDATE_FINISH makes goesOn
    // true, while any other code, DORVAN_SUCCESS included, makes it false.
    policy.goesOn = [](uint16_t code, const std::string&) { return code == ERR_ALL_MEDIA_UPDATE_FINISH; };
    return policy;
}

// getQeltoSendStatus's stream: readings (0) go on, an hour's bound per wait.
dorvan::ProgressPolicy sendStatusPolicy() {
    dorvan::ProgressPolicy policy;
    policy.name = "getQeltoSendStatus";
    policy.firstWaitMs = 3600LL * 1000;
    // Unlike the upload policy, every later wait has the same bound, 3,600,000 ms each, rather
    // than zero.
    policy.laterWaitMs = 3600LL * 1000;
    // Only DORVAN_SUCCESS makes goesOn true here, so any error code in the stream makes it false.
    policy.goesOn = [](uint16_t code, const std::string&) { return code == DORVAN_SUCCESS; };
    return policy;
}

}  // namespace

extern "C" {

// Each plain export passes the host's JSON text unchanged to runWrapped, which gets the module
// class from its template argument, the member function to call and the host's C callback
// converted by hostCallback.
void getQeltoUserInfo(const char* json, DorvanCallback callback) {
    runWrapped<Login>(&Login::getQeltoUserInfo, json, hostCallback(callback));
}

// The JSON argument is unnamed and never read, and this export calls the module itself instead of
// going through runWrapped.
void logoutQelto(const char*, DorvanCallback callback) {
    try {
        CompletionCallback host = hostCallback(callback);
        // If the converted callback is empty, a no-op lambda takes its place, so moduleOrAnswer
        // and logOut are always handed a callable.
        if (!host) host = [](uint16_t, const char*) {};
        // An empty pointer here means logOut is never called.
        std::shared_ptr<Login> login = moduleOrAnswer<Login>(host);
        // Exceptions stop at this catch so none cross the C boundary; they are only logged, and
        // the host callback is not called from this path.
        if (login) login->logOut(host);
    } catch (...) {
        DLOG_ERROR("logoutQelto failed");
    }
}

void getBindPlayer(const char* json, DorvanCallback callback) {
    // Only this export and getCloudPlayerList begin with DORVAN_EXPORT_BEGIN, which is given the
    // export's name as text.
    DORVAN_EXPORT_BEGIN("getBindPlayer");
    runWrapped<CloudConfigurator>(&CloudConfigurator::getBindPlayer, json, hostCallback(callback));
}

void isCommonCloud(const char* json, DorvanCallback callback) {
    runWrapped<CloudConfigurator>(&CloudConfigurator::isCommonCloud, json, hostCallback(callback));
}

void getToken(const char* json, DorvanCallback callback) {
    runWrapped<CloudConfigurator>(&CloudConfigurator::getToken, json, hostCallback(callback));
}

void getQeltoMediaList(const char* json, DorvanCallback callback) {
    runWrapped<CloudConfigurator>(&CloudConfigurator::getQeltoMediaList, json, hostCallback(callback));
}

void deleteMedia(const char* json, DorvanCallback callback) {
    runWrapped<CloudConfigurator>(&CloudConfigurator::deleteMedia, json, hostCallback(callback));
}

void loginQelto(const char* json, DorvanCallback callback) {
    runWrapped<Login>(&Login::loginQelto, json, hostCallback(callback));
}

void getVerifyCode(const char* json, DorvanCallback callback) {
    runWrapped<Login>(&Login::getVerifyCode, json, hostCallback(callback));
}

void registerQelto(const char* json, DorvanCallback callback) {
    runWrapped<Login>(&Login::registerQelto, json, hostCallback(callback));
}

void setBindPlayer(const char* json, DorvanCallback callback) {
    runWrapped<CloudConfigurator>(&CloudConfigurator::setBindPlayer, json, hostCallback(callback));
}

void getCloudPlayerList(const char* json, DorvanCallback callback) {
    DORVAN_EXPORT_BEGIN("getCloudPlayerList");
    runWrapped<CloudConfigurator>(&CloudConfigurator::getCloudPlayerList, json, hostCallback(callback));
}

void getPlayerIdentifer(const char* json, DorvanCallback callback) {
    runWrapped<CloudConfigurator>(&CloudConfigurator::getPlayerIdentifer, json, hostCallback(callback));
}

void isExistPlayerName(const char* json, DorvanCallback callback) {
    runWrapped<CloudConfigurator>(&CloudConfigurator::isExistPlayerName, json, hostCallback(callback));
}

void newSetBindPlayer(const char* json, DorvanCallback callback) {
    runWrapped<CloudConfigurator>(&CloudConfigurator::newSetBindPlayer, json, hostCallback(callback));
}

void deleteScreen(const char* json, DorvanCallback callback) {
    runWrapped<CloudConfigurator>(&CloudConfigurator::deleteScreen, json, hostCallback(callback));
}

void updateScreenName(const char* json, DorvanCallback callback) {
    runWrapped<CloudConfigurator>(&CloudConfigurator::updateScreenName, json, hostCallback(callback));
}

void bindScreen(const char* json, DorvanCallback callback) {
    // bindScreen and checkScreenStatus are the only exports here that pass a fourth argument,
    // kScreenWaitMs (20,000 ms); the rest use runWrapped without one.
    runWrapped<CloudConfigurator>(&CloudConfigurator::bindScreen, json, hostCallback(callback), kScreenWaitMs);
}

void checkScreenStatus(const char* json, DorvanCallback callback) {
    runWrapped<CloudConfigurator>(&CloudConfigurator::checkScreenStatus, json, hostCallback(callback), kScreenWaitMs);
}

void getBindingScreenList(const char* json, DorvanCallback callback) {
    runWrapped<CloudConfigurator>(&CloudConfigurator::getBindingScreenList, json, hostCallback(callback));
}

void getBindedScreenList(const char* json, DorvanCallback callback) {
    runWrapped<CloudConfigurator>(&CloudConfigurator::getBindedScreenList, json, hostCallback(callback));
}

void setQeltoControlPlan(const char* json, DorvanCallback callback) {
    runWrapped<CloudConfigurator>(&CloudConfigurator::setQeltoControlPlan, json, hostCallback(callback));
}

void uploadMedia(const char* json, DorvanCallback callback) {
    // The raw host callback goes to runProgressRow with the policy; it is not converted by
    // hostCallback first.
    dorvan::runProgressRow<CloudConfigurator>(cloudUploadPolicy("uploadMedia"), &CloudConfigurator::uploadMedia, json,
                                              callback);
}

void cancelTask(const char* json, DorvanCallback callback) {
    runWrapped<CloudConfigurator>(&CloudConfigurator::cancelTask, json, hostCallback(callback));
}

void getQeltoProgramList(const char* json, DorvanCallback callback) {
    runWrapped<ProgramEditor>(&ProgramEditor::getQeltoProgramList, json, hostCallback(callback));
}

void deleteQeltoProgram(const char* json, DorvanCallback callback) {
    runWrapped<ProgramEditor>(&ProgramEditor::deleteQeltoProgram, json, hostCallback(callback));
}

void clearLocalQeltoMedia(const char* json, DorvanCallback callback) {
    runWrapped<ProgramEditor>(&ProgramEditor::clearLocalQeltoMedia, json, hostCallback(callback));
}

void sendQeltoProgram(const char* json, DorvanCallback callback) {
    runWrapped<QeltoProgram>(&QeltoProgram::sendQeltoProgram, json, hostCallback(callback));
}

void getQeltoSendStatus(const char* json, DorvanCallback callback) {
    // The export name differs from the method: getQeltoSendStatus calls followSendStatus, under
    // the policy whose waits are each bounded at one hour.
    dorvan::runProgressRow<QeltoProgram>(sendStatusPolicy(), &QeltoProgram::followSendStatus, json, callback);
}

void stopQeltoSendStatus(const char* json, DorvanCallback callback) {
    runWrapped<QeltoProgram>(&QeltoProgram::stopQeltoSendStatus, json, hostCallback(callback));
}

void createNewQeltoProgram(const char* json, DorvanCallback callback) {
    runWrapped<QeltoProgram>(&QeltoProgram::createNewQeltoProgram, json, hostCallback(callback));
}

void editQeltoProgram(const char* json, DorvanCallback callback) {
    // The method called is editQeltoPrograms, with a final s, not the export's own name.
    runWrapped<QeltoProgram>(&QeltoProgram::editQeltoPrograms, json, hostCallback(callback));
}

void uploadProgram(const char* json, DorvanCallback callback) {
    // This shares cloudUploadPolicy with uploadMedia, so the same codes keep the stream going;
    // only the name differs.
    dorvan::runProgressRow<QeltoProgram>(cloudUploadPolicy("uploadProgram"), &QeltoProgram::uploadProgram, json,
                                         callback);
}

void stopUploadProgram(const char* json, DorvanCallback callback) {
    runWrapped<QeltoProgram>(&QeltoProgram::stopUploadProgram, json, hostCallback(callback));
}

}  // extern "C"
