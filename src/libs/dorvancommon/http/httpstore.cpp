/*
 * Keeps one text per store field in a process-wide map behind a single mutex; a field never set
 * reads back as an empty text, and each set replaces the previous value.
 */
#include "httpstore.h"

#include <map>
#include <mutex>

namespace dorvan {
namespace http {
namespace {
std::mutex g_mtx;
std::map<HttpStoreField, std::string> g_values;
}  // namespace

std::string httpStoreGet(HttpStoreField field) {
    std::lock_guard<std::mutex> lk(g_mtx);
    auto it = g_values.find(field);
    return it == g_values.end() ? std::string() : it->second;
}

void httpStoreSet(HttpStoreField field, const std::string& value) {
    std::lock_guard<std::mutex> lk(g_mtx);
    g_values[field] = value;
}

}  // namespace http
}  // namespace dorvan
