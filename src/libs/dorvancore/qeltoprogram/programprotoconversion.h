// Turns a stored local program into the cloud editor's program document.
//
// How a caller uses it (the publishing flow, after the media upload):
//
//     const ProgramConversionResult r = m_protoConversion->editALLProgramQelto(requestText, cloudId, name);
//     if (!r.ok()) return callback(r.code, r.message.c_str());  // one answer: 16, "json error"
//     // r.document is the body of the cloud program's edit request
//
// editALLProgramQelto never throws: an unreadable request or stored page, a
// play list without scenes, a text widget without paragraph, line, seg, text
// attribute or font family, a clock pattern that cannot be cut, or a media
// list lookup that fails or answers no media list, all give one failure
// result and no document. It blocks the calling thread for one media-list
// lookup per picture or video widget and for each weather widget's city
// search (at most 10 s, scaled by DORVAN_TIME_SCALE). Conversions on several
// threads at once do not share state.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "dorvancore/dorvan_export.h"
#include "dorvancorecommon/imodule.h"

class IHttpHelper;
class CloudConfigurator;

namespace ns {
struct EditProgramQelto;
struct EditProgramQeltoLayersProps;
struct UploadProgram;
struct Widget;
struct WidgetContainers;
}  // namespace ns

// Text widgets of the conversion running or last run; exported by name for
// hosts that read it (the documents carry their own counts).
DORVAN_API extern std::atomic<int32_t> TextTypeCount;

struct ProgramConversionResult {
    uint16_t code = 0;     // 0, or 16 when the program could not be converted
    std::string message;   // the failure's answer text ("json error")
    std::string document;  // on success: compact JSON of ns::EditProgramQelto, keys sorted
    bool ok() const { return code == 0; }
};

class ProgramProtoConversion : public IModule {
public:
    // Media lookups go through a CloudConfigurator of its own over the same
    // three; the weather city search through `http`.
    ProgramProtoConversion(IDorvanRequester& requester, IDataManager& dataManager, IHttpHelper& http);
    ~ProgramProtoConversion() override;

    // uploadRequest: the JSON text of the host's ns::UploadProgram (its "id"
    // names the stored local program); programId: the cloud program's id;
    // programName: the document's name, or "" for the first page's name.
    ProgramConversionResult editALLProgramQelto(const std::string& uploadRequest, const std::string& programId,
                                                const std::string& programName);

    // A new random 7-character identifier (digits and lower-case letters).
    std::string GetRandomNumbersAndLetters();
    // The media-list request the media converters send: offset 0, limit 1000.
    static std::string publicGetQeltoMediaListParameter(const std::string& lang, const std::string& node,
                                                        const std::string& mediaType);
    // Removes every `c` from text in place and returns the result.
    static std::string deleteSpecificCharacter(std::string& text, const char& c);

private:
    struct Conversion;  // the state of one conversion
    struct Random;

    // "_Layer_" or "_Page_" + an identifier no other of this conversion has + "_".
    std::string newIdentifier(Conversion& c, const char* prefix);
    void convertWindow(Conversion& c, const ns::WidgetContainers& window);
    // The reply text of a media-list lookup; throws when it failed.
    std::string mediaList(const ns::UploadProgram& request, const char* mediaType);
    // Each appends its items to props.items. A video also gives the play time
    // of its last item (false: it added none).
    bool videoConversion(Conversion& c, ns::EditProgramQeltoLayersProps& props, const ns::Widget& widget,
                         const ns::WidgetContainers& window, float& playTime);
    void pictureConversion(Conversion& c, ns::EditProgramQeltoLayersProps& props, const ns::Widget& widget,
                           const ns::WidgetContainers& window);
    void digitalClockConversion(Conversion& c, ns::EditProgramQeltoLayersProps& props, const ns::Widget& widget,
                                const ns::WidgetContainers& window);
    void analogClockConversion(Conversion& c, ns::EditProgramQeltoLayersProps& props, const ns::Widget& widget,
                               const ns::WidgetContainers& window);
    void simpleWeatherConversion(Conversion& c, ns::EditProgramQeltoLayersProps& props, const ns::Widget& widget,
                                 const ns::WidgetContainers& window);
    void archTextConversion(Conversion& c, ns::EditProgramQeltoLayersProps& props, const ns::Widget& widget,
                            const ns::WidgetContainers& window);

    IHttpHelper& m_ihttpHelper;
    std::shared_ptr<CloudConfigurator> m_cloudConfigurator;
    std::unique_ptr<Random> m_random;
};
