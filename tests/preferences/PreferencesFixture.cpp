/*
 * Sets up every preferences test: a simulated device with the Settings app launched and the app's
 * entry opened, and a process scope so the test body runs inside the Settings app. A notification
 * observer stores a snapshot of the settings file each time the settings-changed notification
 * arrives, so tests see what a reader found at delivery. Helpers map device paths to host paths to
 * write and read property-list files. ageFile records a backdated write time and a file number,
 * and the two sinceAged checks compare against them. takeLog and takeNotifications each return
 * only what built up since their previous call.
 */
#include "tests/preferences/PreferencesFixture.h"

#include <sys/stat.h>

#include <chrono>

#include "platform/foundation/PropertyList.h"
#include "platform/notify/DarwinNotifyCenter.h"
#include "platform/settingsapp/SettingsApp.h"
#include "platform/uikit/NavigationController.h"

namespace quillet {

namespace {

// The file system's number for the file at `path`; 0 when there is none.
ino_t fileNumber(const std::filesystem::path& path) {
    // Zero-initialised, and read only when stat succeeds; a missing file gives 0 instead of an
    // unset field.
    struct stat status {};
    return stat(path.c_str(), &status) == 0 ? status.st_ino : 0;
}

}  // namespace

// input is built from simulator's device, which works because simulator is declared before input
// and members initialise in declaration order.
PreferencesFixture::PreferencesFixture()
    : input(simulator.device()),
      notifications_(std::make_shared<std::vector<std::optional<foundation::Dictionary>>>()) {
    device::Process& settingsApp = simulator.launchSettingsApp();
    EXPECT_TRUE(input.openEntry("Quillet"));
    // The scope is made only after the entry is open, so the test body runs in the Settings app's
    // process.
    scope = std::make_unique<device::ProcessScope>(settingsApp);
    // The lambda keeps its own reference to the vector through seen. It reads the file at
    // delivery, so each entry is the file as it stood then, or nullopt if it is missing or
    // unreadable.
    notify::DarwinNotifyCenter::addObserver("com.kestro.Quillet/prefsChanged",
                                            [this, seen = notifications_](const std::string&) {
                                                seen->push_back(readFile(kSettingsFile));
                                            });
    // Drops the lines logged during launch and navigation, so a test's first takeLog holds only
    // its own lines.
    takeLog();
}

PreferencesFixture::~PreferencesFixture() = default;

// Null when the top view controller is not this class, for example after the module manager has
// been pushed.
std::shared_ptr<QuilletPreferencesController> PreferencesFixture::page() {
    return std::dynamic_pointer_cast<QuilletPreferencesController>(
        settingsapp::SettingsApp::navigationController()->topViewController());
}

std::shared_ptr<settingsapp::PSSpecifier> PreferencesFixture::row(
    foundation::Dictionary properties) {
    return settingsapp::PSSpecifier::make(std::move(properties), page());
}

void PreferencesFixture::writeFile(std::string_view path, const foundation::Dictionary& content) {
    // Parent folders are created first, so writing into a folder that does not exist yet still
    // succeeds; a failed ASSERT here ends only this helper.
    device().fileSystem().createDirectories(std::filesystem::path(path).parent_path().string());
    ASSERT_TRUE(foundation::writePropertyListFile(foundation::Value(content),
                                                  device().fileSystem().hostPath(path), true));
}

std::optional<foundation::Dictionary> PreferencesFixture::readFile(std::string_view path) {
    return foundation::readDictionaryFile(device().fileSystem().hostPath(path));
}

void PreferencesFixture::ageFile(std::string_view path) {
    const std::filesystem::path file = device().fileSystem().hostPath(path);
    // Moves the write time back a day, so any later write gives a different time even within the
    // file system's time resolution.
    std::filesystem::last_write_time(
        file, std::filesystem::file_time_type::clock::now() - std::chrono::hours(24));
    // Reads the time back instead of keeping the computed one, so the later comparison uses the
    // value the file system actually stored.
    aged_ = std::filesystem::last_write_time(file);
    agedFile_ = fileNumber(file);
}

bool PreferencesFixture::rewrittenSinceAged(std::string_view path) {
    // True for any write that changes the time, including a new file put in place.
    return std::filesystem::last_write_time(device().fileSystem().hostPath(path)) != aged_;
}

bool PreferencesFixture::replacedSinceAged(std::string_view path) {
    // A missing file gives 0, which also counts as replaced when the aged file had a number.
    return fileNumber(device().fileSystem().hostPath(path)) != agedFile_;
}

void PreferencesFixture::openModuleManager() {
    EXPECT_TRUE(input.openEntry("Quillet"));
    EXPECT_TRUE(input.pressButton("Manage Modules"));
}

std::vector<std::string> PreferencesFixture::takeLog() {
    std::vector<std::string> lines;
    const std::vector<device::LogEntry>& entries = device().log().entries();
    // seen_ persists across calls. Entries of other kinds are skipped but still counted as
    // consumed, so they are never returned later.
    for (; seen_ < entries.size(); ++seen_) {
        if (entries[seen_].kind == device::LogKind::line)
            lines.emplace_back(entries[seen_].text);
    }
    return lines;
}

std::vector<std::optional<foundation::Dictionary>> PreferencesFixture::takeNotifications() {
    // Runs due device work first so queued notifications are delivered before the vector is
    // swapped out for an empty one.
    device().runDue();
    return std::exchange(*notifications_, {});
}

}  // namespace quillet
