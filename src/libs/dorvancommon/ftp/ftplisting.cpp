/*
 * Turns a saved or received FTP "LIST" reply into file entries: parseFile reads the whole file,
 * parse splits it into lines, and parseLine takes the name and size from each one. Lines that fail
 * are skipped, not reported.
 */
#include "ftp/ftplisting.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "filehelper.h"

// The name is everything after the eighth field and one blank, so blanks
// inside names survive.
bool FtpListing::parseLine(std::string_view line, ns::FileInfo& out) {
    // Anything after an embedded NUL byte is ignored.
    line = line.substr(0, line.find('\0'));
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
    if (line.empty() || line[0] == 'd') return false;
    size_t pos = 0;
    std::string_view fields[8];
    for (std::string_view& f : fields) {
        while (pos < line.size() && line[pos] == ' ') ++pos;
        const size_t end = line.find(' ', pos);
        // A line with fewer than eight fields, or no blank after the eighth, names no file; a
        // summary line such as "total 12" stops here.
        if (pos >= line.size() || end == std::string_view::npos) return false;
        f = line.substr(pos, end - pos);
        pos = end;
    }
    std::string name(line.substr(pos + 1));
    // For a link, the " -> target" part is cut off, leaving the link's own name.
    if (line[0] == 'l') name = name.substr(0, name.find(" -> "));
    if (!FileHelper::isSafeFileName(name)) return false;
    const std::string size(fields[4]);
    char* end = nullptr;
    const long long value = std::strtoll(size.c_str(), &end, 10);
    out.name = std::move(name);
    // The size is 0 when the fifth field is not all digits, for example "12k".
    out.size = (end && *end == '\0') ? static_cast<int64_t>(value) : 0;
    return true;
}

std::vector<ns::FileInfo> FtpListing::parse(std::string_view listing) {
    std::vector<ns::FileInfo> files;
    while (!listing.empty()) {
        const size_t end = listing.find('\n');
        ns::FileInfo info;
        if (parseLine(listing.substr(0, end), info)) files.push_back(std::move(info));
        // A final line without "\n" is still parsed; then the loop ends.
        if (end == std::string_view::npos) break;
        listing.remove_prefix(end + 1);
    }
    return files;
}

std::vector<ns::FileInfo> FtpListing::parseFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    const std::string listing((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return parse(listing);
}
