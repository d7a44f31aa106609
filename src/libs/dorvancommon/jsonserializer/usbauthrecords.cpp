/*
 * Supplies the JSON readers and writers declared for the USB authentication switch records, each
 * key list marking whether a missing key fails the read.
 */
#include "jsonserializer/usbauthrecords.h"

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonrecord.h"

namespace ns {

DORVAN_JSON_RECORD(Enable,
    rec::req(g_jEnable, &Enable::enable))

DORVAN_JSON_TASK_INFO_ENVELOPE(USBAuthenticData)

DORVAN_JSON_RECORD(USBAuthenticInfo,
    rec::opt(g_jEnable, &USBAuthenticInfo::enable),
    rec::opt(g_jOrderId, &USBAuthenticInfo::orderId))

}  // namespace ns
