// Exported cloud account, binding, screen and media functions.
#include "cloudconfigurator/cloudconfigurator.h"
#include "dorvancore/dorvan_cloud.h"
#include "dorvancore/exportwrap.h"
#include "login/login.h"
#include "spdlogger.h"

using dorvan::runWrapped;

extern "C" {

void getQeltoUserInfo(const char* json, DorvanCallback callback) {
    runWrapped<Login>(&Login::getQeltoUserInfo, json, hostCallback(callback));
}

void logoutQelto(const char*, DorvanCallback callback) {
    try {
        CompletionCallback host = hostCallback(callback);
        if (!host) host = [](uint16_t, const char*) {};
        std::shared_ptr<Login> login = moduleOrAnswer<Login>(host);
        if (login) login->logOut(host);
    } catch (...) {
        DLOG_ERROR("logoutQelto failed");
    }
}

void getBindPlayer(const char* json, DorvanCallback callback) {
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

}  // extern "C"
