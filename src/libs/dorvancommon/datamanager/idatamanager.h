// The local store as the modules see it. Every value is named by a
// DorvanFieldName. Readers return their text by value: the store is read from
// host, network and worker threads at once, so no result is shared. Reads of a
// missing table, column, row or value give the empty text, false or 0; writes
// create the table, column or row they need. Safe from any thread.
#pragma once

#include <functional>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "dorvanfieldname.h"

class IDataManager {
public:
    using Rows = std::list<std::map<std::string, std::string>>;

    virtual ~IDataManager() = default;

    // SDK-wide settings: the one row of "commonconfig".
    virtual void setString(DorvanFieldName field, const std::string& value) = 0;
    virtual std::string getString(DorvanFieldName field) = 0;

    // Terminal records: "terminalinfo", one row per serial number. Flags are
    // stored as "1"/"0", integers as decimal text.
    virtual void setBoolWithSN(const std::string& sn, DorvanFieldName field, bool value) = 0;
    virtual void setIntWithSN(const std::string& sn, DorvanFieldName field, int value) = 0;
    virtual void setStringWithSN(const std::string& sn, DorvanFieldName field, const std::string& value) = 0;
    // Several columns of one record in one write.
    virtual void setMapValueFromSN(const std::string& sn, const std::map<DorvanFieldName, std::string>& values) = 0;
    // The same write of a record that exists (none is added), handed to a
    // writer that commits the writes of many records together; returns at
    // once. Every read and write through any data manager comes after it, as
    // if it had been committed on return.
    virtual void setMapValueFromSNGrouped(const std::string& sn,
                                          const std::map<DorvanFieldName, std::string>& values) = 0;
    virtual Rows getAllDataFromSNTable() = 0;
    virtual bool getBoolFromSN(const std::string& sn, DorvanFieldName field) = 0;
    virtual int getIntFromSN(const std::string& sn, DorvanFieldName field) = 0;
    virtual std::string getStringFromSN(const std::string& sn, DorvanFieldName field) = 0;
    // The empty serial number deletes every record.
    virtual bool deleteDataFromSN(const std::string& sn) = 0;
    // As setBoolWithSN on a record that exists; never adds one (failure
    // paths must not invent terminals).
    virtual void updateBoolWithSN(const std::string& sn, DorvanFieldName field, bool value) = 0;

    // Runs work's reads and writes as one transaction: one commit, and no
    // other thread's store access in between. Nests.
    virtual void batch(const std::function<void()>& work) = 0;

    // Program documents: "programinfo", one row per program number.
    virtual void setStringWithProgramID(long long id, DorvanFieldName field, const std::string& value) = 0;
    virtual std::string getStringFromProgramID(long long id, DorvanFieldName field) = 0;
    virtual void deleteDataFromProgramID(long long id) = 0;
    // The largest program number stored, 0 when none.
    virtual long long getMaxProgramID() = 0;
    // The stored program numbers from 1 up, ascending: walking these, not
    // 1..max, keeps a listing short when one number is huge.
    virtual std::vector<long long> getProgramIDs() = 0;

    // Media digests: "mediainfo", one row per file path. A digest is kept
    // with the size and modification time of the file it was taken from;
    // setMD5WithMediaPath records none (and clears any), so such a digest
    // never counts as current.
    struct MediaDigest {
        std::string md5;
        std::string size;        // bytes, decimal text
        std::string modifyTime;  // milliseconds since the epoch, decimal text
    };
    virtual void setMD5WithMediaPath(const std::string& path, const std::string& md5) = 0;
    virtual std::string getMD5FromMediaPath(const std::string& path) = 0;
    // All three written, and read, as one.
    virtual void setMediaDigest(const std::string& path, const MediaDigest& digest) = 0;
    virtual MediaDigest getMediaDigest(const std::string& path) = 0;
    virtual bool deleteDataFromMediaPath(const std::string& path) = 0;

    // Cloud login state: the one row of "RegistrationLoginForm".
    virtual bool deleteRegistrationLoginForm() = 0;
    virtual std::string clouldGetString(DorvanFieldName field) = 0;
    virtual void clouldSetString(DorvanFieldName field, const std::string& value) = 0;

    // Cloud-bound terminals: "bindingterminalinfo", as the terminal records.
    virtual void setBoolWithBindingSN(const std::string& sn, DorvanFieldName field, bool value) = 0;
    virtual void setIntWithBindingSN(const std::string& sn, DorvanFieldName field, int value) = 0;
    virtual void setStringWithBindingSN(const std::string& sn, DorvanFieldName field, const std::string& value) = 0;
    virtual bool getBoolFromBindingSN(const std::string& sn, DorvanFieldName field) = 0;
    virtual int getIntFromSNBindingSN(const std::string& sn, DorvanFieldName field) = 0;
    virtual std::string getStringFromSNBindingSN(const std::string& sn, DorvanFieldName field) = 0;
    virtual bool deleteDataFromBindingSN(const std::string& sn) = 0;
    virtual Rows getAllDataFromBindingSNTable() = 0;

    // Upgrade packages. Three tables: the cloud list "firmwareUpgradeForm",
    // the packages known to the device "firmwareUpgradeDownloadedForm" and the
    // started downloads "firmwareUpgradeFailedDownloadingForm". A row form
    // addresses the row whose key is the row number; rows are appended at key
    // "row count + 1", and the keys stay 1..count after deletions. A position
    // counts from 0 in the order SpecifiedModelSort, then PackageVersion, both
    // as text. Row counts are decimal text, the empty text for a missing table.
    virtual void firmwareUpgradeSetString(long long row, DorvanFieldName field, const std::string& value) = 0;
    virtual bool deleteFirmwareUpgradeForm() = 0;
    virtual void firmwareUpgradeFailedDownloadingSetString(long long row, DorvanFieldName field,
                                                           const std::string& value) = 0;
    virtual void firmwareUpgradeDownloadedSetString(long long row, DorvanFieldName field,
                                                    const std::string& value) = 0;
    // Updates the rows with that FirmwareMD5; creates nothing.
    virtual void firmwareUpgradeDownloadedSetString(const std::string& md5, DorvanFieldName field,
                                                    const std::string& value) = 0;
    virtual std::string firmwareUpgradeDownloadedGetRowsString() = 0;
    // The MD5 itself when a downloaded-package row holds it, else the empty text.
    virtual std::string firmwareUpgradeDownloadedGetString(const std::string& md5) = 0;
    virtual std::string firmwareUpgradeDownloadedGetString(const int& position, DorvanFieldName field) = 0;
    virtual std::string firmwareUpgradeFailedDownloadingGetString(const std::string& md5, DorvanFieldName field) = 0;
    // Updates the rows with that FirmwareMD5; creates nothing.
    virtual void firmwareUpgradeFailedDownloadingSetString(const std::string& md5, DorvanFieldName field,
                                                           const std::string& value) = 0;
    virtual std::string firmwareUpgradeFailedDownloadingGetRowsString() = 0;
    virtual std::string firmwareUpgradeGetString(const int& position, DorvanFieldName field) = 0;
    virtual std::string firmwareUpgradeGetString(const std::string& md5, DorvanFieldName field) = 0;
    virtual std::string firmwareUpgradeNameGetString(const std::string& name, DorvanFieldName field) = 0;
    virtual std::string firmwareUpgradeGetRowsString() = 0;
    // Deletes the started-download rows with that MD5 (every row for the empty text).
    virtual bool deleteDataFromMD5(const std::string& md5) = 0;
};
