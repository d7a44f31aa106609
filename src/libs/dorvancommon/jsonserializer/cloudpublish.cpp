/*
 * Maps every request and reply of cloudpublish.h onto its JSON keys, one DORVAN_JSON_RECORD per
 * type, so each gets the to_json/from_json pair the header declares. Most members use the default
 * converter for their type. The explicit converters mark where the wire form differs:
 * rec::I64Strict for the media size, the send-status totals and the status lists of the create,
 * name-check and send-status replies. rec::I64 is used for the deletion reply's status list, and
 * rec::SingleAsDouble for the city latitude. Nested records and lists of records are named like
 * plain members.
 */
#include "jsonserializer/cloudpublish.h"

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonrecord.h"

namespace ns {

// operateType is bound through the key constant g_jOpreateType, and both create bodies use that
// same constant. UploadProgram holds programWidth and programHeight as text, while
// CreateQeltoProgram and CreateQeltoProgramForPalmo hold them as int32. The same g_jProgramWidth
// and g_jProgramHeight keys therefore carry a string in one record and a number in the others.
// CreateQeltoProgramForPalmo binds the same six keys as CreateQeltoProgram and adds lang and node
// at the end.
DORVAN_JSON_RECORD(UploadProgram,
    rec::opt(g_jId, &UploadProgram::id),
    rec::opt(g_jQeltoToken, &UploadProgram::qeltoToken),
    rec::opt(g_jNode, &UploadProgram::node),
    rec::opt(g_jLang, &UploadProgram::lang),
    rec::opt(g_jOpreateType, &UploadProgram::operateType),
    rec::opt(g_jType, &UploadProgram::type),
    rec::opt(g_jmobile, &UploadProgram::mobile),
    rec::opt(g_jProgramInfo, &UploadProgram::programInfo),
    rec::opt(g_jProgramWidth, &UploadProgram::programWidth),
    rec::opt(g_jProgramHeight, &UploadProgram::programHeight),
    rec::opt(g_jIgnoreMobileUpload, &UploadProgram::ignoreMobileUpload))

DORVAN_JSON_RECORD(AllMediaSize,
    rec::opt<rec::I64Strict>(g_jSize, &AllMediaSize::size))

DORVAN_JSON_RECORD(CreateQeltoProgram,
    rec::opt(g_jProgramName, &CreateQeltoProgram::programName),
    rec::opt(g_jProgramWidth, &CreateQeltoProgram::programWidth),
    rec::opt(g_jProgramHeight, &CreateQeltoProgram::programHeight),
    rec::opt(g_jProgramCreateType, &CreateQeltoProgram::programCreateType),
    rec::opt(g_jProgramType, &CreateQeltoProgram::programType),
    rec::opt(g_jOpreateType, &CreateQeltoProgram::operateType))

DORVAN_JSON_RECORD(CreateQeltoProgramForPalmo,
    rec::opt(g_jProgramName, &CreateQeltoProgramForPalmo::programName),
    rec::opt(g_jProgramWidth, &CreateQeltoProgramForPalmo::programWidth),
    rec::opt(g_jProgramHeight, &CreateQeltoProgramForPalmo::programHeight),
    rec::opt(g_jProgramCreateType, &CreateQeltoProgramForPalmo::programCreateType),
    rec::opt(g_jProgramType, &CreateQeltoProgramForPalmo::programType),
    rec::opt(g_jOpreateType, &CreateQeltoProgramForPalmo::operateType),
    rec::opt(g_jLang, &CreateQeltoProgramForPalmo::lang),
    rec::opt(g_jNode, &CreateQeltoProgramForPalmo::node))

DORVAN_JSON_RECORD(CreateQeltoProgramResponseData,
    rec::opt(g_jId, &CreateQeltoProgramResponseData::id),
    rec::opt(g_jProgramName, &CreateQeltoProgramResponseData::programName))

DORVAN_JSON_RECORD(CreateQeltoProgramResponse,
    rec::opt(g_jHttp_code, &CreateQeltoProgramResponse::http_code),
    rec::opt<rec::List<rec::I64Strict>>(g_jStatus, &CreateQeltoProgramResponse::status),
    rec::opt(g_jData, &CreateQeltoProgramResponse::data))

DORVAN_JSON_RECORD(ProgramNameCheckData,
    rec::opt(g_jType, &ProgramNameCheckData::type),
    rec::opt(g_jName, &ProgramNameCheckData::name))

DORVAN_JSON_RECORD(CreateQeltoProgramNameResponse,
    rec::opt(g_jHttp_code, &CreateQeltoProgramNameResponse::http_code),
    rec::opt<rec::List<rec::I64Strict>>(g_jStatus, &CreateQeltoProgramNameResponse::status),
    rec::opt(g_jData, &CreateQeltoProgramNameResponse::data))

DORVAN_JSON_RECORD(DeleteOtherFileName,
    rec::opt(g_jName, &DeleteOtherFileName::name))

DORVAN_JSON_RECORD(DeleteOtherFile,
    rec::opt(g_jPath, &DeleteOtherFile::path))

DORVAN_JSON_RECORD(GetQeltoSendStatus4Palmo,
    rec::opt(g_jNode, &GetQeltoSendStatus4Palmo::node),
    rec::opt(g_jLang, &GetQeltoSendStatus4Palmo::lang))

DORVAN_JSON_RECORD(GetQeltoSendStatusResponseData4Heart,
    rec::opt(g_jIsHeartbeatOverdue, &GetQeltoSendStatusResponseData4Heart::isHeartbeatOverdue),
    rec::opt(g_jHeartbeatTime, &GetQeltoSendStatusResponseData4Heart::heartbeatTime),
    rec::opt(g_jCode, &GetQeltoSendStatusResponseData4Heart::code))

DORVAN_JSON_RECORD(GetQeltoSendStatusResponseData,
    rec::opt(g_jStatus, &GetQeltoSendStatusResponseData::status),
    rec::opt(g_jId, &GetQeltoSendStatusResponseData::id),
    rec::opt(g_jName, &GetQeltoSendStatusResponseData::name),
    rec::opt(g_jProgram_name, &GetQeltoSendStatusResponseData::program_name),
    rec::opt(g_jProgram_type, &GetQeltoSendStatusResponseData::program_type),
    rec::opt(g_jHeartbeatStatus, &GetQeltoSendStatusResponseData::HeartbeatStatus),
    rec::opt(g_jProgress, &GetQeltoSendStatusResponseData::progress),
    rec::opt<rec::I64Strict>(g_jTotal, &GetQeltoSendStatusResponseData::total),
    rec::opt<rec::I64Strict>(g_jDownload, &GetQeltoSendStatusResponseData::download))

DORVAN_JSON_RECORD(GetQeltoSendStatusResponse,
    rec::opt(g_jHttp_code, &GetQeltoSendStatusResponse::http_code),
    rec::opt<rec::List<rec::I64Strict>>(g_jStatus, &GetQeltoSendStatusResponse::status),
    rec::opt(g_jData, &GetQeltoSendStatusResponse::data))

DORVAN_JSON_RECORD(GetQeltoSendStatusResponse4Palmo,
    rec::opt(g_jList, &GetQeltoSendStatusResponse4Palmo::list))

DORVAN_JSON_RECORD(StopUploadProgram,
    rec::opt(g_jQeltoToken, &StopUploadProgram::qeltoToken),
    rec::opt(g_jNode, &StopUploadProgram::node),
    rec::opt(g_jLang, &StopUploadProgram::lang))

DORVAN_JSON_RECORD(GetQeltoProgramInfoData,
    rec::opt(g_jId, &GetQeltoProgramInfoData::id))

DORVAN_JSON_RECORD(GetLngandLatFromQeltoData,
    rec::opt(g_jCid, &GetLngandLatFromQeltoData::cid),
    rec::opt(g_jLat, &GetLngandLatFromQeltoData::lat),
    rec::opt(g_jLon, &GetLngandLatFromQeltoData::lon))

DORVAN_JSON_RECORD(GetLngandLatFromQelto,
    rec::opt(g_jList, &GetLngandLatFromQelto::list))

DORVAN_JSON_RECORD(GetLngandLatFromCityDataLocation,
    rec::opt(g_jLng, &GetLngandLatFromCityDataLocation::lng),
    rec::opt<rec::SingleAsDouble>(g_jLat, &GetLngandLatFromCityDataLocation::lat))

DORVAN_JSON_RECORD(GetLngandLatFromCityData,
    rec::opt(g_jLocation, &GetLngandLatFromCityData::location))

DORVAN_JSON_RECORD(GetLngandLatFromCity,
    rec::opt(g_jResult, &GetLngandLatFromCity::result),
    rec::opt(g_jStatus, &GetLngandLatFromCity::status))

DORVAN_JSON_RECORD(DeleteQeltoProgram,
    rec::opt(g_jQeltoToken, &DeleteQeltoProgram::qeltoToken),
    rec::opt(g_jNode, &DeleteQeltoProgram::node),
    rec::opt(g_jLang, &DeleteQeltoProgram::lang),
    rec::opt(g_jId, &DeleteQeltoProgram::id),
    rec::opt(g_jPlatform, &DeleteQeltoProgram::platform))

DORVAN_JSON_RECORD(HttpDeleteResponse,
    rec::opt(g_jHttp_code, &HttpDeleteResponse::http_code),
    rec::opt(g_jData, &HttpDeleteResponse::data),
    rec::opt<rec::List<rec::I64>>(g_jStatus, &HttpDeleteResponse::status))

}  // namespace ns
