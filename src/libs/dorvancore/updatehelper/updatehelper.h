// Keeps terminals' software current: installs application and OS packages
// (and other applications' packages) over FTP with the update command,
// downloads upgrade packages with a digest check, lists and deletes them,
// reads local package archives, and lists the cloud's and the online
// catalogue's packages.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "completioncallback.h"
#include "dorvancorecommon/imodule.h"

class IFtpClient;
class IHttpHelper;

namespace ns {
struct FtpParam;
struct VerifyInfo;
struct DorvanUpdateInfo;
}  // namespace ns

class UpdateHelper : public IModule {
public:
    UpdateHelper(IDorvanRequester& requester, IDataManager& dataManager, IFtpClient& ftpClient,
                 IHttpHelper& httpHelper);
    ~UpdateHelper() override;

    // Local package files (answer before returning).
    void queryFileByType(const std::string& json, CompletionCallback callback);
    void readFileContentFromZipFile(const std::string& json, CompletionCallback callback);

    // Installation streams: 65320 progress, 65321 upload done, one final code.
    void updateApp(const std::string& json, CompletionCallback callback);
    void updateOS(const std::string& json, CompletionCallback callback);
    void startUploadApk(const std::string& json, CompletionCallback callback);
    void updateVerify(const std::string& json, CompletionCallback callback);
    void stopCurrentUpdateTask(const std::string& json, CompletionCallback callback);

    // Upgrade-package download: 65369 progress, one final code.
    void downloadUpgradeFile(const std::string& json, CompletionCallback callback);
    void stopDownloadUpgradeFile(const std::string& json, CompletionCallback callback);
    void getDownloadedFirmwarePackagesList(const std::string& json, CompletionCallback callback);
    void deleteSpecifiedFirmwarePackage(const std::string& json, CompletionCallback callback);

    // Cloud lists.
    void getsCloudUpgradePackageList(const std::string& json, CompletionCallback callback);
    void getOnlineUpgradeFile(const std::string& json, CompletionCallback callback);

    // The update command text of an uploaded package.
    static std::string getUpdateDataStr(const ns::VerifyInfo& info, const ns::FtpParam& param,
                                        const std::string& packageType, bool tarvine);
    // The host of the cloud node with that key in the stored node table.
    std::string getNode(const std::string& lang, const std::string& nodeKey);
    // The region whose cloud-manager host resolves fastest; "cn" without hosts.
    static std::string getResponseFastestUrl();
    // The address of a product's upgrade description on host.
    static std::string spliceDownloadUrl(const std::string& host, const std::string& region,
                                         const std::string& name);
    // Sort number of a terminal model (0 for an unknown one).
    int modelSort(const std::string& model);
    // Every from in text replaced by to, in place; a to that holds from is
    // not replaced again, and an empty from leaves text as it is. Returns text.
    static std::string& replace_all_distinct(std::string& text, const std::string& from, const std::string& to);

private:
    struct Install;
    struct Download;
    enum class Kind { App, OS };

    // Installation steps.
    void install(Kind kind, bool otherApp, const std::string& json, CompletionCallback callback);
    bool claim(const std::shared_ptr<Install>& in);
    void release(const std::shared_ptr<Install>& in);
    void verifyThenUpload(const std::shared_ptr<Install>& in);
    void startUpload(const std::shared_ptr<Install>& in);
    void uploadPackage(const std::shared_ptr<Install>& in);
    void watchUpload(const std::shared_ptr<Install>& in);
    void onUploadEnd(const std::shared_ptr<Install>& in, uint16_t code, const std::string& text);
    void sendUpdateTask(const std::shared_ptr<Install>& in);
    ns::VerifyInfo getPackageDescription(const std::string& packagePath, int& code);
    std::string zipMember(const std::string& zipPath, const std::string& member, int& code);

    // Download steps.
    void runDownload(const std::shared_ptr<Download>& d);
    void watchDownload(const std::shared_ptr<Download>& d);
    void endDownload(const std::shared_ptr<Download>& d, uint16_t code, const std::string& text);
    void markPackageRows(const std::string& md5, const std::string& state);

    IFtpClient& m_ftpWrapper;
    IHttpHelper& m_httpHelper;
    std::mutex m_mutex;  // guards everything below
    std::map<std::string, int> m_modelTypeMap;
    std::map<std::pair<std::string, std::string>, std::pair<int, std::string>> m_fileContentCache;
    std::shared_ptr<Install> m_appInstall;  // running application (or other application) installation
    std::shared_ptr<Install> m_osInstall;
    std::shared_ptr<Download> m_download;   // running download
    std::shared_ptr<ns::VerifyInfo> m_appVerifyInfo;  // last application description read
};
