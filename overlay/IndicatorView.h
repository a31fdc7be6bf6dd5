#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"
#include "platform/uikit/View.h"

namespace forms {
class FormViewController;
}
namespace uikit {
class Image;
class ImageView;
}  // namespace uikit

namespace quillet {

// The module base class: a round blurred disc with a template icon that
// stands in the overlay's row and runs its action when chosen. A module is
// named by a plain name N and is the class "QLE<N>Extension".
class IndicatorView : public uikit::View {
  public:
    // What performAction runs. It captures nothing: all it needs comes from
    // the info dictionary, so a plain function serves.
    using Block = void (*)(const foundation::Value& info);

    static constexpr const char* kIconFolder = "/Library/Application Support/Quillet/icons";

    IndicatorView();
    ~IndicatorView() override;

    // Builds the view 100 points below `frame`, which it keeps as the frame
    // it springs to.
    bool initWithFrame(uikit::Rect frame) override;

    void touchesBegan(const std::vector<std::shared_ptr<uikit::Touch>>& touches,
                      const uikit::Event* event) override;
    void touchesEnded(const std::vector<std::shared_ptr<uikit::Touch>>& touches,
                      const uikit::Event* event) override;
    void touchesCancelled(const std::vector<std::shared_ptr<uikit::Touch>>& touches,
                          const uikit::Event* event) override;

    virtual std::string extensionName() const;
    std::shared_ptr<const uikit::Image> iconImage() const;
    // The icon file of that name, as it is (no extension added, no template
    // rendering); nothing when there is no such file.
    static std::shared_ptr<const uikit::Image> iconFileNamed(std::string_view name);
    virtual std::string iconName() const;
    virtual void performAction();

    // The module's settings page; the base gives a page that says there is
    // nothing to configure.
    static std::shared_ptr<forms::FormViewController> settingsViewController();

    const std::shared_ptr<uikit::ImageView>& imgView() const { return imgView_; }
    void setImgView(std::shared_ptr<uikit::ImageView> view) { imgView_ = std::move(view); }
    uikit::Rect preferedFrame() const { return preferedFrame_; }
    void setPreferedFrame(uikit::Rect frame) { preferedFrame_ = frame; }
    const foundation::Value& info() const { return info_; }
    void setInfo(foundation::Value newInfo) { info_ = std::move(newInfo); }
    Block block() const { return block_; }
    void setBlock(Block callback) { block_ = callback; }

    // Defines IndicatorView and its operations in the current process.
    static void registerClass();

  private:
    std::shared_ptr<uikit::ImageView> imgView_;
    uikit::Rect preferedFrame_;
    foundation::Value info_;
    Block block_ = nullptr;
};

}  // namespace quillet
