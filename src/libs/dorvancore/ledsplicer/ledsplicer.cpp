/*
 * Reads and writes a terminal's splice settings under command 73, with sub-code 0 for the manual
 * layout and sub-code 1 for automatic splicing. Reads go through SettingRequest::query and writes
 * through sendWith. The sendWith lambda fills the body from the parsed envelope and returns true
 * to let the request proceed. The manual write also stores a mosaic record in the data manager.
 * The automatic calls replace some answer codes with the library's descriptions or a fixed text.
 */
#include "ledsplicer/ledsplicer.h"

#include <iostream>
#include <utility>

#include "datamanager/idatamanager.h"
#include "dorvancorecommon/dorvancorecommon.h"
#include "dorvanerror.h"
#include "jsonserializer/autosplicerecords.h"
#include "jsonserializer/collectorrecords.h"
#include "jsonserializer/jsonmodel.h"
#include "jsonserializer/terminalversion.h"
#include "modulecommon/settingrequest.h"
#include "modulecommon/terminalcodes.h"
#include "spdlogger.h"

namespace {

constexpr uint16_t kCmdSplice = 73;
constexpr uint16_t kSubSpliceManual = 0;
constexpr uint16_t kSubAuto = 1;
// Only the automatic-splice write checks this code, and answers with kHardwareErrorText in place
// of the terminal's text.
constexpr uint16_t kHardwareError = 38;
constexpr uint16_t kCode36 = 36;
constexpr uint16_t kCode3 = 3;
const char* const kHardwareErrorText = "visit hardware error";

constexpr TerminalCommand kSpliceManualGet{kCmdSplice, kSubSpliceManual, kMethodGet};
constexpr TerminalCommand kSpliceManualSet{kCmdSplice, kSubSpliceManual, kMethodSet};
constexpr TerminalCommand kSpliceAutoGet{kCmdSplice, kSubAuto, kMethodGet};
constexpr TerminalCommand kSpliceAutoSet{kCmdSplice, kSubAuto, kMethodSet};

// Codes 36 and 3 answer with descriptionWithError's text for the code, and every other code keeps
// the text as received. For example, code 0 passes its reply through unchanged.
void answerMapped(const CompletionCallback& cb, uint16_t code, const char* text) {
    if (code == kCode36 || code == kCode3) {
        cb(code, descriptionWithError(code).c_str());
        return;
    }
    cb(code, text);
}

}  // namespace

LEDSplicer::LEDSplicer(IDorvanRequester& requester, IDataManager& dataManager, IFtpClient& ftpClient)
    : IModule(requester, dataManager), m_ftpClient(ftpClient) {}

void LEDSplicer::GetSpliceInfo(const std::string& json, CompletionCallback callback) {
    SettingRequest::query(m_requester, json, kSpliceManualGet, std::move(callback));
}

void LEDSplicer::SetSpliceInfo(const std::string& json, CompletionCallback callback) {
    std::cout << "ScreenSetting::SetSpliceInfo data:" << json << std::endl;
    SettingRequest::sendWith<ns::SpliceData>(
        m_requester, json, kSpliceManualSet, std::move(callback),
        [this](const ns::SpliceData& data, std::string& body, const CompletionCallback&) {
            // The body carries the whole SpliceInfo, while the stored mosaic record below keeps
            // only two of its fields.
            ns::to_string(data.SpliceInfo, body);
            std::string mosaic;
            ns::to_string(ns::ScreenMosaicInfo{data.SpliceInfo.order, data.SpliceInfo.videoSource}, mosaic);
            // The record is written while the body is being built, under the request's own serial
            // number, so a later read of screenMosaicInfo for that terminal sees this order and
            // video source.
            m_dataManager.setStringWithSN(data.sn, DorvanFieldName::screenMosaicInfo, mosaic);
            return true;
        });
}

void LEDSplicer::getAutoSpliceInfo(const std::string& json, CompletionCallback callback) {
    DLOG_INFO("LEDSplicer::getAutoSpliceInfocode,data={}", json);
    SettingRequest::query(m_requester, json, kSpliceAutoGet, std::move(callback),
                          [](uint16_t code, const char* text, const CompletionCallback& cb) {
                              DLOG_INFO("LEDSplicer::getAutoSpliceInfocode res,code={},data={}", code,
                                        text ? text : "");
                              // Only 36 is replaced on the read path. Code 3 reaches the caller
                              // with the terminal's text, unlike the automatic write.
                              if (code == kCode36) {
                                  cb(code, descriptionWithError(code).c_str());
                                  return;
                              }
                              cb(code, text);
                          });
}

void LEDSplicer::setAutoSpliceInfo(const std::string& json, CompletionCallback callback) {
    DLOG_INFO("LEDSplicer::getAutoSpliceInfocode,data={}", json);
    SettingRequest::sendWith<ns::SetAutoSpliceInfoForPalmo>(
        m_requester, json, kSpliceAutoSet, std::move(callback),
        [](const ns::SetAutoSpliceInfoForPalmo& envelope, std::string& body, CompletionCallback& reply) {
            ns::to_string(envelope.data, body);
            DLOG_INFO("LEDSplicer::getAutoSpliceInfocode,resquestData={}", body);
            // reply is a non-const reference here, so assigning a wrapper changes which callback
            // gets the answer. The wrapper holds a copy of the original callback in cb.
            reply = [cb = reply](uint16_t code, const char* text) {
                DLOG_INFO("LEDSplicer::getAutoSpliceInfocode,res code={} data={}", code, text ? text : "");
                // 38 is checked before answerMapped, so it gets the fixed text. Codes 36 and 3
                // then get descriptions, and anything else passes through.
                if (code == kHardwareError) {
                    cb(code, kHardwareErrorText);
                    return;
                }
                answerMapped(cb, code, text);
            };
            return true;
        });
}
