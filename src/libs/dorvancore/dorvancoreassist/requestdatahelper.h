// Sends task-array requests (terminal command 153) for the device-setting
// modules and reduces a reply to one result code and one text.
#pragma once

#include <cstdint>
#include <exception>
#include <string>

#include <nlohmann/json.hpp>

#include "completioncallback.h"
#include "dorvancorecommon/imodule.h"
#include "jsonserializer/jsonmodel.h"

class RequestDataHelper : public IModule {
public:
    RequestDataHelper(IDorvanRequester& requester, IDataManager& dataManager);

    // Reads one task type. Answers the first task's error code and the whole
    // reply text; a refusal or link failure of the requester passes through
    // with its own code and text; a reply that is no task-array reply answers
    // 16 with the JSON library's message; an empty task array 65379.
    void getFor0x99(const std::string& sn, const std::string& type, CompletionCallback callback);

    // Sends a complete task-array request record. Answers the first task's
    // error code with an empty text; refusals pass through; a reply that is
    // no task-array reply answers 16 "json error"; an empty task array 65379.
    template <class T>
    void setFor0x99(const std::string& sn, const T& request, CompletionCallback callback) {
        std::string body;
        ns::to_string(request, body);
        sendSet(sn, body, std::move(callback));
    }

    // Answers the first task's error code and its "data" as compact JSON.
    template <class T>
    static void getDataValue(const T& reply, CompletionCallback callback) {
        if (reply.taskArray.empty()) {
            answerNoTask(callback);
            return;
        }
        const auto& first = reply.taskArray.front();
        std::string data;
        try {
            data = ns::dumpCompact(nlohmann::json(first.data));
        } catch (const std::exception& e) {
            callback(16, e.what());
            return;
        }
        answerTask(first.errorCode, data, callback);
    }

    // getFor0x99 followed by reading the reply as T and getDataValue: the
    // read path of every module that answers a task's data.
    template <class T>
    void getValueFor0x99(const std::string& sn, const std::string& type, CompletionCallback callback) {
        getFor0x99(sn, type, [callback](uint16_t code, const char* text) {
            T reply;
            try {
                ns::from_string(std::string(text ? text : ""), reply);
            } catch (const std::exception& e) {
                // Any failure to read the reply answers once; none reaches the
                // transport. A refusal that is no task-array reply passes as it
                // came; a task-array reply this record cannot read is 16, even
                // under a terminal code.
                const bool refusal = code != 0 && !isTaskArrayReply(text);
                callback(refusal ? code : uint16_t(16), refusal ? text : e.what());
                return;
            }
            getDataValue(reply, callback);
        });
    }

    // The host code of a terminal's 32-bit error code: 0 and 1..65534 as they
    // are; anything else (negative, or too wide for 16 bits) is 1, so it can
    // neither pass for success nor for the kit's own time-out.
    static uint16_t terminalCode(int64_t errorCode);
    // The text that goes with a terminal code that had to become 1.
    static std::string terminalCodeText(int64_t errorCode);

    // Whether a text reads as the generic task-array reply.
    static bool isTaskArrayReply(const char* text);

private:
    void sendSet(const std::string& sn, const std::string& body, CompletionCallback callback);
    void send(const std::string& sn, const std::string& body, CompletionCallback handler);
    static void answerNoTask(const CompletionCallback& callback);
    // (terminalCode(errorCode), text), or the code-1 text for a code that does not fit.
    static void answerTask(int64_t errorCode, const std::string& text, const CompletionCallback& callback);
};
