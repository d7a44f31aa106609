// How the cloud upgrade list shows a package: its download state on this
// host, its download progress, its model names and its short version text.
// Plain rules; the store is read, never written.
#pragma once

#include <cstdint>
#include <string>

class IDataManager;

namespace packagerules {

// Download states of an upgrade package (stored as one-character texts).
enum PackageState : int { kNotDownloaded = 0, kDownloading = 1, kDownloaded = 2, kInterrupted = 3 };

// The state from the final file (digest-matched: 2; an empty digest never
// matches), the size of the temporary file against the expected size and the
// failed-download row of the digest; otherwise `current`.
int getPackageDownloadState(IDataManager& store, const std::string& finalPath, const std::string& tempPath,
                            const std::string& md5, int64_t size, int current);
int getPackageDownloadState(IDataManager& store, const std::string& finalPath, const std::string& tempPath,
                            const std::string& md5, float size, int current);

// Number form: 1 for state 2, the temporary file's share of size for 1 and 3
// (0 when size is 0), 0 for state 0, `current` for any other state.
double getPackageDownloadProgress(int state, const std::string& tempPath, float size, double current);
// Text form, as stored: "1", the share with six decimals, "0", or "2".
std::string getPackageDownloadProgressText(int state, const std::string& tempPath, const std::string& sizeText);

// "R5M" -> "RK5M", "RW410" -> "RWK410"; "RWW81" and names without "R" stay.
std::string getUpgradeModelName(const std::string& name);
// "V020300CN0601" -> "2.3.0.0601".
std::string getPackageVersionText(const std::string& version);
// Puts companion (with a copy of the separator before model) in front of
// model when the list names model but not companion. A model at the start
// takes the separator after it, or `lone` when it is the whole list.
std::string insertCompanionModel(const std::string& list, const std::string& model, const std::string& companion,
                                 const std::string& lone = ",");

// The integer value of the leading decimal digits of a text (0 when none),
// clamped to 32 bits, as the cloud's "size" texts are read.
int32_t leadingInt(const std::string& text);
// The leading decimal number of a text, 0.0 when none.
double leadingDouble(const std::string& text);

}  // namespace packagerules
