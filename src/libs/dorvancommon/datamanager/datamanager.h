// The local store over the one SQLite connection of SqlOperation. Objects are
// empty and cheap: every DataManager reaches the same database, so a value
// written through one is read through any other. Tables come into being with
// their first write; each write of one record runs in one transaction under
// the store's lock, so concurrent writers never lose an update.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "idatamanager.h"

class DataManager : public IDataManager {
public:
    // The nine tables; names as existing database files hold them.
    static constexpr const char* m_tbCommonConfig = "commonconfig";
    static constexpr const char* m_tbTerminalInfo = "terminalinfo";
    static constexpr const char* m_tbProgramInfo = "programinfo";
    static constexpr const char* m_tbMediaInfo = "mediainfo";
    static constexpr const char* m_tbRegistrationLoginForm = "RegistrationLoginForm";
    static constexpr const char* m_tbFirmwareUpgradeForm = "firmwareUpgradeForm";
    static constexpr const char* m_tbFirmwareUpgradeDownloadedForm = "firmwareUpgradeDownloadedForm";
    static constexpr const char* m_tbFirmwareUpgradeFailedDownloadingForm = "firmwareUpgradeFailedDownloadingForm";
    static constexpr const char* m_tbBindingTerminalInfo = "bindingterminalinfo";

    // Field -> column name, one entry per DorvanFieldName value.
    static const std::map<DorvanFieldName, std::string> m_fieldNameMap;

    static DataManager& getInstance();

    // Opens (creating when missing) directory + name; the directory must exist
    // and end with "/". False when the file cannot be opened.
    bool init(const std::string& directory, const std::string& name);
    int close();
    // Drops one of the nine tables; false for any other name.
    bool removeTable(const std::string& table);
    // Column name of a field; the empty text for a value outside the vocabulary.
    static std::string getField(DorvanFieldName field);
    static std::string bool2string(bool value);

    void setString(DorvanFieldName field, const std::string& value) override;
    std::string getString(DorvanFieldName field) override;
    void setBoolWithSN(const std::string& sn, DorvanFieldName field, bool value) override;
    void setIntWithSN(const std::string& sn, DorvanFieldName field, int value) override;
    void setStringWithSN(const std::string& sn, DorvanFieldName field, const std::string& value) override;
    void setMapValueFromSN(const std::string& sn, const std::map<DorvanFieldName, std::string>& values) override;
    void setMapValueFromSNGrouped(const std::string& sn,
                                  const std::map<DorvanFieldName, std::string>& values) override;
    // Commits on the calling thread what grouped writes have gathered (test hook
    // beside the drains every other operation makes), and how many group
    // commits there have been.
    static void drainGroupedWrites();
    static uint64_t groupedCommits();
    Rows getAllDataFromSNTable() override;
    bool getBoolFromSN(const std::string& sn, DorvanFieldName field) override;
    int getIntFromSN(const std::string& sn, DorvanFieldName field) override;
    std::string getStringFromSN(const std::string& sn, DorvanFieldName field) override;
    bool deleteDataFromSN(const std::string& sn) override;
    void updateBoolWithSN(const std::string& sn, DorvanFieldName field, bool value) override;
    void batch(const std::function<void()>& work) override;

    void setStringWithProgramID(long long id, DorvanFieldName field, const std::string& value) override;
    std::string getStringFromProgramID(long long id, DorvanFieldName field) override;
    void deleteDataFromProgramID(long long id) override;
    long long getMaxProgramID() override;
    std::vector<long long> getProgramIDs() override;

    void setMD5WithMediaPath(const std::string& path, const std::string& md5) override;
    std::string getMD5FromMediaPath(const std::string& path) override;
    void setMediaDigest(const std::string& path, const MediaDigest& digest) override;
    MediaDigest getMediaDigest(const std::string& path) override;
    bool deleteDataFromMediaPath(const std::string& path) override;

    bool deleteRegistrationLoginForm() override;
    std::string clouldGetString(DorvanFieldName field) override;
    void clouldSetString(DorvanFieldName field, const std::string& value) override;

    void setBoolWithBindingSN(const std::string& sn, DorvanFieldName field, bool value) override;
    void setIntWithBindingSN(const std::string& sn, DorvanFieldName field, int value) override;
    void setStringWithBindingSN(const std::string& sn, DorvanFieldName field, const std::string& value) override;
    bool getBoolFromBindingSN(const std::string& sn, DorvanFieldName field) override;
    int getIntFromSNBindingSN(const std::string& sn, DorvanFieldName field) override;
    std::string getStringFromSNBindingSN(const std::string& sn, DorvanFieldName field) override;
    bool deleteDataFromBindingSN(const std::string& sn) override;
    Rows getAllDataFromBindingSNTable() override;

    void firmwareUpgradeSetString(long long row, DorvanFieldName field, const std::string& value) override;
    bool deleteFirmwareUpgradeForm() override;
    void firmwareUpgradeFailedDownloadingSetString(long long row, DorvanFieldName field,
                                                   const std::string& value) override;
    void firmwareUpgradeDownloadedSetString(long long row, DorvanFieldName field, const std::string& value) override;
    void firmwareUpgradeDownloadedSetString(const std::string& md5, DorvanFieldName field,
                                            const std::string& value) override;
    std::string firmwareUpgradeDownloadedGetRowsString() override;
    std::string firmwareUpgradeDownloadedGetString(const std::string& md5) override;
    std::string firmwareUpgradeDownloadedGetString(const int& position, DorvanFieldName field) override;
    std::string firmwareUpgradeFailedDownloadingGetString(const std::string& md5, DorvanFieldName field) override;
    void firmwareUpgradeFailedDownloadingSetString(const std::string& md5, DorvanFieldName field,
                                                   const std::string& value) override;
    std::string firmwareUpgradeFailedDownloadingGetRowsString() override;
    std::string firmwareUpgradeGetString(const int& position, DorvanFieldName field) override;
    std::string firmwareUpgradeGetString(const std::string& md5, DorvanFieldName field) override;
    std::string firmwareUpgradeNameGetString(const std::string& name, DorvanFieldName field) override;
    std::string firmwareUpgradeGetRowsString() override;
    bool deleteDataFromMD5(const std::string& md5) override;
};
