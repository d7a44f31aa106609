/*
 * Turns stored package data and local files into what the upgrade list shows. The download state
 * comes from the final file's digest first, then from the temporary file's size against the
 * expected size and from the failed-download row stored under the digest. The progress functions
 * turn that state into a number or a stored text. The other functions parse store texts or rewrite
 * names, versions and model lists.
 */
#include "updatehelper/packagerules.h"

#include <cerrno>
#include <cstdlib>
#include <limits>

#include "datamanager/idatamanager.h"
#include "filehelper.h"

namespace packagerules {

namespace {

// An empty digest reads as state 0 without touching the store, and a missing or non-numeric column
// also parses to 0.
int failedDownloadState(IDataManager& store, const std::string& md5) {
    if (md5.empty()) return 0;
    return leadingInt(store.firmwareUpgradeFailedDownloadingGetString(md5, DorvanFieldName::DownloadCompleted));
}

// The checks run in a fixed order and the first match wins. Example with size 1000: a 400-byte
// temp file with stored state 3 gives 3, and with stored state 1 gives 1. A 0-byte temp file with
// stored state 0 gives 0. A 1000-byte temp file that is not digest-matched keeps current.
template <class Size>
int downloadState(IDataManager& store, const std::string& finalPath, const std::string& tempPath,
                  const std::string& md5, Size size, int current) {
    if (!md5.empty() && FileHelper::getFileMD5Code(finalPath) == md5) return kDownloaded;
    auto below = [&] { return static_cast<Size>(FileHelper::getFileSize(tempPath)) < size; };
    const int failed = failedDownloadState(store, md5);
    // This test comes before the zero-size test, so an interrupted download whose temp file is
    // empty stays 3 rather than falling to 0.
    if (below() && failed == kInterrupted) return kInterrupted;
    if (FileHelper::getFileSize(tempPath) == 0 && failed != kInterrupted && failed != kDownloading) return kNotDownloaded;
    if (below() && failed == kDownloading) return kDownloading;
    return current;
}

}  // namespace

int32_t leadingInt(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    int64_t value = 0;
    bool any = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        any = true;
        value = value * 10 + (text[i] - '0');
        // Parsing stops at the first overflow. A negative value is held at 2147483648 so that
        // negating it gives the int32 minimum, and later digits are ignored.
        if (value > std::numeric_limits<int32_t>::max()) {
            value = static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + (negative ? 1 : 0);
            break;
        }
    }
    if (!any) return 0;
    return static_cast<int32_t>(negative ? -value : value);
}

double leadingDouble(const std::string& text) {
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    return end == text.c_str() ? 0.0 : v;
}

int getPackageDownloadState(IDataManager& store, const std::string& finalPath, const std::string& tempPath,
                            const std::string& md5, int64_t size, int current) {
    return downloadState<int64_t>(store, finalPath, tempPath, md5, size, current);
}

int getPackageDownloadState(IDataManager& store, const std::string& finalPath, const std::string& tempPath,
                            const std::string& md5, float size, int current) {
    return downloadState<float>(store, finalPath, tempPath, md5, size, current);
}

double getPackageDownloadProgress(int state, const std::string& tempPath, float size, double current) {
    switch (state) {
    case kDownloaded: return 1.0;
    case kDownloading:
    case kInterrupted:
        // An unknown size shows no progress rather than a division by zero.
        return size > 0 ? static_cast<double>(static_cast<float>(FileHelper::getFileSize(tempPath)) / size) : 0.0;
    case kNotDownloaded: return 0.0;
    default: return current;
    }
}

// Unlike the number form, an unknown state gives "2". The share is written by std::to_string with
// six decimals: 512 bytes against "2048" gives "0.250000", and a size text without a leading
// number gives "0.000000".
std::string getPackageDownloadProgressText(int state, const std::string& tempPath, const std::string& sizeText) {
    switch (state) {
    case kDownloaded: return "1";
    case kDownloading:
    case kInterrupted: {
        const double size = leadingDouble(sizeText);
        const double share = size > 0 ? static_cast<double>(FileHelper::getFileSize(tempPath)) / size : 0.0;
        return std::to_string(share);
    }
    case kNotDownloaded: return "0";
    default: return "2";
    }
}

std::string getUpgradeModelName(const std::string& name) {
    const bool r = name.find('R') != std::string::npos;
    const bool rw = name.find("RW") != std::string::npos;
    const bool rww = name.find("RWW") != std::string::npos;
    std::string out = name;
    if (r && !rw) return out.insert(name.find('R') + 1, "K");
    if (rw && !rww) {
        const size_t at = name.find('R') + 2;
        if (at <= out.size()) out.insert(at, "K");
    }
    return out;
}

// Trace for "V020300CN0601": head is "V020300", and the pairs "02", "03" and "00" each lose their
// first zero, giving "2.3.0."; then the text after 'N' is appended. Only the third pair can keep
// its zero, when head[5] is non-zero and head[6] is zero, as in "10".
std::string getPackageVersionText(const std::string& version) {
    const std::string head = version.substr(0, version.find('C'));
    std::string result;
    for (size_t k : {size_t(1), size_t(3), size_t(5)}) {
        std::string part = k < head.size() ? head.substr(k, 2) : std::string();
        const size_t zero = part.find('0');
        if (zero != std::string::npos) {
            const bool keep = k == 5 && head.size() > 6 && head[6] == '0' && head[5] != '0';
            if (!keep) part.erase(zero, 1);
        }
        result += part + ".";
    }
    const size_t n = version.find('N');
    return result + (n == std::string::npos ? version : version.substr(n + 1));
}

std::string insertCompanionModel(const std::string& list, const std::string& model, const std::string& companion,
                                 const std::string& lone) {
    const size_t p = list.find(model);
    if (model.empty() || p == std::string::npos || list.find(companion) != std::string::npos) return list;
    if (p == 0) {
        // No separator before it: the one after it.
        const std::string separator = list.size() > model.size() ? list.substr(model.size(), 1) : lone;
        return companion + separator + list;
    }
    // substr(p - 1) repeats the separator before model, so "RK3/RK8" with companion "RK5M" gives
    // "RK3/RK5M/RK8".
    return list.substr(0, p) + companion + list.substr(p - 1);
}

}  // namespace packagerules
