/*
 * Answers questions about installed apps from the saved home screen's application records. There
 * is one shared instance per process, and every query walks the present record list again. The
 * filter builds an identifier-to-name dictionary and, on request, a name-sorted list of
 * identifiers from the same kept records. The icon and value lookups find a single record by
 * linear search.
 */
#include "platform/applist/ALApplicationList.h"

#include <algorithm>

#include "platform/device/ProcessLocal.h"
#include "platform/foundation/StringCompare.h"
#include "platform/springboard/SavedHomeScreen.h"
#include "platform/uikit/Image.h"

namespace applist {

namespace {

// One slot per process; sharedApplicationList fills it on the first call and returns it from then
// on.
const device::ProcessLocal<std::shared_ptr<ALApplicationList>> sharedList;

// Linear search by bundle identifier; the first matching record is returned, and null when none
// matches.
const springboard::SavedHomeScreen::Application* installed(std::string_view displayIdentifier) {
    for (const auto& application : springboard::SavedHomeScreen::current().applications) {
        if (application.bundleIdentifier == displayIdentifier)
            return &application;
    }
    return nullptr;
}

}  // namespace

std::shared_ptr<ALApplicationList> ALApplicationList::sharedApplicationList() {
    std::shared_ptr<ALApplicationList>& list = sharedList.get();
    if (!list)
        list = std::make_shared<ALApplicationList>();
    return list;
}

foundation::Dictionary ALApplicationList::applicationsFilteredUsingPredicate(
    const Predicate& predicate,
    bool onlyVisible,
    std::vector<std::string>* titleSortedIdentifiers) const {
    std::vector<const springboard::SavedHomeScreen::Application*> kept;
    for (const auto& application : springboard::SavedHomeScreen::current().applications) {
        // An empty predicate keeps every app, and onlyVisible set to false ignores visibility.
        if ((!onlyVisible || application.visible) &&
            (!predicate || predicate(application.bundleIdentifier)))
            kept.push_back(&application);
    }
    foundation::Dictionary names;
    for (const auto* application : kept)
        names[application->bundleIdentifier] = foundation::Value(application->displayName);
    if (titleSortedIdentifiers) {
        // The comparator decides ties by identifier. For example, names "alpha" and "Alpha"
        // compare equal case-insensitively, so identifiers "b.app" and "a.app" place a.app first.
        std::sort(kept.begin(), kept.end(), [](const auto* a, const auto* b) {
            const int order =
                foundation::localizedCaseInsensitiveCompare(a->displayName, b->displayName);
            return order != 0 ? order < 0 : a->bundleIdentifier < b->bundleIdentifier;
        });
        // The caller's vector is cleared first, so its earlier entries never mix with the new
        // list.
        titleSortedIdentifiers->clear();
        for (const auto* application : kept)
            titleSortedIdentifiers->push_back(application->bundleIdentifier);
    }
    return names;
}

std::shared_ptr<const uikit::Image> ALApplicationList::iconOfSize(
    double size,
    std::string_view displayIdentifier) const {
    const auto* application = installed(displayIdentifier);
    // Writing !(size >= 1) rejects NaN as well, which a plain size < 1 test would let through.
    if (!application || !application->icon || !(size >= 1))
        return nullptr;
    const uikit::Image& icon = *application->icon;
    // The scale is the icon's larger pixel side divided by the requested points. A 180-pixel icon
    // asked for at 60 gets scale 3, which makes it 60 points square.
    return icon.imageWithScale(std::max(icon.pixelWidth(), icon.pixelHeight()) / size);
}

foundation::Value ALApplicationList::valueForKey(std::string_view key,
                                                 std::string_view displayIdentifier) const {
    const auto* application = installed(displayIdentifier);
    // Only displayName is answered; any other key gives an empty value, even for an installed app.
    if (!application || key != "displayName")
        return {};
    return foundation::Value(application->displayName);
}

}  // namespace applist
