// Small host-side services: file search and listing, JSON file writing,
// folder clearing, digests (with the store's digest cache), path and name
// splitting, times, the saved FTP listing parser and reachability checks.
// No state of its own; any thread may call any operation.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "jsonserializer/fileinfo.h"

class IDataManager;
namespace ns {
struct SendProgramFilePaths;
}

class DorvanCommon {
public:
    // Uses the process-wide store.
    DorvanCommon();
    explicit DorvanCommon(IDataManager& store);

    IDataManager& store() const { return *m_store; }

    // Matches of the patterns below dir (deepest first), appended to out.
    static std::vector<std::string> searchFile(const std::string& dir, const std::vector<std::string>& patterns,
                                               std::vector<std::string>& out);
    static bool writeJsonFile(const std::string& path, const std::string& text);
    // Deletes the plain files of dir; true when dir exists.
    static bool clearFile(const std::string& dir);
    // Removes dir with everything below it; true when dir existed.
    static bool clearAllFile(const std::string& dir);
    static bool createDir(const std::string& path);
    static std::vector<std::string> getFileNames(const std::string& dir);
    static int64_t getSignalFileSize(const std::string& path);
    // Sum of the sizes of the media files (the keys of mediasPath).
    static int64_t getFileTotalSize(const ns::SendProgramFilePaths& paths);

    static std::string getStringMD5(const std::string& text);
    // Digest of a file, the one digest cache of the kit: a digest stored for
    // the path is used while the file's size and modification time match
    // those stored with it (an empty one never counts); otherwise the file is
    // read, and with storeIt the new digest replaces the stored one. "" when
    // the path is empty or the file cannot be read.
    std::string getFileMD5(const std::string& path, bool storeIt);

    static std::string intToString(int32_t value);
    static int32_t programNameToProgramID(const std::string& name);
    static std::string spliteString(const std::string& path);
    static std::string spliteStringGetSuffix(const std::string& name);
    static std::string throughNameGetMD5(const std::string& name);

    // "yyyy-MM-dd hh:mm:ss" taken as UTC -> seconds since the epoch; nothing
    // for text that does not read as such a time (or lies before 1970).
    static std::optional<int64_t> timeToUTCMill(const std::string& text);
    static std::string getCurrentTime();
    static uint32_t getCurrentTime2Int();
    static std::string getCurrentTime2MilliSecond();

    // Files of a saved FTP "LIST" reply; folders and names unsafe as local
    // file names are left out.
    static std::vector<ns::FileInfo> getFTPFileNames(const std::string& listingPath);

    // Resolves the host of DORVAN_INTERNET_CHECK_HOST.
    static bool hasInternet();
    // Milliseconds the name lookup of host took; 10000 when it failed.
    static uint32_t getWebResponseTime(const std::string& host);

    static std::string stringUnicode(const std::string& text);
    // Derived terminal FTP password: last 8 characters of the serial number
    // (front-padded) followed by the DORVAN_FTP_PASSWORD_SUFFIX text.
    static std::string getFtpPassword(const std::string& serialNumber);

private:
    IDataManager* m_store;
};
