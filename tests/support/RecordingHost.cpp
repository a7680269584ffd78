/*
 * Keeps the host's calls in one list in the order they came, which the queries filter by exact
 * name. They return copies, so a result stays unchanged when more calls are recorded or the list
 * is cleared.
 */
#include "RecordingHost.h"

#include <algorithm>

void RecordingHost::record(std::string name, std::vector<std::string> args) {
    // Both texts are taken by value and moved in, which spares a second copy.
    _calls.push_back({std::move(name), std::move(args)});
}

std::vector<RecordingHost::Call> RecordingHost::callsNamed(const std::string& name) const {
    std::vector<Call> found;
    for (const Call& call : _calls) {
        if (call.name == name) found.push_back(call);
    }
    return found;
}

size_t RecordingHost::count(const std::string& name) const {
    return std::count_if(_calls.begin(), _calls.end(), [&](const Call& call) { return call.name == name; });
}

std::vector<std::string> RecordingHost::names() const {
    std::vector<std::string> all;
    for (const Call& call : _calls) all.push_back(call.name);
    return all;
}

std::vector<std::string> RecordingHost::namesExcept(const std::string& ignored) const {
    std::vector<std::string> kept;
    for (const Call& call : _calls) {
        if (call.name != ignored) kept.push_back(call.name);
    }
    return kept;
}

