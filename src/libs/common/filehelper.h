// File utilities shared by the kit: digests, sizes, paths, zip archives,
// folder listings and the media-name rules. Stateless; every operation is
// static and reports failure through its result, never by throwing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class QString;

class FileHelper {
public:
    // MD5 of the whole file as 32 lower-case hex digits; "" when unreadable.
    static std::string getFileMD5Code(const std::string& path);
    static QString getFileMD5Code(const QString& path);

    // Size of a file (or folder entry) in bytes; 0 when nothing is there.
    static int64_t getFileSize(const std::string& path);
    static int64_t getFileSizeReturnDiff(const std::string& path);

    // dirPath is UTF-8 text; the folder and its missing parents are made.
    static bool mkPath(const std::string& dirPath);
    // The same for a path given as the file system's own bytes, whatever
    // their encoding: the one folder maker of the kit.
    static bool mkNativePath(const std::string& nativePath);
    static bool fileExist(const std::string& path);
    static bool dirExist(const std::string& path);
    // Removes the entries of a folder; dirPath must end with "/".
    static bool deleteDir(const std::string& dirPath);

    // Extracts the whole archive into destDir. Refuses archives with entries
    // that would land outside destDir.
    static bool unzipFile(const std::string& zipPath, const std::string& destDir, std::string& firstFile,
                          std::string& error);
    // Bytes of one archive entry, or the text "error".
    static std::string readZipFile(const std::string& zipPath, const std::string& entryName);
    // Zips a folder (recursively) into zipPath.
    static bool compressFile(const std::string& dirPath, const std::string& zipPath);

    static std::string getNewPathRenameSuffix(const std::string& path, const std::string& oldText,
                                              const std::string& newText);
    static std::string getFileParentPath(const std::string& path);
    // Always "": kept for the public surface, nothing in the kit needs them.
    static std::string getDirParentPath(const std::string& path);
    static std::string getDirPath(const std::string& path);
    static std::string getFileNameFromPath(const std::string& path);
    static void fileRename(const std::string& oldPath, const std::string& newPath);

    static std::string readFile(const std::string& path);
    static bool writeFile(const QString& path, const QString& text);
    static std::vector<std::string> findFileBySuffixName(const std::string& dirPath, const std::string& suffix);
    static std::string spliteChildLogName(const std::string& name);
    static bool deleteFile(const std::string& path);

    // Media-name rules.
    static std::string getQeltoMediaName(const std::string& path);
    static std::string getMediaSuffixName(const std::string& name);
    static std::string getMediaName(const std::string& name);
    static std::string getIOSMediaName(const std::string& path);
    // Name for a copy whose name collides: clip.mp4 -> clip(1).mp4, clip(1).mp4 -> clip(2).mp4.
    static std::string modifyName(const std::string& fileName);

    static std::vector<std::string> getAllFileFolder(const std::string& dirPath);
    static std::vector<std::string> getAllBeforeDotFileFolder(const std::string& dirPath);
    static std::vector<std::string> getAllFilePath(const std::string& dirPath);

    // False when the text holds only digits (or nothing), true otherwise.
    static bool isDigitStr(const QString& text);
    static int getIDfromName(const std::string& name);
    static bool isContainsStr(const std::string& text, const std::string& part);

    // A single file name that came from outside (a terminal listing, a remote
    // path): not empty, not "." or "..", no "/", "\" or NUL.
    static bool isSafeFileName(const std::string& name);
    // dir + "/" + relative when the result stays inside dir after "." and ".."
    // are resolved; "" otherwise. Leading "/" of relative is ignored.
    static std::string confinedPath(const std::string& dir, const std::string& relative);
};
