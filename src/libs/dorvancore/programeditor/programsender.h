// Sending a made program to a logged-in terminal: fonts first, then the
// start request, the program files and icon over FTP, the media the terminal
// lacks (with byte progress), and the end request that makes it play.
// Owned by the program editor, which forwards its transfer operations here.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "completioncallback.h"

class IDorvanRequester;
class IDataManager;
class IFtpClient;
class PlayFont;

namespace ns {
struct FtpParam;
struct StartTransferProgram;
struct TransferProgramInfo;
struct TransferProgramResponseData;
}  // namespace ns

class ProgramSender {
public:
    ProgramSender(IDorvanRequester& requester, IDataManager& store, IFtpClient& ftp, PlayFont& fonts);
    ~ProgramSender();
    ProgramSender(const ProgramSender&) = delete;
    ProgramSender& operator=(const ProgramSender&) = delete;

    // Reports code 0 with {"m_curBytes","m_totalBytes"} while the media go
    // up, then one final code: 65362 when the terminal took the program.
    // A second call while one transfer runs is refused with 1.
    void startTransferProgram(const std::string& json, CompletionCallback cb);
    // Raises the stop latch, then aborts the upload in progress; (0, "Success").
    void stopProgramTransfer(const std::string& json, CompletionCallback cb);

    // Installs the program's fonts when the terminal reports any; cb hears
    // the end of the font step once.
    void fontManger(const ns::StartTransferProgram& program, CompletionCallback cb);

    std::string getStartTransferProgramData(const ns::StartTransferProgram& request);
    void getTransferProgramUrl(const std::string& json, CompletionCallback cb);
    std::string getEndTransferProgramData(const ns::StartTransferProgram& request, const ns::TransferProgramInfo& start,
                                          const ns::TransferProgramResponseData& answer, int programId);
    void finishTransferProgram(const std::string& json, CompletionCallback cb);

    // Icon and program files into uploadUrl on one connection; false when
    // the stop latch or a failed program file ended it (code in errorCode).
    bool upLoadJsonAndIcon(const ns::StartTransferProgram& request, const std::string& uploadUrl);
    ns::FtpParam ftpConnect(const std::string& sn, const std::string& localPath, const std::string&,
                            const ns::TransferProgramResponseData&, const std::string& directory);
    static int64_t currentByteTotle(const std::vector<int64_t>& sizes);

    // The stop latch stays up until a program is made again.
    static void clearStopLatch();
    static bool stopLatched();

    // Remote name of a media file: digest, ".", suffix of its file name.
    static std::string mediaRemoteName(const std::string& md5, const std::string& localPath);
    // The media folder for need bytes; 0 and the folder, or the refusal code.
    static uint16_t chooseMediaDirectory(const ns::TransferProgramResponseData& answer, int64_t need,
                                         std::string& directory);
    static bool plainFileName(const std::string& name);

    int32_t transferErrorCode() const { return m_transferErrorCode.load(); }

private:
    struct Run;

    // A reply not come within a minute ends the transfer with 65304; a
    // reply after that is dropped (takeReply false).
    void awaitReply(const std::shared_ptr<Run>& run, int request);
    bool takeReply(const std::shared_ptr<Run>& run, int request);
    void onFontStepEnded(const std::shared_ptr<Run>& run);
    void onStartReply(const std::shared_ptr<Run>& run, uint16_t code, const std::string& text);
    void uploadWorker(const std::shared_ptr<Run>& run);
    void progressWorker(const std::shared_ptr<Run>& run);
    void mediaPass(const std::shared_ptr<Run>& run);
    void fail(int32_t code);
    int64_t bytesDone(int64_t counter);
    void finish(const std::shared_ptr<Run>& run, uint16_t code, const std::string& text);
    std::string mediaDigest(const std::string& path);

    IDorvanRequester& m_requester;
    IDataManager& m_store;
    IFtpClient& m_ftp;
    PlayFont& m_fonts;

    // Accounting of the running transfer, under m_accountMutex.
    std::mutex m_accountMutex;
    std::vector<int64_t> m_sentFileSizes;
    int32_t m_sentFileCount = 0;
    int64_t m_currentFileSize = 0;
    bool m_inFlight = false;        // a media upload is running now
    bool m_counterFresh = false;    // the FTP counter belongs to that upload
    int64_t m_staleCounter = 0;     // the counter as the last upload left it
    std::atomic<int32_t> m_transferErrorCode{0};

    // Cuts the progress worker's pause short when the media pass ends.
    std::mutex m_wakeMutex;
    std::condition_variable m_wake;
};
