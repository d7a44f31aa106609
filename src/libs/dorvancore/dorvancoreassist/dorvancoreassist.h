// Composite operations on a terminal: files fetched from its FTP service into
// a local folder, and local files found by name pattern.
#pragma once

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
    IFtpClient& m_ftp;
};
