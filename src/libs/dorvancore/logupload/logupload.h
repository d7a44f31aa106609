// A terminal's logs: downloaded over FTP into a local folder, zipped beside
// it, and the zip uploaded to object storage through the upload gateway; also
// cancel, the reachability checks and the stored facts of the last log.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "completioncallback.h"
#include "dorvancorecommon/imodule.h"

class IFtpClient;
class IHttpHelper;

namespace ns {
struct FtpParam;
struct DownloadFileInfo;
struct DownloadTerminalLogData;
}  // namespace ns
namespace uploadgateway {
struct Opened;
}

class LogsDownloadAndUpload : public IModule {
public:
    LogsDownloadAndUpload(IDorvanRequester& requester, IDataManager& dataManager, IFtpClient& ftpClient,
                          IHttpHelper& httpHelper);
    ~LogsDownloadAndUpload() override;

    // {"sn","fileName","filePath"}: progress reports (0 with {"m_curBytes",
    // "m_totalBytes","status"}: 0 start, 1 files, 2 files done, 3 zipping,
    // 5 zip written), then one final code: 65381 done, 65380 cancelled,
    // 2062 cancelled during the files, 65350 link lost, an FTP code, 65388,
    // 65317 (fileName not a plain name), 16, 1 (zip failed).
    void downloadTerminalLog(const std::string& json, CompletionCallback cb);
    // {"sn","fileName","filePath"}: progress (0, status 7 and 8), the link
    // (0, {"status":8,"url"}), then 65387; or one failure: 65382, 65383,
    // 65384 cancelled, 65385 no link, 65317, 16, a transfer code.
    void uploadTerminalLog(const std::string& json, CompletionCallback cb);
    // {"sn","type"}: "downLoadTerminalLog" or "upLoadTeminalLog"; always 0.
    void cancelFunction(const std::string& json, CompletionCallback cb);
    // "1": name lookup (0 "success" / 1111 "error"); else the gateway over
    // HTTPS (0 "http success" / 222 "http error").
    void checkNetwork(const std::string& text, CompletionCallback cb);
    // {"sn"}: the stored facts of the terminal's last log.
    void getScreenLogInfo(const std::string& json, CompletionCallback cb);

    // The five terminal log folders, in download order.
    static const std::vector<std::string>& logFolders();
    // {"sn"} of a download request.
    static std::string getSn(const ns::DownloadTerminalLogData& record);

private:
    struct Download;
    struct Upload;

    ns::FtpParam getFtpParam(const std::string& sn, const std::string& localPath, const std::string& remotePath);
    void startDownload(const std::shared_ptr<Download>& d, const std::vector<ns::DownloadFileInfo>& files);
    void downloadFiles(const std::shared_ptr<Download>& d, const std::vector<ns::DownloadFileInfo>& files);
    void watchDownload(const std::shared_ptr<Download>& d);
    void compressLogFiles(const std::shared_ptr<Download>& d);
    void startLogUpload(const std::shared_ptr<Upload>& u);
    void logsFileUpload(const std::shared_ptr<Upload>& u, const uploadgateway::Opened& opened);
    void getOssLinkUrl(const std::shared_ptr<Upload>& u, const std::string& token, const std::string& objectKey);
    void onLinkReply(const std::shared_ptr<Upload>& u, uint16_t code, const std::string& text);

    IFtpClient& m_ftpClient;
    IHttpHelper& m_httpHelper;
    std::mutex m_mutex;
    std::shared_ptr<Download> m_download;  // the latest download, for cancel
    std::shared_ptr<Upload> m_upload;      // the latest upload, for cancel
};
