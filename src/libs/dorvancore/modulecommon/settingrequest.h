// The request shapes of the feature modules, so that a module reads as a
// table of its commands: one terminal request (command, sub-code, method,
// link) whose body comes from the host's parameter and whose reply reaches
// the caller as it came, and the task-array set and get of a single task.
// Parameter texts are read inside DorvanCoreCommon::request, so malformed
// JSON answers 16 and nothing is sent.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "completioncallback.h"
#include "dorvancoreassist/requestdatahelper.h"
#include "dorvancorecommon/dorvancorecommon.h"
#include "jsonserializer/jsonmodel.h"
#include "modulecommon/terminalcodes.h"

class IDorvanRequester;

struct SettingCommand {
    uint16_t command;
    uint16_t subCode;
};

// Everything of one terminal request but its body and serial number.
struct TerminalCommand {
    uint16_t command;
    uint16_t subCode;
    uint8_t method;
    EnTerminalTcpMode mode = en_NORMAL;
};

class SettingRequest {
public:
    SettingRequest() = delete;

    static constexpr uint8_t kMethodSet = ::kMethodSet;
    static constexpr uint8_t kMethodGet = ::kMethodGet;
    static constexpr int64_t kNewOrderId = ::kNewOrderId;
    static constexpr int32_t kActionSet = ::kActionSet;

    // Reads a reply in place of the caller: gets the code and text the
    // request answered and the caller's callback.
    using ReplyReader = std::function<void(uint16_t code, const char* text, const CompletionCallback& callback)>;

    // Fills sn and body from the parameter text and returns true, or answers
    // reply itself and returns false (nothing is sent). It may put a reader
    // of its own in front of reply.
    using Build =
        std::function<bool(const std::string& text, std::string& sn, std::string& body, CompletionCallback& reply)>;

    // Inside the request wrapper: build, then send command to sn.
    static void sendBuilt(IDorvanRequester& requester, const std::string& json, const TerminalCommand& command,
                          CompletionCallback callback, const Build& build);

    // Parameter {"sn"} only (other keys ignored); the body is empty. With a
    // reader, the reply goes through it.
    static void query(IDorvanRequester& requester, const std::string& json, const TerminalCommand& command,
                      CompletionCallback callback, ReplyReader read = nullptr);

    // Reads Envelope; the body is the text of its member field.
    template <class Envelope, class Field>
    static void sendField(IDorvanRequester& requester, const std::string& json, const TerminalCommand& command,
                          CompletionCallback callback, Field Envelope::*field) {
        sendWith<Envelope>(requester, json, command, std::move(callback),
                           [field](Envelope& envelope, std::string& body, const CompletionCallback&) {
                               ns::to_string(envelope.*field, body);
                               return true;
                           });
    }

    // Reads Envelope (its shape is checked, its "sn" addressed); the body is
    // the parameter text as it came.
    template <class Envelope>
    static void sendParam(IDorvanRequester& requester, const std::string& json, const TerminalCommand& command,
                          CompletionCallback callback) {
        sendBuilt(requester, json, command, std::move(callback),
                  [](const std::string& text, std::string& sn, std::string& body, CompletionCallback&) {
                      Envelope envelope{};
                      ns::from_string(text, envelope);
                      sn = snOf(envelope);
                      body = text;
                      return true;
                  });
    }

    // Reads Envelope and lets prepare(envelope, body, reply) fill the body and
    // return true, or answer reply itself and return false. prepare may put a
    // reader in front of reply (then it takes CompletionCallback&).
    template <class Envelope, class Prepare>
    static void sendWith(IDorvanRequester& requester, const std::string& json, const TerminalCommand& command,
                         CompletionCallback callback, Prepare prepare) {
        sendBuilt(requester, json, command, std::move(callback),
                  [&prepare](const std::string& text, std::string& sn, std::string& body, CompletionCallback& reply) {
                      Envelope envelope{};
                      ns::from_string(text, envelope);
                      if (!prepare(envelope, body, reply)) return false;
                      sn = snOf(envelope);
                      return true;
                  });
    }

    // One request outside the request wrapper.
    static void send(IDorvanRequester& requester, const std::string& sn, const TerminalCommand& command,
                     std::string body, CompletionCallback callback);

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
        sendWith<Envelope>(requester, json, TerminalCommand{command.command, command.subCode, method},
                           std::move(callback), std::move(prepare));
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
    // dataOf may be a member pointer (&Envelope::taskInfo).
    template <class Envelope, class Request, class DataOf>
    static void setTask(const std::shared_ptr<RequestDataHelper>& helper, const std::string& json,
                        const std::string& type, CompletionCallback callback, DataOf dataOf) {
        setTaskWith<Envelope>(helper, json, std::move(callback), [&type, &dataOf](Envelope& envelope) {
            return taskRequest<Request>(type, std::invoke(dataOf, std::as_const(envelope)));
        });
    }

    // Reads Envelope and sends the task-array request makeRequest(envelope)
    // builds, for tasks that are no plain one-task set.
    template <class Envelope, class MakeRequest>
    static void setTaskWith(const std::shared_ptr<RequestDataHelper>& helper, const std::string& json,
                            CompletionCallback callback, MakeRequest makeRequest) {
        DorvanCoreCommon::request(
            [&helper, &makeRequest](const std::string& text, CompletionCallback cb) {
                Envelope envelope{};
                ns::from_string(text, envelope);
                const auto request = makeRequest(envelope);
                helper->setFor0x99(snOf(envelope), request, std::move(cb));
            },
            json, std::move(callback));
    }

    // Parameter {"sn"}; the reply is read as Reply and answered with its first
    // task's code and "data" (RequestDataHelper::getValueFor0x99).
    template <class Reply>
    static void getTask(const std::shared_ptr<RequestDataHelper>& helper, const std::string& json,
                        const std::string& type, CompletionCallback callback) {
        DorvanCoreCommon::request(
            [&helper, &type](const std::string& text, CompletionCallback cb) {
                std::string sn;
                ns::from_string(text, sn);
                helper->getValueFor0x99<Reply>(sn, type, std::move(cb));
            },
            json, std::move(callback));
    }

    // Parameter {"sn"}; the task's reply as RequestDataHelper::getFor0x99
    // answers it, or through a reader.
    static void getTaskText(const std::shared_ptr<RequestDataHelper>& helper, const std::string& json,
                            const std::string& type, CompletionCallback callback, ReplyReader read = nullptr);

private:
    static const std::string& snOf(const std::string& sn) { return sn; }
    template <class Envelope>
    static const std::string& snOf(const Envelope& envelope) {
        return envelope.sn;
    }
};
