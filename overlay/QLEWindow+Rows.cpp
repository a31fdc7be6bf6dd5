/*
 * Builds rows of module indicators from names or block records, and moves each one with springs
 * from the shared spring engine. presentDelayed reads the module list, presentActions turns the
 * entries into indicators laid out along the window's bottom, and presentIndicators grows them in.
 * Presenting modally pushes the current row onto indicatorsStack_ and lifts every stacked row;
 * popStack drops the current row and brings each stacked row down one step. Every spring goes
 * through springTo, which retargets a spring already running under the same key instead of adding
 * a second one. Timings, bounciness and launch speed all scale with the animation multiplier
 * setting.
 */
#include "overlay/QLEWindow.h"

#include <algorithm>

#include "overlay/BlockAction.h"
#include "overlay/IndicatorView.h"
#include "platform/device/System.h"
#include "platform/device/Timer.h"
#include "platform/foundation/Format.h"
#include "platform/runtime/ClassTable.h"
#include "platform/spring/SpringEngine.h"
#include "platform/uikit/ImageView.h"

// The rows of indicators: the one spring rule they all move by, a row's
// presentation, stacking a row above a new one, popping back and dismissing.

namespace quillet {

namespace {

// Engine keys for an indicator's scale and centre springs. springTo finds a running spring by its
// key and retargets it, so each property has at most one spring per indicator.
constexpr const char* kScaleKey = "springAnimation";
constexpr const char* kCentreKey = "upAnimation";
// Points each stacked row sits above the next. The row at stack index r is lifted (r + 1) × 50, so
// the first stacked row stands 50 points above the current one.
constexpr double kRowLift = 50;
// Seconds of delay per position in a row, times the animation multiplier; with multiplier 1, the
// indicator at index 2 starts 0.06 s after the first.
constexpr double kStaggerStep = 0.03;
// The top of the settings page's slider. Far past it a spring's friction
// grows until the spring barely moves, and the row never comes to rest.
constexpr float kLargestAnimationMultiplier = 3;

// The model values of a running spring are not exposed, so the home position
// of an indicator is always computed from the frame it was made for.
uikit::Point homeCentre(const IndicatorView& indicator, double lift) {
    const uikit::Point centre = indicator.preferedFrame().center();
    return {centre.x, centre.y - lift};
}

}  // namespace

float QLEWindow::animationMultiplier() const {
    const float multiplier = setting("animationMultiplier").floatValue();
    // A file edited by hand may hold any number; it acts as the nearest one
    // the slider can set, and one that is no number as none.
    if (!(multiplier > 0))
        return 0;
    // Example: a stored 5 reads as 3 and 1.5 stays 1.5. A negative value or NaN returned 0 above,
    // which makes every stagger, bounciness and launch velocity zero.
    return std::min(multiplier, kLargestAnimationMultiplier);
}

// Computed in single precision: index 4 with multiplier 2 gives 4 × 0.03 × 2 ≈ 0.24 s.
double QLEWindow::stagger(std::size_t index) const {
    return static_cast<double>(static_cast<float>(index) * static_cast<float>(kStaggerStep) *
                               animationMultiplier());
}

// Bounciness is 20 times the multiplier, so 20 at 1 and 60 at the cap of 3. fromValue is left
// empty for callers that need a spring to start from a set value.
QLEWindow::NewSpring QLEWindow::freshSpring(double beginTime) const {
    return NewSpring{std::nullopt, static_cast<double>(20.0f * animationMultiplier()), beginTime};
}

// If a spring is already running under key on the indicator, only its target changes; its
// velocity, bounciness, start value and begin time stay, and fresh is ignored. Otherwise a new
// spring gets launch velocity 2 × multiplier on both axes and fresh's values, plus a begin time
// only when that time is above zero. It is then registered with the current engine. Either way,
// the returned spring is the one now driving the property.
std::shared_ptr<spring::SpringAnimation> QLEWindow::springTo(
    const std::shared_ptr<IndicatorView>& indicator,
    spring::Property property,
    const char* key,
    spring::Vector2 target,
    const NewSpring& fresh) {
    spring::SpringEngine& engine = spring::SpringEngine::current();
    if (std::shared_ptr<spring::SpringAnimation> running = engine.animation(*indicator, key)) {
        running->setTarget(target);
        return running;
    }
    const double velocity = static_cast<double>(2.0f * animationMultiplier());
    auto animation = std::make_shared<spring::SpringAnimation>(property);
    animation->setTarget(target);
    animation->setFromValue(fresh.fromValue);
    animation->setVelocity({velocity, velocity});
    animation->setBounciness(fresh.bounciness);
    if (fresh.beginTime > 0)
        animation->setBeginTime(fresh.beginTime);
    engine.add(indicator, key, animation);
    return animation;
}

// Retargets or starts the scale spring with no begin time. Selection calls this with 1 for the
// chosen indicator and 0.5 for the rest.
void QLEWindow::springScale(const std::shared_ptr<IndicatorView>& indicator, double scale) {
    springTo(indicator, spring::Property::scale, kScaleKey, {scale, scale}, freshSpring());
}

// Sends an indicator to its layout home raised by lift points, starting at beginTime if a new
// spring is needed.
void QLEWindow::springHome(const std::shared_ptr<IndicatorView>& indicator,
                           double lift,
                           double beginTime) {
    const uikit::Point home = homeCentre(*indicator, lift);
    springTo(indicator, spring::Property::center, kCentreKey, {home.x, home.y},
             freshSpring(beginTime));
}

// Marks the window presenting, cancels the delay timer that led here, and builds a non-modal row
// from the modules setting. Half a second later, the hold timer makes that row active with a
// middle selection.
void QLEWindow::presentDelayed() {
    device::log("[QLE] Presenting");
    isPresenting_ = true;
    disablePresentDelayTimer();
    std::vector<RowEntry> entries;
    // A value that is not a list of names gives an empty row.
    if (const foundation::Array* names = setting("modules").asArray()) {
        for (const foundation::Value& name : *names)
            entries.emplace_back(name.description());
    }
    presentActions(entries, false);
    // The timer holds the window weakly, so a window already gone does nothing when it fires;
    // disableHoldTimer cancels it before then.
    holdTimer_ = device::Timer::scheduled(0.5, [weak = weakSelf()](device::Timer&) {
        if (auto window = weak.lock())
            window->animateActive();
    });
    // Fades the helper label in over 0.3 s, unless the hideHelperLabel setting keeps it as it is.
    hideHelperLabel(false, true);
}

// When modally is set, the current row goes to the front of indicatorsStack_ and every stacked row
// springs up to its lift, the old current row included. Otherwise the current row list is simply
// replaced.
void QLEWindow::presentActions(const std::vector<RowEntry>& entries, bool modally) {
    if (modally) {
        indicatorsStack_.insert(indicatorsStack_.begin(), currentIndicators_);
        for (std::size_t row = 0; row < indicatorsStack_.size(); ++row)
            animateStackIndicators(indicatorsStack_[row], row);
    }
    currentIndicators_ = Row{};

    // An entry whose name selects no module class gets no indicator, and the
    // others close up over the slots.
    struct Made {
        std::shared_ptr<IndicatorView> indicator;
        const BlockAction* record;
    };
    std::vector<Made> made;
    for (const RowEntry& entry : entries) {
        // An entry is either a block record, whose name, block, info and image are used, or a bare
        // module name.
        const auto* record = std::get_if<std::shared_ptr<BlockAction>>(&entry);
        const std::string name = record ? (*record)->name() : std::get<std::string>(entry);
        // Example: the name "Switcher" allocates QLESwitcherExtension; a null result means the
        // runtime has no class by that name.
        auto indicator =
            runtime::allocAs<IndicatorView>(foundation::format("QLE%@Extension", {name}));
        if (indicator)
            made.push_back({indicator, record ? record->get() : nullptr});
    }

    const uikit::Rect bounds = frame();
    const double count = static_cast<double>(made.size());
    for (std::size_t i = 0; i < made.size(); ++i) {
        // Example: a 375-point-wide window with 3 indicators gives slots of 125 and centres at
        // 62.5, 187.5 and 312.5, so frames start at x = 37.5, 162.5 and 287.5. Each frame is 50 by
        // 50, with its bottom 12 points above the window's bottom. With no indicators the loop
        // never runs, so nothing is divided.
        const double slot = bounds.width / count;
        const uikit::Rect slotFrame{slot * 0.5 + slot * static_cast<double>(i) - 25,
                                    bounds.height - 12 - 50, 50, 50};
        const std::shared_ptr<IndicatorView>& indicator = made[i].indicator;
        // An indicator whose initWithFrame fails is left out, but its slot was already counted, so
        // a gap stays in the row.
        if (!indicator->initWithFrame(slotFrame))
            continue;
        if (const BlockAction* record = made[i].record) {
            indicator->setBlock(record->block());
            indicator->setInfo(record->info());
            // A custom image is set on the indicator's image view at full alpha.
            if (record->customImage()) {
                indicator->imgView()->setImage(record->customImage());
                indicator->imgView()->setAlpha(1.0);
            }
        }
        currentIndicators_.push_back(indicator);
        addSubview(indicator);
    }
    presentIndicators();
}

// Grows each indicator from scale 0 to 0.5 and raises it from 100 points below its current centre
// to its home. Both springs start at the same instant plus the index's stagger. A spring already
// running under either key is only retargeted, so its start value here has no effect.
void QLEWindow::presentIndicators() {
    const double now = device::mediaTime();
    for (std::size_t i = 0; i < currentIndicators_.size(); ++i) {
        const std::shared_ptr<IndicatorView> indicator = currentIndicators_[i];
        NewSpring grow = freshSpring(now + stagger(i));
        grow.fromValue = spring::Vector2{0, 0};
        springTo(indicator, spring::Property::scale, kScaleKey, {0.5, 0.5}, grow);

        const uikit::Point centre = indicator->center();
        const uikit::Point home = homeCentre(*indicator, 0);
        NewSpring rise = freshSpring(now + stagger(i));
        rise.fromValue = spring::Vector2{centre.x, centre.y + 100};
        springTo(indicator, spring::Property::center, kCentreKey, {home.x, home.y}, rise);
    }
}

// Lifts one row to (rowNumber + 1) × kRowLift above home, staggered by index; rowNumber 0 goes up
// 50 points.
void QLEWindow::animateStackIndicators(const Row& row, std::uint64_t rowNumber) {
    const double now = device::mediaTime();
    for (std::size_t i = 0; i < row.size(); ++i)
        springHome(row[i], static_cast<double>(rowNumber + 1) * kRowLift, now + stagger(i));
}

// Drops each indicator 100 points and shrinks it to zero without bounce; the shrink starts at
// twice the drop's stagger. When the drop finishes, the indicator leaves the view and is erased
// from currentIndicators_, whichever row that list holds by then.
void QLEWindow::dismissCurrentIndicators() {
    const double now = device::mediaTime();
    for (std::size_t i = 0; i < currentIndicators_.size(); ++i) {
        const std::shared_ptr<IndicatorView> indicator = currentIndicators_[i];
        const uikit::Point centre = indicator->center();
        NewSpring fall = freshSpring(now + stagger(i));
        fall.bounciness = 0;
        std::shared_ptr<spring::SpringAnimation> drop = springTo(
            indicator, spring::Property::center, kCentreKey, {centre.x, centre.y + 100}, fall);
        // Set again on the returned spring because a spring already running under the centre key
        // keeps its own bounciness; fall applies only to new springs.
        drop->setBounciness(0);
        // The completion holds the window and the indicator strongly, so both stay alive until the
        // queued removal has run.
        drop->setCompletion([window = self(), indicator](bool) {
            // The engine only queues the removal; views and rows change in a
            // later turn of the main queue.
            device::dispatchAsync([window, indicator] {
                indicator->removeFromSuperview();
                std::erase(window->currentIndicators_, indicator);
            });
        });

        NewSpring shrink = freshSpring(now + 2 * stagger(i));
        shrink.bounciness = 0;
        springTo(indicator, spring::Property::scale, kScaleKey, {0, 0}, shrink);
    }
}

// Dismisses the current row, then moves each stacked row down one step. The row at stack index r
// goes to lift r × kRowLift, so the front row returns home and becomes current. On an empty stack,
// only the dismissal happens.
void QLEWindow::popStack() {
    dismissCurrentIndicators();
    if (!indicatorsStack_.empty()) {
        const double now = device::mediaTime();
        for (std::size_t row = 0; row < indicatorsStack_.size(); ++row) {
            const Row& indicators = indicatorsStack_[row];
            for (std::size_t i = 0; i < indicators.size(); ++i)
                springHome(indicators[i], static_cast<double>(row) * kRowLift, now + stagger(i));
        }
        currentIndicators_ = std::move(indicatorsStack_.front());
        indicatorsStack_.erase(indicatorsStack_.begin());
    }
    // In the touch style, the row that is now current settles at scale 0.75.
    removeButtonScalingIfNeeded();
}

// Marks the row as shown and selects the middle indicator: index 2 for 5 or 4 indicators, index 0
// for an empty row. It then starts the gyroscope, which startMonitoring allows only now that
// isShowing_ is set.
void QLEWindow::animateActive() {
    isPresenting_ = false;
    isShowing_ = true;
    selectIndicator(currentIndicators_.size() / 2);
    startMonitoring();
}

// The flags are cleared first, so setControlStyle's startMonitoring below returns at once. Each
// pop dismisses the row then current, and the last current row is dismissed afterwards. The sensor
// flag drops 0.4 s later, and the helper label hides without animation.
void QLEWindow::dismiss() {
    isPresenting_ = false;
    isShowing_ = false;
    device::dispatchAfter(0.4, [window = self()] { window->sensorIsActive_ = false; });
    stopMonitoring();
    disableHoldTimer();
    disablePresentDelayTimer();
    while (!indicatorsStack_.empty())
        popStack();
    dismissCurrentIndicators();
    setControlStyle(ControlStyleTilt);
    hideHelperLabel(true, false);
}

}  // namespace quillet
