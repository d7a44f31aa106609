/*
 * Keeps the page-template list as one JSON text in the data manager's PROGRAMTEMPLATE field, and
 * builds the editor's helper objects. Each host request is parsed inside
 * DorvanCoreCommon::request. Its lambda reads the whole stored list with readTemplates, changes it
 * in memory and writes it back whole with setTemplateData, so no template is edited in place.
 * setSystemTplInfo numbers system templates from 1, while addTpl takes its id from setTemplateID,
 * one past the last stored entry. adaptSystemTpl rewrites fixed third values in the 4th and 5th
 * templates of the stored list.
 */
#include "programeditor/programeditor.h"

#include "programeditor/editorcommon.h"

#include "http/httphelper.h"
#include "playfont/playfont.h"
#include "programeditor/pagesave.h"
#include "programeditor/programsender.h"

#include <algorithm>
#include <utility>

#include "datamanager/idatamanager.h"
#include "dorvancorecommon/dorvancorecommon.h"
#include "dorvanerror.h"
#include "jsonserializer/editingrecords.h"
#include "jsonserializer/jsonmodel.h"
#include "jsonserializer/programtemplate.h"
#include "spdlogger.h"

namespace {

using editorcommon::answer;

// One and two thirds to six decimals; adaptSystemTpl writes these into the column and row windows
// of the three-way layouts.
constexpr double kThird = 0.333333;
constexpr double kTwoThirds = 0.666666;

// Six layouts as fractions of the page: full, two columns, two rows, three columns, three rows and
// a 2 x 2 grid, with zindex and index following window order. setSystemTplInfo numbers them 1 to 6
// in this order, so the three-column layout is template 4 at index 3.
const std::string kSystemTemplates =
    R"({"data":[{"data":[{"width":1,"height":1,"left":0,"top":0,"zindex":0,"index":0}]},)"
    R"({"data":[{"width":0.5,"height":1,"left":0,"top":0,"zindex":0,"index":0},)"
    R"({"width":0.5,"height":1,"left":0.5,"top":0,"zindex":1,"index":1}]},)"
    R"({"data":[{"width":1,"height":0.5,"left":0,"top":0,"zindex":0,"index":0},)"
    R"({"width":1,"height":0.5,"left":0,"top":0.5,"zindex":1,"index":1}]},)"
    R"({"data":[{"width":0.3333,"height":1,"left":0,"top":0,"zindex":0,"index":0},)"
    R"({"width":0.3333,"height":1,"left":0.333333,"top":0,"zindex":1,"index":1},)"
    R"({"width":0.333333,"height":1,"left":0.666666,"top":0,"zindex":2,"index":2}]},)"
    R"({"data":[{"width":1,"height":0.333333,"left":0,"top":0,"zindex":0,"index":0},)"
    R"({"width":1,"height":0.333333,"left":0,"top":0.333333,"zindex":1,"index":1},)"
    R"({"width":1,"height":0.333333,"left":0,"top":0.666666,"zindex":2,"index":2}]},)"
    R"({"data":[{"width":0.5,"height":0.5,"left":0,"top":0,"zindex":0,"index":0},)"
    R"({"width":0.5,"height":0.5,"left":0.5,"top":0,"zindex":1,"index":1},)"
    R"({"width":0.5,"height":0.5,"left":0,"top":0.5,"zindex":2,"index":2},)"
    R"({"width":0.5,"height":0.5,"left":0.5,"top":0.5,"zindex":3,"index":3}]}]})";

// Answers success with a body text instead of a code description; the pointer handed to cb is only
// valid while text lives.
void answerText(const CompletionCallback& cb, const std::string& text) { cb(DORVAN_SUCCESS, text.c_str()); }

// Window w (0-based) of template t, or null when the list is shorter.
ns::TemplateData* window(ns::Templates& list, size_t t, size_t w) {
    // Bounds both indices, so a shorter stored list (e.g. only three templates) makes a fix skip
    // rather than index past the end.
    if (t >= list.templates.size() || w >= list.templates[t].data.size()) return nullptr;
    return &list.templates[t].data[w];
}

}  // namespace

// m_playFont is built before m_sender, which takes a reference to it; this relies on m_playFont
// being declared before m_sender in the class.
ProgramEditor::ProgramEditor(IDorvanRequester& requester, IDataManager& dataManager, IFtpClient& ftpClient)
    : IModule(requester, dataManager),
      m_ftpClient(ftpClient),
      m_playFont(std::make_unique<PlayFont>(requester, dataManager, ftpClient)),
      m_sender(std::make_unique<ProgramSender>(requester, dataManager, ftpClient, *m_playFont)),
      m_httpHelper(std::make_unique<HttpHelper>()),
      m_pageSave(std::make_unique<PageSaveState>()) {}

// Stops the HTTP helper explicitly before its unique_ptr destroys it along with the other members.
ProgramEditor::~ProgramEditor() { m_httpHelper->shutdown(); }

const std::string& ProgramEditor::systemTemplateText() { return kSystemTemplates; }

// Linear scan: true on the first template with that id, false for an empty list.
bool ProgramEditor::findTplID(int32_t id, const std::vector<ns::Template>& list) {
    for (const auto& t : list)
        if (t.tplID == id) return true;
    return false;
}

// Overwrites the whole stored text, so callers pass the full list, not only the changed template.
void ProgramEditor::setTemplateData(const ns::Templates& templates) {
    std::string text;
    ns::to_string(templates, text);
    m_dataManager.setString(DorvanFieldName::PROGRAMTEMPLATE, text);
}

void ProgramEditor::setTemplateID() {
    // Starting at 1 covers both an empty store and a stored list without templates; e.g. ids 1..6
    // then 9 give 10, and a list ending 9, 3 gives 4.
    m_nextTplId = 1;
    const std::string stored = m_dataManager.getString(DorvanFieldName::PROGRAMTEMPLATE);
    if (stored.empty()) return;
    ns::Templates list;
    ns::from_string(stored, list);
    // The last template decides, not the largest id.
    if (!list.templates.empty()) m_nextTplId = list.templates.back().tplID + 1;
}

bool ProgramEditor::readTemplates(ns::Templates& templates, const char* operation,
                                  const CompletionCallback& callback) {
    const std::string stored = m_dataManager.getString(DorvanFieldName::PROGRAMTEMPLATE);
    // Answers the error itself, so callers just return on false without answering a second time.
    if (stored.empty()) {
        DLOG_ERROR("{} failed", operation);
        answer(callback, ERR_PROGRAMTEMPLATE_DATABASE_EMPTY);
        return false;
    }
    ns::from_string(stored, templates);
    return true;
}

void ProgramEditor::setSystemTplInfo(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string& param, CompletionCallback cb) {
            ns::TemplateInfo request;
            ns::from_string(param, request);
            ns::Templates list;
            int32_t id = 1;
            for (auto& layout : request.data) {
                ns::Template t;
                t.tplID = id++;
                // Moves each layout's windows out of the parsed request, which is not read
                // afterwards.
                t.data = std::move(layout.data);
                t.isSystemTpl = true;  // always the nominal 400 x 400
                list.templates.push_back(std::move(t));
            }
            setTemplateData(list);
            answer(cb, DORVAN_SUCCESS);
        },
        json, std::move(callback));
}

void ProgramEditor::addTpl(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string& param, CompletionCallback cb) {
            ns::TemplateInfo request;
            ns::from_string(param, request);
            // The id is computed from the store before the read below; on an empty store
            // readTemplates then fails and no id is returned.
            setTemplateID();
            ns::Template added;
            added.tplID = m_nextTplId;
            added.data = request.data.at(0).data;  // only the first list; none is a failure (1)
            added.size = request.size;
            ns::Templates list;
            if (!readTemplates(list, "addTpl", cb)) return;
            list.templates.push_back(std::move(added));
            setTemplateData(list);
            ns::ResponseTemplateId reply;
            // Replies with the id just used, e.g. {"tplID":10} after the list ending in id 9.
            reply.tplID = m_nextTplId;
            std::string text;
            ns::to_string(reply, text);
            answerText(cb, text);
        },
        json, std::move(callback));
}

void ProgramEditor::editTpl(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string& param, CompletionCallback cb) {
            ns::Template request;
            ns::from_string(param, request);
            ns::Templates list;
            if (!readTemplates(list, "editTpl", cb)) return;
            // Only the first template with a matching id changes, and the list is stored at that
            // point; with no match nothing is written.
            for (auto& t : list.templates) {
                if (t.tplID != request.tplID) continue;
                t.data = std::move(request.data);
                t.size = request.size;
                setTemplateData(list);
                answer(cb, DORVAN_SUCCESS);
                return;
            }
            answer(cb, ERR_TEMPLATEID_IS_ERROR);
        },
        json, std::move(callback));
}

void ProgramEditor::deleteTpl(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string& param, CompletionCallback cb) {
            ns::TemplateId request;
            ns::from_string(param, request);
            ns::Templates list;
            if (!readTemplates(list, "deleteTpl", cb)) return;
            // Removes every template with each listed id, duplicates included, and stores the list
            // even when nothing matched; e.g. [2, 99] on ids 1..6 leaves 1, 3, 4, 5, 6.
            for (int32_t id : request.tplID) {
                auto& all = list.templates;
                all.erase(std::remove_if(all.begin(), all.end(), [id](const ns::Template& t) { return t.tplID == id; }),
                          all.end());
            }
            setTemplateData(list);
            answer(cb, DORVAN_SUCCESS);
        },
        json, std::move(callback));
}

void ProgramEditor::getCustomerTpl(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string&, CompletionCallback cb) {
            ns::Templates list;
            if (!readTemplates(list, "getCustomerTpl", cb)) return;
            ns::Templates users;
            // Moving out of list is harmless: it is a local copy that is discarded after the
            // filter.
            for (auto& t : list.templates)
                if (!t.isSystemTpl) users.templates.push_back(std::move(t));
            std::string text;
            ns::to_string(users, text);
            answerText(cb, text);
        },
        json, std::move(callback));
}

void ProgramEditor::adaptSystemTpl() {
    ns::Templates list;
    // Reads the store directly rather than through readTemplates, since there is no callback to
    // answer here.
    ns::from_string(m_dataManager.getString(DorvanFieldName::PROGRAMTEMPLATE), list);
    // 4th template: three columns; 5th: three rows. Six decimals, as stored
    // templates always had them.
    struct Fix { size_t t, w; double ns::TemplateData::*member; double value; };
    // Each entry names template index t, window index w and a member pointer, so one loop patches
    // widths, heights, lefts and tops; e.g. {3, 2, left, kTwoThirds} sets the third column's left
    // to 0.666666.
    const Fix fixes[] = {
        {3, 0, &ns::TemplateData::width, kThird},  {3, 1, &ns::TemplateData::width, kThird},
        {3, 1, &ns::TemplateData::left, kThird},   {3, 2, &ns::TemplateData::width, kThird},
        {3, 2, &ns::TemplateData::left, kTwoThirds}, {4, 0, &ns::TemplateData::height, kThird},
        {4, 1, &ns::TemplateData::height, kThird}, {4, 1, &ns::TemplateData::top, kThird},
        {4, 2, &ns::TemplateData::height, kThird}, {4, 2, &ns::TemplateData::top, kTwoThirds},
    };
    for (const auto& f : fixes)
        if (ns::TemplateData* w = window(list, f.t, f.w)) w->*(f.member) = f.value;
    // Stores the list even when no fix applied.
    setTemplateData(list);
}
