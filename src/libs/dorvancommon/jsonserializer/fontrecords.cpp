/*
 * Binds the font delete and install parameters both ways with every key required, and gives the
 * terminal's answers readers only, whose font list entries are optional.
 */
#include "jsonserializer/fontrecords.h"

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonrecord.h"

namespace ns {

// FontInfo needs only name; TerminalFont gets its pair from the task-info envelope macro instead
// of a key list.
DORVAN_JSON_RECORD(FontInfo,
    rec::req(g_jName, &FontInfo::name))

DORVAN_JSON_RECORD(FontDetail,
    rec::req(g_jFonts, &FontDetail::fonts))

DORVAN_JSON_TASK_INFO_ENVELOPE(TerminalFont)

DORVAN_JSON_RECORD(UpdateFontInfo,
    rec::req(g_jName, &UpdateFontInfo::name),
    rec::req(g_jFile, &UpdateFontInfo::file),
    rec::req(g_jStyle, &UpdateFontInfo::style))

DORVAN_JSON_RECORD(UpdateFontDetail,
    rec::req(g_jFonts, &UpdateFontDetail::fonts))

DORVAN_JSON_RECORD(UpdateFont,
    rec::req(g_jSn, &UpdateFont::sn),
    rec::req(g_jLocalFontPath, &UpdateFont::localFontPath),
    rec::req(g_jTaskInfo, &UpdateFont::taskInfo))

DORVAN_JSON_READER(FontPath,
    rec::req(g_jFontPath, &FontPath::fontPath))

DORVAN_JSON_READER(SupportFonts,
    rec::opt(g_jName, &SupportFonts::name),
    rec::opt(g_jSrc, &SupportFonts::src))

DORVAN_JSON_READER(TerminalFontResponse,
    rec::opt(g_jSupportFonts, &TerminalFontResponse::supportFonts))

}  // namespace ns
