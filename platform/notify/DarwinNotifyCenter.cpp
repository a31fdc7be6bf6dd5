#include "platform/notify/DarwinNotifyCenter.h"

#include <vector>

#include "platform/device/Device.h"
#include "platform/device/Process.h"
#include "platform/device/ProcessLocal.h"

namespace notify {

namespace {

struct Observer {
    DarwinNotifyCenter::Token token;
    std::string name;
    DarwinNotifyCenter::Callback callback;
};

struct Observers {
    std::vector<Observer> list;
    DarwinNotifyCenter::Token nextToken = 1;
};

const device::ProcessLocal<Observers> processObservers;

}  // namespace

DarwinNotifyCenter::Token DarwinNotifyCenter::addObserver(std::string name, Callback callback) {
    Observers& observers = processObservers.get();
    const Token token = observers.nextToken++;
    observers.list.push_back(Observer{token, std::move(name), std::move(callback)});
    return token;
}

void DarwinNotifyCenter::removeObserver(Token token) {
    std::erase_if(processObservers->list,
                  [token](const Observer& observer) { return observer.token == token; });
}

void DarwinNotifyCenter::post(std::string_view name) {
    for (device::Process* process : device::Device::current().processes()) {
        for (const Observer& observer : processObservers.in(*process).list) {
            if (observer.name != name)
                continue;
            process->dispatchAsync([callback = observer.callback, delivered = std::string(name)] {
                callback(delivered);
            });
        }
    }
}

}  // namespace notify
