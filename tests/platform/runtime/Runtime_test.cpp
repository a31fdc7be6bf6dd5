/*
 * Tests a per-process class table and message dispatch. The fixture launches SpringBoard, enters
 * its scope, and defines NSObject, then Counter with three instance methods and a class method,
 * then a bare SubCounter. Each test looks classes up by name inside that process and sends
 * messages through msgSend or msgSendToClass. The tests check inheritance, sends to an empty Id,
 * adding and replacing methods, and how anyAs converts std::any values.
 */
#include <gtest/gtest.h>

#include "platform/device/Device.h"
#include "platform/device/Process.h"
#include "platform/runtime/ClassTable.h"
#include "platform/runtime/Messaging.h"
#include "tests/support/TemporaryFolder.h"

namespace runtime {
namespace {

class Counter : public Object {
  public:
    int count = 0;
    void add(int amount) { count += amount; }
    int value() const { return count; }
    bool isPositive() const { return count > 0; }
};

class RuntimeTest : public ::testing::Test {
  protected:
    // The body runs after the members below are initialised, so the scope already makes
    // SpringBoard current and every class lands in that process's table.
    RuntimeTest() {
        ClassTable& classes = ClassTable::current();
        classes.define("NSObject", "", factoryOf<Object>());
        Class& counter = classes.define("Counter", "NSObject", factoryOf<Counter>());
        counter.setMethod("add:", implementationOf(&Counter::add));
        counter.setMethod("value", implementationOf(&Counter::value));
        counter.setMethod("isPositive", implementationOf(&Counter::isPositive));
        // The class method receives the Class it was sent to, so sending make to SubCounter
        // allocates a SubCounter rather than a Counter.
        counter.setClassMethod("make",
                               [](Class& cls, Arguments&) -> std::any { return cls.alloc(); });
        // SubCounter gets no factory or methods of its own; alloc, add:, value and isPositive must
        // all come from Counter.
        classes.define("SubCounter", "Counter");
    }

    TemporaryFolder folder;
    device::Device device{device::DeviceOptions{folder.path()}};
    device::Process& process = device.launch("SpringBoard", "com.apple.springboard");
    device::ProcessScope scope{process};
};

TEST_F(RuntimeTest, ClassesByNameArePerProcess) {
    EXPECT_NE(classNamed("Counter"), nullptr);
    EXPECT_EQ(classNamed("Missing"), nullptr);
    device::Process& app = device.launch("Notes", "com.example.notes");
    // Inside the Notes scope the lookup misses, because Counter was defined only in SpringBoard's
    // table.
    device::ProcessScope inApp(app);
    EXPECT_EQ(classNamed("Counter"), nullptr);
}

TEST_F(RuntimeTest, SubclassInheritsFactoryAndMethods) {
    Id object = classNamed("SubCounter")->alloc();
    ASSERT_TRUE(object);
    EXPECT_EQ(object->className(), "SubCounter");
    EXPECT_TRUE(object->isKindOfClass("Counter"));
    EXPECT_TRUE(object->isKindOfClass(classNamed("NSObject")));
    EXPECT_FALSE(classNamed("Counter")->isSubclassOf(classNamed("SubCounter")));
    msgSend(object, "add:", 5);
    EXPECT_EQ(msgSend<int>(object, "value"), 5);
    EXPECT_TRUE(msgSend<bool>(object, "isPositive"));
    EXPECT_TRUE(object->respondsToSelector("add:"));
    // The selector text must match exactly, so add without the colon is a different, unknown
    // selector.
    EXPECT_FALSE(object->respondsToSelector("add"));
}

TEST_F(RuntimeTest, MessagesToNothingAnswerZero) {
    // A default Id holds no object; sends to it answer zero, false or nullptr, and a send with no
    // result does nothing.
    Id nothing;
    EXPECT_EQ(msgSend<int>(nothing, "value"), 0);
    EXPECT_FALSE(msgSend<bool>(nothing, "isPositive"));
    EXPECT_EQ(msgSend<Id>(nothing, "anything"), nullptr);
    msgSend(nothing, "add:", 1);
    EXPECT_EQ(msgSendToClass<Id>(classNamed("Missing"), "make"), nullptr);
}

TEST_F(RuntimeTest, ClassOperationsAreInherited) {
    Id made = msgSendToClass<Id>(classNamed("SubCounter"), "make");
    ASSERT_TRUE(made);
    EXPECT_EQ(made->className(), "SubCounter");
}

TEST_F(RuntimeTest, AddMethodOnlyWhereTheClassLacksIt) {
    Class& sub = *classNamed("SubCounter");
    // Counter's inherited value does not count as SubCounter having it, so the first add succeeds;
    // the second is refused and 42 stays.
    EXPECT_TRUE(sub.addMethod("value", [](const Id&, Arguments&) -> std::any { return 42; }));
    EXPECT_FALSE(sub.addMethod("value", [](const Id&, Arguments&) -> std::any { return 43; }));
    EXPECT_EQ(msgSend<int>(sub.alloc(), "value"), 42);
    EXPECT_EQ(msgSend<int>(classNamed("Counter")->alloc(), "value"), 0);
}

TEST_F(RuntimeTest, ReplacedImplementationStaysCallable) {
    Class& counter = *classNamed("Counter");
    std::shared_ptr<const Implementation> original;
    // replaceMethod hands back the previous implementation, and the lambda reads original by
    // reference, so it is set before the first call. Example: add: 3 becomes 6 passed to the
    // original, so value reads 6.
    original = counter.replaceMethod(
        "add:", [&original](const Id& self, Arguments& arguments) -> std::any {
            Arguments doubled{anyAs<int>(arguments[0]) * 2};
            return (*original)(self, doubled);
        });
    ASSERT_TRUE(original);
    Id object = counter.alloc();
    msgSend(object, "add:", 3);
    EXPECT_EQ(msgSend<int>(object, "value"), 6);
}

TEST_F(RuntimeTest, LenientArgumentConversion) {
    // Conversion is lenient: -1 wraps to the unsigned maximum, a float widens to double, an
    // unrelated string gives 0, and an Id casts to the same Counter object.
    EXPECT_EQ(anyAs<unsigned long>(std::any(-1)), static_cast<unsigned long>(-1));
    EXPECT_DOUBLE_EQ(anyAs<double>(std::any(1.5f)), 1.5);
    EXPECT_EQ(anyAs<int>(std::any(std::string("x"))), 0);
    Id object = classNamed("Counter")->alloc();
    EXPECT_EQ(anyAs<std::shared_ptr<Counter>>(std::any(object)).get(), object.get());
}

}  // namespace
}  // namespace runtime
