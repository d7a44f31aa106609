// Page media preparation: which cloud media of a saved page are already on
// the device, and the download queue of the others.
#include "programeditor/programeditor.h"

#include <algorithm>
#include <utility>

#include "datamanager/idatamanager.h"
#include "dorvancommon.h"
#include "dorvanerror.h"
#include "filehelper.h"
#include "jsonserializer/jsonmodel.h"
#include "kelmfunc.h"
#include "modulecommon/terminalrequest.h"
#include "playerpath.h"
#include "programeditor/pagemedianames.h"
#include "programeditor/pagesave.h"
#include "spdlogger.h"

namespace pagemedia {

const char* const kArchText = "ARCH_TEXT";
const char* const kScroll = "SCROLL";
// These three type names are the ones isCloudMedia recognises as cloud media.
const char* const kCloudPicture = "Qelto_Picture";
const char* const kCloudGif = "Qelto_Gif";
const char* const kCloudVideo = "Qelto_Vedio";

namespace {

// A tag wraps the cloud unique id inside a name, as in name[(_id)].ext.
const char* const kTagOpen = "[(_";
const char* const kTagClose = ")]";

// When several entries have the same name, the last one wins. The result is empty when nothing
// matches.
std::string lastMatch(const std::string& name, const ns::GetQeltoMediaListResponse4QeltoData& list) {
    std::string unique;
    for (const auto& media : list.mediaList)
        if (media.mediaName == name) unique = media.media_entity.unique;
    return unique;
}

}  // namespace

// For example, "a.b.jpg" gives "a.b". A name without a dot is returned whole.
std::string stem(const std::string& fileName) {
    const size_t dot = fileName.rfind('.');
    return dot == std::string::npos ? fileName : fileName.substr(0, dot);
}

// For example, "a.b.jpg" gives "jpg". A name without a dot gives an empty string.
std::string suffix(const std::string& fileName) {
    const size_t dot = fileName.rfind('.');
    return dot == std::string::npos ? std::string() : fileName.substr(dot + 1);
}

// For example, digest D and a media name "x.mp4" give "D.mp4". With no suffix the result is just
// "D".
std::string terminalName(const std::string& digest, const std::string& path) {
    const std::string tail = suffix(FileHelper::getQeltoMediaName(path));
    return tail.empty() ? digest : digest + "." + tail;
}

bool isCloudMedia(const std::string& type) {
    return type == kCloudPicture || type == kCloudGif || type == kCloudVideo;
}

// Any type other than the cloud gif or video maps to PICTURE.
std::string localType(const std::string& cloudType) {
    if (cloudType == kCloudGif) return "GIF";
    if (cloudType == kCloudVideo) return "VIDEO";
    return "PICTURE";
}

// For example, "cat[(_42)].jpg" gives "cat.jpg". A name of two characters or fewer, or one missing
// either marker, is returned unchanged.
std::string withoutTag(const std::string& name) {
    const size_t open = name.find(kTagOpen);
    const size_t close = name.find(kTagClose);
    if (name.size() <= 2 || open == std::string::npos || close == std::string::npos) return name;
    // The +2 skips the two characters of kTagClose.
    return name.substr(0, open) + name.substr(close + 2);
}

// The picture list is searched first and the video list only when no picture matches. With no
// match the tag is empty: "cat" becomes "cat[(_)]".
std::string taggedName(const std::string& name, const ns::GetQeltoMediaListResponse4QeltoData& pictures,
                       const ns::GetQeltoMediaListResponse4QeltoData& videos) {
    const std::string plain = withoutTag(name);
    std::string unique = lastMatch(plain, pictures);
    if (unique.empty()) unique = lastMatch(plain, videos);
    const size_t lastDot = plain.rfind('.');
    if (lastDot == std::string::npos) return plain + kTagOpen + unique + kTagClose;
    // The part between the last two dots: a.b.jpg -> b.
    const size_t before = lastDot == 0 ? std::string::npos : plain.rfind('.', lastDot - 1);
    const size_t from = before == std::string::npos ? 0 : before + 1;
    const std::string base = plain.substr(from, lastDot - from);
    return base + kTagOpen + unique + kTagClose + "." + plain.substr(lastDot + 1);
}

// A list entry matches by the name as given or by its untagged form. lastWins takes the last match
// instead of the first; mediaPass sets it for videos only.
std::string expectedDigest(const std::string& name, const ns::GetQeltoMediaListResponse4QeltoData& list,
                           bool lastWins) {
    const std::string plain = withoutTag(name);
    std::string unique;
    for (const auto& media : list.mediaList) {
        if (media.mediaName != name && media.mediaName != plain) continue;
        unique = media.media_entity.unique;
        if (!lastWins) break;
    }
    return unique;
}

// size ends up as the last match's size, while the return value sums all matches. Example: entries
// of 10 and 20 return 30 and leave size at 20. With no match, size is untouched and 0 is returned.
int64_t listedSize(const std::string& name, const ns::GetQeltoMediaListResponse4QeltoData& list, int64_t& size) {
    int64_t sum = 0;
    for (const auto& media : list.mediaList) {
        if (media.mediaName != name) continue;
        size = stringToLong(media.media_entity.size);
        sum += size;
    }
    return sum;
}

// Each folder path ends in "/" so a file name can be appended directly.
MediaFolders::MediaFolders(const std::string& root)
    : picture(root + "/qelto_media/picture/"),
      video(root + "/qelto_media/video/"),
      pictureThumbnail(root + "/qelto_media/picture_thumbnail/"),
      videoThumbnail(root + "/qelto_media/video_thumbnail/") {}

void MediaFolders::create() const {
    // The trailing slash is stripped before the folder is created.
    for (const std::string* dir : {&video, &picture, &pictureThumbnail, &videoThumbnail})
        PlayerPath::createDir(dir->substr(0, dir->size() - 1));
}

}  // namespace pagemedia

namespace {

using pagemedia::kCloudGif;
using pagemedia::kCloudVideo;

using pagemedia::MediaFolders;

bool contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

bool ProgramEditor::mediaPass(const std::shared_ptr<PageSaveAnswers>& answers) {
    PageSaveState& st = *m_pageSave;
    DLOG_INFO("ProgramEditor::setPageParam step1");
    ns::GetQeltoMediaListResponse4QeltoData pictures;
    // An empty stored list leaves the local picture list empty. The video list is kept in the
    // page-save state.
    const std::string pictureText = m_dataManager.getString(DorvanFieldName::QELTO_PICTURE_LIST);
    if (!pictureText.empty()) ns::from_string(pictureText, pictures);
    DLOG_INFO("ProgramEditor::setPageParam step1 end");
    DLOG_INFO("ProgramEditor::setPageParam step2");
    const std::string videoText = m_dataManager.getString(DorvanFieldName::QELTO_VIDEO_LIST);
    if (!videoText.empty()) ns::from_string(videoText, st.m_qeltoVideoList);
    DLOG_INFO("ProgramEditor::setPageParam step2end");

    // Media names become file names in the kit's media folders.
    for (const auto& window : st.m_pageParam.pageInfo.widgetContainers) {
        for (const auto& w : window.contents.widgets) {
            if (pagemedia::isCloudMedia(w.type) && !FileHelper::isSafeFileName(w.name)) {
                DLOG_ERROR("setPageParam media name refused: {}", w.name);
                answers->answer(ERR_PARAM_IS_EXCEPTION, "media name is not a plain file name");
                return false;
            }
        }
    }

    std::vector<ns::DownloadQeltoMediaInfo> queue;
    int64_t total = 0;
    for (auto& window : st.m_pageParam.pageInfo.widgetContainers) {
        for (auto& w : window.contents.widgets) {
            // The media folders are created for every widget, cloud or not, before the type check.
            const MediaFolders dirs(m_dataManager.getString(DorvanFieldName::SDKRootDir));
            dirs.create();
            if (!pagemedia::isCloudMedia(w.type)) continue;
            const bool video = w.type == kCloudVideo;
            const std::string& folder = video ? dirs.video : dirs.picture;
            const std::string& thumbFolder = video ? dirs.videoThumbnail : dirs.pictureThumbnail;
            // A gif gets a .gif thumbnail and every other cloud type gets .png.
            const std::string thumbSuffix = w.type == kCloudGif ? ".gif" : ".png";
            const ns::GetQeltoMediaListResponse4QeltoData& list = video ? st.m_qeltoVideoList : pictures;

            auto entryFor = [&](const std::string& name) {
                ns::DownloadQeltoMediaInfo e;
                e.url = w.originalDataSource;
                e.path = folder + name;
                e.thumbnailAddress = w.thumbnailAddress;
                e.thumbnailPath = thumbFolder + pagemedia::stem(name) + thumbSuffix;
                e.mediaType_var = w.type;
                return e;
            };
            auto enqueue = [&](ns::DownloadQeltoMediaInfo e) {
                total += pagemedia::listedSize(w.name, list, e.size);
                if (video) DLOG_INFO("ProgramEditor::setPageParam vidoe name={},size={}", w.name, e.size);
                queue.push_back(std::move(e));
            };

            const std::vector<std::string> present = FileHelper::getAllFileFolder(folder);
            // A media file not in the folder is queued under its own name. A leftover thumbnail
            // with no media file is deleted first.
            if (!contains(present, w.name)) {
                if (video) DLOG_INFO("ProgramEditor::setPageParam video {}", present.empty() ? 1 : 3);
                ns::DownloadQeltoMediaInfo e = entryFor(w.name);
                if (!FileHelper::fileExist(e.path) && FileHelper::fileExist(e.thumbnailPath))
                    FileHelper::deleteFile(e.thumbnailPath);
                enqueue(std::move(e));
                continue;
            }
            // A media file that is present is checked by comparing its MD5 with the cloud entry's
            // unique value.
            const std::string digest = DorvanCommon(m_dataManager).getFileMD5(folder + w.name, true);
            const std::string expected = pagemedia::expectedDigest(w.name, list, video);
            // An unreadable file and a media the cloud does not list never
            // count as current.
            if (!digest.empty() && digest == expected) {
                if (video) DLOG_INFO("ProgramEditor::setPageParam video 2");
                // A current file is rewritten as local media right away and not downloaded.
                w.thumbnailAddress = thumbFolder + pagemedia::stem(w.name) + thumbSuffix;
                w.originalDataSource = folder + w.name;
                w.dataSource = pagemedia::terminalName(digest, w.originalDataSource);
                w.type = pagemedia::localType(w.type);
                continue;
            }
            if (video) DLOG_INFO("ProgramEditor::setPageParam video 3");
            // On a mismatch the widget takes a new name from FileHelper::modifyName. It is queued
            // unless a file of that name is already in the folder.
            w.name = FileHelper::modifyName(w.name);
            if (!contains(present, w.name)) enqueue(entryFor(w.name));
        }
    }

    // The queue is held by a shared pointer so the worker's callable carries it without copying
    // the list, and downloadThread then takes it by move.
    auto queued = std::make_shared<std::vector<ns::DownloadQeltoMediaInfo>>(std::move(queue));
    if (!modulecommon::startWorker([this, queued, total, answers] {
            downloadThread(std::move(*queued), total, answers);
        })) {
        // When no worker starts, the failure is answered here and downloadThread never runs.
        answers->answer(ERR_COMMON, "thread constructor failed");
        return false;
    }
    return true;
}
