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
#include <QTimeZone>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "datamanager/datamanager.h"
#include "dorvansettings.h"
#include "filehelper.h"
#include "ftp/ftplisting.h"
#include "jsonserializer/transferrecords.h"
#include "spdlogger.h"

namespace {

QString q(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }
std::string s(const QString& q) {
    const QByteArray b = q.toUtf8();
    return std::string(b.constData(), static_cast<size_t>(b.size()));
}

// Last part of text split at sep, empty parts kept.
std::string lastPart(const std::string& text, char sep) {
    const size_t pos = text.rfind(sep);
    return pos == std::string::npos ? text : text.substr(pos + 1);
}

}  // namespace

DorvanCommon::DorvanCommon() : m_store(&DataManager::getInstance()) {}

DorvanCommon::DorvanCommon(IDataManager& store) : m_store(&store) {}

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
    for (const QFileInfo& e : d.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        if (e.isFile()) QFile::remove(e.absoluteFilePath());
    }
    return true;
}

bool DorvanCommon::clearAllFile(const std::string& dir) {
    QDir d(q(dir));
    if (!d.exists()) return false;
    d.removeRecursively();
    return true;
}

bool DorvanCommon::createDir(const std::string& path) {
    QDir d(q(path));
    return d.exists() || d.mkpath(QStringLiteral("."));
}

std::vector<std::string> DorvanCommon::getFileNames(const std::string& dir) {
    std::vector<std::string> out;
    QDir d(q(dir));
    if (!d.exists()) return out;
    for (const QString& n : d.entryList(QDir::Files, QDir::Unsorted)) out.push_back(s(n));
    return out;
}

int64_t DorvanCommon::getSignalFileSize(const std::string& path) {
    if (path.empty()) return 0;
    QFileInfo info(q(path));
    return info.isFile() ? static_cast<int64_t>(info.size()) : 0;
}

int64_t DorvanCommon::getFileTotalSize(const ns::SendProgramFilePaths& paths) {
    int64_t total = 0;
    for (const auto& media : paths.mediasPath) total += getSignalFileSize(media.first);
    return total;
}

std::string DorvanCommon::getStringMD5(const std::string& text) {
    // Characters beyond Latin-1 become "?" before hashing.
    const QByteArray latin = q(text).toLatin1();
    return QCryptographicHash::hash(latin, QCryptographicHash::Md5).toHex().toStdString();
}

std::string DorvanCommon::getFileMD5(const std::string& path, bool storeIt) {
    qDebug() << "DorvanCommon::getFileMD5 path =" << q(path);
    if (path.empty()) {
        qDebug() << "DorvanCommon::getFileMD5 empty path";
        return std::string();
    }
    // A digest counts only for the file as it was when it was taken.
    const auto stamp = [&path] {
        QFileInfo info(q(path));
        IDataManager::MediaDigest d;
        if (info.isFile()) {
            d.size = std::to_string(info.size());
            d.modifyTime = std::to_string(info.lastModified().toMSecsSinceEpoch());
        }
        return d;
    };
    IDataManager::MediaDigest now = stamp();
    const IDataManager::MediaDigest cached = m_store->getMediaDigest(path);
    if (!cached.md5.empty() && !now.size.empty() && cached.size == now.size && cached.modifyTime == now.modifyTime) {
        qDebug() << "DorvanCommon::getFileMD5 cached digest";
        return cached.md5;
    }
    now.md5 = s(FileHelper::getFileMD5Code(q(path)));
    if (now.md5.empty()) {
        qDebug() << "DorvanCommon::getFileMD5 cannot read the file";
        return now.md5;
    }
    // A file that changed while it was read is not recorded.
    const IDataManager::MediaDigest after = stamp();
    if (storeIt && after.size == now.size && after.modifyTime == now.modifyTime) m_store->setMediaDigest(path, now);
    qDebug() << "DorvanCommon::getFileMD5 computed digest";
    return now.md5;
}

std::string DorvanCommon::intToString(int32_t value) { return std::to_string(value); }

int32_t DorvanCommon::programNameToProgramID(const std::string& name) {
    return static_cast<int32_t>(FileHelper::getIDfromName(name));
}

std::string DorvanCommon::spliteString(const std::string& path) { return lastPart(path, '/'); }

std::string DorvanCommon::spliteStringGetSuffix(const std::string& name) { return lastPart(name, '.'); }

std::string DorvanCommon::throughNameGetMD5(const std::string& name) { return name.substr(0, name.find('.')); }

std::optional<int64_t> DorvanCommon::timeToUTCMill(const std::string& text) {
    QDateTime t = QDateTime::fromString(q(text), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    if (!t.isValid()) return std::nullopt;
    t.setTimeSpec(Qt::UTC);
    const int64_t secs = t.toSecsSinceEpoch();
    if (secs < 0 || secs > static_cast<int64_t>(UINT32_MAX) - 1) return std::nullopt;
    return secs;
}

std::string DorvanCommon::getCurrentTime() { return std::to_string(getCurrentTime2Int()); }

uint32_t DorvanCommon::getCurrentTime2Int() {
    return static_cast<uint32_t>(
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count());
}

std::string DorvanCommon::getCurrentTime2MilliSecond() {
    return std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::system_clock::now().time_since_epoch())
                              .count());
}

std::vector<ns::FileInfo> DorvanCommon::getFTPFileNames(const std::string& listingPath) {
    std::ifstream in(listingPath, std::ios::binary);
    if (!in) return {};
    const std::string listing((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return FtpListing::parse(listing);
}

bool DorvanCommon::hasInternet() {
    DLOG_WARN("DorvanCommon::hasInternet");
    qDebug() << "DorvanCommon::hasInternet";
    const std::string host = dorvan::Settings::get().internetCheckHost;
    if (host.empty()) return false;
    const QHostInfo info = QHostInfo::fromName(q(host));
    const bool none = info.addresses().isEmpty();
    DLOG_WARN("DorvanCommon::hasInternet lookup of {} returned no address: {}", host, none);
    return !none;
}

uint32_t DorvanCommon::getWebResponseTime(const std::string& host) {
    const auto start = std::chrono::steady_clock::now();
    const QHostInfo info = QHostInfo::fromName(q(host));
    if (info.addresses().isEmpty()) return 10000;
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    return static_cast<uint32_t>(ms);
}

std::string DorvanCommon::stringUnicode(const std::string& text) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (const unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0x0F];
        }
    }
    return out;
}

std::string DorvanCommon::getFtpPassword(const std::string& serialNumber) {
    static const char kFiller = '0';
    std::string tail = serialNumber.size() >= 8 ? serialNumber.substr(serialNumber.size() - 8) : serialNumber;
    tail.insert(0, 8 - tail.size(), kFiller);
    return tail + dorvan::Settings::get().ftpPasswordSuffix;
}
