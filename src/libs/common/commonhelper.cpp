/*
 * Process-wide holder of the latest login's language and node key. Each access takes the mutex.
 */
#include "commonhelper.h"

CommonHelper& CommonHelper::getInstance() {
    // Function-local static: built on first call, and its initialization is thread-safe under
    // C++11.
    static CommonHelper instance;
    return instance;
}

void CommonHelper::setLang(const std::string& lang) {
    std::lock_guard<std::mutex> lk(m_mutex);
    m_lang = lang;
}

void CommonHelper::setNode(const std::string& node) {
    std::lock_guard<std::mutex> lk(m_mutex);
    m_node = node;
}

std::string CommonHelper::getLang() const {
    std::lock_guard<std::mutex> lk(m_mutex);
    return m_lang;
}

std::string CommonHelper::getNode() const {
    std::lock_guard<std::mutex> lk(m_mutex);
    return m_node;
}
