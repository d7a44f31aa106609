// Feeds any text to the readers of every record family the kit reads from a
// terminal's or the cloud's reply. A reader may refuse the text only with the
// JSON library's exception (the kit answers it with code 16); a record it
// accepts must write, and what it writes must read back, to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

#include "fuzzrecordfamilies.h"

namespace {

using FuzzJson = nlohmann::json;

void recordFuzzCheck(bool ok) {
    if (!ok) std::abort();
}

// The user-info reader fails an empty status list with std::out_of_range
// (its one caller checks the list first); every other reader fails only
// with the JSON library's errors.
template <class Record>
constexpr bool kRecordMayFailOutOfRange = std::is_same_v<Record, ns::GetQeltoUserInfo>;

// So a user-info record with no status, written with its "data" key, does
// not read back; every other record the kit wrote must.
template <class Record>
bool writtenMayFailOutOfRange(const Record&) {
    return false;
}
bool writtenMayFailOutOfRange(const ns::GetQeltoUserInfo& record) {
    return record.status.empty();
}

template <class Record>
void writeRecord(const Record& record) {
    std::string text;
    ns::to_string(record, text);
    // Written texts are read again (a stored reply, a reply handed on): what
    // the kit wrote must read back, and the second round must not change
    // anything.
    Record again;
    try {
        ns::from_string(text, again);
    } catch (const std::out_of_range&) {
        recordFuzzCheck(writtenMayFailOutOfRange(record));
        return;
    } catch (...) {
        recordFuzzCheck(false);
    }
    std::string textAgain;
    ns::to_string(again, textAgain);
    recordFuzzCheck(textAgain == text);
}

// Records the kit only reads have no writer.
template <class Record, class = void>
struct RecordHasWriter : std::false_type {};
template <class Record>
struct RecordHasWriter<Record, std::void_t<decltype(to_json(std::declval<FuzzJson&>(), std::declval<const Record&>()))>>
    : std::true_type {};

template <class Record>
void readRecord(const FuzzJson& parsed) {
    Record record;
    try {
        ns::from_json(parsed, record);
    } catch (const FuzzJson::exception&) {
        return;
    } catch (const std::out_of_range&) {
        recordFuzzCheck(kRecordMayFailOutOfRange<Record>);
        return;
    }
    if constexpr (RecordHasWriter<Record>::value) writeRecord(record);
}

template <class... Records>
void readFamily(const FuzzJson& parsed) {
    (readRecord<Records>(parsed), ...);
}

struct RecordFamilyRow {
    const char* family;
    void (*read)(const FuzzJson&);
};

// One row per family: the records the kit reads from outside replies.
#define DORVAN_FUZZ_FAMILY(family, ...) {#family, &readFamily<__VA_ARGS__>}

const RecordFamilyRow kRecordFamilies[] = {
    // terminal replies
    DORVAN_FUZZ_FAMILY(taskarray, ns::GetResponseData),
    DORVAN_FUZZ_FAMILY(terminallogin, ns::LoginReplyData, ns::LoginReplySuccessData, ns::PlayerFunctions),
    DORVAN_FUZZ_FAMILY(terminalsearch, ns::SearchResponseData),
    DORVAN_FUZZ_FAMILY(terminalversion, ns::Version4CS, ns::Version4CSResult, ns::InstalledPackageVersions,
                       ns::ConfigInfo, ns::ScreenMosaicInfo),
    DORVAN_FUZZ_FAMILY(configinfo, ns::config_info),
    DORVAN_FUZZ_FAMILY(screenuser, ns::ScreenUserInfo, ns::GetUserPermission),
    DORVAN_FUZZ_FAMILY(screenshotrecords, ns::ScreenshotResult, ns::GetRotationResponse, ns::GetDisplayInfoResponse),
    DORVAN_FUZZ_FAMILY(monitorrecords, ns::GetFTPPasswordResponse),
    DORVAN_FUZZ_FAMILY(solidpowerrecords, ns::TimingSolidPowerResponseInfo, ns::GetSolidPowerStatusResponseInfo,
                       ns::IsExistSolidPowerResponseInfo),
    DORVAN_FUZZ_FAMILY(powercontrollerrecords, ns::PowerPolicyResponse, ns::PowerStatusResponse,
                       ns::PowerModeResponse),
    DORVAN_FUZZ_FAMILY(relaypowerrecords, ns::RelayPowerPolicyResponse, ns::RelayPowerStatusResponse),
    DORVAN_FUZZ_FAMILY(brightnesstaskrecords, ns::ScreenBrightnessResponseData, ns::PolicyBrightnessResponseData),
    DORVAN_FUZZ_FAMILY(screenpowertaskrecords, ns::GetSwitchScreenResponseStatus,
                       ns::GetTimingSwitchScreenResponseCommand),
    DORVAN_FUZZ_FAMILY(videosourcetaskrecords, ns::VideoStatusResponseInfo, ns::PolicyVideoStatusResponseInfo),
    DORVAN_FUZZ_FAMILY(volumerecords, ns::VolumeResponseData, ns::TimingVolumeResponseData),
    DORVAN_FUZZ_FAMILY(rebootrecords, ns::GetTimingRebootResponseData, ns::SyncPlayResponseData,
                       ns::PolicySourceOutModeInfo),
    DORVAN_FUZZ_FAMILY(networkcheckrecords, ns::GetNetworkCheckInfo, ns::GetNetworkPingResponse),
    DORVAN_FUZZ_FAMILY(mobilenetworkrecords, ns::GetModuleInfoResponse),
    DORVAN_FUZZ_FAMILY(wifirecords, ns::WifiCurrentStatusResponse, ns::WifiListResult, ns::GetWifiApStation),
    DORVAN_FUZZ_FAMILY(vpnrecords, ns::VpnInfoResponse, ns::VPNInfoDetailResponse),
    DORVAN_FUZZ_FAMILY(sensorrecords, ns::SensorResponse),
    DORVAN_FUZZ_FAMILY(fontrecords, ns::TerminalFontResponse),
    DORVAN_FUZZ_FAMILY(logtransferrecords, ns::GetPlaylogPathResponse),
    DORVAN_FUZZ_FAMILY(terminalprograms, ns::DownLoadFilesResult),
    DORVAN_FUZZ_FAMILY(programtransfer, ns::TransferProgramResponseData),
    DORVAN_FUZZ_FAMILY(timezonerecords, ns::IsUseDayLightTimeResponse),
    DORVAN_FUZZ_FAMILY(screenmonitorrecords, ns::ScreenMonitorData, ns::ReceiveCardMonitorInfos),
    DORVAN_FUZZ_FAMILY(screendevicerecords, ns::GetScreenDeviceInfo, ns::GetLoraInfo),
    DORVAN_FUZZ_FAMILY(oculorecords, ns::GetAvailableStorageData, ns::GetScreenUnitTempInfo),
    DORVAN_FUZZ_FAMILY(batchrecords, ns::BatchLoginResponse),
    DORVAN_FUZZ_FAMILY(updaterecords, ns::SolutionStartResponse),
    // cloud replies
    DORVAN_FUZZ_FAMILY(clouduser, ns::GetQeltoUserInfo, ns::GetUserInfo),
    DORVAN_FUZZ_FAMILY(cloudnode, ns::QeltoNode),
    DORVAN_FUZZ_FAMILY(cloudbinding, ns::QeltoGetTokenResponse, ns::GetIdentifierResponceData),
    DORVAN_FUZZ_FAMILY(serverlist, ns::QeltoServerLists, ns::ServerLang, ns::NodeServerList),
    DORVAN_FUZZ_FAMILY(cloudmedia, ns::GetQeltoMediaListResponse4Qelto, ns::GetQeltoMediaListResponse4Palmo,
                       ns::DeleteQeltoMediaResponse4Qelto),
    DORVAN_FUZZ_FAMILY(cloudprograms, ns::GetQeltoProgramListRespondQelto, ns::GetQeltoProgramListRespondPalmo),
    DORVAN_FUZZ_FAMILY(cloudpublish, ns::GetLngandLatFromQelto),
    DORVAN_FUZZ_FAMILY(uploadinfooss, ns::UploadInfoSuccessOSS, ns::UploadInfoSuccesPalmoOSS,
                       ns::UploadInfoSuccessStatusOSS, ns::UploadInfoSuccessNoVectorOSS),
    DORVAN_FUZZ_FAMILY(feedbackgateway, ns::GetTokenResponse, ns::GetOssUploadAuthInfoResponse, ns::FeedBackResult),
};

// The serial-number reader takes a fast path for the plain form: it must
// accept and refuse exactly what the parser does.
void readSerialNumber(const std::string& text, const FuzzJson* parsed) {
    std::string fast;
    bool fastOk = true;
    try {
        ns::from_string(text, fast);
    } catch (const FuzzJson::exception&) {
        fastOk = false;
    }
    std::string full;
    bool fullOk = parsed != nullptr;
    if (parsed) {
        try {
            ns::from_json(*parsed, full);
        } catch (const FuzzJson::exception&) {
            fullOk = false;
        }
    }
    recordFuzzCheck(fastOk == fullOk);
    recordFuzzCheck(fast == full);
}

void readKeyHelpers(const FuzzJson& parsed) {
    try {
        (void)ns::getStringFromKey(parsed);
    } catch (const FuzzJson::exception&) {
    }
    try {
        (void)ns::getStringsFromKey(parsed);
        (void)ns::getMapsFromKey(parsed);
    } catch (const FuzzJson::exception&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    FuzzJson parsed;
    try {
        parsed = ns::parseText(text);
    } catch (const FuzzJson::exception&) {
        readSerialNumber(text, nullptr);
        return 0;
    }
    readSerialNumber(text, &parsed);
    readKeyHelpers(parsed);
    for (const RecordFamilyRow& row : kRecordFamilies) row.read(parsed);
    return 0;
}
