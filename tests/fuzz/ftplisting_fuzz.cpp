// Feeds any text to the FTP listing reader as a terminal's "LIST" reply. Every
// name it hands on must be a plain file name (it becomes a local path), and
// reading the whole reply must give what reading it line by line gives.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "ftp/ftplisting.h"

namespace {

void listingFuzzCheck(bool ok) {
    if (!ok) std::abort();
}

bool plainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\\\0", 3)) == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view listing(reinterpret_cast<const char*>(data), size);
    const std::vector<ns::FileInfo> files = FtpListing::parse(listing);

    std::vector<ns::FileInfo> byLine;
    size_t start = 0;
    while (start <= listing.size()) {
        const size_t end = listing.find('\n', start);
        ns::FileInfo info;
        const std::string_view line =
            listing.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (FtpListing::parseLine(line, info)) byLine.push_back(info);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    listingFuzzCheck(files.size() == byLine.size());
    for (size_t i = 0; i < files.size(); ++i) {
        listingFuzzCheck(files[i].name == byLine[i].name && files[i].size == byLine[i].size);
        listingFuzzCheck(plainName(files[i].name));
        listingFuzzCheck(listing.find(files[i].name) != std::string_view::npos);
    }
    return 0;
}
