#pragma once

#include <memory>
#include <vector>

#include "platform/runtime/Object.h"

namespace uikit {

class Event;
class Touch;

using Touches = std::vector<std::shared_ptr<Touch>>;

// An object in the responder chain. Touch handlers that a subclass does not
// override pass the touches on to the next responder.
class Responder : public runtime::Object {
  public:
    ~Responder() override;

    // The object that receives the events this one does not handle; nothing at
    // the end of the chain.
    virtual std::shared_ptr<Responder> nextResponder() const;

    virtual void touchesBegan(const Touches& touches, const Event* event);
    virtual void touchesMoved(const Touches& touches, const Event* event);
    virtual void touchesEnded(const Touches& touches, const Event* event);
    virtual void touchesCancelled(const Touches& touches, const Event* event);
};

}  // namespace uikit
