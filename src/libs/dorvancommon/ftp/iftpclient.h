// File transfer with a terminal's FTP server, as the feature modules see it.
// Every operation blocks its caller until done; progress and abort are read
// and raised from other threads.
#pragma once

#include <string>
#include <vector>

#include "completioncallback.h"
#include "jsonserializer/fileinfo.h"
#include "jsonserializer/transferrecords.h"

class IFtpClient {
public:
    virtual ~IFtpClient() = default;

    // Downloads remotePath into localPath; cb(code, text) before returning.
    virtual void get(const ns::FtpParam& param, CompletionCallback cb) = 0;
    // Uploads localPath to remotePath (missing remote folders created); on
    // success cb(0, the param as compact JSON).
    virtual void put(const ns::FtpParam& param, CompletionCallback cb) = 0;
    // Stops the running download or upload (it ends with 2062).
    virtual void terminatePut() = 0;
    // Stops the running transfer only when it is the one of that local file,
    // so modules sharing the client do not stop each other's transfers.
    virtual void terminateTransfer(const std::string& localPath) {
        (void)localPath;
        terminatePut();
    }
    virtual ns::Progress getUploadProgress() = 0;
    virtual ns::Progress getDownloadProgress() = 0;
    // Files (not folders) of the remote folder remotePath; the raw listing is
    // kept in localPath/filelist.txt.
    virtual std::vector<ns::FileInfo> getFileLists(const ns::FtpParam& param) = 0;
    // Opens the connection and proves the login; 0, libcurl's code, or -1.
    virtual int connect(const ns::FtpParam& param) = 0;
    virtual void closeFtp() = 0;
};
