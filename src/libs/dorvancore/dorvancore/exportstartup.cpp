// The exported start-up functions and data.
#include <exception>
#include <string>

#include "dorvancore/dorvan_startup.h"
#include "dorvancore/dorvancore.h"
#include "dorvanerror.h"

// Starts at 1; nothing in this file changes it.
int g_platform = 1;
const double dorvancoreVersionNumber = 1.0;
// The @(#) prefix is the marker that the what(1) tool searches for in a binary.
const unsigned char dorvancoreVersionString[] = "@(#)PROGRAM:dorvancore  PROJECT:dorvancore-1\n";

namespace {

// Shared by init and initDorvanCore, which differ only in caller kind. A null or empty rootPath
// and any exception both return ERR_LOG_INIT, so the code alone cannot tell them apart.
int startUp(const char* rootPath, const char* credentials, int32_t callerKind) {
    try {
        // Without a root there is nowhere to keep the log and the database.
        if (rootPath == nullptr || *rootPath == '\0') return ERR_LOG_INIT;
        // A null credentials is passed on as an empty string.
        return DorvanCore::getInstance().init(rootPath, credentials ? credentials : "", callerKind);
    } catch (const std::exception&) {
        return ERR_LOG_INIT;
    } catch (...) {
        return ERR_LOG_INIT;
    }
}

}  // namespace

// Any exception is swallowed and there is no result, so a failed setPlatform goes unreported.
void setPlatform(const char* platform) {
    try {
        DorvanCore::getInstance().setPlatform(platform ? platform : "");
    } catch (...) {
    }
}

int init(const char* rootPath, const char* credentials) {
    return startUp(rootPath, credentials, en_CALLER_INIT);
}

int initDorvanCore(const char* rootPath, const char* credentials) {
    return startUp(rootPath, credentials, en_CALLER_DORVANCORE);
}

// Behaves exactly like init, including its caller kind.
int initsdk(const char* rootPath, const char* credentials) { return init(rootPath, credentials); }
