#pragma once

#include <memory>
#include <string_view>

namespace runtime {

class Class;

// Base of every object that the runtime can name: its class (isa) is the
// runtime class it was allocated from, which answers the object's messages.
class Object : public std::enable_shared_from_this<Object> {
  public:
    Object() = default;
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Nothing for an object made outside the runtime (plain C++ construction).
    Class* isa() const { return isa_; }
    std::string_view className() const;

    bool respondsToSelector(std::string_view selector) const;
    bool isKindOfClass(const Class* cls) const;
    bool isKindOfClass(std::string_view className) const;

  private:
    friend class Class;
    Class* isa_ = nullptr;
};

using Id = std::shared_ptr<Object>;

}  // namespace runtime
