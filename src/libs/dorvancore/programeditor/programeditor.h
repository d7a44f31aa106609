// The program editor: the host's local programs and page templates, kept in
// the local store. Page templates live in one stored list (PROGRAMTEMPLATE).
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "completioncallback.h"
#include "datamanager/dorvanfieldname.h"
#include "dorvancorecommon/imodule.h"
#include "jsonserializer/localprograms.h"

class HttpHelper;
class IFtpClient;
class PlayFont;
struct PageSaveAnswers;
struct PageSaveState;
class ProgramSender;

namespace ns {
struct DownloadQeltoMediaInfo;
struct FtpParam;
struct StartTransferProgram;
struct TransferProgramInfo;
struct TransferProgramResponseData;
}  // namespace ns

namespace ns {
struct Template;
struct TemplateData;
struct Templates;

// Where a page (and, for widgets, a window) lives: program, page, window ids.
struct WidgetInfo {
    int32_t programID = 0;
    int32_t pageID = 0;
    int32_t widgetContainerID = 0;
};
}  // namespace ns

// Order of the program list: newest modification time first.
bool compTime(const ns::LocalProgram& a, const ns::LocalProgram& b);

class ProgramEditor : public IModule {
public:
    ProgramEditor(IDorvanRequester& requester, IDataManager& dataManager, IFtpClient& ftpClient);
    ~ProgramEditor() override;

    // --- transfer to a terminal (programtransfer.cpp; the work is ProgramSender's)
    // Progress reports (0, {"m_curBytes","m_totalBytes"}), then one final
    // code: 65362 when the terminal took the program.
    void startTransferProgram(const std::string& json, CompletionCallback cb);
    void stopProgramTransfer(const std::string& json, CompletionCallback cb);
    void fontManger(const ns::StartTransferProgram& program, CompletionCallback cb);
    std::string getStartTransferProgramData(const ns::StartTransferProgram& request);
    void getTransferProgramUrl(const std::string& json, CompletionCallback cb);
    std::string getEndTransferProgramData(const ns::StartTransferProgram& request, const ns::TransferProgramInfo& start,
                                          const ns::TransferProgramResponseData& answer, int programId);
    void finishTransferProgram(const std::string& json, CompletionCallback cb);
    bool upLoadJsonAndIcon(const ns::StartTransferProgram& request, const std::string& uploadUrl);
    ns::FtpParam ftpConnect(const std::string& sn, const std::string& localPath, const std::string& unused,
                            const ns::TransferProgramResponseData& answer, const std::string& directory);
    int64_t currentByteTotle(const std::vector<int64_t>& sizes);

    // Local programs, one store row each (documents, size, modification
    // time). Each answers once.
    // ns::CreateProgram: a new program from template "tplID" (0: from
    // "winInfo"); 0 {"onSuccess":{"programID":N}}, 551 name in use, 65285
    // template missing or without windows (nothing stored), 65340 no id.
    void createProgram(const std::string& json, CompletionCallback callback);
    // {"isResetMediaUrl"}: 0 and the ns::ProgramList text, newest first. A
    // program whose play list does not parse is left out.
    void getProgram(const std::string& json, CompletionCallback callback);
    // {"programID":[ids], "path":[dirs]}: deletes the programs and clears
    // those directories (never "/", relative ones or the kit's root and
    // above); 0 "Success".
    void deleteProgram(const std::string& json, CompletionCallback callback);
    // {"id", "name"}: 0 "Success", 551 name in use, 550 not stored.
    void updateProgramName(const std::string& json, CompletionCallback callback);

    // Terminal files (programfiles.cpp). ns::MakeProgram: writes the five
    // files of "programID" into "outPutPath"/program<id> and, in picture-group
    // form when a text widget carries local pictures, into
    // program<id>_pictureGroup; stores "outPutPath" (FILEPATH) and the play
    // list with "mediasPath" moves and default schedules applied; clears the
    // transfer stop latch. Answers once: 0 "Success"; 65328 "outPutPath" not
    // absolute (nothing written or stored) or a folder that cannot be made;
    // 65338 a program file not written; 2062 a stop came in meanwhile.
    void makeProgram(const std::string& json, CompletionCallback callback);
    // One stored document written as its file; false when it cannot be
    // written. The text parameter carries nothing.
    bool createJsonFile(long long id, const std::string& unused, DorvanFieldName field, const std::string& path,
                        const std::vector<ns::MediasPath>& moves);
    // The same in picture-group form: text widgets with pictures become
    // "PICTURE_GROUP" and their pictures plan resources; nothing is stored.
    bool createJsonFileChange(long long id, const std::string& unused, DorvanFieldName field, const std::string& path,
                              const std::vector<ns::MediasPath>& moves);

    // ns::MoveWidgetParamInfo with "widgetID" [target, mover]: the mover takes
    // the target's place in every window of that id; 0 "Success", 65285 no
    // play list stored.
    void moveMedia(const std::string& json, CompletionCallback callback);
    // {"filePath", "useCacheType"}: 0 and the file's MD5 in lower-case hex
    // ("" when unreadable).
    void getFileMD5(const std::string& json, CompletionCallback callback);
    // The move itself; unknown ids leave the list unchanged.
    static void moveWidget(std::vector<ns::Widget>& widgets, int32_t targetId, int32_t moverId);

    // The five default documents and the size of a new program.
    void writeCreateProgramDataToDB(long long id, const ns::CreateProgram& request);
    void setPlaysolutionJson(long long id);
    void setPlaysolutionrelationJson(long long id);
    void setScheduleJson(long long id);
    void setPlaylistJson(long long id, const ns::CreateProgram& request);
    // Digests of the stored relation, play-solution and constraint documents.
    void setPlanJson(long long id);
    // Stores the play list and the modification time.
    void setPlayListData(const ns::Playlist& playlist, long long id);
    // The stored play list of a program; id -1 when none is stored. Throws
    // the JSON library's error for a stored text that does not parse.
    ns::Playlist readPlayList(long long id);
    // "0.5" -> "50.00%": whole part and two decimals of the fraction times
    // 100 rounded to six decimals. Throws for a text that is no number.
    static std::string calculateAccuracy(const std::string& fraction);
    // 0.999 -> "99%": the whole part of calculateAccuracy of the fraction
    // rounded to six decimals.
    static std::string wholePercent(double fraction);

    // Pages of the stored play list (pageops.cpp). Each answers once; 65285
    // when the program has no play list or the page is not found.
    // ns::AddPage: appends a scene whose page has a window per region of
    // template "tplID"; 0 {"pageID":1,"widgetContainers":[...]}.
    void addPage(const std::string& json, CompletionCallback callback);
    // ns::SetPageParams: replaces all scenes, layouts turned into percent
    // texts, a default constraint where none is given; 0 "Success", 65317
    // for an empty scene list (nothing stored).
    void setPageParams(const std::string& json, CompletionCallback callback);
    // ns::GetPageParam: 0 and the first scene's page when its id matches.
    void getPageParam(const std::string& json, CompletionCallback callback);
    // ns::GetPageParam: takes out the first scene whose page has that id.
    void deletePage(const std::string& json, CompletionCallback callback);
    // Runs f on the first scene's page when its id is the locator's page id
    // and stores the play list under the locator's program (also when f only
    // read); false, nothing stored, otherwise.
    bool analysisPageProgram(ns::Playlist& playlist, ns::WidgetInfo locator,
                             const std::function<void(ns::ScenePage&)>& f);

    // Widgets of a window of the first scene's page (widgetops.cpp); each
    // answers once, 65285 when the window is not found.
    // ns::AddWidget: appends the items with ids after the window's largest;
    // 0 {"widgetID":[...]}.
    void addWidget(const std::string& json, CompletionCallback callback);
    // ns::SetWidgetParamInfo: replaces every widget of that id; 0 "Success".
    void setWidgetParam(const std::string& json, CompletionCallback callback);
    // ns::GetWidgetParamInfo: 0 and the (last) widget of that id, "" when none.
    void getWidgetParam(const std::string& json, CompletionCallback callback);
    // ns::DeleteWidgetParamInfo: removes every widget of the listed ids.
    void deleteWidget(const std::string& json, CompletionCallback callback);
    // Runs f on the widget list of the locator's window of the first scene's
    // page and stores the play list; false, nothing stored, when not found.
    bool analysisWidgetProgram(ns::Playlist& playlist, ns::WidgetInfo locator,
                               const std::function<void(std::vector<ns::Widget>&)>& f);

    // --- page save (pagesave.cpp, pagemedia.cpp, pagedownload.cpp)
    // ns::SetPageParam: stores the whole page in the program's play list.
    // Without cloud media to fetch, one answer before returning: 0
    // {"type":"local"}, 65285 page not found, 65419 an earlier download
    // failed, 65317 a media name that is no plain file name. Otherwise the
    // download thread answers: 65362 progress records, then one final code
    // (0 {"type":"qelto"}, 65285, 2062 cancelled, 2027 or the transfer's
    // code, 16 stored play list unreadable). Saves of one editor run one
    // after the other; answers never overlap and none follow the final one.
    void setPageParam(const std::string& json, CompletionCallback callback);
    // Stops the running page media download (it then ends with 2062); the
    // request text is not read; (0, "Success").
    void cancelSetProgram(const std::string& json, CompletionCallback callback);
    // Stops this editor's running page media download only (it then ends
    // with 2062); other editors' saves go on.
    void cancelOwnPageSave();
    // The progress record of a page media download as compact JSON.
    static std::string getCallbackData(int64_t cur, int64_t total, int32_t state);
    // Deletes the files of the first path's folder that the list does not
    // name, when that folder lies inside the kit's root directory; files a
    // stored program references stay.
    void deleteOtherFile(const std::vector<std::string>& paths);
    // Core exit: the running page media download ends at once.
    void shutdownPageSave();

    // --- cloud programs (programcloud.cpp), on this editor's HTTP client with
    // the request's "qeltoToken". Each answers once, before it returns.
    // ns::GetQeltoProgramList: 0 and {"list"} of the first "count" programs;
    // 2027 no internet, 1 transfer failed, 65414 token expired, 1 a count,
    // workgroup, width or height that is no number, 16 bad JSON.
    void getQeltoProgramList(const std::string& json, CompletionCallback callback);
    // ns::DeleteQeltoProgram: (0, "success"), 512 no id exists, 513 other
    // refusals, the transfer's code when it failed.
    void deleteQeltoProgram(const std::string& json, CompletionCallback callback);
    // Deletes the downloaded cloud media (and thumbnails) no stored program
    // uses; the text is not read; (0, "Success").
    void clearLocalQeltoMedia(const std::string& json, CompletionCallback callback);
    // Deletes every path of files that used does not hold.
    void clearNotUsingMedia(const std::vector<std::string>& files, const std::vector<std::string>& used);
    // Hosts of the stored node table ("" when the key is unknown).
    std::string getNode(const std::string& lang, const std::string& nodeKey);
    std::string getBindUrl(const std::string& lang, const std::string& nodeKey);

    // Page templates. Each answers once: 65342 when no list is stored, 16 for
    // malformed JSON.
    // {"data":[{"data":[windows]}...]}: replaces the whole list with system
    // templates numbered from 1; (0, "Success").
    void setSystemTplInfo(const std::string& json, CompletionCallback callback);
    // Appends the first window list as a user template; (0, {"tplID":N}).
    void addTpl(const std::string& json, CompletionCallback callback);
    // Replaces windows and size of the template "tplID"; 65345 when absent.
    void editTpl(const std::string& json, CompletionCallback callback);
    // {"tplID":[ids]}: removes those templates; unknown ids are skipped.
    void deleteTpl(const std::string& json, CompletionCallback callback);
    // The user templates, request text unread.
    void getCustomerTpl(const std::string& json, CompletionCallback callback);
    // Start-up repair of the thirds of the 4th and 5th template; a template
    // or window that is not there is skipped. Throws on a malformed list.
    void adaptSystemTpl();
    // Stores the list as it is.
    void setTemplateData(const ns::Templates& templates);
    static bool findTplID(int32_t id, const std::vector<ns::Template>& list);

    // The six built-in layouts, as the request text of setSystemTplInfo.
    static const std::string& systemTemplateText();

private:
    // The first page's windows from the template or window of a creation
    // request; false when no template list is stored or the template is
    // missing or empty.
    bool firstPageWindows(const ns::CreateProgram& request, std::vector<ns::WidgetContainers>& windows);
    // Appends the first scene with its page to the stored play list.
    void addPageInfo(long long id, std::vector<ns::WidgetContainers> windows);
    // The regions of the last stored template with that id; false when no
    // template list is stored or none matched or it has no region.
    bool templateRegions(int32_t tplID, std::vector<ns::TemplateData>& regions);
    // One window per region, numbered from 1; percent turns a fraction into
    // a layout text.
    static std::vector<ns::WidgetContainers> regionWindows(const std::vector<ns::TemplateData>& regions,
                                                           std::string (*percent)(double));
    // File content of one stored document; applies the moves and default
    // schedules to the play list, and stores it unless pictureGroup.
    std::string programFileContent(long long id, DorvanFieldName field, const std::vector<ns::MediasPath>& moves,
                                   bool pictureGroup);
    // Caller holds m_mutex.
    ns::ProgramList listPrograms(bool resetMediaUrl);
    // The next user template id: one past the last stored template's id.
    void setTemplateID();
    // The stored list; false (after answering 65342) when none is stored.
    bool readTemplates(ns::Templates& templates, const char* operation, const CompletionCallback& callback);

    // Page save steps; the caller of each holds the save slot.
    void namePass();
    // Returns false after answering when a media name is unusable.
    bool mediaPass(const std::shared_ptr<PageSaveAnswers>& answers);
    void downloadThread(std::vector<ns::DownloadQeltoMediaInfo> queue, int64_t total,
                        std::shared_ptr<PageSaveAnswers> answers);
    void progressThread(int64_t total, std::shared_ptr<PageSaveAnswers> answers);
    bool downloadEntry(const ns::DownloadQeltoMediaInfo& entry, const std::shared_ptr<PageSaveAnswers>& answers);
    void downloadFailed(uint16_t code, const ns::DownloadQeltoMediaInfo& entry,
                        const std::shared_ptr<PageSaveAnswers>& answers);
    void sendAnalytics(const ns::DownloadQeltoMediaInfo& entry);
    // Stores the saved page; answers 0 with the download type, or 65285.
    void storeSavedPage(const std::shared_ptr<PageSaveAnswers>& answers);
    // Every stored play list as text, the saved page's stored form left out.
    std::vector<std::string> referencedFiles();

    IFtpClient& m_ftpClient;
    // Shared by every editor of the process: a cancel or a new save in one
    // affects the download of another.
    static std::atomic<bool> m_bIsStopDownloadMedia;
    std::unique_ptr<PlayFont> m_playFont;
    std::unique_ptr<ProgramSender> m_sender;
    int32_t m_nextTplId = 1;
    // One read-modify-write of the stored programs at a time: two host
    // threads editing one play list must not drop each other's change.
    std::recursive_mutex m_mutex;
    std::unique_ptr<HttpHelper> m_httpHelper;  // page media downloads, analytics
    std::unique_ptr<PageSaveState> m_pageSave;
};
