/*
 * Reads and writes a terminal's screen attributes under command 27 and pushes receiving-card files
 * to it. setScreenAttributeSDK expands a grid description into one scan entry per card and hands
 * the result to setScreenAttribute. SetRecvCardFile chains three steps: getUri asks the terminal
 * for the target directory, putFile uploads the file over FTP on a worker thread under the shared
 * FTP session lock, and SetRecvCardFileSetScreen tells the terminal the file's name. A failing
 * step passes its code and text to the caller's callback and ends the chain.
 */
#include "screenconfiguration/screenconfiguration.h"

#include <iostream>
#include <mutex>
#include <utility>

#include <nlohmann/json.hpp>

#include "datamanager/idatamanager.h"
#include "dorvancorecommon/dorvancorecommon.h"
#include "dorvanerror.h"
#include "ftp/iftpclient.h"
#include "jsonserializer/batchrecords.h"
#include "jsonserializer/editingrecords.h"
#include "jsonserializer/jsonmodel.h"
#include "jsonserializer/recvcardrecords.h"
#include "jsonserializer/screenattributerecords.h"
#include "jsonserializer/transferrecords.h"
#include "modulecommon/settingrequest.h"
#include "modulecommon/terminalcodes.h"
#include "modulecommon/terminalrequest.h"
#include "screenattributehelper.h"
#include "spdlogger.h"

namespace {

using modulecommon::guarded;

constexpr uint16_t kCmdScreen = 27;
constexpr uint16_t kSubAttribute = 1;
constexpr uint16_t kSubCardFile = 4;

constexpr TerminalCommand kScreenAttributeGet{kCmdScreen, kSubAttribute, kMethodGet};
constexpr TerminalCommand kScreenAttributeSet{kCmdScreen, kSubAttribute, kMethodSet};
constexpr TerminalCommand kCardFileGet{kCmdScreen, kSubCardFile, kMethodGet};
constexpr TerminalCommand kCardFileSet{kCmdScreen, kSubCardFile, kMethodSet};

}  // namespace

ScreenConfiguration::ScreenConfiguration(IDorvanRequester& requester, IDataManager& dataManager,
                                         IFtpClient& ftpClient)
    : IModule(requester, dataManager), m_ftpClient(ftpClient) {}

void ScreenConfiguration::getScreenAttribute(const std::string& json, CompletionCallback callback) {
    SettingRequest::query(m_requester, json, kScreenAttributeGet, std::move(callback));
}

void ScreenConfiguration::setScreenAttribute(const std::string& json, CompletionCallback callback) {
    SettingRequest::sendField(m_requester, json, kScreenAttributeSet, std::move(callback),
                              &ns::ScreenAttributeInfo::screenAttribute);
}

void ScreenConfiguration::setScreenAttributeSDK(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string& param, CompletionCallback cb) {
            ns::ScreenAttributeInfos layout;
            ns::from_string(param, layout);
            ScreenAttributeHelper helper;
            // The helper's order is a sequence of cells, each holding column and row pairs, and
            // the cards are numbered in that sequence. Example: card width 128 and height 64 with
            // the pairs (0,0) then (1,0) give cards at x 0 and x 128, both at y 0, with
            // connectIndex 0 and 1.
            const ScreenAttributeHelper::Order order = helper.getScreenAttributeIndex(layout);
            ns::ScreenAttributeData screen;
            screen.xCount = layout.xCount;
            screen.yCount = layout.yCount;
            screen.portNumber = layout.portNumber;
            screen.orders = layout.orders;
            int32_t index = 0;
            for (const auto& cell : order) {
                for (const auto& kv : cell) {
                    ns::ScanInfos card;
                    card.width = layout.width;
                    card.height = layout.height;
                    card.x = kv.first * layout.width;
                    card.y = kv.second * layout.height;
                    card.connectIndex = index++;
                    screen.scanInfos.push_back(card);
                }
            }
            ns::ScreenAttributeInfo info;
            info.sn = layout.sn;
            info.screenAttribute.screenAttributes.push_back(std::move(screen));
            std::string text;
            ns::to_string(info, text);
            // The built text goes through setScreenAttribute, so both entry points send the same
            // request.
            setScreenAttribute(text, std::move(cb));
        },
        json, std::move(callback));
}

// Both take the serial number itself in place of a parameter text.
void ScreenConfiguration::getUri(const std::string& sn, CompletionCallback callback) {
    SettingRequest::sendBuilt(m_requester, sn, kCardFileGet, std::move(callback),
                              [](const std::string& text, std::string& target, std::string&, CompletionCallback&) {
                                  // The serial number becomes the target and no body is sent;
                                  // returning true lets the request go out.
                                  target = text;
                                  return true;
                              });
}

void ScreenConfiguration::SetRecvCardFileSetScreen(const std::string& sn, const std::string& fileName,
                                                   CompletionCallback callback) {
    SettingRequest::sendBuilt(
        m_requester, sn, kCardFileSet, std::move(callback),
        [&fileName](const std::string& text, std::string& target, std::string& body, CompletionCallback&) {
            // The body carries only the file name; the directory was fixed by the getUri step.
            ns::to_string(ns::FileName{fileName}, body);
            target = text;
            return true;
        });
}

void ScreenConfiguration::putFile(ns::RecvCardFileData data, const std::string& uri, CompletionCallback callback) {
    std::cout << "putFile func begin" << std::endl;
    DLOG_DEBUG("putFile func begin");
    const ns::FtpParam connection = modulecommon::terminalFtpParam(m_dataManager, data.sn);
    ns::FtpParam transfer = connection;
    // Example: uri /mnt/cards and file name a.bin give the remote path /mnt/cards/a.bin. The local
    // side is data.filePath.
    transfer.remotePath = uri + "/" + data.fileName;
    transfer.localPath = data.filePath;
    // The shared FTP session lock is held from connect to close, so no other session that takes
    // ftpSessionMutex, such as a screenshot download, runs in between.
    std::lock_guard<std::mutex> session(modulecommon::ftpSessionMutex());
    m_ftpClient.connect(connection);
    // put answers callback; the session is closed after put returns.
    m_ftpClient.put(transfer, std::move(callback));
    m_ftpClient.closeFtp();
}

void ScreenConfiguration::SetRecvCardFile(const std::string& json, CompletionCallback callback) {
    std::cout << "SetRecvCardFile real func begin" << std::endl;
    DLOG_DEBUG("SetRecvCardFile real func begin");
    DorvanCoreCommon::request(
        [this](const std::string& param, CompletionCallback cb) {
            ns::RecvCardFileData data;
            ns::from_string(param, data);
            getUri(data.sn, [this, data, cb](uint16_t code, const char* reply) {
                const std::string replyText = reply ? reply : "";
                guarded(cb, [&] {
                    ns::RecvCardFileInfo info;
                    // info.uri is read only from a parsed reply. A parse failure with code 0 is
                    // rethrown for guarded to handle.
                    try {
                        ns::from_string(replyText, info);
                    } catch (const nlohmann::json::exception&) {
                        // A refusal or terminal failure is no directory: it
                        // is the answer itself.
                        if (code != 0) {
                            cb(code, replyText.c_str());
                            return;
                        }
                        throw;
                    }
                    // A reply without a directory ends the chain and goes back unchanged, with its
                    // code.
                    if (info.uri.empty()) {
                        cb(code, replyText.c_str());
                        return;
                    }
                    // The upload runs off the reply thread so other terminals keep talking.
                    const std::string uri = info.uri;
                    // data, uri and cb are copied into the worker, which outlives this reply
                    // callback.
                    const bool started = modulecommon::startWorker([this, data, uri, cb] {
                        guarded(cb, [&] {
                            putFile(data, uri, [this, data, cb](uint16_t putCode, const char* putText) {
                                // An upload failure becomes the answer. On success, the terminal's
                                // answer to SetRecvCardFileSetScreen is the final one.
                                if (putCode != 0) {
                                    cb(putCode, putText ? putText : "");
                                    return;
                                }
                                SetRecvCardFileSetScreen(data.sn, data.fileName, cb);
                            });
                        });
                    });
                    // No worker could be started: nothing was uploaded and the caller gets
                    // ERR_COMMON.
                    if (!started) cb(ERR_COMMON, descriptionWithError(ERR_COMMON).c_str());
                });
            });
        },
        json, std::move(callback));
}
