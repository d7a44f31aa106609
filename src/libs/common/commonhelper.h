// Language and node key of the latest cloud login request, for the cloud
// calls that do not carry their own.
#pragma once

#include <mutex>
#include <string>

class CommonHelper {
public:
    static CommonHelper& getInstance();

    void setLang(const std::string& lang);
    void setNode(const std::string& node);
    std::string getLang() const;
    std::string getNode() const;

private:
    CommonHelper() = default;

    mutable std::mutex m_mutex;  // written by a login's thread, read by others
    std::string m_lang;
    std::string m_node;
};
