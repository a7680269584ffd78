/*
 * Calls HostCallbacks functions by name. The three lookups share one table, built on first use,
 * whose entries pair a function with a flag telling whether its argument is used. Names match
 * exactly, case included, and an unknown one yields false.
 */
#include "HostEvents.h"

#include <functional>
#include <map>

#include "core/HostCallbacks.h"

namespace {

struct Event {
    bool takesArgument;
    std::function<void(const std::string&)> deliver;
};

// The function is a template argument, so the lambda captures nothing. It drops the argument it
// receives, which gives both sorts of callback one signature in the table.
template <void (*callback)()>
Event plain() {
    return {false, [](const std::string&) { callback(); }};
}

template <void (*callback)(const std::string&)>
Event withArgument() {
    return {true, [](const std::string& argument) { callback(argument); }};
}

const std::map<std::string, Event>& events() {
    static const std::map<std::string, Event> table = {
        {"exitGame", plain<&HostCallbacks::exitGame>()},
        {"dialogDone", plain<&HostCallbacks::dialogDone>()},
        {"reviewDone", plain<&HostCallbacks::reviewDone>()},
        {"addTicket", plain<&HostCallbacks::addTicket>()},
        {"pauseBGM", plain<&HostCallbacks::pauseBGM>()},
        {"resumeBGM", plain<&HostCallbacks::resumeBGM>()},
        {"movieAdDone", plain<&HostCallbacks::movieAdDone>()},
        {"movieAdCancel", plain<&HostCallbacks::movieAdCancel>()},
        {"postTicketDate", plain<&HostCallbacks::postTicketDate>()},
        {"onSuccess", withArgument<&HostCallbacks::onSuccess>()},
        {"onCancel", plain<&HostCallbacks::onCancel>()},
        {"onLoad", withArgument<&HostCallbacks::onLoad>()},
        {"tweetWaitFlg", plain<&HostCallbacks::tweetWaitFlg>()},
    };
    return table;
}

}  // namespace

bool HostEvents::exists(const std::string& event) { return events().count(event) != 0; }

bool HostEvents::takesArgument(const std::string& event) {
    auto found = events().find(event);
    return found != events().end() && found->second.takesArgument;
}

bool HostEvents::deliver(const std::string& event, const std::string& argument) {
    auto found = events().find(event);
    if (found == events().end()) return false;
    // A plain callback runs even when an argument was given. The true below means found and
    // called, not that the call had an effect.
    found->second.deliver(argument);
    return true;
}
