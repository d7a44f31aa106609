/*
 * Wraps Qt and QuaZip file operations behind std::string paths, converting with q() and s() at
 * each boundary. Most helpers signal failure with an empty string, zero, false or the text "error"
 * rather than by throwing. Extraction makes two passes over the archive. A scan checks every entry
 * name against the destination before JlCompress extracts anything. The name helpers work on plain
 * text and do not touch the disk.
 */
#include "filehelper.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <quazip/JlCompress.h>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>

#include <exception>
#include <filesystem>
#include <system_error>

#include "qtextconv.h"
#include "spdlogger.h"

using dorvan::qtext::q;
using dorvan::qtext::s;

namespace {

std::vector<std::string> toVector(const QStringList& list) {
    std::vector<std::string> out;
    out.reserve(static_cast<size_t>(list.size()));
    for (const QString& e : list) out.push_back(s(e));
    return out;
}

// An unopenable file gives an empty QString, which the std::string overload treats as failure.
// Otherwise it gives the lower-case hex MD5 digest; an empty file still has a digest.
QString md5Of(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QString();
    QCryptographicHash hash(QCryptographicHash::Md5);
    hash.addData(&f);  // streams the file in pieces
    return QString::fromLatin1(hash.result().toHex());
}

// Entries of a listing in the kit's default order: by name, ignoring case.
QFileInfoList listEntries(const QString& dir, QDir::Filters filters) {
    return QDir(dir).entryInfoList(filters, QDir::Name | QDir::IgnoreCase);
}

}  // namespace

// Only this overload logs the failed path; the QString overload returns the empty result silently.
std::string FileHelper::getFileMD5Code(const std::string& path) {
    const QString md5 = md5Of(q(path));
    if (md5.isEmpty()) {
        qDebug() << "FileHelper::getFileMD5Code get file md5 failed, path = " << q(path);
        return std::string();
    }
    return s(md5);
}

QString FileHelper::getFileMD5Code(const QString& path) { return md5Of(path); }

int64_t FileHelper::getFileSize(const std::string& path) {
    QFileInfo info(q(path));
    // A missing path gives 0, the same as an empty file.
    return info.exists() ? static_cast<int64_t>(info.size()) : 0;
}

int64_t FileHelper::getFileSizeReturnDiff(const std::string& path) { return getFileSize(path); }

bool FileHelper::mkPath(const std::string& dirPath) {
    // The text as Qt names it on disk, "" meaning the current folder.
    const QByteArray native = QFile::encodeName(dirPath.empty() ? QStringLiteral(".") : q(dirPath));
    return mkNativePath(std::string(native.constData(), static_cast<size_t>(native.size())));
}

bool FileHelper::mkNativePath(const std::string& nativePath) {
    try {
        std::error_code ec;
        // create_directories reports failure through ec. A folder that already exists is not an
        // error, and is_directory then gives false when the path is an existing file. The catch
        // turns any exception still thrown, such as std::bad_alloc, into false.
        std::filesystem::create_directories(nativePath, ec);
        return !ec && std::filesystem::is_directory(nativePath, ec);
    } catch (const std::exception&) {
        return false;
    }
}

bool FileHelper::fileExist(const std::string& path) { return QFileInfo::exists(q(path)); }

bool FileHelper::dirExist(const std::string& path) { return QFileInfo(q(path)).isDir(); }

bool FileHelper::deleteDir(const std::string& dirPath) {
    const QString base = q(dirPath);
    bool ok = true;
    for (const QFileInfo& e : listEntries(base, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (!QFile::remove(base + e.fileName())) ok = false;
    }
    return ok;
}

namespace {

// True when every entry of the archive lands inside destDir. A link entry
// never does: extracted, it would lead later entries (or any reader) to
// wherever it points.
bool entriesStayInside(QuaZip& zip, const QString& destDir) {
    // The destination is made absolute and cleaned once, so every entry target is compared against
    // the same text.
    const QString root = QDir::cleanPath(QDir(destDir).absolutePath());
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        QuaZipFileInfo64 info;
        // An entry whose info cannot be read ends the scan as unsafe.
        if (!zip.getCurrentFileInfo(&info) || info.isSymbolicLink()) return false;
        const QString& name = info.name;
        if (name.isEmpty() || QDir::isAbsolutePath(name) || name.contains(QLatin1Char('\\'))) return false;
        const QString target = QDir::cleanPath(root + QLatin1Char('/') + name);
        // Root /data/out with entry "../x" cleans to /data/x, which lacks the "/data/out/" prefix
        // and fails. The trailing slash in the prefix also rejects a sibling such as
        // /data/outside.
        if (!target.startsWith(root + QLatin1Char('/'))) return false;
    }
    // The loop also stops when goToNextFile hits an error, so the final error code tells the end
    // of the list from a read failure. An archive with no entries passes the scan.
    return zip.getZipError() == UNZ_OK;
}

}  // namespace

bool FileHelper::unzipFile(const std::string& zipPath, const std::string& destDir, std::string& firstFile,
                           std::string& error) {
    try {
        // A missing path or a folder returns false without setting error.
        if (!QFileInfo(q(zipPath)).isFile()) return false;
        // The archive is read where it is, whatever its suffix.
        QuaZip zip(q(zipPath));
        if (!zip.open(QuaZip::mdUnzip)) {
            error = "zip open failed";
            return false;
        }
        const bool safe = entriesStayInside(zip, q(destDir));
        // The archive is closed before extraction because JlCompress opens the file again by its
        // path.
        zip.close();
        if (!safe) {
            error = "zip entry outside destination";
            DLOG_ERROR("FileHelper::unzipFile refused entry outside destination, file name = {}", zipPath);
            return false;
        }
        const QStringList list = JlCompress::extractDir(q(zipPath), q(destDir));
        if (!dirExist(destDir)) mkPath(destDir);
        if (list.isEmpty()) {
            error = "slist is empty";
            return false;
        }
        firstFile = s(list.first());
        return true;
    } catch (const std::exception& e) {
        DLOG_ERROR("FileHelper::unzipFile error : {}, file name = {}", e.what(), zipPath);
        return false;
    }
}

std::string FileHelper::readZipFile(const std::string& zipPath, const std::string& entryName) {
    // This "error" text is the failure result: an unopenable archive, a missing entry or a failed
    // read all return it.
    std::string result = "error";
    DLOG_DEBUG("FileHelper::readZipFile QuaZip zipR: {}", zipPath);
    // Opened in place: the caller's file is never renamed or copied.
    QuaZip zip(q(zipPath));
    if (!zip.open(QuaZip::mdUnzip)) {
        DLOG_DEBUG("FileHelper::readZipFile zip file open failed, zip path: {}", zipPath);
        return result;
    }
    DLOG_DEBUG("FileHelper::readZipFile zipR.setCurrentFile file path: {}", entryName);
    if (zip.setCurrentFile(q(entryName))) {
        QuaZipFile entry(&zip);
        if (entry.open(QIODevice::ReadOnly)) {
            const QByteArray data = entry.readAll();
            // The data is kept only if the read ended without a zip error; otherwise the result
            // stays "error".
            if (entry.getZipError() == UNZ_OK) result.assign(data.constData(), static_cast<size_t>(data.size()));
            entry.close();
        }
    }
    zip.close();
    return result;
}

bool FileHelper::compressFile(const std::string& dirPath, const std::string& zipPath) {
    // The final true makes JlCompress include subfolders.
    return JlCompress::compressDir(q(zipPath), q(dirPath), true);
}

std::string FileHelper::getNewPathRenameSuffix(const std::string& path, const std::string& oldText,
                                               const std::string& newText) {
    // An empty oldText returns the path unchanged. Otherwise every occurrence is replaced,
    // case-sensitively.
    if (oldText.empty()) return path;
    return s(q(path).replace(q(oldText), q(newText), Qt::CaseSensitive));
}

std::string FileHelper::getFileParentPath(const std::string& path) {
    // "a/b/c.txt" gives "a/b/", while a name without '/', such as "c.txt", gives "c.txt/".
    const size_t pos = path.rfind('/');
    if (pos == std::string::npos) return path + "/";
    return path.substr(0, pos + 1);
}

std::string FileHelper::getDirParentPath(const std::string&) { return std::string(); }

std::string FileHelper::getDirPath(const std::string&) { return std::string(); }

std::string FileHelper::getFileNameFromPath(const std::string& path) {
    // "a/b/c.txt" gives "c.txt", and a path ending in '/' gives "".
    const size_t pos = path.rfind('/');
    return pos == std::string::npos ? path : path.substr(pos + 1);
}

void FileHelper::fileRename(const std::string& oldPath, const std::string& newPath) {
    // QFile::rename does not overwrite an existing newPath, and its result is not passed back to
    // the caller.
    QFile::rename(q(oldPath), q(newPath));
}

std::string FileHelper::readFile(const std::string& path) {
    QFile f(q(path));
    if (!f.exists()) {
        DLOG_ERROR("FileHelper::readFile, file path isn't exist, path = {}", path);
        return std::string();
    }
    // In Text mode, line endings are read as "\n".
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        DLOG_ERROR("FileHelper::readFile, can't open file, path = {}", path);
        return std::string();
    }
    const QByteArray data = f.readAll();
    return std::string(data.constData(), static_cast<size_t>(data.size()));
}

bool FileHelper::writeFile(const QString& path, const QString& text) {
    QFile f(path);
    // Truncate empties an existing file first, so a failed write can leave it empty or partial.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    QTextStream out(&f);
    out.setCodec("UTF-8");
    out << text;
    out.flush();
    // A full disk shows only when the stream hands its buffer to the file.
    return out.status() == QTextStream::Ok && f.flush();
}

std::vector<std::string> FileHelper::findFileBySuffixName(const std::string& dirPath, const std::string& suffix) {
    std::vector<std::string> out;
    const QString want = q(suffix);
    for (const QFileInfo& e : listEntries(q(dirPath), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        const QString name = e.fileName();
        // Only the text after the last dot counts, so "a.tar.gz" has suffix "gz". An empty suffix
        // argument matches names without a dot and names ending in a dot.
        const int dot = name.lastIndexOf(QLatin1Char('.'));
        const QString suf = dot < 0 ? QString() : name.mid(dot + 1);
        if (suf == want) out.push_back(s(e.absoluteFilePath()));
    }
    return out;
}

std::string FileHelper::spliteChildLogName(const std::string& name) {
    const QString n = q(name);
    // The first 29 characters are dropped; a name of 29 characters or fewer gives "".
    return n.size() > 29 ? s(n.mid(29)) : std::string();
}

bool FileHelper::deleteFile(const std::string& path) {
    bool res = true;
    // A path that does not exist counts as deleted and returns true.
    if (QFile::exists(q(path))) res = QFile::remove(q(path));
    DLOG_INFO("FileHelper::deleteFile res={}", res);
    return res;
}

std::string FileHelper::getQeltoMediaName(const std::string& path) { return getFileNameFromPath(path); }

std::string FileHelper::getMediaSuffixName(const std::string& name) {
    // "clip.mp4" gives "mp4"; a name without a dot comes back whole.
    const size_t pos = name.rfind('.');
    return pos == std::string::npos ? name : name.substr(pos + 1);
}

std::string FileHelper::getMediaName(const std::string& name) {
    // The part after the last dot is removed, so "a.b.mp4" gives "a.b". A name without a dot
    // splits into a single part, which is removed, giving "".
    QStringList parts = q(name).split(QLatin1Char('.'));
    parts.removeLast();
    return s(parts.join(QLatin1Char('.')));
}

std::string FileHelper::getIOSMediaName(const std::string& path) {
    const QStringList parts = q(path).split(QLatin1Char('/'));
    // At most the last three path components are kept: "/x/y/z/w.mov" gives "y/z/w.mov".
    const int from = parts.size() > 3 ? parts.size() - 3 : 0;
    return s(parts.mid(from).join(QLatin1Char('/')));
}

std::string FileHelper::modifyName(const std::string& fileName) {
    const QString name = q(fileName);
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    // The base is everything before the suffix, so "a.b.mp4" keeps "a.b" and
    // short suffixes (".ts") do not eat into the base.
    const QString base = dot < 0 ? name : name.left(dot);
    const QString tail = dot < 0 ? QString() : name.mid(dot);  // ".mp4" or ""
    // "clip(2).mp4" has inner "2", so n is 2 and the result is "clip(3).mp4". "clip().mp4" gives
    // "clip(1).mp4". A non-digit inner such as "clip(a).mp4", or a ')' before the '(', falls
    // through to "clip(a)(1).mp4".
    const int lp = base.indexOf(QLatin1Char('('));
    if (base.endsWith(QLatin1Char(')')) && lp >= 0) {
        const int rp = base.indexOf(QLatin1Char(')'));
        const QString inner = rp > lp ? base.mid(lp + 1, rp - lp - 1) : QString("x");
        if (!isDigitStr(inner)) {
            const qlonglong n = inner.isEmpty() ? 0 : inner.toLongLong();
            return s(base.left(lp) + QLatin1Char('(') + QString::number(n + 1) + QLatin1Char(')') + tail);
        }
    }
    return s(base + QStringLiteral("(1)") + tail);
}

std::vector<std::string> FileHelper::getAllFileFolder(const std::string& dirPath) {
    QDir dir(q(dirPath));
    if (!dir.exists()) return {};
    // Only names come back, not paths, sorted by name ignoring case. A missing folder gives an
    // empty list.
    return toVector(dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase));
}

std::vector<std::string> FileHelper::getAllBeforeDotFileFolder(const std::string& dirPath) {
    std::vector<std::string> out;
    for (const std::string& name : getAllFileFolder(dirPath)) {
        const QStringList parts = q(name).split(QLatin1Char('.'));
        // The part just before the last dot is taken: "a.b.mp4" gives "b", and "notes" gives
        // "notes".
        out.push_back(s(parts.size() > 1 ? parts.at(parts.size() - 2) : parts.first()));
    }
    return out;
}

std::vector<std::string> FileHelper::getAllFilePath(const std::string& dirPath) {
    QString base = q(dirPath);
    while (base.size() > 1 && base.endsWith(QLatin1Char('/'))) base.chop(1);
    // Trailing slashes were trimmed, so "dir///" joins as "dir/name".
    std::vector<std::string> out;
    for (const std::string& name : getAllFileFolder(dirPath)) out.push_back(s(base) + "/" + name);
    return out;
}

bool FileHelper::isDigitStr(const QString& text) {
    // Gives true as soon as a character outside '0'–'9' appears before any NUL, and false
    // otherwise, including for empty text. toLatin1 turns non-Latin-1 characters into '?', which
    // counts as a non-digit.
    const QByteArray latin = text.toLatin1();
    for (const char c : latin) {
        if (c == '\0') break;
        if (c < '0' || c > '9') return true;
    }
    return false;
}

int FileHelper::getIDfromName(const std::string& name) {
    const QString n = q(name);
    if (n.size() <= 7) return 0;
    bool ok = false;
    // The first seven characters are skipped and the rest is parsed as decimal, so "abcdefg42"
    // gives 42. A short name, or a tail that is not a whole integer, gives 0.
    const int id = n.mid(7).toInt(&ok, 10);
    return ok ? id : 0;
}

bool FileHelper::isContainsStr(const std::string& text, const std::string& part) {
    // An empty part is found in any text, so it gives true.
    return text.find(part) != std::string::npos;
}

bool FileHelper::isSafeFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    // Only a single path component is accepted. The three-byte std::string keeps NUL in the search
    // set, which a plain C string literal would end early.
    return name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

std::string FileHelper::confinedPath(const std::string& dir, const std::string& relative) {
    // Gives "" for an empty dir, or when relative contains NUL or a backslash.
    if (dir.empty() || relative.find('\0') != std::string::npos || relative.find('\\') != std::string::npos)
        return std::string();
    const QString root = QDir::cleanPath(q(dir));
    QString rel = q(relative);
    while (rel.startsWith(QLatin1Char('/'))) rel.remove(0, 1);
    if (rel.isEmpty()) return std::string();
    const QString joined = QDir::cleanPath(root + QLatin1Char('/') + rel);
    const QString prefix = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
    // cleanPath resolves ".." before the prefix test. Dir "/srv/m" with "../n" joins to "/srv/n",
    // which lacks "/srv/m/" and is refused. When dir is "/", the length test refuses a result
    // equal to the root itself.
    if (!joined.startsWith(prefix) || joined.size() <= prefix.size()) return std::string();
    return s(joined);
}
