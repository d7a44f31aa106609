#include "qeltoprogram/qeltoprogram.h"

#include "cloudconfigurator/cloudconfigurator.h"
#include "cloudconfigurator/cloudhostlookup.h"
#include "datamanager/idatamanager.h"
#include "ftp/ftpclient.h"
#include "http/ihttphelper.h"
#include "programeditor/programeditor.h"
#include "qeltoprogram/sendstatuspolls.h"

QeltoProgram::QeltoProgram(IDorvanRequester& requester, IDataManager& dataManager, IHttpHelper& http)
    : IModule(requester, dataManager),
      m_ihttpHelper(http),
      m_ftpClient(std::make_unique<FtpClient>(dataManager)),
      m_programEditor(std::make_shared<ProgramEditor>(requester, dataManager, *m_ftpClient)),
      m_cloudConfigurator(std::make_shared<CloudConfigurator>(requester, dataManager, http)),
      m_polls(std::make_shared<SendStatusPolls>()) {}

QeltoProgram::~QeltoProgram() {
    // The converter and the configurator may use the editor's store; they go first.
    m_protoConversion.reset();
    m_cloudConfigurator.reset();
    m_programEditor.reset();
}

void QeltoProgram::shutdown() {
    m_polls->shutdown();
    m_programEditor->shutdownPageSave();
}

std::string QeltoProgram::getNode(const std::string& lang, const std::string& nodeKey) {
    return cloudhost::lookup(m_dataManager, lang, nodeKey, cloudhost::Kind::Node);
}

std::vector<std::string> QeltoProgram::cloudHeaders() {
    return {"Content-type:application/json", "token:" + m_dataManager.clouldGetString(DorvanFieldName::CloudQeltoToken),
            "from:palmo"};
}
