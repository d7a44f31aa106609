// Exported entry points of terminal fonts, the composite device query, file
// downloads and local file queries.
#include "dorvancore/dorvan_program.h"
#include "dorvancore/dorvan_screen.h"
#include "dorvancore/exportwrap.h"
#include "dorvancoreassist/dorvancoreassist.h"
#include "playfont/playfont.h"

using dorvan::runWrapped;

extern "C" {

// The font calls run PlayFont members. As with every entry point here, hostCallback maps a null
// callback to an empty one and null answer text to "".
void getTerminalFont(const char* json, DorvanCallback callback) {
    runWrapped<PlayFont>(&PlayFont::getTerminalFont, json, hostCallback(callback));
}

void deleteFont(const char* json, DorvanCallback callback) {
    runWrapped<PlayFont>(&PlayFont::deleteFont, json, hostCallback(callback));
}

void updateFont(const char* json, DorvanCallback callback) {
    runWrapped<PlayFont>(&PlayFont::updateFont, json, hostCallback(callback));
}

// The composite device query, the downloads and the file queries all go to DorvanCoreAssist. They
// take the same runWrapped path, with one module operation per call.
void getScreenDeviceInfo(const char* json, DorvanCallback callback) {
    runWrapped<DorvanCoreAssist>(&DorvanCoreAssist::getScreenDeviceInfo, json, hostCallback(callback));
}

void downLoadFiles(const char* json, DorvanCallback callback) {
    runWrapped<DorvanCoreAssist>(&DorvanCoreAssist::downLoadFiles, json, hostCallback(callback));
}

void queryFileByType(const char* json, DorvanCallback callback) {
    runWrapped<DorvanCoreAssist>(&DorvanCoreAssist::queryFileByType, json, hostCallback(callback));
}

}  // extern "C"
