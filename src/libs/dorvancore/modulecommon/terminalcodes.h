// Terminal protocol codes that several modules send; codes only one module
// uses stay beside it.
#pragma once

#include <cstdint>

constexpr uint16_t kCmdSystem = 22;
constexpr uint16_t kCmdMonitor = 33;
constexpr uint16_t kCmdTaskArray = 153;

constexpr uint8_t kMethodDelete = 3;
constexpr uint8_t kMethodSet = 4;
constexpr uint8_t kMethodGet = 5;
constexpr uint8_t kMethodStart = 9;

// Task-array actions.
constexpr int32_t kActionSet = 4;
constexpr int32_t kActionGet = 5;
