/*
 * Builds the cloud-program module. It owns the FTP client, a separate upload HTTP client, the
 * program editor, the cloud configurator, the converter and the send-status polls. It gives the
 * publisher references to several of these, plus a callback into convertProgram. Publishing calls
 * are forwarded to that publisher. Node lookup and the cloud headers are shared by the create and
 * edit requests.
 */
#include "qeltoprogram/qeltoprogram.h"

#include "cloudconfigurator/cloudconfigurator.h"
#include "cloudconfigurator/cloudhostlookup.h"
#include "datamanager/idatamanager.h"
#include "ftp/ftpclient.h"
#include "http/httphelper.h"
#include "http/ihttphelper.h"
#include "programeditor/programeditor.h"
#include "qeltoprogram/programprotoconversion.h"
#include "qeltoprogram/programpublisher.h"
#include "qeltoprogram/sendstatuspolls.h"

// Members start in declaration order, so the FTP client and upload client exist before the editor
// and configurator that receive references to them.
QeltoProgram::QeltoProgram(IDorvanRequester& requester, IDataManager& dataManager, IHttpHelper& http)
    : IModule(requester, dataManager),
      m_ihttpHelper(http),
      m_ftpClient(std::make_unique<FtpClient>(dataManager)),
      m_uploadHttp(std::make_unique<HttpHelper>()),
      m_programEditor(std::make_shared<ProgramEditor>(requester, dataManager, *m_ftpClient)),
      m_cloudConfigurator(std::make_shared<CloudConfigurator>(requester, dataManager, *m_uploadHttp)),
      m_protoConversion(std::make_shared<ProgramProtoConversion>(requester, dataManager, http)),
      m_polls(std::make_shared<SendStatusPolls>()) {
    // The publisher is made last, in the body, because it holds references to the editor, the
    // configurator and this module.
    m_publisher = std::make_unique<ProgramPublisher>(
        dataManager, http, *this, *m_programEditor, *m_cloudConfigurator,
        [this](const std::string& request, const std::string& programId, const std::string& programName) {
            return convertProgram(request, programId, programName);
        });
}

QeltoProgram::~QeltoProgram() {
    // The publisher goes first, since it refers to the editor and the configurator. The FTP
    // client, declared earlier, is destroyed only after the body ends, so it outlives the editor
    // that uses it.
    m_publisher.reset();
    // The converter and the configurator may use the editor's store; they go first.
    m_protoConversion.reset();
    m_cloudConfigurator.reset();
    m_programEditor.reset();
}

void QeltoProgram::shutdown() {
    m_polls->shutdown();
    m_programEditor->shutdownPageSave();
    m_uploadHttp->shutdown();
}

ProgramConversionResult QeltoProgram::convertProgram(const std::string& request, const std::string& programId,
                                                     const std::string& programName) {
    return m_protoConversion->editALLProgramQelto(request, programId, programName);
}

void QeltoProgram::uploadProgram(const std::string& json, CompletionCallback callback) {
    m_publisher->uploadProgram(json, std::move(callback));
}

void QeltoProgram::stopUploadProgram(const std::string& json, CompletionCallback callback) {
    m_publisher->stopUploadProgram(json, std::move(callback));
}

std::string QeltoProgram::getNode(const std::string& lang, const std::string& nodeKey) {
    return cloudhost::lookup(m_dataManager, lang, nodeKey, cloudhost::Kind::Node);
}

// The token is read from the store on each call, so headers always carry the currently stored
// cloud token.
std::vector<std::string> QeltoProgram::cloudHeaders() {
    return {"Content-type:application/json", "token:" + m_dataManager.clouldGetString(DorvanFieldName::CloudQeltoToken),
            "from:palmo"};
}
