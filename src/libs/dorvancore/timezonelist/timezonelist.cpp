/*
 * Hands out a fixed list of time zones as one JSON object text, mapping each zone identifier to a
 * display label with its UTC offset. The text is joined at compile time from adjacent raw string
 * literals with a custom delimiter, so the quotes inside need no escaping and the pieces form a
 * single object. timeZoneText and getTimeZone both return the same static storage, which lasts for
 * the whole program. No request is sent to the terminal, and nothing here depends on its state.
 */
#include "timezonelist/timezonelist.h"

namespace {

// Fixed member order, handed out as stored: never parsed and written again
// (that would sort the keys).
const char* const kTimeZones =
    R"tz({"Pacific/Midway":"中途岛 (UTC-11:00)",)tz"
    R"tz("Pacific/Honolulu":"檀香山/夏威夷 (UTC-10:00)",)tz"
    R"tz("America/Anchorage":"安克雷奇/阿拉斯加 (UTC-08:00)",)tz"
    R"tz("America/Los_Angeles":"洛杉矶/美国太平洋 (UTC-07:00)",)tz"
    R"tz("America/Tijuana":"蒂华纳/美国太平洋 (UTC-07:00)",)tz"
    R"tz("America/Phoenix":"凤凰城/美国山区 (UTC-07:00)",)tz"
    R"tz("America/Chihuahua":"奇瓦瓦/墨西哥 (UTC-06:00)",)tz"
    R"tz("America/Denver":"丹佛/美国山区 (UTC-06:00)",)tz"
    R"tz("America/Costa_Rica":"哥斯达黎加/美国中部 (UTC-06:00)",)tz"
    R"tz("America/Regina":"里贾纳/美国中部 (UTC-06:00)",)tz"
    R"tz("America/Mexico_City":"墨西哥城/墨西哥 (UTC-05:00)",)tz"
    R"tz("America/Chicago":"芝加哥/美国中部 (UTC-05:00)",)tz"
    R"tz("America/Bogota":"波哥大/哥伦比亚 (UTC-05:00)",)tz"
    R"tz("America/New_York":"纽约/美国东部 (UTC-04:00)",)tz"
    R"tz("America/Caracas":"加拉加斯/委内瑞拉 (UTC-04:30)",)tz"
    R"tz("America/Barbados":"巴巴多斯/大西洋 (UTC-04:00)",)tz"
    R"tz("America/Manaus":"马瑙斯/亚马逊 (UTC-04:00)",)tz"
    R"tz("America/Santiago":"圣地亚哥/智利 (UTC-03:00)",)tz"
    R"tz("America/Sao_Paulo":"圣保罗/巴西 (UTC-03:00)",)tz"
    R"tz("America/St_Johns":"圣约翰/纽芬兰 (UTC-04:00)",)tz"
    R"tz("America/Argentina/Buenos_Aires":"布宜诺斯艾利斯/阿根廷 (UTC-03:00)",)tz"
    R"tz("America/Montevideo":"蒙得维的亚/乌拉圭 (UTC-03:00)",)tz"
    R"tz("America/Godthab":"戈特霍布/格陵兰 (UTC-02:00)",)tz"
    R"tz("Atlantic/South_Georgia":"南乔治亚 (UTC-02:00)",)tz"
    R"tz("Atlantic/Cape_Verde":"佛得角群岛 (UTC-01:00)",)tz"
    R"tz("Atlantic/Azores":"亚速尔群岛 (UTC+00:00)",)tz"
    R"tz("Africa/Casablanca":"卡萨布兰卡/摩洛哥 (UTC+00:00)",)tz"
    R"tz("Europe/London":"伦敦/格林尼治 (UTC+00:00)",)tz"
    R"tz("Africa/Brazzaville":"布拉扎维/西非 (UTC+01:00)",)tz"
    R"tz("Africa/Windhoek":"温得和克 (UTC+01:00)",)tz"
    R"tz("Europe/Amsterdam":"阿姆斯特丹/柏林 (UTC+02:00)",)tz"
    R"tz("Europe/Belgrade":"贝尔格莱德 (UTC+02:00)",)tz"
    R"tz("Europe/Brussels":"布鲁塞尔/比利时 (UTC+02:00)",)tz"
    R"tz("Europe/Sarajevo":"萨拉热窝 (UTC+02:00)",)tz"
    R"tz("Africa/Harare":"哈拉雷 (UTC+02:00)",)tz"
    R"tz("Africa/Cairo":"开罗/埃及 (UTC+02:00)",)tz"
    R"tz("Asia/Beirut":"贝鲁特 (UTC+03:00)",)tz"
    R"tz("Europe/Athens":"雅典/伊斯坦布尔 (UTC+03:00)",)tz"
    R"tz("Europe/Helsinki":"赫尔辛基 (UTC+03:00)",)tz"
    R"tz("Asia/Jerusalem":"耶路撒冷/以色列 (UTC+03:00)",)tz"
    R"tz("Asia/Amman":"安曼 (UTC+03:00)",)tz"
    R"tz("Europe/Minsk":"明斯克 (UTC+03:00)",)tz"
    R"tz("Asia/Baghdad":"巴格达 (UTC+03:00)",)tz"
    R"tz("Europe/Moscow":"莫斯科 (UTC+03:00)",)tz"
    R"tz("Asia/Kuwait":"科威特城 (UTC+03:00)",)tz"
    R"tz("Africa/Nairobi":"内罗毕 (UTC+03:00)",)tz"
    R"tz("Asia/Baku":"巴库 (UTC+05:00)",)tz"
    R"tz("Asia/Tbilisi":"第比利斯 (UTC+04:00)",)tz"
    R"tz("Asia/Yerevan":"埃里温 (UTC+04:00)",)tz"
    R"tz("Asia/Dubai":"迪拜 (UTC+04:00)",)tz"
    R"tz("Asia/Tehran":"德黑兰 (UTC+04:30)",)tz"
    R"tz("Asia/Kabul":"喀布尔 (UTC+04:30)",)tz"
    R"tz("Asia/Karachi":"卡拉奇 (UTC+05:00)",)tz"
    R"tz("Asia/Oral":"乌拉尔 (UTC+05:00)",)tz"
    R"tz("Asia/Yekaterinburg":"叶卡捷琳堡 (UTC+05:00)",)tz"
    R"tz("Asia/Calcutta":"加尔各答 (UTC+05:30)",)tz"
    R"tz("Asia/Colombo":"科伦坡 (UTC+05:30)",)tz"
    R"tz("Asia/Katmandu":"加德满都/尼泊尔 (UTC+05:45)",)tz"
    R"tz("Asia/Almaty":"阿拉木图 (UTC+06:00)",)tz"
    R"tz("Asia/Rangoon":"仰光 (UTC+06:30)",)tz"
    R"tz("Asia/Krasnoyarsk":"克拉斯诺亚尔斯克 (UTC+07:00)",)tz"
    R"tz("Asia/Bangkok":"曼谷 (UTC+07:00)",)tz"
    R"tz("Asia/Shanghai":"北京/中国 (UTC+08:00)",)tz"
    R"tz("Asia/Hong_Kong":"香港 (UTC+08:00)",)tz"
    R"tz("Asia/Irkutsk":"伊尔库茨克 (UTC+08:00)",)tz"
    R"tz("Asia/Kuala_Lumpur":"吉隆坡 (UTC+08:00)",)tz"
    R"tz("Australia/Perth":"珀斯 (UTC+08:00)",)tz"
    R"tz("Asia/Taipei":"台北时间 (UTC+08:00)",)tz"
    R"tz("Asia/Seoul":"首尔 (UTC+09:00)",)tz"
    R"tz("Asia/Tokyo":"东京都 (UTC+09:00)",)tz"
    R"tz("Asia/Yakutsk":"雅库茨克 (UTC+09:00)",)tz"
    R"tz("Australia/Adelaide":"阿德莱德 (UTC+09:30)",)tz"
    R"tz("Australia/Darwin":"达尔文 (UTC+09:30)",)tz"
    R"tz("Australia/Brisbane":"布里斯班 (UTC+10:00)",)tz"
    R"tz("Australia/Hobart":"霍巴特 (UTC+10:00)",)tz"
    R"tz("Australia/Sydney":"悉尼/堪培拉 (UTC+10:00)",)tz"
    R"tz("Asia/Vladivostok":"符拉迪沃斯托克 (UTC+10:00)",)tz"
    R"tz("Pacific/Guam":"关岛 (UTC+10:00)",)tz"
    R"tz("Asia/Magadan":"马加丹 (UTC+10:00)",)tz"
    R"tz("Pacific/Majuro":"马朱罗 (UTC+12:00)",)tz"
    R"tz("Pacific/Auckland":"奥克兰 (UTC+12:00)",)tz"
    R"tz("Pacific/Fiji":"斐济群岛 (UTC+12:00)",)tz"
    R"tz("Pacific/Tongatapu":"东加塔布 (UTC+13:00)"})tz";

}  // namespace

// The FTP client is held by reference, so it must outlive this object. The requester and data
// manager go to the base class.
TimeZoneList::TimeZoneList(IDorvanRequester& requester, IDataManager& dataManager, IFtpClient& ftpClient)
    : IModule(requester, dataManager), m_ftpClient(ftpClient) {}

// The pointer refers to static storage: callers may keep it without copying and must not free it.
const char* TimeZoneList::timeZoneText() {
    return kTimeZones;
}

// The request text is ignored, so any input, even an empty or malformed one, gets the same list.
void TimeZoneList::getTimeZone(const std::string&, CompletionCallback callback) {
    // Answers at once on the calling thread with code 0. An empty callback means no answer at all,
    // and no error is reported.
    if (callback) callback(0, kTimeZones);
}
