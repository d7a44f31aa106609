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
#include "modulecommon/terminalcodes.h"
#include "modulecommon/terminalrequest.h"
#include "spdlogger.h"

namespace {

constexpr uint16_t kCmdSplice = 73;
constexpr uint16_t kSubSpliceManual = 0;
constexpr uint16_t kSubAuto = 1;
constexpr uint16_t kHardwareError = 38;
constexpr uint16_t kCode36 = 36;
constexpr uint16_t kCode3 = 3;
const char* const kHardwareErrorText = "visit hardware error";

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
    modulecommon::getBySn(m_requester, json, std::move(callback), kCmdSplice, kSubSpliceManual);
}

void LEDSplicer::SetSpliceInfo(const std::string& json, CompletionCallback callback) {
    std::cout << "ScreenSetting::SetSpliceInfo data:" << json << std::endl;
    DorvanCoreCommon::request(
        [this](const std::string& param, CompletionCallback cb) {
            ns::SpliceData data;
            ns::from_string(param, data);
            std::string body;
            ns::to_string(data.SpliceInfo, body);
            std::string mosaic;
            ns::to_string(ns::ScreenMosaicInfo{data.SpliceInfo.order, data.SpliceInfo.videoSource}, mosaic);
            m_dataManager.setStringWithSN(data.sn, DorvanFieldName::screenMosaicInfo, mosaic);
            modulecommon::sendRequest(m_requester, kCmdSplice, kSubSpliceManual, kMethodSet, body, data.sn, std::move(cb));
        },
        json, std::move(callback));
}

void LEDSplicer::getAutoSpliceInfo(const std::string& json, CompletionCallback callback) {
    DLOG_INFO("LEDSplicer::getAutoSpliceInfocode,data={}", json);
    DorvanCoreCommon::request(
        [this](const std::string& param, CompletionCallback cb) {
            std::string sn;
            ns::from_string(param, sn);
            modulecommon::sendRequest(m_requester, kCmdSplice, kSubAuto, kMethodGet, "", sn,
                                      [cb](uint16_t code, const char* text) {
                                          DLOG_INFO("LEDSplicer::getAutoSpliceInfocode res,code={},data={}", code,
                                                    text ? text : "");
                                          if (code == kCode36) {
                                              cb(code, descriptionWithError(code).c_str());
                                              return;
                                          }
                                          cb(code, text);
                                      });
        },
        json, std::move(callback));
}

void LEDSplicer::setAutoSpliceInfo(const std::string& json, CompletionCallback callback) {
    DLOG_INFO("LEDSplicer::getAutoSpliceInfocode,data={}", json);
    DorvanCoreCommon::request(
        [this](const std::string& param, CompletionCallback cb) {
            ns::SetAutoSpliceInfoForPalmo envelope;
            ns::from_string(param, envelope);
            std::string body;
            ns::to_string(envelope.data, body);
            DLOG_INFO("LEDSplicer::getAutoSpliceInfocode,resquestData={}", body);
            modulecommon::sendRequest(m_requester, kCmdSplice, kSubAuto, kMethodSet, body, envelope.sn,
                                      [cb](uint16_t code, const char* text) {
                                          DLOG_INFO("LEDSplicer::getAutoSpliceInfocode,res code={} data={}", code,
                                                    text ? text : "");
                                          if (code == kHardwareError) {
                                              cb(code, kHardwareErrorText);
                                              return;
                                          }
                                          answerMapped(cb, code, text);
                                      });
        },
        json, std::move(callback));
}
