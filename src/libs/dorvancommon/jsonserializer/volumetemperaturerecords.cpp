/*
 * Supplies the JSON functions for the classic volume and colour temperature records. Each outer
 * record requires sn and its nested info object, and that object's own key list then applies, so a
 * missing ratio or colorTemperature fails the read one level down.
 */
#include "jsonserializer/volumetemperaturerecords.h"

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonrecord.h"

namespace ns {

DORVAN_JSON_RECORD(VolumeInfo,
    rec::req(g_jRatio, &VolumeInfo::ratio),
    rec::opt(g_jSource, &VolumeInfo::source))

DORVAN_JSON_RECORD(Volume,
    rec::req(g_jSn, &Volume::sn),
    rec::req(g_jVolumeInfo, &Volume::volumeInfo))

DORVAN_JSON_RECORD(ColorTemperatureInfo,
    rec::req(g_jColorTemperature, &ColorTemperatureInfo::colorTemperature))

DORVAN_JSON_RECORD(ColorTemperature,
    rec::req(g_jSn, &ColorTemperature::sn),
    rec::req(g_jColorTemperatureInfo, &ColorTemperature::colorTemperatureInfo))

}  // namespace ns
