// Exported terminal description queries, monitoring-cloud settings, screen
// user information, and the local record and settings functions.
#include <memory>
#include <string>

#include "dorvancore/dorvan_login.h"
#include "dorvancore/exportwrap.h"
#include "login/login.h"
#include "oculoconfigurator/oculoconfigurator.h"
#include "spdlogger.h"
#include "usermanager/usermanager.h"

namespace {

// Fifteen seconds (15000 ms); only getOculoConfigInfo passes it as runWrapped's extra wait
// argument.
constexpr long long kOculoReadWaitMs = 15000;

}  // namespace

extern "C" {

// The Login queries mark their start with DORVAN_EXPORT_BEGIN, then go through runWrapped with a
// hostCallback adapter; the JSON is not read here.
void getconfiguration(const char* json, DorvanCallback callback) {
    DORVAN_EXPORT_BEGIN("getconfiguration");
    dorvan::runWrapped<Login>(&Login::getconfiguration, json, hostCallback(callback));
}

void getFirmwareInfos(const char* json, DorvanCallback callback) {
    DORVAN_EXPORT_BEGIN("getFirmwareInfos");
    dorvan::runWrapped<Login>(&Login::getFirmwareInfos, json, hostCallback(callback));
}

void getInstalledPackageVersions(const char* json, DorvanCallback callback) {
    DORVAN_EXPORT_BEGIN("getInstalledPackageVersions");
    dorvan::runWrapped<Login>(&Login::getInstalledPackageVersions, json, hostCallback(callback));
}

void getProductInfo(const char* json, DorvanCallback callback) {
    DORVAN_EXPORT_BEGIN("getProductInfo");
    dorvan::runWrapped<Login>(&Login::getProductInfo, json, hostCallback(callback));
}

// The read of the monitoring-cloud settings gets kOculoReadWaitMs; setOculoConfigInfo below passes
// no such argument.
void getOculoConfigInfo(const char* json, DorvanCallback callback) {
    DORVAN_EXPORT_BEGIN("getOculoConfigInfo");
    dorvan::runWrapped<OculoConfigurator>(&OculoConfigurator::getOculoConfigInfo, json, hostCallback(callback),
                                          kOculoReadWaitMs);
}

void setOculoConfigInfo(const char* json, DorvanCallback callback) {
    DORVAN_EXPORT_BEGIN("setOculoConfigInfo");
    dorvan::runWrapped<OculoConfigurator>(&OculoConfigurator::setOculoConfigInfo, json, hostCallback(callback));
}

// User information goes to UserManager through runWrapped, without the begin marker.
void setUserInfo(const char* json, DorvanCallback callback) {
    dorvan::runWrapped<UserManager>(&UserManager::setUserInfo, json, hostCallback(callback));
}

void getUserInfo(const char* json, DorvanCallback callback) {
    dorvan::runWrapped<UserManager>(&UserManager::getUserInfo, json, hostCallback(callback));
}

// The local record functions use runDirect instead of runWrapped and hand it the raw host callback
// rather than a hostCallback adapter.
void setTerminalInfo(const char* json, DorvanCallback callback) {
    DLOG_DEBUG("SerchTerminal setTerminalInfo");
    dorvan::runDirect<Login>(&Login::setTerminalInfo, json, callback);
}

void getTerminalInfo(const char* json, DorvanCallback callback) {
    DLOG_DEBUG("SerchTerminal getTerminalInfo");
    dorvan::runDirect<Login>(&Login::getTerminalInfo, json, callback);
}

void setScreenInfo(const char* json, DorvanCallback callback) {
    DLOG_DEBUG("SerchTerminal setScreenInfo");
    dorvan::runDirect<Login>(&Login::setScreenInfo, json, callback);
}

void setSystemInfo(const char* json, DorvanCallback callback) {
    DLOG_DEBUG("SerchTerminal setSystemInfo");
    dorvan::runDirect<Login>(&Login::setSystemInfo, json, callback);
}

// Same runDirect path as the other record functions above.
void delTerminalInfo(const char* json, DorvanCallback callback) {
    DLOG_DEBUG("SerchTerminal delTerminalInfo");
    dorvan::runDirect<Login>(&Login::delTerminalInfo, json, callback);
}

}  // extern "C"
