/*
 * Runs server-list operations on the user's store. get answers with the list text ModuleAssist
 * builds. The four edits share one template that runs a ModuleAssist function on the parameter
 * text and user field, then answers success. Every operation goes through
 * DorvanCoreCommon::request, which hands the parameter text and the answer callback to the lambda.
 */
#include "modulecommon/serverlistops.h"

#include "dorvancorecommon/dorvancorecommon.h"
#include "dorvanerror.h"
#include "modulecommon/moduleassist.h"

namespace serverlists {

namespace {

// Runs one edit of the user's list; the answer of every edit that gets
// through is (0, "Success"), whether or not anything matched.
template <class Edit>
void edit(IDataManager& store, const std::string& json, CompletionCallback cb, DorvanFieldName userField, Edit fn) {
    // store is captured by reference, so it must still exist whenever the wrapper runs the lambda;
    // whatever fn returns is ignored.
    DorvanCoreCommon::request(
        [&store, userField, fn](const std::string& text, CompletionCallback done) {
            fn(store, text, userField);
            done(DORVAN_SUCCESS, descriptionWithError(DORVAN_SUCCESS).c_str());
        },
        json, std::move(cb));
}

}  // namespace

void get(IDataManager& store, const std::string& json, CompletionCallback cb, DorvanFieldName serviceField,
         DorvanFieldName userField) {
    DorvanCoreCommon::request(
        [&store, serviceField, userField](const std::string& text, CompletionCallback done) {
            // Only get uses serviceField; the list text itself becomes the answer text.
            const std::string list = ModuleAssist::getServerListInfo(store, text, serviceField, userField);
            done(DORVAN_SUCCESS, list.c_str());
        },
        json, std::move(cb));
}

void add(IDataManager& store, const std::string& json, CompletionCallback cb, DorvanFieldName userField) {
    // The four edits differ only in the ModuleAssist function passed as fn.
    edit(store, json, std::move(cb), userField, &ModuleAssist::addServerInfo);
}

void remove(IDataManager& store, const std::string& json, CompletionCallback cb, DorvanFieldName userField) {
    edit(store, json, std::move(cb), userField, &ModuleAssist::deleteServerInfo);
}

void update(IDataManager& store, const std::string& json, CompletionCallback cb, DorvanFieldName userField) {
    edit(store, json, std::move(cb), userField, &ModuleAssist::updateServerInfo);
}

void addList(IDataManager& store, const std::string& json, CompletionCallback cb, DorvanFieldName userField) {
    edit(store, json, std::move(cb), userField, &ModuleAssist::addNetTimingInfoList);
}

}  // namespace serverlists
