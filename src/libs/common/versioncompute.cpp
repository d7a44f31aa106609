/*
 * Splits version texts into integer pieces and compares two of them piece by piece, returning 1,
 * -1 or 0.
 */
#include "versioncompute.h"

#include <climits>
#include <cstdlib>

namespace {

// atoi without its undefined overflow: out-of-range pieces clamp.
int toNumber(const std::string& piece) {
    long v = std::strtol(piece.c_str(), nullptr, 10);
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

}  // namespace

std::vector<int> VersionCompute::getVersionInfo(std::string text) {
    std::vector<int> numbers;
    std::string piece;
    for (char c : text) {
        // Each listed character ends a piece, so "2.1C3" gives [2, 1, 3], and two separators in a
        // row give a piece of 0.
        if (c == '.' || c == 'C' || c == 'T' || c == 'M' || c == 'N') {
            numbers.push_back(toNumber(piece));
            piece.clear();
        } else {
            piece += c;
        }
    }
    numbers.push_back(toNumber(piece));
    return numbers;
}

int VersionCompute::versionCompare(std::string first, std::string second) {
    // An empty first counts as newer than any second, even an empty one.
    if (first.empty()) return 1;
    // Only first loses a leading "QX-" prefix; second is parsed as given.
    if (first.rfind("QX-", 0) == 0) first.erase(0, 3);
    std::vector<int> a = getVersionInfo(first);
    std::vector<int> b = getVersionInfo(second);
    // Numbers of first beyond second's are not looked at: 1.4.1.9 equals 1.4.1.
    for (size_t i = 0; i < b.size(); ++i) {
        // Pieces that first lacks count as 0: "1.4" against "1.4.0" gives 0, but against "1.4.2"
        // it gives -1.
        int x = i < a.size() ? a[i] : 0;
        if (x > b[i]) return 1;
        if (x < b[i]) return -1;
    }
    return 0;
}
