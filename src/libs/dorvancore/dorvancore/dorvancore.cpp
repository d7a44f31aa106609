#include "dorvancore/dorvancore.h"

#include <iostream>
#include <thread>

#include <nlohmann/json.hpp>

#include "acquisitionreceiver/acquisitionreceiver.h"
#include "advancedfeatures/advancedfeatures.h"
#include "appmanager/appmanager.h"
#include "batchsetapi/batchsetapi.h"
#include "burypoint/burypoint.h"
#include "cloudconfigurator/cloudconfigurator.h"
#include "databasemigration/databasemigration.h"
#include "datamanager/datamanager.h"
#include "datamanager/sqloperation.h"
#include "modulecommon/backgroundwork.h"
#include "dorvancore/exportsearch.h"
#include "dorvancore/dorvan_startup.h"
#include "dorvancorecommon/dorvancorecommon.h"
#include "dorvancorecommon/dorvanrequester.h"
#include "dorvancoreassist/dorvancoreassist.h"
#include "dorvanconfig/dorvanconfig.h"
#include "dorvanerror.h"
#include "dorvansettings.h"
#include "ftp/ftpclient.h"
#include "http/httphelper.h"
#include "ipaudio/ipaudio.h"
#include "kelmfunc.h"
#include "lightcontroller/lightcontroller.h"
#include "login/login.h"
#include "logupload/logupload.h"
#include "feedback/feedback.h"
#include "filemanager/filemanager.h"
#include "ledsplicer/ledsplicer.h"
#include "listmanager/listmanager.h"
#include "login/serchterminal.h"
#include "modulecommon/terminalrequest.h"
#include "monitorconfigurator/monitorconfigurator.h"
#include "networkconfigurator/networkconfigurator.h"
#include "nodeserverlist/nodeserverlist.h"
#include "oculoconfigurator/oculoconfigurator.h"
#include "playerpath.h"
#include "playfont/playfont.h"
#include "playlogger/playlogger.h"
#include "powercontroller/powercontroller.h"
#include "programeditor/programeditor.h"
#include "qeltoprogram/qeltoprogram.h"
#include "powermanager/powermanager.h"
#include "radiofrequency/radiofrequency.h"
#include "runninglogger/runninglogger.h"
#include "screenconfiguration/screenconfiguration.h"
#include "screenmanager/screenmanager.h"
#include "sensor/sensor.h"
#include "statuscollector/statuscollector.h"
#include "spdlogger.h"
#include "switchcontroller/switchcontroller.h"
#include "tcp/tcphelper.h"
#include "timezonelist/timezonelist.h"
#include "updatehelper/updatehelper.h"
#include "usbtuplo/usbtuplo.h"
#include "usermanager/usermanager.h"
#include "verifytime/verifytime.h"
#include "temperaturecontroller/temperaturecontroller.h"
#include "videosourcecontroller/videosourcecontroller.h"
#include "volumecontroller/volumecontroller.h"
#include "vpnconnection/vpnconnection.h"

namespace {

const char* const kLogDir = "/log/";
const char* const kLogFile = "dorvancore.log";
const char* const kDbDir = "/db/";
const char* const kDbFile = "dorvancore.db";
const char* const kIosPlatform = "ios";
const char* const kEmptyPermission = R"({"mask":[]})";
const char* const kFailedDownload = "3";
constexpr int kLogFileMB = 5;
constexpr int kLogFiles = 10;
constexpr int64_t kSearchRecreatePauseMs = 300;
// How long process exit waits for start-up work still running: a little more
// than the longest a start-up transfer can take (the usage report's 30 s
// limit, a list's three tries of 5 s), so that none outlives what it uses.
constexpr int64_t kExitWaitMs = 40000;
// How long exit waits for a host callback of an open search window to return.
constexpr int64_t kSearchExitWaitMs = 2000;

// The batch module's view of the slots, read at each use.
class CoreBatchPeers : public IBatchPeers {
public:
    explicit CoreBatchPeers(const DorvanCore& core) : m_core(core) {}
    std::shared_ptr<SerchTerminal> search() const override { return m_core.module<SerchTerminal>(); }
    std::shared_ptr<Login> login() const override { return m_core.module<Login>(); }
    std::shared_ptr<ScreenConfiguration> screen() const override { return m_core.module<ScreenConfiguration>(); }

private:
    const DorvanCore& m_core;
};

}  // namespace

DorvanCore& DorvanCore::getInstance() {
    static DorvanCore instance;
    return instance;
}

DorvanCore::DorvanCore()
    : m_work(BackgroundWork::create()),
      m_startupHttpHelper(std::make_shared<HttpHelper>()),
      m_requester(std::make_unique<DorvanRequester>(std::make_unique<TcpHelper>())),
      m_dataManager(std::make_unique<DataManager>()),
      m_httpHelper(std::make_unique<HttpHelper>()),
      m_ftpClient(std::make_unique<FtpClient>(*m_dataManager)) {
    // Made before the core so that they are destroyed after it: start-up work
    // still running at exit may use them until the core's destructor stops it.
    SqlOperation::getInstance();
    DataManager::getInstance();
    m_buryPoint = std::make_unique<BuryPoint>(m_work);
}

DorvanCore::~DorvanCore() {
    // Open search windows end first, and the search channel stops even while
    // a host thread still holds the module: no answer may reach a callback
    // or the log once they are gone.
    endOpenSearches(dorvan::scaledMs(kSearchExitWaitMs));
    std::shared_ptr<SerchTerminal> search = module<SerchTerminal>();
    if (search) search->shutdown();
    // Transfers still on their way end now instead of running out their
    // time-outs; the wait below then only covers their last handlers.
    m_startupHttpHelper->shutdown();
    if (m_buryPoint) m_buryPoint->stop();
    m_work->stop(dorvan::scaledMs(kExitWaitMs));
    // Module transfers (screenshots, card files) end now; their workers use
    // the requester and the store.
    m_ftpClient->terminatePut();
    if (std::shared_ptr<ProgramEditor> editor = module<ProgramEditor>()) editor->shutdownPageSave();
    if (std::shared_ptr<QeltoProgram> cloudPrograms = module<QeltoProgram>()) cloudPrograms->shutdown();
    modulecommon::stopWorkers(dorvan::scaledMs(kExitWaitMs));
    // Reply handlers run on the transport's thread and use the store; the
    // transport goes first so that none runs once the store is gone.
    m_requester.reset();
}

void DorvanCore::setPlatform(const std::string& platform) { m_platform = platform; }

std::string DorvanCore::platform() const { return m_platform; }

int DorvanCore::init(const std::string& rootPath, const std::string& credentials, int32_t callerKind) {
    // One start-up at a time: a second caller waits and then runs as a repeated init.
    std::lock_guard<std::mutex> initLock(m_initMutex);
    int status = initCore(rootPath, callerKind);
    if (status != DORVAN_SUCCESS) return status;

    std::string version = DorvanConfigInfo::getInstance().getSDKVersion();
    DataManager& store = DataManager::getInstance();
    store.setString(DorvanFieldName::SDKRootDir, rootPath);
    seedTemplates();
    startStartupThread();
    // The credentials text itself never reaches the log.
    DLOG_DEBUG("dorvancore init ok: version={}, path={}, credentials={}", version, rootPath,
               credentials.empty() ? "(none)" : "(given)");
    m_buryPoint->uploadInit();
    DLOG_DEBUG("dorvancore  init ok");
    return DORVAN_SUCCESS;
}

int DorvanCore::initCore(const std::string& rootPath, int32_t callerKind) {
    if (m_logReady) {
        // An earlier start-up that could not open the database tries again.
        if (!m_modulesReady) return openStore(rootPath);
        if (m_platform == kIosPlatform) recreateSearchModule();
        return DORVAN_SUCCESS;
    }

    // The root's bytes name the folders of the log and the store alike; no
    // text conversion, which would mangle a name that is not UTF-8.
    std::string logDir = rootPath + kLogDir;
    PlayerPath::createDir(logDir);
    std::string logFile = logDir + kLogFile;
    if (!SpdLogger::init(logFile, kLogFileMB, kLogFiles, LogLevel::debug, nullptr, true)) return ERR_LOG_INIT;
    m_logReady = true;

    DorvanCoreCommon::setSource(callerKind, g_platform);
    return openStore(rootPath);
}

int DorvanCore::openStore(const std::string& rootPath) {
    std::string dbDir = rootPath + kDbDir;
    PlayerPath::createDir(dbDir);
    if (!DataManager::getInstance().init(dbDir, kDbFile)) {
        DLOG_ERROR("dorvancore db init failed: {}", dbDir + kDbFile);
        return ERR_DATABASE_INIT;
    }
    DLOG_DEBUG("dorvancore db & log init ok");
    initDorvancore();
    m_modulesReady = true;
    std::cout << "qdebug init ok " << std::endl;
    cleanUpStore();
    markFailedDownloads();
    return DORVAN_SUCCESS;
}

void DorvanCore::recreateSearchModule() {
    DLOG_WARN("dorvancore  init ok0000");
    {
        std::lock_guard<std::mutex> lk(m_slotMutex);
        m_serchTerminal.reset();
    }
    DLOG_WARN("dorvancore  init ok1111");
    std::this_thread::sleep_for(dorvan::scaledMs(kSearchRecreatePauseMs));
    DLOG_WARN("dorvancore  init ok2222");
    buildSearchModule();
    DLOG_WARN("dorvancore  init ok3333");
}

void DorvanCore::cleanUpStore() {
    DataManager& store = *m_dataManager;
    auto form = [&store](DorvanFieldName field) { return store.clouldGetString(field); };
    // A half-written or stale cloud login form is dropped; each rule reads afresh.
    if (form(DorvanFieldName::CloudUserName).empty() && !form(DorvanFieldName::UserPermision).empty())
        store.deleteRegistrationLoginForm();
    if (form(DorvanFieldName::UserPermision) == kEmptyPermission) store.deleteRegistrationLoginForm();
    if (form(DorvanFieldName::PlatformLang).empty()) store.deleteRegistrationLoginForm();
}

void DorvanCore::markFailedDownloads() {
    DataManager& store = DataManager::getInstance();
    // Text that is not a number (no table, no database) counts as no rows.
    long long count = stringToLongLong(store.firmwareUpgradeFailedDownloadingGetRowsString());
    std::cout << "firmwareUpgradeFailedDownloading rows " << count << std::endl;
    for (long long row = 1; row <= count; ++row)
        store.firmwareUpgradeFailedDownloadingSetString(row, DorvanFieldName::DownloadCompleted, kFailedDownload);
}

void DorvanCore::seedTemplates() {
    std::shared_ptr<ProgramEditor> editor = module<ProgramEditor>();
    if (!editor) return;
    if (DataManager::getInstance().getString(DorvanFieldName::PROGRAMTEMPLATE).empty()) {
        editor->setSystemTplInfo(ProgramEditor::systemTemplateText(), [](uint16_t code, const char* text) {
            if (code != DORVAN_SUCCESS) DLOG_ERROR("seeding system templates failed: {} {}", code, text);
        });
    }
    try {
        editor->adaptSystemTpl();
    } catch (const std::exception& e) {
        // A list the host stored that does not parse stays as it is.
        DLOG_ERROR("adapting system templates failed: {}", e.what());
    }
}

// The module table in the order start-up builds it. A module whose subsystem
// is not part of the kit yet keeps its slot empty; adding one is its include
// above and its line here.
void DorvanCore::initDorvancore() {
    std::lock_guard<std::mutex> lk(m_slotMutex);
    buildSearchModuleLocked();
    m_login = std::make_shared<Login>(*m_requester, *m_dataManager, *m_httpHelper);
    m_verfityTime = std::make_shared<VerfityTime>(*m_requester, *m_dataManager);
    m_oculoConfigurator = std::make_shared<OculoConfigurator>(*m_requester, *m_dataManager, *m_httpHelper);
    m_screenManager = std::make_shared<ScreenManager>(*m_requester, *m_dataManager, *m_ftpClient);
    m_advancedFeatures = std::make_shared<AdvancedFeatures>(*m_requester, *m_dataManager);
    m_lightController = std::make_shared<LightController>(*m_requester, *m_dataManager);
    m_switchController = std::make_shared<SwitchController>(*m_requester, *m_dataManager);
    m_videoSourceController = std::make_shared<VideoSourceController>(*m_requester, *m_dataManager);
    m_statusCollector = std::make_shared<StatusCollector>(*m_requester, *m_dataManager);
    m_networkConfigurator = std::make_shared<NetworkConfigurator>(*m_requester, *m_dataManager,
                                                                  NetworkConfigurator::pingKnownHostsSetting());
    m_appManager = std::make_shared<AppManager>(*m_requester, *m_dataManager);
    m_listManager = std::make_shared<ListManager>(*m_requester, *m_dataManager, *m_ftpClient);
    m_programEditor = std::make_shared<ProgramEditor>(*m_requester, *m_dataManager, *m_ftpClient);
    m_updateHelper = std::make_shared<UpdateHelper>(*m_requester, *m_dataManager, *m_ftpClient, *m_httpHelper);
    m_userManager = std::make_shared<UserManager>(*m_requester, *m_dataManager);
    m_databaseMigration = std::make_shared<DatabaseMigration>(*m_requester, *m_dataManager);
    m_feedback = std::make_shared<Feedback>(*m_requester, *m_dataManager, *m_httpHelper);
    m_temperatureController = std::make_shared<TemperatureController>(*m_requester, *m_dataManager);
    m_volumeController = std::make_shared<VolumeController>(*m_requester, *m_dataManager);
    m_screenConfiguration = std::make_shared<ScreenConfiguration>(*m_requester, *m_dataManager, *m_ftpClient);
    m_ledSplicer = std::make_shared<LEDSplicer>(*m_requester, *m_dataManager, *m_ftpClient);
    m_nodeServerList = std::make_shared<NodeServerList>(*m_requester, *m_dataManager, *m_httpHelper);
    m_timeZoneList = std::make_shared<TimeZoneList>(*m_requester, *m_dataManager, *m_ftpClient);
    m_dorvanCoreAssist = std::make_shared<DorvanCoreAssist>(*m_requester, *m_dataManager, *m_ftpClient);
    m_cloudConfigurator = std::make_shared<CloudConfigurator>(*m_requester, *m_dataManager, *m_httpHelper);
    m_monitorConfigurator = std::make_shared<MonitorConfigurator>(*m_requester, *m_dataManager);
    m_powerManager = std::make_shared<PowerManager>(*m_requester, *m_dataManager);
    m_vpnConnection = std::make_shared<VPNConnection>(*m_requester, *m_dataManager);
    m_playLogger = std::make_shared<PlayLogger>(*m_requester, *m_dataManager);
    m_playFont = std::make_shared<PlayFont>(*m_requester, *m_dataManager, *m_ftpClient);
    m_runningLogger = std::make_shared<RunningLogger>(*m_requester, *m_dataManager);
    m_fileManager = std::make_shared<FileManager>(*m_requester, *m_dataManager);
    m_acquisitionReceiver = std::make_shared<AcquisitionReceiver>(*m_requester, *m_dataManager);
    m_usbTuplo = std::make_shared<USBTuplo>(*m_requester, *m_dataManager);
    m_radioFrequency = std::make_shared<RadioFrequency>(*m_requester, *m_dataManager);
    m_ipAudio = std::make_shared<IPAudio>(*m_requester, *m_dataManager);
    m_sensor = std::make_shared<Sensor>(*m_requester, *m_dataManager);
    m_powerController = std::make_shared<PowerController>(*m_requester, *m_dataManager);
    m_batchSetAPI = std::make_shared<BatchSetAPI>(*m_requester, *m_dataManager);
    m_batchSetAPI->setPeers(std::make_shared<CoreBatchPeers>(*this));
    m_logsDownloadAndUpload =
        std::make_shared<LogsDownloadAndUpload>(*m_requester, *m_dataManager, *m_ftpClient, *m_httpHelper);
    m_qeltoProgram = std::make_shared<QeltoProgram>(*m_requester, *m_dataManager, *m_httpHelper);
}

void DorvanCore::buildSearchModule() {
    std::lock_guard<std::mutex> lk(m_slotMutex);
    buildSearchModuleLocked();
}

void DorvanCore::buildSearchModuleLocked() {
    m_serchTerminal = std::make_shared<SerchTerminal>();
}

namespace {

const char* const kTimeHostPath = "/qelto_api_host/timehost.json";
const char* const kNodeHostPath = "/qelto_api_host/host.json";
const char* const kNodeListPath = "/qelto_api_host/nodes_test.json";
const char* const kRegionSwitchPath = "/qelto_api_host/platform.json";
const char* const kDefaultRegionSwitch =
    R"({"cn":1,"jp":0,"eu":1,"au":1,"in":1,"us":1,"sit":0,"sit2":1,"uat":1})";

std::string downloadUrl(std::string base, const char* path) {
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + path;
}

}  // namespace

bool DorvanCore::isRegionSwitch(const std::string& text) {
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || doc.empty()) return false;
    for (const auto& flag : doc.items())
        if (flag.key().empty() || !flag.value().is_number_integer()) return false;
    return true;
}

const char* DorvanCore::defaultRegionSwitch() { return kDefaultRegionSwitch; }

void DorvanCore::onRegionReply(uint16_t code, const std::string& text) {
    DLOG_DEBUG("httpQeltoNodeServerRequest1111");
    DataManager& store = DataManager::getInstance();
    if (store.getString(DorvanFieldName::HOST_PLATFORM).empty()) store.setString(DorvanFieldName::HOST_PLATFORM, kDefaultRegionSwitch);
    if (code != DORVAN_SUCCESS) {
        store.setString(DorvanFieldName::HOST_PLATFORM, kDefaultRegionSwitch);
    } else if (isRegionSwitch(text)) {
        store.setString(DorvanFieldName::HOST_PLATFORM, text);
        DLOG_DEBUG("httpQeltoNodeServerRequest3333");
    } else {
        // Anything else would make the cloud login misread every region.
        DLOG_WARN("region switch refused, not an object of region flags: {}", text);
        store.setString(DorvanFieldName::HOST_PLATFORM, kDefaultRegionSwitch);
    }
}

void DorvanCore::startStartupThread() {
    std::shared_ptr<HttpHelper> http = m_startupHttpHelper;
    std::shared_ptr<BackgroundWork> work = m_work;
    std::string base = dorvan::Settings::get().downloadBase;
    work->spawn([http, work, base]() {
        work->run([&] {
            DataManager& store = DataManager::getInstance();
            if (base.empty()) {
                DLOG_DEBUG("start-up downloads off: no download base set");
                store.setString(DorvanFieldName::HOST_PLATFORM, kDefaultRegionSwitch);
                return;
            }
            // Each transfer ends on an HTTP worker thread, possibly during
            // exit: it holds a token until its reply is handled, and the exit
            // path waits for the tokens.
            auto settled = [](std::shared_ptr<void> token) {
                return [token](uint16_t, const char*) {};
            };
            DLOG_DEBUG("httpQeltoNodeServerRequest4444");
            if (auto token = work->hold()) http->httpTimeServerRequest(downloadUrl(base, kTimeHostPath), settled(token));
            DLOG_DEBUG("httpQeltoNodeServerRequest5555");
            if (auto token = work->hold()) http->httpNodeServerRequest(downloadUrl(base, kNodeHostPath), settled(token));
            DLOG_DEBUG("httpQeltoNodeServerRequest6666");
            if (auto token = work->hold())
                http->httpQeltoNodeServerRequest(downloadUrl(base, kNodeListPath), settled(token));
            DLOG_DEBUG("httpQeltoNodeServerRequest0000");
            store.setString(DorvanFieldName::HOST_PLATFORM, kDefaultRegionSwitch);
            if (auto token = work->hold()) {
                http->httpGet(downloadUrl(base, kRegionSwitchPath), [work, token](uint16_t code, const char* text) {
                    std::string body = text ? text : "";
                    work->run([&] { onRegionReply(code, body); });
                });
            }
            DLOG_DEBUG("httpQeltoNodeServerRequest2222");
        });
    });
}
