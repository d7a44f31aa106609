// libcurl-based FTP client for terminal file transfer. All FtpClient objects
// of the process share one lock, abort flag and progress numbers, so one FTP
// operation runs at a time.
#pragma once

#include <cstdint>
#include <string>

#include "dorvancommon.h"
#include "ftp/iftpclient.h"

class FtpClient : public IFtpClient {
public:
    // responseTimeoutSec: how long a transfer waits for a server reply (0: no limit).
    explicit FtpClient(long responseTimeoutSec = 15);
    // Uses the given store for the terminals' FTP passwords.
    explicit FtpClient(IDataManager& store, long responseTimeoutSec = 15);
    ~FtpClient() override;
    FtpClient(const FtpClient&) = delete;
    FtpClient& operator=(const FtpClient&) = delete;

    void get(const ns::FtpParam& param, CompletionCallback cb) override;
    void put(const ns::FtpParam& param, CompletionCallback cb) override;
    void terminatePut() override;
    void terminateTransfer(const std::string& localPath) override;
    ns::Progress getUploadProgress() override;
    ns::Progress getDownloadProgress() override;
    std::vector<ns::FileInfo> getFileLists(const ns::FtpParam& param) override;
    int connect(const ns::FtpParam& param) override;
    void closeFtp() override;

    uint16_t FtpDownload(const std::string& remoteUrl, const std::string& localPath);
    uint16_t FtpUpload(const std::string& remoteUrl, const std::string& localPath, long responseTimeoutSec);

    // Text of the last failed connect.
    const std::string& lastError() const { return m_lastError; }

private:
    std::string storedPassword(const std::string& sn) const;
    void release();  // under the shared lock

    DorvanCommon m_common;
    void* m_handle = nullptr;  // CURL easy handle of the open connection
    void* m_multi = nullptr;   // CURLM handle that runs it and keeps its connection
    std::string m_connHost;
    std::string m_connUser;
    uint16_t m_connPort = 0;
    std::string m_lastError;
    long m_responseTimeoutSec;
};
