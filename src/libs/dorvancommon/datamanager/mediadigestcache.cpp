#include "datamanager/mediadigestcache.h"

#include <QDateTime>
#include <QDebug>
#include <QFileInfo>
#include <QString>

#include "datamanager/idatamanager.h"
#include "filehelper.h"
#include "qtextconv.h"

namespace mediadigestcache {

namespace {

// Size and modification time of the file as it is now; both empty when no
// file is there.
IDataManager::MediaDigest fileStamp(const std::string &path) {
    QFileInfo info(dorvan::qtext::q(path));
    IDataManager::MediaDigest d;
    if (info.isFile()) {
        d.size = std::to_string(info.size());
        d.modifyTime = std::to_string(info.lastModified().toMSecsSinceEpoch());
    }
    return d;
}

}  // namespace

std::string fileDigest(IDataManager &store, const std::string &path, bool storeIt) {
    qDebug() << "DorvanCommon::getFileMD5 path =" << dorvan::qtext::q(path);
    if (path.empty()) {
        qDebug() << "DorvanCommon::getFileMD5 empty path";
        return std::string();
    }
    // A digest counts only for the file as it was when it was taken.
    IDataManager::MediaDigest now = fileStamp(path);
    const IDataManager::MediaDigest cached = store.getMediaDigest(path);
    if (!cached.md5.empty() && !now.size.empty() && cached.size == now.size && cached.modifyTime == now.modifyTime) {
        qDebug() << "DorvanCommon::getFileMD5 cached digest";
        return cached.md5;
    }
    now.md5 = dorvan::qtext::s(FileHelper::getFileMD5Code(dorvan::qtext::q(path)));
    if (now.md5.empty()) {
        qDebug() << "DorvanCommon::getFileMD5 cannot read the file";
        return now.md5;
    }
    // A file that changed while it was read is not recorded.
    const IDataManager::MediaDigest after = fileStamp(path);
    if (storeIt && after.size == now.size && after.modifyTime == now.modifyTime) store.setMediaDigest(path, now);
    qDebug() << "DorvanCommon::getFileMD5 computed digest";
    return now.md5;
}

}  // namespace mediadigestcache
