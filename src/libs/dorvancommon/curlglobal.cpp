/*
 * Initializes libcurl's global state once per process, whichever thread calls first.
 */
#include "curlglobal.h"

#include <curl/curl.h>

#include <mutex>

namespace dorvan {

void curlGlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_ALL); });
}

}  // namespace dorvan
