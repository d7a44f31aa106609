// Kit codes and fixed texts the HTTP client answers with.
#pragma once

#include <cstdint>

namespace dorvan {
namespace http {

constexpr uint16_t kTransferCodeBase = 2020;  // + libcurl's result code
constexpr uint16_t kStopUpload = 2106;
constexpr uint16_t kGatewayTimeout = 2107;
constexpr uint16_t kHostNotFound = 65301;
constexpr uint16_t kDirNotExist = 65328;
constexpr uint16_t kMediaUploadProgress = 65362;
constexpr uint16_t kFeedBackError = 65366;
constexpr uint16_t kLocalFileOpenFailed = 65373;
constexpr uint16_t kNoTransferHandle = 65374;
constexpr uint16_t kNetworkConnectFailed = 65376;

constexpr const char* kRequestError = "request error";
constexpr const char* kStopUploadText = "stop upload";
constexpr const char* kGetFailed = "get failed";
constexpr const char* kNetworkError = "network error";
constexpr const char* kUploadFailedPicture = "upload failed picture:";

}  // namespace http
}  // namespace dorvan
