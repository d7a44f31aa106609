#include "dorvancoreassist.h"

#include <iostream>
#include <mutex>

#include "datamanager/idatamanager.h"
#include "dorvancommon.h"
#include "dorvancorecommon/dorvancorecommon.h"
#include "dorvanerror.h"
#include "filehelper.h"
#include "ftp/iftpclient.h"
#include "jsonserializer/jsonmodel.h"
#include "jsonserializer/terminalprograms.h"
#include "jsonserializer/transferrecords.h"
#include "modulecommon/terminalrequest.h"
#include "spdlogger.h"

DorvanCoreAssist::DorvanCoreAssist(IDorvanRequester& requester, IDataManager& dataManager, IFtpClient& ftp)
    : IModule(requester, dataManager), m_ftp(ftp) {}

void DorvanCoreAssist::downLoadFiles(const std::string& json, CompletionCallback callback) {
    std::cout << "DorvanCoreAssist::downLoadFiles start downLoadFiles" << std::endl;
    DLOG_DEBUG("DorvanCoreAssist::downLoadFiles start downLoadFiles");
    DorvanCoreCommon::request(
        [this](const std::string& text, CompletionCallback cb) {
            ns::DownLoadFiles files;
            ns::from_string(text, files);
            getFile(files, [cb](uint16_t code, const char* answer) { cb(code, answer); });
        },
        json, std::move(callback));
    std::cout << "DorvanCoreAssist::downLoadFiles end downLoadFiles" << std::endl;
    DLOG_DEBUG("DorvanCoreAssist::downLoadFiles end downLoadFiles");
}

ns::FtpParam DorvanCoreAssist::getFtpParamInfo(const ns::DownLoadFiles& files,
                                               const std::vector<std::string>& remoteKeys,
                                               const std::vector<std::string>& localNames, int index) {
    ns::FtpParam param = modulecommon::terminalFtpParam(m_dataManager, files.sn);
    param.remotePath = "/" + remoteKeys.at(index);
    param.localPath = files.downLoadDirectoryPath + "/" + localNames.at(index);
    return param;
}

void DorvanCoreAssist::getFile(const ns::DownLoadFiles& files, CompletionCallback callback) {
    std::cout << "DorvanCoreAssist::getFile start getFile" << std::endl;
    DLOG_DEBUG("DorvanCoreAssist::getFile start getFile");
    std::vector<std::string> keys;
    std::vector<std::string> names;
    for (const auto& entry : files.remotePathsAndFileNames) {
        keys.push_back(entry.first);
        names.push_back(entry.second);
    }
    bool allSucceeded = true;
    uint16_t lastFailure = 0;
    ns::DownLoadFilesResultData results;
    for (size_t i = 0; i < keys.size(); ++i) {
        uint16_t code = 0;
        // The local name is joined to the host's folder: only a plain name
        // keeps the file inside it.
        if (!FileHelper::isSafeFileName(names[i])) {
            code = ERR_PARAM_IS_EXCEPTION;
            DLOG_ERROR("DorvanCoreAssist::getFile local name is not a plain file name");
        } else {
            ns::FtpParam param = getFtpParamInfo(files, keys, names, static_cast<int>(i));
            std::lock_guard<std::mutex> session(modulecommon::ftpSessionMutex());
            m_ftp.connect(param);  // a failed connection shows in the transfer
            m_ftp.get(param, [&code](uint16_t c, const char* text) {
                std::cout << "DorvanCoreAssist::getFile downloadResult" << c << std::endl;
                DLOG_DEBUG("DorvanCoreAssist::getFile downloadResult{}{}", c, text ? text : "");
                code = c;
            });
            m_ftp.closeFtp();
        }
        results.data.push_back({keys[i], code == 0});
        if (code != 0) {
            lastFailure = code;
            allSucceeded = false;
        }
    }
    std::string text;
    ns::to_string(results, text);
    if (allSucceeded) {
        std::cout << "DorvanCoreAssist::getFile getFile success" << std::endl;
        DLOG_DEBUG("DorvanCoreAssist::getFile getFile success");
        callback(0, text.c_str());
    } else {
        std::cout << "DorvanCoreAssist::getFile getFile flase" << std::endl;
        DLOG_DEBUG("DorvanCoreAssist::getFile getFile flaes");
        callback(lastFailure, text.c_str());
    }
}

void DorvanCoreAssist::queryFileByType(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [](const std::string& text, CompletionCallback cb) {
            ns::QueryFileByType query;
            ns::from_string(text, query);
            ns::AllFiles all;
            for (const std::string& path : query.paths) {
                std::vector<std::string> found;
                DorvanCommon::searchFile(path, query.types, found);
                all.files.insert(all.files.end(), found.begin(), found.end());
            }
            std::string answer;
            ns::to_string(all, answer);
            cb(0, answer.c_str());
        },
        json, std::move(callback));
}
