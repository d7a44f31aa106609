// Exported system-function entry points (synchronous play, reboots, media,
// OTG/USB mode, resolution, HDMI output).
#include <utility>

#include "advancedfeatures/advancedfeatures.h"
#include "dorvancore/dorvan_system.h"
#include "dorvancore/exportwrap.h"

namespace {

using dorvan::runWrapped;

// The terminal drops its link after these instead of answering.
constexpr long long kRebootWaitMs = 5000;

// Shorthand for runWrapped on AdvancedFeatures. The completion is moved in, so each entry below
// hands its callback over.
void runAdvanced(dorvan::ModuleOperation<AdvancedFeatures> op, const char* json, CompletionCallback host) {
    runWrapped<AdvancedFeatures>(op, json, std::move(host));
}

}  // namespace

// C++ linkage on purpose: a plain "reboot" would interpose the C library's
// reboot(2) for the whole host process.
void reboot(const char* json, DorvanCallback callback) {
    // Takes the ordinary runAdvanced path; the short reboot wait is used only by
    // setReBootWipeUserData.
    runAdvanced(&AdvancedFeatures::reboot, json, hostCallback(callback));
}

extern "C" {

// Every C entry below except setReBootWipeUserData goes through runAdvanced with a hostCallback
// adapter or a moved completion.
void setSyncPlay(const char* json, DorvanCallback callback) {
    runAdvanced(&AdvancedFeatures::setSyncPlay, json, hostCallback(callback));
}

void getSyncPlay(const char* json, DorvanCallback callback) {
    runAdvanced(&AdvancedFeatures::getSyncPlay, json, hostCallback(callback));
}

void setReBootWipeUserData(const char* json, DorvanCallback callback) {
    // Uses runWrappedReBoot with kRebootWaitMs (5000 ms) instead of runAdvanced; it is the only
    // call in this file given that wait.
    dorvan::runWrappedReBoot<AdvancedFeatures>(&AdvancedFeatures::setReBootWipeUserData, json, hostCallback(callback),
                                               kRebootWaitMs);
}

void clearAllMedias(const char* json, DorvanCallback callback) {
    runAdvanced(&AdvancedFeatures::clearAllMedias, json, hostCallback(callback));
}

void getOTGUSBMode(const char* json, DorvanCallback callback) {
    runAdvanced(&AdvancedFeatures::getOTGUSBMode, json, hostCallback(callback));
}

void setOTGUSBMode(const char* json, DorvanCallback callback) {
    runAdvanced(&AdvancedFeatures::setOTGUSBMode, json, hostCallback(callback));
}

void setCurrentResolutio(const char* json, DorvanCallback callback) {
    runAdvanced(&AdvancedFeatures::setCurrentResolutio, json, hostCallback(callback));
}

void getCurrentResolution(const char* json, DorvanCallback callback) {
    runAdvanced(&AdvancedFeatures::getCurrentResolution, json, hostCallback(callback));
}

void getSupportedResolution(const char* json, DorvanCallback callback) {
    runAdvanced(&AdvancedFeatures::getSupportedResolution, json, hostCallback(callback));
}

// Exported with a capital first letter while the member starts lower-case; the two names are
// matched only here.
void GetReBootTask(const char* json, DorvanCallback callback) {
    runAdvanced(&AdvancedFeatures::getReBootTask, json, hostCallback(callback));
}

void SetReBootTask(const char* json, DorvanCallback callback) {
    runAdvanced(&AdvancedFeatures::setReBootTask, json, hostCallback(callback));
}

// These three take a DorvanCompletion rather than a DorvanCallback and move it on without
// hostCallback.
void getHdmiOutputStatus(const char* json, DorvanCompletion callback) {
    runAdvanced(&AdvancedFeatures::getHdmiOutputStatus, json, std::move(callback));
}

void setHdmiOutputStatus(const char* json, DorvanCompletion callback) {
    runAdvanced(&AdvancedFeatures::setHdmiOutputStatus, json, std::move(callback));
}

void setCustomResolution(const char* json, DorvanCompletion callback) {
    runAdvanced(&AdvancedFeatures::setCustomResolution, json, std::move(callback));
}

}  // extern "C"
