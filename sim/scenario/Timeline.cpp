#include "sim/scenario/Timeline.h"

#include <charconv>
#include <cstdio>

#include "sim/process/PrintableText.h"

namespace sim {

namespace {

// Wide enough for the device's process names, so that texts line up.
constexpr std::size_t kProcessColumnWidth = 12;

// "[%8.3f] " of the time in seconds. Every line has one, and printf's
// conversion of a double is most of a line's cost, so the digits are made
// from the whole milliseconds. That rounds as printf does wherever the time
// is not halfway between two milliseconds, where printf decides by the
// double's last bits: it makes those, and times too large to be sure of.
std::string stamp(device::Nanoseconds time) {
    constexpr device::Nanoseconds kMillisecond = 1'000'000;
    constexpr device::Nanoseconds kPlainUpTo = 1'000'000 * kMillisecond * 1'000;
    char text[48];
    if (time < 0 || time >= kPlainUpTo || time % kMillisecond == kMillisecond / 2) {
        std::snprintf(text, sizeof text, "[%8.3f] ", device::toSeconds(time));
        return text;
    }
    const device::Nanoseconds milliseconds =
        time / kMillisecond + (time % kMillisecond > kMillisecond / 2 ? 1 : 0);
    char digits[32];
    char* end = std::to_chars(digits, digits + sizeof digits, milliseconds / 1000).ptr;
    const int fraction = static_cast<int>(milliseconds % 1000);
    *end++ = '.';
    *end++ = static_cast<char>('0' + fraction / 100);
    *end++ = static_cast<char>('0' + fraction / 10 % 10);
    *end++ = static_cast<char>('0' + fraction % 10);
    const std::size_t length = static_cast<std::size_t>(end - digits);
    std::string line = "[";
    if (length < 8)
        line.append(8 - length, ' ');
    line.append(digits, length);
    return line + "] ";
}

std::string columns(device::Nanoseconds time, std::string_view process) {
    std::string line = stamp(time);
    line += printableText(process);
    if (process.size() < kProcessColumnWidth)
        line.append(kProcessColumnWidth - process.size(), ' ');
    return line + " ";
}

}  // namespace

std::string timelineLine(const device::LogEntry& entry) {
    return columns(entry.time, entry.process) +
           (entry.kind == device::LogKind::effect ? "* " : "") + printableText(entry.text);
}

std::string processLine(device::Nanoseconds time, std::string_view process, std::string_view text) {
    return columns(time, process) + printableText(text);
}

std::string noteLine(device::Nanoseconds time, std::string_view text) {
    return processLine(time, kSimulatorColumn, text);
}

void printTimeline(device::LogSink& sink, std::ostream& out) {
    sink.setObserver([&out](const device::LogEntry& entry) { out << timelineLine(entry) << '\n'; });
}

}  // namespace sim
