/*
 * Maps each screen-binding record to its JSON keys with DORVAN_JSON_RECORD, covering binding,
 * status, unbind, delete and rename. Plain members all use rec::opt. The three replies from
 * outside services take their envelope fields from the cloud helpers in cloudenvelope.h, in two
 * shapes. BindScreenForQeltoResponse uses statusCode, message and data, and
 * UpdateScreenNameRoutineResponse uses only the first two. CheckScreenStatusResponsetForQelto uses
 * httpCode, statusList and data. Nested records and lists, such as screenList or palmoSnModels,
 * convert through the pairs defined in this same file, so one call on the outer record reads or
 * writes a whole request or reply.
 */
#include "jsonserializer/screenbinding.h"

#include "jsonserializer/cloudenvelope.h"

namespace ns {

// Key constants do not always match member names. userName uses g_jUserNAME, palmoSnModels uses
// g_jPalmoSnModels, and online uses g_jOnLine. The list members sn of
// CheckScreenStatusRequestForPalmo and UnBindScreen share g_jSn, which holds a single text in this
// record and in others. A key constant named by several records sets the wire name for all of
// them, so changing one changes every record that uses it.
DORVAN_JSON_RECORD(BindScreenForPalmoScreenList,
    rec::opt(g_jSn, &BindScreenForPalmoScreenList::sn),
    rec::opt(g_jWidth, &BindScreenForPalmoScreenList::width),
    rec::opt(g_jHeight, &BindScreenForPalmoScreenList::height),
    rec::opt(g_jPassword, &BindScreenForPalmoScreenList::password),
    rec::opt(g_jUserNAME, &BindScreenForPalmoScreenList::userName),
    rec::opt(g_jVersion, &BindScreenForPalmoScreenList::version),
    rec::opt(g_jScreenName, &BindScreenForPalmoScreenList::screenName))

DORVAN_JSON_RECORD(BindScreenForPalmo,
    rec::opt(g_jType, &BindScreenForPalmo::type),
    rec::opt(g_jNode, &BindScreenForPalmo::node),
    rec::opt(g_jRoutineToken, &BindScreenForPalmo::routineToken),
    rec::opt(g_jLang, &BindScreenForPalmo::lang),
    rec::opt(g_jScreenList, &BindScreenForPalmo::screenList))

DORVAN_JSON_RECORD(BindScreenForQeltoSnModels,
    rec::opt(g_jSn, &BindScreenForQeltoSnModels::sn),
    rec::opt(g_jScreenName, &BindScreenForQeltoSnModels::screenName),
    rec::opt(g_jWidth, &BindScreenForQeltoSnModels::width),
    rec::opt(g_jHeight, &BindScreenForQeltoSnModels::height),
    rec::opt(g_jVersion, &BindScreenForQeltoSnModels::version))

DORVAN_JSON_RECORD(BindScreenForQelto,
    rec::opt(g_jType, &BindScreenForQelto::type),
    rec::opt(g_jPlatform, &BindScreenForQelto::platform),
    rec::opt(g_jSystemPlatform, &BindScreenForQelto::systemPlatform),
    rec::opt(g_jPalmoSnModels, &BindScreenForQelto::palmoSnModels))

DORVAN_JSON_RECORD(BindScreenForQeltoResponseDataInfo,
    rec::opt(g_jDate, &BindScreenForQeltoResponseDataInfo::date),
    rec::opt(g_jSnName, &BindScreenForQeltoResponseDataInfo::snName),
    rec::opt(g_jSnCode, &BindScreenForQeltoResponseDataInfo::snCode))

DORVAN_JSON_RECORD(BindScreenForQeltoResponseData,
    rec::opt(g_jSuccess, &BindScreenForQeltoResponseData::success),
    rec::opt(g_jFail, &BindScreenForQeltoResponseData::fail))

DORVAN_JSON_RECORD(BindScreenForQeltoResponse,
    cloud::statusCode(&BindScreenForQeltoResponse::statusCode),
    cloud::message(&BindScreenForQeltoResponse::message),
    cloud::data(&BindScreenForQeltoResponse::data))

DORVAN_JSON_RECORD(BindScreenResponseInfoForPalmo,
    rec::opt(g_jSn, &BindScreenResponseInfoForPalmo::sn),
    rec::opt(g_jStatus, &BindScreenResponseInfoForPalmo::status))

DORVAN_JSON_RECORD(BindScreenResponseForPalmo,
    rec::opt(g_jData, &BindScreenResponseForPalmo::data))

DORVAN_JSON_RECORD(CheckScreenStatusRequestForPalmo,
    rec::opt(g_jSn, &CheckScreenStatusRequestForPalmo::sn),
    rec::opt(g_jRoutineToken, &CheckScreenStatusRequestForPalmo::routineToken),
    rec::opt(g_jNode, &CheckScreenStatusRequestForPalmo::node),
    rec::opt(g_jLang, &CheckScreenStatusRequestForPalmo::lang))

DORVAN_JSON_RECORD(CheckScreenStatusRequestForQelto,
    rec::opt(g_jSnList, &CheckScreenStatusRequestForQelto::snList),
    rec::opt(g_jPlatform, &CheckScreenStatusRequestForQelto::platform))

DORVAN_JSON_RECORD(CheckScreenStatusResponsetDataForQelto,
    rec::opt(g_jOnLine, &CheckScreenStatusResponsetDataForQelto::online),
    rec::opt(g_jNotOnline, &CheckScreenStatusResponsetDataForQelto::notOnline))

DORVAN_JSON_RECORD(CheckScreenStatusResponsetForQelto,
    cloud::httpCode(&CheckScreenStatusResponsetForQelto::http_code),
    cloud::statusList(&CheckScreenStatusResponsetForQelto::status),
    cloud::data(&CheckScreenStatusResponsetForQelto::data))

DORVAN_JSON_RECORD(CheckScreenStatusResponseDataForPalmo,
    rec::opt(g_jSn, &CheckScreenStatusResponseDataForPalmo::sn),
    rec::opt(g_jStatus, &CheckScreenStatusResponseDataForPalmo::status))

DORVAN_JSON_RECORD(CheckScreenStatusResponseForPalmo,
    rec::opt(g_jData, &CheckScreenStatusResponseForPalmo::data))

DORVAN_JSON_RECORD(UnBindScreen,
    rec::opt(g_jRoutineToken, &UnBindScreen::routineToken),
    rec::opt(g_jType, &UnBindScreen::type),
    rec::opt(g_jLang, &UnBindScreen::lang),
    rec::opt(g_jNode, &UnBindScreen::node),
    rec::opt(g_jSn, &UnBindScreen::sn))

DORVAN_JSON_RECORD(DeleteScreenRoutineRequest,
    rec::opt(g_jRoutineToken, &DeleteScreenRoutineRequest::routineToken),
    rec::opt(g_jSnList, &DeleteScreenRoutineRequest::snList),
    rec::opt(g_jPlatform, &DeleteScreenRoutineRequest::platform))

DORVAN_JSON_RECORD(UpdateScreenName,
    rec::opt(g_jRoutineToken, &UpdateScreenName::routineToken),
    rec::opt(g_jSn, &UpdateScreenName::sn),
    rec::opt(g_jScreenName, &UpdateScreenName::screenName),
    rec::opt(g_jLang, &UpdateScreenName::lang),
    rec::opt(g_jNode, &UpdateScreenName::node))

DORVAN_JSON_RECORD(UpdateScreenNameRoutineRequest,
    rec::opt(g_jRoutineToken, &UpdateScreenNameRoutineRequest::routineToken),
    rec::opt(g_jSnCode, &UpdateScreenNameRoutineRequest::snCode),
    rec::opt(g_jSnName, &UpdateScreenNameRoutineRequest::snName),
    rec::opt(g_jPlatform, &UpdateScreenNameRoutineRequest::platform))

DORVAN_JSON_RECORD(UpdateScreenNameRoutineResponse,
    cloud::statusCode(&UpdateScreenNameRoutineResponse::statusCode),
    cloud::message(&UpdateScreenNameRoutineResponse::message))

DORVAN_JSON_RECORD(UnBindScreenResponse,
    rec::opt(g_jCode, &UnBindScreenResponse::code))

}  // namespace ns
