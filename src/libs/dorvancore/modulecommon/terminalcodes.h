// Terminal protocol codes: every request method and task action the modules
// send, and the commands that several modules send; a command only one
// module uses stays beside it.
#pragma once

#include <cstdint>

constexpr uint16_t kCmdSystem = 22;
constexpr uint16_t kCmdPlayList = 30;
constexpr uint16_t kCmdMonitor = 33;
constexpr uint16_t kCmdCollector = 36;
constexpr uint16_t kCmdTaskArray = 153;

// Request methods. A command may give one number its own meaning.
constexpr uint8_t kMethodTaskArray = 0;
constexpr uint8_t kMethodExecute = 1;
constexpr uint8_t kMethodUserSet = 1;
constexpr uint8_t kMethodAdd = 2;
constexpr uint8_t kMethodDelete = 3;
constexpr uint8_t kMethodFinish = 3;
constexpr uint8_t kMethodSet = 4;
constexpr uint8_t kMethodGet = 5;
constexpr uint8_t kMethodUpdate = 8;
constexpr uint8_t kMethodStart = 9;
constexpr uint8_t kMethodResume = 10;
constexpr uint8_t kMethodStop = 11;
constexpr uint8_t kMethodPause = 12;
constexpr uint8_t kMethodEnd = 13;
constexpr uint8_t kMethodTransferError = 15;
constexpr uint8_t kMethodInstallVerify = 19;
constexpr uint8_t kMethodSetOpenStatus = 33;
constexpr uint8_t kMethodGetOpenStatus = 34;

// Task-array actions.
constexpr int32_t kActionTimeSet = 1;
constexpr int32_t kActionSet = 4;
constexpr int32_t kActionGet = 5;

// The "orderId" of a task the kit sends for the first time.
constexpr int64_t kNewOrderId = -1;
