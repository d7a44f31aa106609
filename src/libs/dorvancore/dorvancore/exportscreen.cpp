// Exported screen, time, splicing, time-zone and terminal-status entry points.
#include <iostream>
#include <string>

#include "dorvancore/dorvan_screen.h"
#include "dorvancore/exportwrap.h"
#include "ledsplicer/ledsplicer.h"
#include "playlogger/playlogger.h"
#include "screenconfiguration/screenconfiguration.h"
#include "screenmanager/screenmanager.h"
#include "spdlogger.h"
#include "statuscollector/statuscollector.h"
#include "timezonelist/timezonelist.h"

namespace {

using dorvan::runWrapped;

// Two minutes (120000 ms). Only downLoadScreenshot passes it, as a fourth argument to runWrapped
// that the other calls in this file leave out.
constexpr long long kScreenshotWaitMs = 120000;

// Announces an entry point on standard output and in the debug log. For example,
// logStart("setNetTimingInfo") writes "setNetTimingInfo begin". Only three entries in this file
// call it.
void logStart(const char* name) {
    // std::endl flushes the stream, so the line is visible before the module call starts.
    std::cout << name << " begin" << std::endl;
    DLOG_DEBUG("{} begin", name);
}

}  // namespace

extern "C" {

// Logs its start, then forwards the JSON and the hostCallback-adapted host callback to the
// ScreenManager member through runWrapped. The entries below share this shape and drop the log
// line unless they call logStart.
void getNetTimingInfo(const char* json, DorvanCallback callback) {
    logStart("getNetTimingInfo");
    runWrapped<ScreenManager>(&ScreenManager::getNetTimingInfo, json, hostCallback(callback));
}

void setNetTimingInfo(const char* json, DorvanCallback callback) {
    logStart("setNetTimingInfo");
    runWrapped<ScreenManager>(&ScreenManager::setNetTimingInfo, json, hostCallback(callback));
}

void getCurrentTimeAndZone(const char* json, DorvanCallback callback) {
    runWrapped<ScreenManager>(&ScreenManager::getCurrentTimeAndZone, json, hostCallback(callback));
}

void calibrateTime(const char* json, DorvanCallback callback) {
    runWrapped<ScreenManager>(&ScreenManager::calibrateTime, json, hostCallback(callback));
}

void getIsUseDayLightTime(const char* json, DorvanCallback callback) {
    runWrapped<ScreenManager>(&ScreenManager::getIsUseDayLightTime, json, hostCallback(callback));
}

// Gets the longer wait: kScreenshotWaitMs goes to runWrapped as an extra argument.
void downLoadScreenshot(const char* json, DorvanCallback callback) {
    runWrapped<ScreenManager>(&ScreenManager::downLoadScreenshot, json, hostCallback(callback), kScreenshotWaitMs);
}

void setRotation(const char* json, DorvanCallback callback) {
    runWrapped<ScreenManager>(&ScreenManager::setRotation, json, hostCallback(callback));
}

void getRotation(const char* json, DorvanCallback callback) {
    runWrapped<ScreenManager>(&ScreenManager::getRotation, json, hostCallback(callback));
}

void getDisplayInfo(const char* json, DorvanCallback callback) {
    runWrapped<ScreenManager>(&ScreenManager::getDisplayInfo, json, hostCallback(callback));
}

void setTimeAndZone(const char* json, DorvanCallback callback) {
    runWrapped<ScreenManager>(&ScreenManager::setTimeAndZone, json, hostCallback(callback));
}

void setScreenShot(const char* json, DorvanCallback callback) {
    runWrapped<ScreenManager>(&ScreenManager::setScreenShot, json, hostCallback(callback));
}

// Screen attributes and the receiving-card file go to ScreenConfiguration rather than
// ScreenManager.
void getScreenAttribute(const char* json, DorvanCallback callback) {
    runWrapped<ScreenConfiguration>(&ScreenConfiguration::getScreenAttribute, json, hostCallback(callback));
}

void setScreenAttribute(const char* json, DorvanCallback callback) {
    runWrapped<ScreenConfiguration>(&ScreenConfiguration::setScreenAttribute, json, hostCallback(callback));
}

void SetRecvCardFile(const char* json, DorvanCallback callback) {
    logStart("SetRecvCardFile");
    runWrapped<ScreenConfiguration>(&ScreenConfiguration::SetRecvCardFile, json, hostCallback(callback));
}

// Splicing entries go to LEDSplicer. Under extern "C" the function name is the exported symbol, so
// renaming any of these changes what hosts link against.
void GetSpliceInfo(const char* json, DorvanCallback callback) {
    runWrapped<LEDSplicer>(&LEDSplicer::GetSpliceInfo, json, hostCallback(callback));
}

void SetSpliceInfo(const char* json, DorvanCallback callback) {
    runWrapped<LEDSplicer>(&LEDSplicer::SetSpliceInfo, json, hostCallback(callback));
}

void getAutoSpliceInfo(const char* json, DorvanCallback callback) {
    runWrapped<LEDSplicer>(&LEDSplicer::getAutoSpliceInfo, json, hostCallback(callback));
}

void setAutoSpliceInfo(const char* json, DorvanCallback callback) {
    runWrapped<LEDSplicer>(&LEDSplicer::setAutoSpliceInfo, json, hostCallback(callback));
}

// Memory data collection goes to StatusCollector; finishData below uses the same module through
// the same runWrapped path.
void startGetAvailableMemoryData(const char* json, DorvanCallback callback) {
    runWrapped<StatusCollector>(&StatusCollector::startGetAvailableMemoryData, json, hostCallback(callback));
}

void finishData(const char* json, DorvanCallback callback) {
    runWrapped<StatusCollector>(&StatusCollector::finishData, json, hostCallback(callback));
}

// The only entry in this file that turns a null json into an empty string before forwarding; the
// others pass json exactly as given.
void getTimeZone(const char* json, DorvanCallback callback) {
    runWrapped<TimeZoneList>(&TimeZoneList::getTimeZone, json ? json : "", hostCallback(callback));
}

// The play-log path lookup goes to PlayLogger through the same runWrapped path.
void getPlaylogPath(const char* json, DorvanCallback callback) {
    runWrapped<PlayLogger>(&PlayLogger::getPlaylogPath, json, hostCallback(callback));
}

}  // extern "C"
