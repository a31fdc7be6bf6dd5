/*
 * Keeps the process's spring animations in the order they were attached, each entry holding its
 * view, key and animation, and drives them from device frames. add and remove take an entry out of
 * the list before completing its animation, so a completion sees the list without it. stepFrame
 * begins each waiting animation once its start time has come, advances it, writes its value to the
 * view, and detaches the settled ones before running their completions. One frame request is
 * pending at a time, and requests stop once no entries remain.
 */
#include "platform/spring/SpringEngine.h"

#include <algorithm>
#include <utility>

#include "platform/device/Device.h"
#include "platform/device/ProcessLocal.h"
#include "platform/uikit/View.h"

namespace spring {

namespace {

const device::ProcessLocal<SpringEngine> engine;

Vector2 read(const uikit::View& view, Property property) {
    if (property == Property::scale) {
        const uikit::Scale scale = view.scale();
        return {scale.x, scale.y};
    }
    const uikit::Point center = view.center();
    return {center.x, center.y};
}

void write(uikit::View& view, Property property, Vector2 value) {
    if (property == Property::scale)
        view.setScale({value.x, value.y});
    else
        view.setCenter({value.x, value.y});
}

}  // namespace

SpringEngine& SpringEngine::current() {
    return engine.get();
}

SpringEngine::SpringEngine() = default;

SpringEngine::~SpringEngine() = default;

void SpringEngine::add(std::shared_ptr<uikit::View> view,
                       std::string key,
                       std::shared_ptr<SpringAnimation> animation) {
    if (!view || !animation)
        return;
    const Property property = animation->property();
    // With no animation driving the property, the view's present value counts. For example, a view
    // centred at (10, 10) that nothing moves gives a former target of (10, 10).
    const Vector2 formerTarget = restingValue(*view, property).value_or(read(*view, property));
    auto existing = find(*view, key);
    if (existing != entries_.end()) {
        // Returns before reset, so the running animation keeps its progress.
        if (existing->animation == animation)
            return;
        // Completed before the new one is attached, so that a follow-up the
        // old completion adds under this key is itself replaced.
        std::shared_ptr<SpringAnimation> replaced = std::move(existing->animation);
        entries_.erase(existing);
        replaced->complete(false);
    }
    // Clears any earlier run, so an animation added again starts fresh, and its start time counts
    // from this moment.
    animation->reset(device::Device::current().loop().now(), formerTarget);
    entries_.push_back(Entry{std::move(view), std::move(key), std::move(animation)});
    requestFrame();
}

std::shared_ptr<SpringAnimation> SpringEngine::animation(const uikit::View& view,
                                                         std::string_view key) const {
    for (const Entry& entry : entries_) {
        if (entry.view.get() == &view && entry.key == key)
            return entry.animation;
    }
    return nullptr;
}

std::optional<Vector2> SpringEngine::restingValue(const uikit::View& view,
                                                  Property property) const {
    if (const SpringAnimation* last = lastDriving(view, property))
        return last->target();
    return std::nullopt;
}

std::optional<Vector2> SpringEngine::formerRestingValue(const uikit::View& view,
                                                        Property property) const {
    if (const SpringAnimation* last = lastDriving(view, property))
        return last->formerTarget();
    return std::nullopt;
}

const SpringAnimation* SpringEngine::lastDriving(const uikit::View& view, Property property) const {
    // Searches from the back because entries keep attach order and stepFrame writes in that order,
    // so the last matching entry's value is the one left on the view.
    const auto last = std::find_if(entries_.rbegin(), entries_.rend(), [&](const Entry& entry) {
        return entry.view.get() == &view && entry.animation->property() == property;
    });
    return last == entries_.rend() ? nullptr : last->animation.get();
}

void SpringEngine::remove(const uikit::View& view, std::string_view key) {
    auto found = find(view, key);
    if (found == entries_.end())
        return;
    // Moved out before the erase, so the animation stays alive for its completion after its entry
    // is gone.
    std::shared_ptr<SpringAnimation> removed = std::move(found->animation);
    entries_.erase(found);
    removed->complete(false);
}

std::vector<SpringEngine::Entry>::iterator SpringEngine::find(const uikit::View& view,
                                                              std::string_view key) {
    return std::find_if(entries_.begin(), entries_.end(), [&](const Entry& entry) {
        return entry.view.get() == &view && entry.key == key;
    });
}

void SpringEngine::requestFrame() {
    // Guards against a second pending request. An empty list lets frames stop.
    if (frameRequested_ || entries_.empty())
        return;
    frameRequested_ = true;
    device::Process& process = device::Process::current();
    process.device().requestFrame(process, [this] { stepFrame(); });
}

void SpringEngine::stepFrame() {
    // Cleared first so that the requestFrame at the end, or an add made by a completion, can ask
    // for the next frame.
    frameRequested_ = false;
    const device::Nanoseconds now = device::Device::current().loop().now();
    for (Entry& entry : entries_) {
        SpringAnimation& animation = *entry.animation;
        if (!animation.hasBegun()) {
            // A waiting animation stays attached, which keeps frames coming until its begin time.
            if (now < animation.startTime())
                continue;
            write(*entry.view, animation.property(),
                  animation.begin(read(*entry.view, animation.property())));
        }
        entry.settled = animation.advance(now);
        // A settled spring is written exactly at its target rather than at its last value, which
        // lies within the threshold.
        write(*entry.view, animation.property(),
              entry.settled ? animation.target() : animation.value());
        if (entry.settled)
            settled_.push_back(entry.animation);
    }
    if (!settled_.empty()) {
        std::erase_if(entries_, [](const Entry& entry) { return entry.settled; });
        // Completions run last: they may add and remove animations.
        for (const std::shared_ptr<SpringAnimation>& animation : settled_)
            animation->complete(true);
        settled_.clear();
    }
    // Asks for another frame while any entry remains, including entries added by completions.
    requestFrame();
}

}  // namespace spring
