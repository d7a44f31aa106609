// Exported display and audio entry points: brightness, screen power,
// temperature, video source and volume. Each runs one module operation under
// the shared blocking wait (60 s) and logs nothing of its own.
#include "dorvancore/dorvan_display.h"
#include "dorvancore/exportwrap.h"
#include "lightcontroller/lightcontroller.h"
#include "switchcontroller/switchcontroller.h"
#include "temperaturecontroller/temperaturecontroller.h"
#include "videosourcecontroller/videosourcecontroller.h"
#include "volumecontroller/volumecontroller.h"

using dorvan::runWrapped;

extern "C" {

// Each entry point in this extern "C" block is found by hosts under exactly this unmangled name.
// hostCallback turns a null callback pointer into an empty CompletionCallback, and it hands the
// host "" wherever the module answers with null text.
void setBrightnessAdjustMode(const char* json, DorvanCallback callback) {
    runWrapped<LightController>(&LightController::setBrightnessAdjustMode, json, hostCallback(callback));
}

// No entry point here parses or checks the JSON. It goes straight to runWrapped with the
// LightController member that should run.
void getBrightnessAdjustMode(const char* json, DorvanCallback callback) {
    runWrapped<LightController>(&LightController::getBrightnessAdjustMode, json, hostCallback(callback));
}

void setScreenBrightness(const char* json, DorvanCallback callback) {
    runWrapped<LightController>(&LightController::setScreenBrightness, json, hostCallback(callback));
}

void getScreenBrightness(const char* json, DorvanCallback callback) {
    runWrapped<LightController>(&LightController::getScreenBrightness, json, hostCallback(callback));
}

// Each get and set pair consists of two independent calls. Nothing here orders them or keeps state
// between them, so a host may call either one first.
void getBrightnessPolicy(const char* json, DorvanCallback callback) {
    runWrapped<LightController>(&LightController::getBrightnessPolicy, json, hostCallback(callback));
}

void setBrightnessPolicy(const char* json, DorvanCallback callback) {
    runWrapped<LightController>(&LightController::setBrightnessPolicy, json, hostCallback(callback));
}

void getEnvironmentBrightness(const char* json, DorvanCallback callback) {
    runWrapped<LightController>(&LightController::getEnvironmentBrightness, json, hostCallback(callback));
}

// The screen power calls run SwitchController members. Mode, state and policy each have their own
// get and set pair, and each call is one separate wrapped operation.
void setScreenPowerMode(const char* json, DorvanCallback callback) {
    runWrapped<SwitchController>(&SwitchController::setScreenPowerMode, json, hostCallback(callback));
}

void getScreenPowerMode(const char* json, DorvanCallback callback) {
    runWrapped<SwitchController>(&SwitchController::getScreenPowerMode, json, hostCallback(callback));
}

void setScreenPowerState(const char* json, DorvanCallback callback) {
    runWrapped<SwitchController>(&SwitchController::setScreenPowerState, json, hostCallback(callback));
}

void getScreenPowerState(const char* json, DorvanCallback callback) {
    runWrapped<SwitchController>(&SwitchController::getScreenPowerState, json, hostCallback(callback));
}

void getScreenPowerPolicy(const char* json, DorvanCallback callback) {
    runWrapped<SwitchController>(&SwitchController::getScreenPowerPolicy, json, hostCallback(callback));
}

void setScreenPowerPolicy(const char* json, DorvanCallback callback) {
    runWrapped<SwitchController>(&SwitchController::setScreenPowerPolicy, json, hostCallback(callback));
}

// The 0x99 power calls are separate SwitchController members, reached only through their own
// exported names.
void setScreenPowerManual0x99(const char* json, DorvanCallback callback) {
    runWrapped<SwitchController>(&SwitchController::setScreenPowerManual0x99, json, hostCallback(callback));
}

void setScreenPowerPolicy0x99(const char* json, DorvanCallback callback) {
    runWrapped<SwitchController>(&SwitchController::setScreenPowerPolicy0x99, json, hostCallback(callback));
}

// This exported symbol keeps its capital G, and the next one also keeps its For. C linkage does no
// case folding, so a host must look these up with exactly this spelling.
void GetScreenPowerManual0x99(const char* json, DorvanCallback callback) {
    runWrapped<SwitchController>(&SwitchController::GetScreenPowerManual0x99, json, hostCallback(callback));
}

void GetScreenPowerPolicyFor0x99(const char* json, DorvanCallback callback) {
    runWrapped<SwitchController>(&SwitchController::GetScreenPowerPolicyFor0x99, json, hostCallback(callback));
}

// getScreenUnitTemp shares TemperatureController with the colour temperature pair. Among these
// exports it is read-only, with no matching setter.
void getColorTemperature(const char* json, DorvanCallback callback) {
    runWrapped<TemperatureController>(&TemperatureController::getColorTemperature, json, hostCallback(callback));
}

void setColorTemperature(const char* json, DorvanCallback callback) {
    runWrapped<TemperatureController>(&TemperatureController::setColorTemperature, json, hostCallback(callback));
}

void getScreenUnitTemp(const char* json, DorvanCallback callback) {
    runWrapped<TemperatureController>(&TemperatureController::getScreenUnitTemp, json, hostCallback(callback));
}

// The video control and EDID pairs go to VideoSourceController. The 0x99 video source calls
// further down use the same module but have C++ linkage.
void getVideoControlInfo(const char* json, DorvanCallback callback) {
    runWrapped<VideoSourceController>(&VideoSourceController::getVideoControlInfo, json, hostCallback(callback));
}

void setVideoControlInfo(const char* json, DorvanCallback callback) {
    runWrapped<VideoSourceController>(&VideoSourceController::setVideoControlInfo, json, hostCallback(callback));
}

void setVideoEDID(const char* json, DorvanCallback callback) {
    runWrapped<VideoSourceController>(&VideoSourceController::setVideoEDID, json, hostCallback(callback));
}

void getVideoEDID(const char* json, DorvanCallback callback) {
    runWrapped<VideoSourceController>(&VideoSourceController::getVideoEDID, json, hostCallback(callback));
}

// Volume is the one audio module in this file. Its get and set calls go through the same wrapper
// as the display calls.
void getVolume(const char* json, DorvanCallback callback) {
    runWrapped<VolumeController>(&VolumeController::getVolume, json, hostCallback(callback));
}

void setVolume(const char* json, DorvanCallback callback) {
    runWrapped<VolumeController>(&VolumeController::setVolume, json, hostCallback(callback));
}

}  // extern "C"

// C++ linkage: hosts reach these under their mangled names only.
void setManualBrightnessFor0x99(const char* json, DorvanCallback callback) {
    // These functions carry C++ linkage, so their symbol names come from the compiler's mangling
    // of the (const char*, DorvanCallback) signature. Changing a parameter type changes the name
    // that hosts must bind.
    runWrapped<LightController>(&LightController::setManualBrightnessFor0x99, json, hostCallback(callback));
}

// This has the same linkage rule as the call above. The policy member is a separate
// LightController operation from the manual one.
void setPolicyBrightnessFor0x99(const char* json, DorvanCallback callback) {
    runWrapped<LightController>(&LightController::setPolicyBrightnessFor0x99, json, hostCallback(callback));
}

// The video source 0x99 calls form a manual pair and a policy pair, all run on
// VideoSourceController.
void getVideoSourceManualFor0x99(const char* json, DorvanCallback callback) {
    runWrapped<VideoSourceController>(&VideoSourceController::getVideoSourceManualFor0x99, json, hostCallback(callback));
}

void setVideoSourceManualFor0x99(const char* json, DorvanCallback callback) {
    runWrapped<VideoSourceController>(&VideoSourceController::setVideoSourceManualFor0x99, json, hostCallback(callback));
}

void getVideoSourcePolicyFor0x99(const char* json, DorvanCallback callback) {
    runWrapped<VideoSourceController>(&VideoSourceController::getVideoSourcePolicyFor0x99, json, hostCallback(callback));
}

void setVideoSourcePolicyFor0x99(const char* json, DorvanCallback callback) {
    runWrapped<VideoSourceController>(&VideoSourceController::setVideoSourcePolicyFor0x99, json, hostCallback(callback));
}
