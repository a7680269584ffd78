#pragma once

#include <string>

// The host callbacks a script can deliver by name ("addTicket", "onSuccess ID" …), each going
// through HostCallbacks exactly as the phone's host would call it.
class HostEvents {
public:
    static bool exists(const std::string& event);
    static bool takesArgument(const std::string& event);
    // false for an unknown event.
    static bool deliver(const std::string& event, const std::string& argument);
};
