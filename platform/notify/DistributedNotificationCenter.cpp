#include "platform/notify/DistributedNotificationCenter.h"

#include <vector>

#include "platform/device/Device.h"
#include "platform/device/Process.h"
#include "platform/device/ProcessLocal.h"

namespace notify {

namespace {

struct Observer {
    DistributedNotificationCenter::Token token;
    std::string name;
    std::optional<std::string> object;
    DistributedNotificationCenter::Block block;
};

struct Observers {
    std::vector<Observer> list;
    DistributedNotificationCenter::Token nextToken = 1;
};

const device::ProcessLocal<Observers> processObservers;

}  // namespace

DistributedNotificationCenter::Token DistributedNotificationCenter::addObserver(
    std::string name,
    std::optional<std::string> object,
    Block block) {
    Observers& observers = processObservers.get();
    const Token token = observers.nextToken++;
    observers.list.push_back(Observer{token, std::move(name), std::move(object), std::move(block)});
    return token;
}

void DistributedNotificationCenter::removeObserver(Token token) {
    std::erase_if(processObservers->list,
                  [token](const Observer& observer) { return observer.token == token; });
}

void DistributedNotificationCenter::post(std::string name,
                                         std::optional<std::string> object,
                                         foundation::Dictionary userInfo) {
    const auto notification = std::make_shared<const DistributedNotification>(
        DistributedNotification{std::move(name), std::move(object), std::move(userInfo)});
    for (device::Process* process : device::Device::current().processes()) {
        for (const Observer& observer : processObservers.in(*process).list) {
            if (observer.name != notification->name)
                continue;
            if (observer.object && observer.object != notification->object)
                continue;
            process->dispatchAsync(
                [block = observer.block, notification] { block(*notification); });
        }
    }
}

}  // namespace notify
