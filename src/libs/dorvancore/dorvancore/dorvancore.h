// The one process-wide object behind the exported functions: it owns the
// transports, the store and the feature modules and starts them through init.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

// The 42 feature modules in the order of their slots (the reverse of the
// order they are released in at exit). X(class, slot member).
#define DORVAN_MODULE_SLOTS(X)                          \
    X(SerchTerminal, m_serchTerminal)                   \
    X(Login, m_login)                                   \
    X(VerfityTime, m_verfityTime)                       \
    X(OculoConfigurator, m_oculoConfigurator)           \
    X(ScreenManager, m_screenManager)                   \
    X(AdvancedFeatures, m_advancedFeatures)             \
    X(LightController, m_lightController)               \
    X(SwitchController, m_switchController)             \
    X(VideoSourceController, m_videoSourceController)   \
    X(StatusCollector, m_statusCollector)               \
    X(NetworkConfigurator, m_networkConfigurator)       \
    X(AppManager, m_appManager)                         \
    X(ListManager, m_listManager)                       \
    X(UpdateHelper, m_updateHelper)                     \
    X(ProgramEditor, m_programEditor)                   \
    X(UserManager, m_userManager)                       \
    X(DatabaseMigration, m_databaseMigration)           \
    X(Feedback, m_feedback)                             \
    X(TemperatureController, m_temperatureController)   \
    X(VolumeController, m_volumeController)             \
    X(CloudConfigurator, m_cloudConfigurator)           \
    X(MonitorConfigurator, m_monitorConfigurator)       \
    X(ScreenConfiguration, m_screenConfiguration)       \
    X(LEDSplicer, m_ledSplicer)                         \
    X(NodeServerList, m_nodeServerList)                 \
    X(TimeZoneList, m_timeZoneList)                     \
    X(DorvanCoreAssist, m_dorvanCoreAssist)             \
    X(PowerManager, m_powerManager)                     \
    X(VPNConnection, m_vpnConnection)                   \
    X(PlayLogger, m_playLogger)                         \
    X(PlayFont, m_playFont)                             \
    X(RunningLogger, m_runningLogger)                   \
    X(FileManager, m_fileManager)                       \
    X(AcquisitionReceiver, m_acquisitionReceiver)       \
    X(RadioFrequency, m_radioFrequency)                 \
    X(USBTuplo, m_usbTuplo)                             \
    X(IPAudio, m_ipAudio)                               \
    X(Sensor, m_sensor)                                 \
    X(PowerController, m_powerController)               \
    X(BatchSetAPI, m_batchSetAPI)                       \
    X(LogsDownloadAndUpload, m_logsDownloadAndUpload)   \
    X(QeltoProgram, m_qeltoProgram)

#define DORVAN_DECLARE_MODULE_CLASS(cls, member) class cls;
DORVAN_MODULE_SLOTS(DORVAN_DECLARE_MODULE_CLASS)
#undef DORVAN_DECLARE_MODULE_CLASS

class HttpHelper;
class FtpClient;
class BuryPoint;
class BackgroundWork;
class DataManager;
class DorvanRequester;

// Caller kind recorded as the request source's type.
enum DorvanCallerKind : int32_t { en_CALLER_INIT = 0, en_CALLER_DORVANCORE = 1 };

class DorvanCore {
public:
    // Created on the first call from any thread, destroyed at process exit.
    static DorvanCore& getInstance();

    DorvanCore(const DorvanCore&) = delete;
    DorvanCore& operator=(const DorvanCore&) = delete;

    void setPlatform(const std::string& platform);
    // The whole start-up: 0, 65286 (log) or 65287 (database).
    int init(const std::string& rootPath, const std::string& credentials, int32_t callerKind);
    // The part that runs once: log, request source, database, modules, clean-up.
    int initCore(const std::string& rootPath, int32_t callerKind);
    // Builds the module table in its fixed order.
    void initDorvancore();

    // A copy of the slot of module class M; empty before a successful init and
    // while M's subsystem is not part of the kit.
    template <class M>
    std::shared_ptr<M> module() const {
        std::lock_guard<std::mutex> lk(m_slotMutex);
        return const_cast<DorvanCore*>(this)->slotOf(static_cast<M*>(nullptr));
    }

    std::string platform() const;

    // The region switch stored before any download answers, and the check a
    // downloaded one must pass: a JSON object of integer flags per region.
    static const char* defaultRegionSwitch();
    static bool isRegionSwitch(const std::string& text);
    // The region download's reply handler.
    static void onRegionReply(uint16_t code, const std::string& text);

private:
    // Owned helpers, declared before the slots so that every module is
    // released while the helpers it refers to still exist.
    std::shared_ptr<BackgroundWork> m_work;           // detached start-up work
    // Start-up downloads of every init: one client, so exit can end them all.
    const std::shared_ptr<HttpHelper> m_startupHttpHelper;
    std::unique_ptr<DorvanRequester> m_requester;     // owns the TCP helper
    std::unique_ptr<DataManager> m_dataManager;
    std::unique_ptr<HttpHelper> m_httpHelper;         // the modules' cloud client
    std::unique_ptr<FtpClient> m_ftpClient;           // the modules' terminal file transfers
    std::string m_platform;
    std::unique_ptr<BuryPoint> m_buryPoint;
    bool m_logReady = false;      // the initialised mark: the log is up
    bool m_modulesReady = false;  // database open and modules built
    mutable std::mutex m_slotMutex;
    std::mutex m_initMutex;  // init runs once at a time

public:
    // Module slots, in declared order (see DORVAN_MODULE_SLOTS).
#define DORVAN_DECLARE_MODULE_SLOT(cls, member) std::shared_ptr<cls> member;
    DORVAN_MODULE_SLOTS(DORVAN_DECLARE_MODULE_SLOT)
#undef DORVAN_DECLARE_MODULE_SLOT

private:
    DorvanCore();
    ~DorvanCore();

#define DORVAN_DECLARE_SLOT_ACCESS(cls, member) \
    std::shared_ptr<cls>& slotOf(cls*) { return member; }
    DORVAN_MODULE_SLOTS(DORVAN_DECLARE_SLOT_ACCESS)
#undef DORVAN_DECLARE_SLOT_ACCESS

    int openStore(const std::string& rootPath);
    void recreateSearchModule();
    void buildSearchModule();
    void buildSearchModuleLocked();
    void cleanUpStore();
    void markFailedDownloads();
    void seedTemplates();
    void startStartupThread();
};
