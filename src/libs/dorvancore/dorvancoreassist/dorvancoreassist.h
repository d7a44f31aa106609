// Composite operations on a terminal: its receiving cards, radio, sensors and
// mobile module in one answer, files fetched from its FTP service into a
// local folder, and local files found by name pattern.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "completioncallback.h"
#include "dorvancorecommon/imodule.h"

class IFtpClient;

namespace ns {
struct DownLoadFiles;
struct FtpParam;
}  // namespace ns

class DorvanCoreAssist : public IModule {
public:
    DorvanCoreAssist(IDorvanRequester& requester, IDataManager& dataManager, IFtpClient& ftp);

    // {"sn"}: answers 0 and the five parts, each with its own "status" (0 read,
    // 1 not asked for this firmware, else the code its request ended with).
    void getScreenDeviceInfo(const std::string& json, CompletionCallback callback);

    // {"sn","downLoadDirectoryPath","remotePathsAndFileNames":{remote: local name},"fileType"}:
    // fetches each file in key order; answers {"data":[{"path","isDownloadSuccess"}]} with 0,
    // or with the code of the last file that failed.
    void downLoadFiles(const std::string& json, CompletionCallback callback);
    void getFile(const ns::DownLoadFiles& files, CompletionCallback callback);
    ns::FtpParam getFtpParamInfo(const ns::DownLoadFiles& files, const std::vector<std::string>& remoteKeys,
                                 const std::vector<std::string>& localNames, int index);

    // {"paths":[dir],"types":[pattern]}: {"files":[path]} of every match, dir by dir.
    void queryFileByType(const std::string& json, CompletionCallback callback);

private:
    struct DeviceQuery;
    void screenDeviceInfoCoordinator(const std::shared_ptr<DeviceQuery>& query, const std::string& json,
                                     const std::string& version, const CompletionCallback& callback);

    IFtpClient& m_ftp;
};
