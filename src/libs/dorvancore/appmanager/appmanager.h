// A terminal's Android packages (command 4) and services (command 99), all on
// the system-settings link; the terminal's reply is handed on unchanged.
#pragma once

#include <string>

#include "completioncallback.h"
#include "dorvancorecommon/imodule.h"

class AppManager : public IModule {
public:
    AppManager(IDorvanRequester& requester, IDataManager& dataManager);

    // Package lists, {"sn"}: sub-code 1 installed, 6 running, 7 user-installed.
    void getPackageInfo(const std::string& json, CompletionCallback callback, int subCode);
    void getInstalledPackageInfo(const std::string& json, CompletionCallback callback);
    void getRunningPackageInfo(const std::string& json, CompletionCallback callback);
    void getThirdPackageinfos(const std::string& json, CompletionCallback callback);
    // {"sn","requestInfo":{"packageName"}}
    void forceStopApp(const std::string& json, CompletionCallback callback);
    void runApp(const std::string& json, CompletionCallback callback);
    // The host's text itself is the body: {"sn","packageName"} and
    // {"sn","packageName","apkFile","startAfterInstall"}.
    void uninstallPackage(const std::string& json, CompletionCallback callback);
    void startUploadApkCore(const std::string& json, CompletionCallback callback);
    // Services: {"sn"}, and {"sn","taskInfo":{"serviceName"}} with optional keys.
    void getTerminalService(const std::string& json, CompletionCallback callback);
    void startService(const std::string& json, CompletionCallback callback);
    void stopService(const std::string& json, CompletionCallback callback);
};
