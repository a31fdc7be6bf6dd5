/*
 * Keeps one CallRecord per process through a ProcessLocal, so current() and in() reach the record
 * that process's calls were written to. record() counts each selector and keeps only its newest
 * arguments, and lookups take a string_view through the transparent comparator.
 */
#include "platform/device/CallRecord.h"

#include "platform/device/ProcessLocal.h"

namespace device {

namespace {

const ProcessLocal<CallRecord> processRecord;

}  // namespace

CallRecord& CallRecord::current() {
    return processRecord.get();
}

CallRecord& CallRecord::in(Process& process) {
    return processRecord.in(process);
}

void CallRecord::record(std::string selector, Arguments arguments) {
    // The first call of a selector creates a zeroed entry, so its count becomes 1 and its
    // arguments are set.
    Calls& calls = calls_[std::move(selector)];
    ++calls.count;
    calls.last = std::move(arguments);
}

std::optional<CallRecord::Arguments> CallRecord::last(std::string_view selector) const {
    const auto found = calls_.find(selector);
    if (found == calls_.end())
        return std::nullopt;
    return found->second.last;
}

std::size_t CallRecord::count(std::string_view selector) const {
    const auto found = calls_.find(selector);
    return found == calls_.end() ? 0 : found->second.count;
}

}  // namespace device
