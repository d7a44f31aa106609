// A terminal's fonts: list, delete, and install from a local folder (the files
// go up over FTP on a worker thread, then the terminal gets the new font list).
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "completioncallback.h"
#include "dorvancorecommon/imodule.h"

class IFtpClient;

namespace ns {
struct FtpParam;
struct UpdateFontDetail;
}  // namespace ns

class PlayFont : public IModule {
public:
    PlayFont(IDorvanRequester& requester, IDataManager& dataManager, IFtpClient& ftp);

    // {"sn"}: the terminal's font folder, {"fontPath"}.
    void getPlayFontUploadPath(const std::string& json, CompletionCallback callback);
    // {"sn"}: the terminal's fonts, {"supportFonts":[{"name","src"}]}.
    void getTerminalFont(const std::string& json, CompletionCallback callback);
    // {"sn","taskInfo":{"fonts":[{"name"}]}}.
    void deleteFont(const std::string& json, CompletionCallback callback);
    // {"sn","localFontPath","taskInfo":{"fonts":[{"name","style","file"}]}}:
    // answers once, with the first failure or the terminal's reply to the
    // final font-info update.
    void updateFont(const std::string& json, CompletionCallback callback);
    // Byte progress {"m_curBytes","m_totalBytes"} every 500 ms of the install
    // running now, or else of the next one; ends with that install's upload.
    void uploadFontsProcess(CompletionCallback callback);

    // The font files of an install in upload order: a name equal to the one
    // before it is sent once; leading empty names are skipped.
    static std::vector<std::string> uploadOrder(const ns::UpdateFontDetail& detail);
    // Transfer settings of a terminal from its stored record (user "admin").
    ns::FtpParam getFtpParam(const std::string& sn);

private:
    struct Install;
    struct Reporter;

    void getFontInfo(const std::string& json, CompletionCallback callback, uint16_t subCode);
    void onFolderReply(const std::shared_ptr<Install>& install, uint16_t code, const char* text);
    void upload(const std::shared_ptr<Install>& install);
    uint16_t uploadFontsFile(Install& install);
    void startReporter(const std::shared_ptr<Install>& install, CompletionCallback callback);

    IFtpClient& m_ftp;
    std::mutex m_mutex;
    std::shared_ptr<Install> m_running;   // the install whose upload runs now
    CompletionCallback m_pendingReporter;  // progress asked for before any install ran
};
