// The two request shapes of the display and device modules: one per-setting
// terminal request (command, sub-code, method 5 get or 4 set) whose reply
// reaches the caller as it came, and one task-array set of a single task.
// Every request goes on the main link with parameter 0. Parameter texts are
// read inside DorvanCoreCommon::request, so malformed JSON answers 16.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "completioncallback.h"
#include "dorvancoreassist/requestdatahelper.h"
#include "dorvancorecommon/dorvancorecommon.h"
#include "jsonserializer/jsonmodel.h"

class IDorvanRequester;

struct SettingCommand {
    uint16_t command;
    uint16_t subCode;
};

class SettingRequest {
public:
    SettingRequest() = delete;

    static constexpr uint8_t kMethodSet = 4;
    static constexpr uint8_t kMethodGet = 5;
    static constexpr int64_t kNewOrderId = -1;
    static constexpr int32_t kActionSet = 4;

    static void send(IDorvanRequester& requester, const std::string& sn, SettingCommand command, uint8_t method,
                     std::string body, CompletionCallback callback);

    // Parameter {"sn"} only (other keys ignored); the body is empty.
    static void get(IDorvanRequester& requester, const std::string& json, SettingCommand command,
                    CompletionCallback callback);

    // Reads Envelope, lets prepare(envelope, body, callback) fill the body and
    // return true, or answer the callback itself and return false (nothing is
    // sent), then sends a set (or, with method 5, a get that has a body).
    template <class Envelope, class Prepare>
    static void set(IDorvanRequester& requester, const std::string& json, SettingCommand command,
                    CompletionCallback callback, Prepare prepare, uint8_t method = kMethodSet) {
        DorvanCoreCommon::request(
            [&requester, command, prepare, method](const std::string& text, CompletionCallback cb) {
                Envelope envelope;
                ns::from_string(text, envelope);
                std::string body;
                if (!prepare(envelope, body, cb)) return;
                send(requester, envelope.sn, command, method, std::move(body), std::move(cb));
            },
            json, std::move(callback));
    }

    // One task-array request {"source": the kit's, "taskArray": [{type,
    // orderId -1, action 4, data}]}.
    template <class Request, class Data>
    static Request taskRequest(const std::string& type, Data data) {
        Request request;
        request.source = DorvanCoreCommon::m_source;
        request.taskArray.emplace_back();
        auto& task = request.taskArray.back();
        task.type = type;
        task.orderId = kNewOrderId;
        task.action = kActionSet;
        task.data = std::move(data);
        return request;
    }

    // Reads Envelope and sends taskRequest<Request>(type, dataOf(envelope))
    // through the helper; answered as RequestDataHelper::setFor0x99 answers.
    template <class Envelope, class Request, class DataOf>
    static void setTask(const std::shared_ptr<RequestDataHelper>& helper, const std::string& json,
                        const std::string& type, CompletionCallback callback, DataOf dataOf) {
        DorvanCoreCommon::request(
            [helper, type, dataOf](const std::string& text, CompletionCallback cb) {
                Envelope envelope;
                ns::from_string(text, envelope);
                helper->setFor0x99(envelope.sn, taskRequest<Request>(type, dataOf(envelope)), std::move(cb));
            },
            json, std::move(callback));
    }

    // Parameter {"sn"}; the reply is read as Reply and answered with its first
    // task's code and "data" (RequestDataHelper::getValueFor0x99).
    template <class Reply>
    static void getTask(const std::shared_ptr<RequestDataHelper>& helper, const std::string& json,
                        const std::string& type, CompletionCallback callback) {
        DorvanCoreCommon::request(
            [helper, type](const std::string& text, CompletionCallback cb) {
                std::string sn;
                ns::from_string(text, sn);
                helper->getValueFor0x99<Reply>(sn, type, std::move(cb));
            },
            json, std::move(callback));
    }
};
