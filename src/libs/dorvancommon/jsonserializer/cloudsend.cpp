/*
 * Pairs each cloudsend.h record with its JSON keys through DORVAN_JSON_RECORD, giving the declared
 * to_json/from_json pair; every key is optional when read. The player-list reply nests data,
 * playerInfo and player_monitor_status, each as its own record, down to player_id and
 * hostIdentifier.
 */
#include "jsonserializer/cloudsend.h"

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonrecord.h"

namespace ns {

// Only the two status lists name a converter. The generate-plan reply reads its list with
// rec::I64Strict, and the control-plan reply uses rec::I64, which admits true/false as 1/0.
// QeltoPlayerResponse keeps the default converter for its int32 status list.
DORVAN_JSON_RECORD(PalmoSendQeltoProgram,
    rec::opt(g_jLang, &PalmoSendQeltoProgram::lang),
    rec::opt(g_jNode, &PalmoSendQeltoProgram::node),
    rec::opt(g_jId, &PalmoSendQeltoProgram::id),
    rec::opt(g_jSn, &PalmoSendQeltoProgram::sn))

DORVAN_JSON_RECORD(QeltoPlayerResponseInfoDataStatus,
    rec::opt(g_jPlayer_id, &QeltoPlayerResponseInfoDataStatus::player_id),
    rec::opt(g_jHostIdentifier, &QeltoPlayerResponseInfoDataStatus::hostIdentifier))

DORVAN_JSON_RECORD(QeltoPlayerResponseInfoData,
    rec::opt(g_jPlayer_monitor_status, &QeltoPlayerResponseInfoData::player_monitor_status))

DORVAN_JSON_RECORD(QeltoPlayerResponseInfo,
    rec::opt(g_jPlayerInfo, &QeltoPlayerResponseInfo::playerInfo))

DORVAN_JSON_RECORD(QeltoPlayerResponse,
    rec::opt(g_jHttp_code, &QeltoPlayerResponse::http_code),
    rec::opt(g_jStatus, &QeltoPlayerResponse::status),
    rec::opt(g_jData, &QeltoPlayerResponse::data))

DORVAN_JSON_RECORD(QeltoPlayerId,
    rec::opt(g_jId, &QeltoPlayerId::id),
    rec::opt(g_jSn, &QeltoPlayerId::sn))

DORVAN_JSON_RECORD(QeltoPlayerIdData,
    rec::opt(g_jData, &QeltoPlayerIdData::data))

DORVAN_JSON_RECORD(SendQeltoProgram4Qelto,
    rec::opt(g_jPlayer_id, &SendQeltoProgram4Qelto::player_id),
    rec::opt(g_jProgram_id, &SendQeltoProgram4Qelto::program_id))

DORVAN_JSON_RECORD(SendQeltoProgramResponse4Qelto,
    rec::opt(g_jHttp_code, &SendQeltoProgramResponse4Qelto::http_code),
    rec::opt<rec::List<rec::I64Strict>>(g_jStatus, &SendQeltoProgramResponse4Qelto::status))

DORVAN_JSON_RECORD(GetQeltoControlPlanForPalmo,
    rec::opt(g_jPlayer_id, &GetQeltoControlPlanForPalmo::player_id),
    rec::opt(g_jTaskType, &GetQeltoControlPlanForPalmo::taskType),
    rec::opt(g_jLang, &GetQeltoControlPlanForPalmo::lang),
    rec::opt(g_jNode, &GetQeltoControlPlanForPalmo::node))

DORVAN_JSON_RECORD(SetQeltoControlPlan,
    rec::opt(g_jTask_id, &SetQeltoControlPlan::task_id),
    rec::opt(g_jPlayer_ids, &SetQeltoControlPlan::player_ids))

DORVAN_JSON_RECORD(SetQeltoControlPlanResponse,
    rec::opt(g_jHttp_code, &SetQeltoControlPlanResponse::http_code),
    rec::opt<rec::List<rec::I64>>(g_jStatus, &SetQeltoControlPlanResponse::status))

}  // namespace ns
