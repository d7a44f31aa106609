// The program editor: the host's local programs and page templates, kept in
// the local store. Page templates live in one stored list (PROGRAMTEMPLATE).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "completioncallback.h"
#include "dorvancorecommon/imodule.h"

class IFtpClient;

namespace ns {
struct Template;
struct Templates;
}  // namespace ns

class ProgramEditor : public IModule {
public:
    ProgramEditor(IDorvanRequester& requester, IDataManager& dataManager, IFtpClient& ftpClient);

    // Page templates. Each answers once: 65342 when no list is stored, 16 for
    // malformed JSON.
    // {"data":[{"data":[windows]}...]}: replaces the whole list with system
    // templates numbered from 1; (0, "Success").
    void setSystemTplInfo(const std::string& json, CompletionCallback callback);
    // Appends the first window list as a user template; (0, {"tplID":N}).
    void addTpl(const std::string& json, CompletionCallback callback);
    // Replaces windows and size of the template "tplID"; 65345 when absent.
    void editTpl(const std::string& json, CompletionCallback callback);
    // {"tplID":[ids]}: removes those templates; unknown ids are skipped.
    void deleteTpl(const std::string& json, CompletionCallback callback);
    // The user templates, request text unread.
    void getCustomerTpl(const std::string& json, CompletionCallback callback);
    // Start-up repair of the thirds of the 4th and 5th template; a template
    // or window that is not there is skipped. Throws on a malformed list.
    void adaptSystemTpl();
    // Stores the list as it is.
    void setTemplateData(const ns::Templates& templates);
    static bool findTplID(int32_t id, const std::vector<ns::Template>& list);

    // The six built-in layouts, as the request text of setSystemTplInfo.
    static const std::string& systemTemplateText();

private:
    // The next user template id: one past the last stored template's id.
    void setTemplateID();
    // The stored list; false (after answering 65342) when none is stored.
    bool readTemplates(ns::Templates& templates, const char* operation, const CompletionCallback& callback);

    IFtpClient& m_ftpClient;
    int32_t m_nextTplId = 1;
};
