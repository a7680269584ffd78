#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "core/Host.h"

// A host that records every call with its arguments (as texts) and answers what the test set.
class RecordingHost : public Host {
public:
    struct Call {
        std::string name;
        std::vector<std::string> args;
        // Compares the name and all arguments in order, so whole call lists can be compared in one
        // expectation.
        bool operator==(const Call&) const = default;
    };

    // Answers.
    bool amazon = false;
    // The answers are read at the time of the call, so a change counts from the next query on.
    bool movieAdPrepared = false;
    std::string version;
    std::string packageName;

    const std::vector<Call>& calls() const { return _calls; }
    std::vector<Call> callsNamed(const std::string& name) const;
    size_t count(const std::string& name) const;
    // Names of every call, in order.
    std::vector<std::string> names() const;
    // The same without the calls of one name (the package name query of every save, say).
    std::vector<std::string> namesExcept(const std::string& ignored) const;
    void clear() { _calls.clear(); }

#define NAMAKO_RECORDING_HOST_CALL(id, Ret, method, Params, Args, ...) \
    Ret method Params override {                                         \
        record(#method, arguments Args);                            \
        return answer<Ret>(#method);                                     \
    }
    NAMAKO_HOST_CALLS(NAMAKO_RECORDING_HOST_CALL)
#undef NAMAKO_RECORDING_HOST_CALL

private:
    void record(std::string name, std::vector<std::string> args);
    // The set answer of a query (isAmazon, isMovieAdPrepared, getVersion, getPackageName).
    template <class Ret>
    Ret answer(const std::string& name) const {
        if constexpr (std::is_same_v<Ret, bool>) {
            return (name == "isAmazon" && amazon) || (name == "isMovieAdPrepared" && movieAdPrepared);
        } else if constexpr (std::is_same_v<Ret, std::string>) {
            return name == "getVersion" ? version : name == "getPackageName" ? packageName : "";
        }
    }
    static std::string text(bool b) { return b ? "true" : "false"; }
    static std::string text(int i) { return std::to_string(i); }
    static std::string text(const std::string& s) { return s; }
    template <class... T>
    static std::vector<std::string> arguments(const T&... args) {
        return {text(args)...};
    }
    std::vector<Call> _calls;
};
