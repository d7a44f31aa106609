/*
 * Defines the transfer records' JSON conversions, one table per struct, plus a local TagConv that
 * carries FtpFileTag as an unsigned 32-bit number. Progress gets only a writer.
 */
#include "jsonserializer/transferrecords.h"

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonrecord.h"

namespace ns {

namespace {
// The file kind travels as an unsigned 32-bit number.
struct TagConv {
    // Any value rec::U32 accepts becomes the tag, not only 0, 2 and 3. The enum's fixed uint32_t
    // base keeps the cast defined for all of them.
    static void read(const nlohmann::json& v, FtpFileTag& m) {
        uint32_t raw = 0;
        rec::U32::read(v, raw);
        m = static_cast<FtpFileTag>(raw);
    }
    // Casting to uint32_t first writes a plain unsigned number.
    static void write(nlohmann::json& out, FtpFileTag m) { out = static_cast<uint32_t>(m); }
};
}  // namespace

DORVAN_JSON_RECORD(FtpFileInfo,
    rec::req(g_jFileName, &FtpFileInfo::fileName),
    rec::req<TagConv>(g_jTag, &FtpFileInfo::tag))

DORVAN_JSON_RECORD(FtpParam,
    rec::req(g_jHostIp, &FtpParam::hostIp),
    rec::req(g_jPort, &FtpParam::port),
    rec::req(g_jSn, &FtpParam::sn),
    rec::req(g_jLocalPath, &FtpParam::localPath),
    rec::req(g_jRemotePath, &FtpParam::remotePath),
    rec::req(g_jUsername, &FtpParam::username),
    rec::req(g_jFileInfo, &FtpParam::fileInfo))

DORVAN_JSON_WRITER(Progress,
    rec::writeOnly<rec::I64>(g_jCurbytes, &Progress::m_curBytes),
    rec::writeOnly<rec::I64>(g_jTotalbytes, &Progress::m_totalBytes))

DORVAN_JSON_RECORD(SendProgramFilePaths,
    rec::req(g_jProgramPath, &SendProgramFilePaths::programPath),
    rec::req(g_jMediasPath, &SendProgramFilePaths::mediasPath))

DORVAN_JSON_RECORD(Identifier,
    rec::req(g_jidentifier, &Identifier::identifier))

DORVAN_JSON_RECORD(TemplateSize,
    rec::req(g_jHeight, &TemplateSize::height),
    rec::req(g_jWidth, &TemplateSize::width))

}  // namespace ns
