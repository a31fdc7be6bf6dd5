/*
 * Checks three things about the shared biometric resource. Sensor events must reach the observers
 * added with addObserver:, the resource must keep those observers alive, and finger-detection
 * assertions made through the runtime must be kept. Each test's constructor registers
 * SensorObserver as TestSensorObserver, binding observe to the observer selector so the resource
 * can call it by message. Each observer records every resource and event it receives, in order.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/ClassTable.h"
#include "platform/runtime/Messaging.h"
#include "platform/springboard/BiometricOperationAssertion.h"
#include "tests/platform/springboard/SpringBoardFixture.h"

namespace springboard {
namespace {

// Records what the sensor reports, as the overlay window would receive it.
class SensorObserver : public runtime::Object {
  public:
    // Appends in call order, so a test can compare the whole sequence at once.
    void observe(const runtime::Id& resource, std::uint64_t event) {
        events.emplace_back(resource, event);
    }

    std::vector<std::pair<runtime::Id, std::uint64_t>> events;
};

class BiometricResourceTest : public SpringBoardFixture {
  protected:
    BiometricResourceTest() {
        // The class is defined in the current class table, which belongs to the SpringBoard
        // process the fixture scoped, before any test allocates one.
        runtime::Class& observer = runtime::ClassTable::current().define(
            "TestSensorObserver", "NSObject", runtime::factoryOf<SensorObserver>());
        observer.setMethod("biometricResource:observeEvent:",
                           runtime::implementationOf(&SensorObserver::observe));
    }

    static runtime::Id resource() {
        return runtime::msgSendToClass<runtime::Id>(runtime::classNamed("SBUIBiometricResource"),
                                                    "sharedInstance");
    }

    static std::shared_ptr<SensorObserver> addObserver() {
        // Allocates through the runtime so the object has the registered class and method, then
        // returns the same shared pointer the resource was given.
        auto observer = runtime::allocAs<SensorObserver>("TestSensorObserver");
        runtime::msgSend(resource(), "addObserver:", observer);
        return observer;
    }
};

TEST_F(BiometricResourceTest, SensorEventsReachEachObserverInOrder) {
    // The overlay adds nothing when it could not make its window.
    runtime::msgSend(resource(), "addObserver:", runtime::Id());
    const std::shared_ptr<SensorObserver> first = addObserver();
    const std::shared_ptr<SensorObserver> second = addObserver();
    // Adding first a second time must not make it receive each event twice; the expected list has
    // each event once.
    runtime::msgSend(resource(), "addObserver:", first);

    // Finger on and finger off arrive as events 1 and 0, and the 7 between them is passed through
    // unchanged.
    input.fingerOn();
    input.sensorEvent(7);
    input.fingerOff();

    const std::vector<std::pair<runtime::Id, std::uint64_t>> expected = {
        {resource(), 1}, {resource(), 7}, {resource(), 0}};
    EXPECT_EQ(first->events, expected);
    EXPECT_EQ(second->events, expected);
}

TEST_F(BiometricResourceTest, ObserversOutliveTheirOtherOwners) {
    addObserver();
    // The returned shared pointer dies at the end of this line, leaving the resource as the only
    // owner; the weak pointer must still lock after the finger event.
    std::weak_ptr<SensorObserver> observer = addObserver();
    input.fingerOn();
    ASSERT_FALSE(observer.expired());
    // Exactly one event, the finger-on one, was recorded.
    EXPECT_EQ(observer.lock()->events.size(), 1u);
}

TEST_F(BiometricResourceTest, FingerDetectionAssertionsAreKept) {
    runtime::Class* assertionClass = runtime::classNamed("_SBUIBiometricOperationAssertion");
    ASSERT_NE(assertionClass, nullptr);
    // The init must return the allocated object itself, so the same object can be cast back to its
    // C++ type below.
    const runtime::Id allocated = assertionClass->alloc();
    const runtime::Id assertion = runtime::msgSend<runtime::Id>(
        allocated, "initWithIdentifier:forReason:queue:invalidationBlock:",
        std::string("FingerDetectionWanted"), std::string("Quillet"),
        std::string("com.apple.main-thread"), runtime::Id());
    ASSERT_EQ(assertion, allocated);
    // dynamic_cast on a reference throws if the object is not a BiometricOperationAssertion, which
    // fails the test.
    const auto& kept = dynamic_cast<const BiometricOperationAssertion&>(*assertion);
    EXPECT_EQ(kept.identifier(), "FingerDetectionWanted");
    EXPECT_EQ(kept.reason(), "Quillet");

    runtime::msgSend(resource(), "_addFingerDetectionWantedAssertion:", assertion);
    // A null assertion is not counted, so one real assertion gives a count of 1.
    runtime::msgSend(resource(), "_addFingerDetectionWantedAssertion:", runtime::Id());
    EXPECT_EQ(input.wantedAssertionCount(), 1u);
}

}  // namespace
}  // namespace springboard
