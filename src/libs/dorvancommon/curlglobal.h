// libcurl's process-wide set-up, shared by the HTTP engine and the FTP client.
#pragma once

namespace dorvan {

// Runs curl_global_init once per process; safe from any thread. Never torn
// down while transfers may run.
void curlGlobalInit();

}  // namespace dorvan
