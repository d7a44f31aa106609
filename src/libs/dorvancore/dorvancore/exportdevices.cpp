// Exported power and peripheral-device operations and the data-collector wait.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include <QDebug>

#include "acquisitionreceiver/acquisitionreceiver.h"
#include "dorvancore/dorvan_devices.h"
#include "dorvancore/exportdorvancore.h"
#include "dorvancore/exportwrap.h"
#include "dorvancore/moduleslot.h"
#include "dorvanerror.h"
#include "dorvansettings.h"
#include "jsonserializer/collectorrecords.h"
#include "jsonserializer/jsonmodel.h"
#include "powercontroller/powercontroller.h"
#include "powermanager/powermanager.h"
#include "radiofrequency/radiofrequency.h"
#include "sensor/sensor.h"
#include "spdlogger.h"

namespace {

using dorvan::runWrapped;

// How long one cycle of the collector wait lasts without an answer.
constexpr int64_t kCollectorCycleMs = 3600LL * 1000;
// This is compared exactly, case included, with the first picker's pickType. Only an equal value
// turns the collector wait into repeated cycles.
const char* const kRepeatingPickType = "PERIOD";

// One queued result; the text is copied into a std::string so it outlives the char pointer the
// inner callback received.
struct Answer {
    uint16_t code;
    std::string text;
};

// One collector wait, shared with every copy of its inner callback. Answers
// queue in arrival order; once ended, late ones are dropped untouched.
struct CollectorWait {
    // This mutex guards both answers and ended; the waiter holds it at all times except while the
    // host callback runs.
    std::mutex mutex;
    std::condition_variable cv;
    // This is a FIFO queue: the waiter pops from the front, so answers reach the host in the order
    // they arrived.
    std::deque<Answer> answers;
    bool ended = false;

    // This takes the same mutex as the waiter, so callers must not already hold it. Afterwards,
    // any copy of the inner callback still held elsewhere returns before queueing.
    void end() {
        std::lock_guard<std::mutex> lock(mutex);
        ended = true;
        answers.clear();
    }
};

}  // namespace

extern "C" {

// ---- power manager ----

void setTimingPowerSwitchStatus(const char* json, DorvanCallback callback) {
    runWrapped<PowerManager>(&PowerManager::setTimingPowerSwitchStatus, json, hostCallback(callback));
}

void getTimingPowerSwitchStatus(const char* json, DorvanCallback callback) {
    runWrapped<PowerManager>(&PowerManager::getTimingPowerSwitchStatus, json, hostCallback(callback));
}

void getRealtimePowerSwitchStatus(const char* json, DorvanCallback callback) {
    runWrapped<PowerManager>(&PowerManager::getRealtimePowerSwitchStatus, json, hostCallback(callback));
}

void setManualPowerSwitchStatus(const char* json, DorvanCallback callback) {
    runWrapped<PowerManager>(&PowerManager::setManualPowerSwitchStatus, json, hostCallback(callback));
}

void getManualPowerSwitchStatus(const char* json, DorvanCallback callback) {
    runWrapped<PowerManager>(&PowerManager::getManualPowerSwitchStatus, json, hostCallback(callback));
}

// ---- LoRa, collectors list, sensors ----

void getLoraInfo(const char* json, DorvanCompletion callback) {
    // The LoRa export and the function-power and power-mode exports take a DorvanCompletion and
    // move it straight into runWrapped, with no hostCallback conversion.
    runWrapped<RadioFrequency>(&RadioFrequency::getLoraInfo, json, std::move(callback));
}

void getPickerReceiver(const char* json, DorvanCallback callback) {
    runWrapped<AcquisitionReceiver>(&AcquisitionReceiver::getPickerReceiver, json, hostCallback(callback));
}

void getSupportSensorInfo(const char* json, DorvanCallback callback) {
    runWrapped<Sensor>(&Sensor::getSupportSensorInfo, json, hostCallback(callback));
}

void setSupportSensorInfo(const char* json, DorvanCallback callback) {
    runWrapped<Sensor>(&Sensor::setSupportSensorInfo, json, hostCallback(callback));
}

// ---- function power and power mode ----

void setPowerInfoManual(const char* json, DorvanCompletion callback) {
    runWrapped<PowerController>(&PowerController::setPowerInfoManual, json, std::move(callback));
}

void setPowerInfoPolicy(const char* json, DorvanCompletion callback) {
    runWrapped<PowerController>(&PowerController::setPowerInfoPolicy, json, std::move(callback));
}

void getPowerInfoPolicy(const char* json, DorvanCompletion callback) {
    runWrapped<PowerController>(&PowerController::getPowerInfoPolicy, json, std::move(callback));
}

void getPowerInfoStatus(const char* json, DorvanCompletion callback) {
    runWrapped<PowerController>(&PowerController::getPowerInfoStatus, json, std::move(callback));
}

void setPowerMode(const char* json, DorvanCompletion callback) {
    runWrapped<PowerController>(&PowerController::setPowerMode, json, std::move(callback));
}

void getPowerMode(const char* json, DorvanCompletion callback) {
    runWrapped<PowerController>(&PowerController::getPowerMode, json, std::move(callback));
}

// ---- relay power ----

void setRelayPowerManual(const char* json, DorvanCallback callback) {
    // The relay exports take the C DorvanCallback type and convert it through hostCallback like
    // the power-manager exports.
    runWrapped<PowerController>(&PowerController::setRelayPowerManual, json, hostCallback(callback));
}

void setRelayPowerPolicy(const char* json, DorvanCallback callback) {
    runWrapped<PowerController>(&PowerController::setRelayPowerPolicy, json, hostCallback(callback));
}

void getRelayPowerPolicy(const char* json, DorvanCallback callback) {
    runWrapped<PowerController>(&PowerController::getRelayPowerPolicy, json, hostCallback(callback));
}

void getRelayPowerStatus(const char* json, DorvanCallback callback) {
    runWrapped<PowerController>(&PowerController::getRelayPowerStatus, json, hostCallback(callback));
}

void setRelayPowerStatus(const char* json, DorvanCallback callback) {
    runWrapped<PowerController>(&PowerController::setRelayPowerStatus, json, hostCallback(callback));
}

// ---- data collectors ----

void exportCollectorCallBack(std::function<void(const char*, DorvanCompletion)> operation, const char* json,
                             DorvanCompletion callback) {
    // The wait is created before the try so that the catch can end it. The shared_ptr keeps it
    // alive for as long as any copy of inner exists, even after this function returns.
    auto wait = std::make_shared<CollectorWait>();
    try {
        // A null JSON text is answered with ERR_JSON, and only if a callback is present.
        if (!json) {
            if (callback) callback(ERR_JSON, "json text is null");
            return;
        }
        ns::CollectorRequest request;
        try {
            ns::from_string(std::string(json), request);
        } catch (const std::exception& e) {
            // The host hears why nothing was sent.
            DLOG_ERROR("exportAlwaysCallBackAPI  error");
            if (callback) callback(ERR_JSON, e.what());
            return;
        }
        // When there are no pickers, the function returns without calling the operation or the
        // host.
        if (request.info.pickers.empty()) return;
        // For example, a first picker of type PERIOD gives repeat = true; any other value,
        // including period in lower case, gives a single delivered answer.
        const bool repeat = request.info.pickers.front().pickType == kRepeatingPickType;

        // A null text is queued as an empty string. notify_one runs after the lock is released, so
        // the woken waiter can take the mutex at once.
        CompletionCallback inner = [wait](uint16_t code, const char* text) {
            qDebug() << "exportAlwaysCallBackAPI func callback ok";
            DLOG_DEBUG("exportAlwaysCallBackAPI func callback ok");
            {
                std::lock_guard<std::mutex> lock(wait->mutex);
                if (wait->ended) return;
                wait->answers.push_back({code, text ? text : ""});
            }
            wait->cv.notify_one();
        };
        // The operation runs before the wait mutex is locked, so an answer given synchronously
        // inside it is queued without deadlock and is picked up by the first cycle.
        operation(json, inner);

        // The text the host gets when a cycle passes without an answer; a
        // sentinel-coded answer leaves its own text there.
        std::string timeoutText = descriptionWithError(ERR_CALLBACK_TIMEOUT);
        std::unique_lock<std::mutex> lock(wait->mutex);
        uint16_t lastCode = ERR_CALLBACK_TIMEOUT;
        for (;;) {
            qDebug() << "exportAlwaysCallBackAPI callback ok 1" << lastCode;
            // Each cycle gets a fresh deadline, so a repeating wait allows a full cycle after
            // every delivered answer.
            const auto deadline = std::chrono::steady_clock::now() + dorvan::scaledMs(kCollectorCycleMs);
            Answer answer{ERR_CALLBACK_TIMEOUT, ""};
            bool got = false;
            while (!got) {
                // The queue is checked first so that an answer already waiting is taken without
                // sleeping. The predicate guards against spurious wake-ups, and a false return
                // means the deadline passed.
                if (wait->answers.empty() &&
                    !wait->cv.wait_until(lock, deadline, [&] { return !wait->answers.empty(); }))
                    break;
                answer = std::move(wait->answers.front());
                wait->answers.pop_front();
                // A sentinel-coded answer is not delivered to the host. Its text replaces
                // timeoutText, and waiting goes on toward the same deadline.
                if (answer.code == ERR_CALLBACK_TIMEOUT) {
                    timeoutText = answer.text;  // no answer; its text stays for the time-out
                    continue;
                }
                got = true;
            }
            // The deadline passed without a real answer, so the host gets ERR_CALLBACK_TIMEOUT
            // with either the stock description or the last sentinel's text.
            if (!got) answer = {ERR_CALLBACK_TIMEOUT, timeoutText};
            lastCode = answer.code;
            // Example: repeat true with code 0 starts another cycle. Code 0 with repeat false, or
            // any nonzero code, including a time-out, ends the loop after this delivery.
            const bool goOn = answer.code == 0 && repeat;
            if (answer.code == 0) {
                qDebug() << "exportAlwaysCallBackAPI callback ok 2" << answer.code;
                DLOG_DEBUG("exportAlwaysCallBackAPI callback ok 2:{}", answer.code);
            } else {
                qDebug() << "exportAlwaysCallBackAPI callback time out" << answer.code;
                DLOG_DEBUG("exportAlwaysCallBackAPI callback time out:{}", answer.code);
            }
            // The host runs without the lock: the link's thread never waits on it.
            lock.unlock();
            // The text pointer refers to the local answer, so it is valid only during this call.
            callback(answer.code, answer.text.c_str());
            lock.lock();
            if (!goOn) break;
            // After a successful repeating cycle, a later time-out with no sentinel text gives the
            // host an empty text rather than the stock description.
            timeoutText.clear();
        }
        lock.unlock();
        // end() locks the same non-recursive mutex, so the lock has to be released first.
        wait->end();
    } catch (...) {
        // The unique_lock lives inside the try, so unwinding has already released it and end() can
        // lock.
        wait->end();
        qDebug() << "exportAlwaysCallBackAPI error ";
        DLOG_ERROR("exportAlwaysCallBackAPI  error");
    }
}

void addCollector(const char* json, DorvanCompletion callback) {
    try {
        // The module is fetched before the wait starts; an empty pointer returns without calling
        // exportCollectorCallBack.
        std::shared_ptr<AcquisitionReceiver> module = moduleOrAnswer<AcquisitionReceiver>(callback);
        if (!module) return;
        exportCollectorCallBack(
            [module](const char* text, CompletionCallback cb) {
                // The lambda captures the module's shared_ptr, so the module stays alive while the
                // operation runs; a null text becomes an empty string.
                module->addCollector(std::string(text ? text : ""), std::move(cb));
            },
            json, std::move(callback));
    } catch (...) {
        DLOG_ERROR("exportAlwaysCallBackAPI  error");
    }
}

void deleteCollector(const char* json, DorvanCompletion callback) {
    // Removal is a single-answer call through runWrapped, not through the collector wait.
    runWrapped<AcquisitionReceiver>(&AcquisitionReceiver::deleteCollector, json, std::move(callback));
}

}  // extern "C"
