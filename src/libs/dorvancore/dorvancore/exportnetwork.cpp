// Exported network, VPN and Android package entry points.
#include <utility>

#include "appmanager/appmanager.h"
#include "dorvancore/dorvan_network.h"
#include "dorvancore/exportwrap.h"
#include "networkconfigurator/networkconfigurator.h"
#include "vpnconnection/vpnconnection.h"

namespace {

using dorvan::runWrapped;

// The terminal may drop its link after these instead of answering.
constexpr long long kLinkDropWaitMs = 5000;

// This is a thin forward to runWrapped, fixed to NetworkConfigurator so that each entry point
// names only the member. The callback is moved, not copied.
void runNetwork(dorvan::ModuleOperation<NetworkConfigurator> op, const char* json, CompletionCallback host) {
    runWrapped<NetworkConfigurator>(op, json, std::move(host));
}

// This is the same forward, fixed to AppManager, for the package calls.
void runApps(dorvan::ModuleOperation<AppManager> op, const char* json, CompletionCallback host) {
    runWrapped<AppManager>(op, json, std::move(host));
}

}  // namespace

extern "C" {

void getWifiList(const char* json, DorvanCallback callback) {
    runNetwork(&NetworkConfigurator::getWifiList, json, hostCallback(callback));
}

// Unlike the other Wi-Fi calls, this one uses runWrappedReBoot with an explicit 5000 ms limit,
// because switching the network can cut the link that would carry the answer.
void connectWifiNetwork(const char* json, DorvanCallback callback) {
    dorvan::runWrappedReBoot<NetworkConfigurator>(&NetworkConfigurator::connectWifiNetwork, json,
                                                  hostCallback(callback), kLinkDropWaitMs);
}

void getNetworkPing(const char* json, DorvanCallback callback) {
    runNetwork(&NetworkConfigurator::getNetworkPing, json, hostCallback(callback));
}

void getWifiCurrentStatus(const char* json, DorvanCallback callback) {
    runNetwork(&NetworkConfigurator::getWifiCurrentStatus, json, hostCallback(callback));
}

// Switching between AP and station mode gets the same link-drop handling and the same 5000 ms
// limit as connecting.
void setWifiApStationSwitch(const char* json, DorvanCallback callback) {
    dorvan::runWrappedReBoot<NetworkConfigurator>(&NetworkConfigurator::setWifiApStationSwitch, json,
                                                  hostCallback(callback), kLinkDropWaitMs);
}

// Disconnecting takes the ordinary runNetwork path, not the link-drop one, and it passes no limit
// of its own.
void disconnectWifiNetwork(const char* json, DorvanCallback callback) {
    runNetwork(&NetworkConfigurator::disconnectWifiNetwork, json, hostCallback(callback));
}

void getWifiEnabled(const char* json, DorvanCallback callback) {
    runNetwork(&NetworkConfigurator::getWifiEnabled, json, hostCallback(callback));
}

void setWifiEnabled(const char* json, DorvanCallback callback) {
    runNetwork(&NetworkConfigurator::setWifiEnabled, json, hostCallback(callback));
}

void sendForgetWifiCommand(const char* json, DorvanCallback callback) {
    runNetwork(&NetworkConfigurator::sendForgetWifiCommand, json, hostCallback(callback));
}

void getMobileNetwork(const char* json, DorvanCallback callback) {
    runNetwork(&NetworkConfigurator::getMobileNetwork, json, hostCallback(callback));
}

void setMobileNetwork(const char* json, DorvanCallback callback) {
    runNetwork(&NetworkConfigurator::setMobileNetwork, json, hostCallback(callback));
}

void isMobileModuleExisted(const char* json, DorvanCallback callback) {
    runNetwork(&NetworkConfigurator::isMobileModuleExisted, json, hostCallback(callback));
}

void getEthernetInfo(const char* json, DorvanCallback callback) {
    runNetwork(&NetworkConfigurator::getEthernetInfo, json, hostCallback(callback));
}

void setEthernetInfo(const char* json, DorvanCallback callback) {
    runNetwork(&NetworkConfigurator::setEthernetInfo, json, hostCallback(callback));
}

void getAPNetwork(const char* json, DorvanCallback callback) {
    runNetwork(&NetworkConfigurator::getAPNetwork, json, hostCallback(callback));
}

void setAPNetwork(const char* json, DorvanCallback callback) {
    runNetwork(&NetworkConfigurator::setAPNetwork, json, hostCallback(callback));
}

// The AP open-status pair takes a DorvanCompletion and moves it in directly, so hostCallback's
// null handling does not apply.
void getAPNetworkOpenStatus(const char* json, DorvanCompletion callback) {
    runNetwork(&NetworkConfigurator::getAPNetworkOpenStatus, json, std::move(callback));
}

void setAPNetworkOpenStatus(const char* json, DorvanCompletion callback) {
    runNetwork(&NetworkConfigurator::setAPNetworkOpenStatus, json, std::move(callback));
}

void getAPNInfo(const char* json, DorvanCallback callback) {
    runNetwork(&NetworkConfigurator::getAPNInfo, json, hostCallback(callback));
}

void setAPNInfo(const char* json, DorvanCallback callback) {
    runNetwork(&NetworkConfigurator::setAPNInfo, json, hostCallback(callback));
}

// The flight mode calls and the 4G status call also take a DorvanCompletion moved in unwrapped.
void setFlightMode(const char* json, DorvanCompletion callback) {
    runNetwork(&NetworkConfigurator::setFlightMode, json, std::move(callback));
}

void getFlightMode(const char* json, DorvanCompletion callback) {
    runNetwork(&NetworkConfigurator::getFlightMode, json, std::move(callback));
}

void get4GNetworkStatus(const char* json, DorvanCompletion callback) {
    runNetwork(&NetworkConfigurator::get4GNetworkStatus, json, std::move(callback));
}

// The package queries and commands run AppManager members through runApps, with one wrapped
// operation per call.
void getInstalledPackageInfo(const char* json, DorvanCallback callback) {
    runApps(&AppManager::getInstalledPackageInfo, json, hostCallback(callback));
}

void getRunningPackageInfo(const char* json, DorvanCallback callback) {
    runApps(&AppManager::getRunningPackageInfo, json, hostCallback(callback));
}

void forceStopApp(const char* json, DorvanCallback callback) {
    runApps(&AppManager::forceStopApp, json, hostCallback(callback));
}

void uninstallPackage(const char* json, DorvanCallback callback) {
    runApps(&AppManager::uninstallPackage, json, hostCallback(callback));
}

// The APK upload is started through the same wrapper as the other package calls. Nothing here
// tracks the upload beyond that one call.
void startUploadApkCore(const char* json, DorvanCallback callback) {
    runApps(&AppManager::startUploadApkCore, json, hostCallback(callback));
}

// The exported names carry a km prefix while the VPNConnection members do not, so hosts bind the
// km names.
void kmGetVPNConnectInfo(const char* json, DorvanCallback callback) {
    runWrapped<VPNConnection>(&VPNConnection::getVPNConnectInfo, json, hostCallback(callback));
}

void kmSetVPNConnectInfo(const char* json, DorvanCallback callback) {
    runWrapped<VPNConnection>(&VPNConnection::setVPNConnectInfo, json, hostCallback(callback));
}

}  // extern "C"
