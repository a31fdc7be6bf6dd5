#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

#include "platform/uikit/Responder.h"

namespace uikit {

class Window;

// The application object of a process (sharedApplication): its windows and
// its key window. There is one per process, allocated on first use through
// the runtime from the process's principal class, so that a system process can
// make it an instance of its own subclass.
class Application : public Responder {
  public:
    static constexpr const char* kDefaultPrincipalClassName = "UIApplication";

    Application();
    ~Application() override;

    // UIApplicationMain's part here: allocates the principal class through the
    // runtime and sends it `init` by selector, so that a replaced `init` acts;
    // what `init` answers becomes the process's application.
    static std::shared_ptr<Application> launch();
    // The current process's application. Made on first call from the principal
    // class when the process did not launch one; a plain Application when that
    // class is not registered.
    static std::shared_ptr<Application> shared();
    // Takes effect only before the first call to shared() in the process.
    static void setPrincipalClassName(std::string name);
    static std::string principalClassName();

    std::shared_ptr<Window> keyWindow() const { return keyWindow_.lock(); }
    // The live windows, back to front: by window level, then in the order
    // they registered.
    std::vector<std::shared_ptr<Window>> windows() const;

    // openURL: and openURL:options:completionHandler:: the system opens the
    // link, recorded as the effect "opened URL U". A completion runs in a
    // later turn of the main queue with true.
    void openURL(const std::string& url);
    void openURL(const std::string& url,
                 const foundation::Dictionary& options,
                 std::function<void(bool success)> completion);

    // Bookkeeping that Window does. Adding a window twice changes nothing.
    void addWindow(const std::shared_ptr<Window>& window);
    void makeKeyWindow(const std::shared_ptr<Window>& window);
    void windowVisibilityChanged(const std::shared_ptr<Window>& window);

  private:
    std::vector<std::weak_ptr<Window>> windows_;
    // The system keeps a shown window alive even when no one else holds it.
    std::vector<std::shared_ptr<Window>> shownWindows_;
    std::weak_ptr<Window> keyWindow_;
};

}  // namespace uikit
