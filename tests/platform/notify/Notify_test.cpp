/*
 * Tests the two notification centres on a simulated device with launched processes. Observers are
 * added while a process is current and record which process ran them. Posts only queue deliveries,
 * which run when the device runs due work. The Darwin centre carries just a name, while the
 * distributed one also carries an optional object, used to filter observers, and a user-info
 * dictionary.
 */
#include <gtest/gtest.h>

#include "platform/device/Device.h"
#include "platform/device/Process.h"
#include "platform/notify/DarwinNotifyCenter.h"
#include "platform/notify/DistributedNotificationCenter.h"
#include "tests/support/TemporaryFolder.h"

namespace notify {
namespace {

class NotifyTest : public ::testing::Test {
  protected:
    void observeDarwin(device::Process& process, std::string name) {
        // The observer is added for whichever process is current, so the scope decides which
        // process hears it.
        device::ProcessScope scope(process);
        DarwinNotifyCenter::addObserver(std::move(name), [this](const std::string& delivered) {
            seen.push_back(device::Process::current().name() + " " + delivered);
        });
    }

    TemporaryFolder folder;
    device::Device device{device::DeviceOptions{folder.path()}};
    device::Process& springBoard = device.launch("SpringBoard", "com.apple.springboard");
    device::Process& preferences = device.launch("Preferences", "com.apple.Preferences");
    std::vector<std::string> seen;
};

TEST_F(NotifyTest, DarwinReachesEveryObserverAfterThePostReturns) {
    observeDarwin(springBoard, "com.kestro.Quillet/prefsChanged");
    observeDarwin(preferences, "com.kestro.Quillet/prefsChanged");
    observeDarwin(preferences, "other");
    {
        device::ProcessScope scope(preferences);
        DarwinNotifyCenter::post("com.kestro.Quillet/prefsChanged");
        // Delivery waits for the device to run due work, even within the posting process's scope.
        EXPECT_TRUE(seen.empty());
    }
    device.runDue();
    // The observer of "other" hears nothing, and each process hears the name once.
    EXPECT_EQ(seen, (std::vector<std::string>{"SpringBoard com.kestro.Quillet/prefsChanged",
                                              "Preferences com.kestro.Quillet/prefsChanged"}));
}

TEST_F(NotifyTest, DarwinRemovedObserverHearsNothing) {
    device::ProcessScope scope(springBoard);
    const auto token = DarwinNotifyCenter::addObserver(
        "n", [this](const std::string&) { seen.push_back("heard"); });
    // Removal needs the token that addObserver returned.
    DarwinNotifyCenter::removeObserver(token);
    DarwinNotifyCenter::post("n");
    device.runDue();
    EXPECT_TRUE(seen.empty());
}

TEST_F(NotifyTest, DistributedCarriesObjectAndUserInfoToEachProcess) {
    device::Process& notes = device.launch("Notes", "com.example.notes");
    std::vector<std::string> received;
    // Observers are registered in the opposite order to launch, so the expected order below is not
    // the order of registration.
    for (device::Process* process : {&notes, &preferences}) {
        device::ProcessScope scope(*process);
        DistributedNotificationCenter::addObserver(
            "com.kestro.quillet.messagingcenter.pop", std::nullopt,
            [&received](const DistributedNotification& note) {
                received.push_back(device::Process::current().name() + " " +
                                   *note.userInfo.at("bundleId").asString() +
                                   (note.object ? " object" : " no object"));
            });
    }
    {
        // The posting process has no observer of its own, so only the other two record anything.
        device::ProcessScope scope(springBoard);
        DistributedNotificationCenter::post(
            "com.kestro.quillet.messagingcenter.pop", std::nullopt,
            foundation::Dictionary{{"bundleId", foundation::Value("com.example.notes")}});
    }
    device.runDue();
    // Delivered in the order the processes were launched.
    EXPECT_EQ(received, (std::vector<std::string>{"Preferences com.example.notes no object",
                                                  "Notes com.example.notes no object"}));
}

TEST_F(NotifyTest, DistributedObserverWithAnObjectFiltersByIt) {
    device::ProcessScope scope(springBoard);
    int heard = 0;
    // This observer gives an object, so only posts whose object equals "mine" reach it; an empty
    // user info is allowed.
    DistributedNotificationCenter::addObserver("n", std::string("mine"),
                                               [&](const DistributedNotification&) { ++heard; });
    DistributedNotificationCenter::post("n", std::string("theirs"), {});
    DistributedNotificationCenter::post("n", std::string("mine"), {});
    device.runDue();
    EXPECT_EQ(heard, 1);
}

}  // namespace
}  // namespace notify
