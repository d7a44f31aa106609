#include "jsonserializer/usbauthrecords.h"

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonrecord.h"

namespace ns {

DORVAN_JSON_RECORD(Enable,
    rec::req(g_jEnable, &Enable::enable))

DORVAN_JSON_RECORD(USBAuthenticData,
    rec::req(g_jSn, &USBAuthenticData::sn),
    rec::req(g_jTaskInfo, &USBAuthenticData::taskInfo))

DORVAN_JSON_RECORD(USBAuthenticInfo,
    rec::opt(g_jEnable, &USBAuthenticInfo::enable),
    rec::opt(g_jOrderId, &USBAuthenticInfo::orderId))

}  // namespace ns
