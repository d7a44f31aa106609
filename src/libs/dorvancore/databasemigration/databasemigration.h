// Imports a legacy program dump (program rows and page templates) into the
// local store.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "completioncallback.h"
#include "datamanager/dorvanfieldname.h"
#include "dorvancorecommon/imodule.h"

namespace ns {
struct DBData;
struct TemplateInfo;
struct Templates;
}  // namespace ns

class DatabaseMigration : public IModule {
public:
    DatabaseMigration(IDorvanRequester& requester, IDataManager& dataManager);

    // ns::DBData text: every row becomes the program of its "ID" (documents
    // generated, page document, width and height copied), every template is
    // appended to the stored list. The whole dump is checked before anything
    // is written, and then written in one transaction: a failure stores
    // nothing. 0 "Success"; 65352 both lists empty; 16 malformed JSON, a
    // missing key or a page document that does not parse; 1 a row without
    // "ID" or "PLAYLIST", an "ID" that is no positive 32-bit number, a
    // template without window lists; 65342 templates but no stored list.
    void dataBaseMigration(const std::string& json, CompletionCallback callback);

    // The generated documents of program id.
    void setPlaysolutionJson(int32_t id);
    void setPlaysolutionrelationJson(int32_t id);
    void setScheduleJson(int32_t id);
    // Copies the row's value of key, when it has one, into field.
    void setDataValue(const std::string& key, DorvanFieldName field, int32_t id,
                      const std::map<std::string, std::string>& row);
    // The plan of program id: built-in document digests and one resource per
    // media widget of the free widgets of row index's page document.
    std::string getPlanJson(int32_t id, size_t index, const ns::DBData& request);
    // The id of a template appended to list: one past the last one's.
    static int32_t setTemplateID(const ns::Templates& list);
    // Appends info's first window list to list as a user template.
    static void tplDataMigration(const ns::TemplateInfo& info, ns::Templates& list);
};
