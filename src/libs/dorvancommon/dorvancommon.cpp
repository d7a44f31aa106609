/*
 * Gathers file, hashing, time and network helpers over Qt and the project's helper modules,
 * converting between std::string and QString with q and s. The store is held by pointer, the
 * DataManager singleton by default or one given to the constructor, and serves only file digests
 * through the media digest cache; the other methods do not use it.
 */
#include "dorvancommon.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostInfo>
#include <QString>
#include <QStringList>

#include <chrono>

#include "datamanager/datamanager.h"
#include "datamanager/mediadigestcache.h"
#include "dorvansettings.h"
#include "filehelper.h"
#include "ftp/ftplisting.h"
#include "ftp/ftppassword.h"
#include "jsonserializer/transferrecords.h"
#include "kelmfunc.h"
#include "kelmtime.h"
#include "qtextconv.h"
#include "spdlogger.h"

using dorvan::qtext::q;
using dorvan::qtext::s;

DorvanCommon::DorvanCommon() : m_store(&DataManager::getInstance()) {}

DorvanCommon::DorvanCommon(IDataManager& store) : m_store(&store) {}

// Recurses depth-first, appending to out and returning a copy of it; matches inside subfolders
// come before this folder's own. The filters also apply to folders, so a folder whose name matches
// is listed too.
std::vector<std::string> DorvanCommon::searchFile(const std::string& dir, const std::vector<std::string>& patterns,
                                                  std::vector<std::string>& out) {
    QDir d(q(dir));
    if (!d.exists()) return out;
    QStringList filters;
    for (const std::string& p : patterns) filters << q(p);
    // Linked folders are not followed, so a loop of links cannot recurse.
    const QStringList subdirs = d.entryList(QDir::Dirs | QDir::NoSymLinks, QDir::Unsorted);
    const QStringList matches = d.entryList(filters, QDir::AllEntries, QDir::Unsorted);
    for (const QString& sub : subdirs) {
        if (sub == QLatin1String(".") || sub == QLatin1String("..")) continue;
        searchFile(s(d.filePath(sub)), patterns, out);
    }
    for (const QString& m : matches) out.push_back(s(d.filePath(m)));
    return out;
}

bool DorvanCommon::writeJsonFile(const std::string& path, const std::string& text) {
    QFile f(q(path));
    // Truncates an existing file; Text mode may translate line endings on some platforms.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        DLOG_ERROR("File open error");
        return false;
    }
    // A short write or a failed flush (full disk) leaves the file incomplete.
    const bool written = f.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size()) &&
                         f.write("\n", 1) == 1 && f.flush();
    f.close();
    if (!written) DLOG_ERROR("File write error");
    return written;
}

bool DorvanCommon::clearFile(const std::string& dir) {
    QDir d(q(dir));
    if (!d.exists()) return false;
    // Only files directly inside are removed; subfolders and their contents stay, and a failed
    // removal is not reported.
    for (const QFileInfo& e : d.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        if (e.isFile()) QFile::remove(e.absoluteFilePath());
    }
    return true;
}

bool DorvanCommon::clearAllFile(const std::string& dir) {
    QDir d(q(dir));
    if (!d.exists()) return false;
    // Returns true whenever the folder existed, whatever removeRecursively reports.
    d.removeRecursively();
    return true;
}

bool DorvanCommon::createDir(const std::string& path) { return FileHelper::mkPath(path); }

std::vector<std::string> DorvanCommon::getFileNames(const std::string& dir) {
    std::vector<std::string> out;
    QDir d(q(dir));
    if (!d.exists()) return out;
    for (const QString& n : d.entryList(QDir::Files, QDir::Unsorted)) out.push_back(s(n));
    return out;
}

int64_t DorvanCommon::getSignalFileSize(const std::string& path) {
    // An empty path, a missing path and a folder all give 0.
    if (path.empty()) return 0;
    QFileInfo info(q(path));
    return info.isFile() ? static_cast<int64_t>(info.size()) : 0;
}

int64_t DorvanCommon::getFileTotalSize(const ns::SendProgramFilePaths& paths) {
    int64_t total = 0;
    // Only the first element of each mediasPath entry is sized.
    for (const auto& media : paths.mediasPath) total += getSignalFileSize(media.first);
    return total;
}

std::string DorvanCommon::getStringMD5(const std::string& text) {
    // Characters beyond Latin-1 become "?" before hashing.
    const QByteArray latin = q(text).toLatin1();
    return QCryptographicHash::hash(latin, QCryptographicHash::Md5).toHex().toStdString();
}

std::string DorvanCommon::getFileMD5(const std::string& path, bool storeIt) {
    return mediadigestcache::fileDigest(*m_store, path, storeIt);
}

std::string DorvanCommon::intToString(int32_t value) { return std::to_string(value); }

int32_t DorvanCommon::programNameToProgramID(const std::string& name) {
    return static_cast<int32_t>(FileHelper::getIDfromName(name));
}

std::string DorvanCommon::spliteString(const std::string& path) { return FileHelper::getFileNameFromPath(path); }

std::string DorvanCommon::spliteStringGetSuffix(const std::string& name) {
    return FileHelper::getMediaSuffixName(name);
}

// The text before the first dot, or the whole name when there is none: "abc.mp4" gives "abc".
std::string DorvanCommon::throughNameGetMD5(const std::string& name) { return name.substr(0, name.find('.')); }

std::optional<int64_t> DorvanCommon::timeToUTCMill(const std::string& text) {
    // The text must match yyyy-MM-dd hh:mm:ss exactly and is read as UTC; the result is seconds
    // since the epoch, accepted only from 0 to UINT32_MAX - 1.
    QDateTime t = QDateTime::fromString(q(text), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    if (!t.isValid()) return std::nullopt;
    t.setTimeSpec(Qt::UTC);
    const int64_t secs = t.toSecsSinceEpoch();
    if (secs < 0 || secs > static_cast<int64_t>(UINT32_MAX) - 1) return std::nullopt;
    return secs;
}

std::string DorvanCommon::getCurrentTime() { return std::to_string(getCurrentTime2Int()); }

uint32_t DorvanCommon::getCurrentTime2Int() {
    // Milliseconds divided by 1000, truncated.
    return static_cast<uint32_t>(KelmTime::getCurrentMilliseconds() / 1000);
}

std::string DorvanCommon::getCurrentTime2MilliSecond() { return std::to_string(KelmTime::getCurrentMilliseconds()); }

std::vector<ns::FileInfo> DorvanCommon::getFTPFileNames(const std::string& listingPath) {
    return FtpListing::parseFile(listingPath);
}

bool DorvanCommon::hasInternet() {
    DLOG_WARN("DorvanCommon::hasInternet");
    qDebug() << "DorvanCommon::hasInternet";
    const std::string host = dorvan::Settings::get().internetCheckHost;
    // With no host configured the answer is false and no lookup is made; otherwise the blocking
    // lookup counts as online when it returns any address.
    if (host.empty()) return false;
    const QHostInfo info = QHostInfo::fromName(q(host));
    const bool none = info.addresses().isEmpty();
    DLOG_WARN("DorvanCommon::hasInternet lookup of {} returned no address: {}", host, none);
    return !none;
}

uint32_t DorvanCommon::getWebResponseTime(const std::string& host) {
    const auto start = std::chrono::steady_clock::now();
    const QHostInfo info = QHostInfo::fromName(q(host));
    // A failed lookup reports 10000; otherwise the time is the whole blocking lookup, measured on
    // the steady clock.
    if (info.addresses().isEmpty()) return 10000;
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    return static_cast<uint32_t>(ms);
}

std::string DorvanCommon::stringUnicode(const std::string& text) { return stringUrlEncode(text); }

std::string DorvanCommon::getFtpPassword(const std::string& serialNumber) { return ftppassword::derive(serialNumber); }
