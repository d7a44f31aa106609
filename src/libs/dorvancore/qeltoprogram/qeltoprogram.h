// Cloud programs: creating and editing programs on the cloud, sending one to
// the account's online players and following the send status, and publishing
// a stored local program (checks, creation, media upload, conversion, write).
// The module owns a second program editor (page store with media download), a
// second cloud configurator (media upload) and the local-to-cloud converter.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "completioncallback.h"
#include "dorvancorecommon/imodule.h"

class CloudConfigurator;
class FtpClient;
class HttpHelper;
class IHttpHelper;
class ProgramEditor;
class ProgramProtoConversion;
class ProgramPublisher;
class SendStatusPolls;
struct ProgramConversionResult;

namespace ns {
struct QeltoPlayerId;
struct UploadProgram;
}  // namespace ns

class QeltoProgram : public IModule {
public:
    QeltoProgram(IDorvanRequester& requester, IDataManager& dataManager, IHttpHelper& http);
    ~QeltoProgram() override;

    // Core exit: the editor's page save and every send-status poll end now.
    void shutdown();

    // Node host of the stored node table ("" when the key is unknown).
    std::string getNode(const std::string& lang, const std::string& nodeKey);
    // "Content-type", "token:" with the stored cloud token, "from:palmo".
    std::vector<std::string> cloudHeaders();

    // ---- sending and send status (qeltosend.cpp)
    // ns::PalmoSendQeltoProgram: posts a plan for those requested serial
    // numbers the cloud lists online. One answer: 0 "Success"; 2027 no player
    // online, transfer or HTTP failure; 2048 timed out; 65421 none requested
    // is online; 500 no status; 65420 the cloud refused; 16 bad JSON.
    void sendQeltoProgram(const std::string& json, CompletionCallback callback);
    // ns::GetQeltoSendStatus4Palmo: polls the players' download progress once
    // a period on a worker: 0 with {"list"} per reading, 2027, 65414, 65430,
    // 16 for a reply that is no JSON. Ends after its first non-zero answer's
    // caller stopped listening, or with 65429 a period after a stop.
    void getQeltoSendStatus(const std::string& json, CompletionCallback callback);
    // The same, for callers that can tell when they stop listening: the poll
    // ends, silent, once listening() is false.
    void followSendStatus(const std::string& json, CompletionCallback callback, std::function<bool()> listening);
    // Stops every running poll; the text is not read; (0, "Success").
    void stopQeltoSendStatus(const std::string& json, CompletionCallback callback);
    // Polls not yet ended (their last answer included).
    size_t runningSendStatusPolls() const;
    // The account's online players (first 1000), serial number and player id.
    std::vector<ns::QeltoPlayerId> getQeltoPlayerList(const std::string& lang, const std::string& nodeKey);

    // ---- cloud program requests (qeltocreate.cpp)
    // {"id"}: the cloud's program as it came, host from the last cloud login.
    void getQeltoProgramInfo(const std::string& json, CompletionCallback callback);
    // ns::CreateQeltoProgramForPalmo: creates an empty cloud program.
    void createNewQeltoProgram(const std::string& json, CompletionCallback callback);
    // ns::EditProgramQeltoForPalmo: writes the document to the program its
    // "id" names; the cloud's answer as it came.
    void editQeltoPrograms(const std::string& json, CompletionCallback callback);
    // The create body of a publication; "" when the page or stored play list
    // cannot be read (nothing is to be posted then).
    std::string getCreateQeltoProgramData(const ns::UploadProgram& upload);
    // POST of a create body: 0 with the reply, 65422 name in use, 2027, 16,
    // 1 without status, 65432 any other status.
    void createQeltoProgram(const std::string& body, const std::string& node, const std::string& lang,
                            CompletionCallback callback);
    // PUT of a document to program programId; the HTTP answer unchanged.
    void editQeltoProgram(const std::string& document, int programId, const std::string& node,
                          const std::string& lang, CompletionCallback callback);

    // ---- publishing (qeltoprogram/programpublisher.h)
    void uploadProgram(const std::string& json, CompletionCallback callback);
    void stopUploadProgram(const std::string& json, CompletionCallback callback);

private:
    // The cloud document of a publication's stored program.
    ProgramConversionResult convertProgram(const std::string& request, const std::string& programId,
                                           const std::string& programName);
    void postCreate(const std::string& body, const std::string& node, const std::string& lang, bool refusedIsJson,
                    CompletionCallback callback);

    IHttpHelper& m_ihttpHelper;
    std::unique_ptr<FtpClient> m_ftpClient;  // only the editor's transfers

    // The media uploads of publications run on a client of their own, so
    // that stopping one ends no other module's transfers.
    std::unique_ptr<HttpHelper> m_uploadHttp;

    std::shared_ptr<ProgramEditor> m_programEditor;
    std::shared_ptr<CloudConfigurator> m_cloudConfigurator;
    std::shared_ptr<ProgramProtoConversion> m_protoConversion;
    std::shared_ptr<SendStatusPolls> m_polls;
    // Publications: their stage and cloud program id live there.
    std::unique_ptr<ProgramPublisher> m_publisher;
};
