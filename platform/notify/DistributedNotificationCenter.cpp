/*
 * Same shape as the Darwin centre, with an optional object filter and a user info dictionary; post
 * builds the notification once and dispatches a task per matching observer across all processes on
 * the current device.
 */
#include "platform/notify/DistributedNotificationCenter.h"

#include <vector>

#include "platform/device/Device.h"
#include "platform/device/Process.h"
#include "platform/device/ProcessLocal.h"
#include "platform/notify/ObserverList.h"

namespace notify {

namespace {

struct Observer {
    std::string name;
    std::optional<std::string> object;
    DistributedNotificationCenter::Block block;
};

const device::ProcessLocal<ObserverList<Observer>> processObservers;

}  // namespace

DistributedNotificationCenter::Token DistributedNotificationCenter::addObserver(
    std::string name,
    std::optional<std::string> object,
    Block block) {
    return processObservers->add(Observer{std::move(name), std::move(object), std::move(block)});
}

void DistributedNotificationCenter::removeObserver(Token token) {
    processObservers->remove(token);
}

void DistributedNotificationCenter::post(std::string name,
                                         std::optional<std::string> object,
                                         foundation::Dictionary userInfo) {
    // Built once and shared by every task, so the dictionary isn't copied per observer.
    const auto notification = std::make_shared<const DistributedNotification>(
        DistributedNotification{std::move(name), std::move(object), std::move(userInfo)});
    for (device::Process* process : device::Device::current().processes()) {
        for (const auto& [token, observer] : processObservers.in(*process).entries()) {
            if (observer.name != notification->name)
                continue;
            // An observer without an object takes any; with one it needs an exact match, so
            // observer "a" skips a notification posted with no object, since nothing differs from
            // "a".
            if (observer.object && observer.object != notification->object)
                continue;
            process->dispatchAsync(
                [block = observer.block, notification] { block(*notification); });
        }
    }
}

}  // namespace notify
