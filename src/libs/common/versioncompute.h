// Compares dotted version texts such as "1.4.1" or "QX-2.1C3T4".
#pragma once

#include <string>
#include <vector>

class VersionCompute {
public:
    VersionCompute() = delete;

    // The numbers of a version text; '.', 'C', 'T', 'M' and 'N' separate them
    // and each piece reads as atoi does ("" -> 0, "V1" -> 0).
    static std::vector<int> getVersionInfo(std::string text);

    // 1 when first is the greater version, -1 the smaller, 0 equal over
    // second's numbers. An empty first is greater than anything; a leading
    // "QX-" of first is ignored; numbers first lacks count as 0.
    static int versionCompare(std::string first, std::string second);
};
