/*
 * Observers live in a per-process list; add and remove act on the current process, while post
 * walks every process on the current device and dispatches each matching callback to that
 * process's main queue.
 */
#include "platform/notify/DarwinNotifyCenter.h"

#include <vector>

#include "platform/device/Device.h"
#include "platform/device/Process.h"
#include "platform/device/ProcessLocal.h"
#include "platform/notify/ObserverList.h"

namespace notify {

namespace {

struct Observer {
    std::string name;
    DarwinNotifyCenter::Callback callback;
};

const device::ProcessLocal<ObserverList<Observer>> processObservers;

}  // namespace

DarwinNotifyCenter::Token DarwinNotifyCenter::addObserver(std::string name, Callback callback) {
    return processObservers->add(Observer{std::move(name), std::move(callback)});
}

void DarwinNotifyCenter::removeObserver(Token token) {
    processObservers->remove(token);
}

void DarwinNotifyCenter::post(std::string_view name) {
    for (device::Process* process : device::Device::current().processes()) {
        for (const auto& [token, observer] : processObservers.in(*process).entries()) {
            if (observer.name != name)
                continue;
            // The callback and name are copied into the task, so a later removeObserver or the
            // caller's view going away doesn't affect this delivery.
            process->dispatchAsync([callback = observer.callback, delivered = std::string(name)] {
                callback(delivered);
            });
        }
    }
}

}  // namespace notify
