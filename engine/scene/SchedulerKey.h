#pragma once

#include <cstring>
#include <string>

namespace eng {

// Identity of a timer within its target: a member function pointer (compared bytewise) or a name.
class SchedulerKey {
public:
    template <class F>
    static SchedulerKey of(F memberFunction) {
        static_assert(sizeof(F) <= kMaxBytes, "member function pointer too large");
        SchedulerKey key;
        std::memcpy(key._bytes, &memberFunction, sizeof(F));
        key._size = sizeof(F);
        return key;
    }
    static SchedulerKey named(const std::string& name) {
        SchedulerKey key;
        key._name = name;
        return key;
    }
    static SchedulerKey update() { return named("#update"); }

    bool operator==(const SchedulerKey& o) const {
        return _size == o._size && std::memcmp(_bytes, o._bytes, _size) == 0 && _name == o._name;
    }

private:
    static constexpr size_t kMaxBytes = 16;
    unsigned char _bytes[kMaxBytes] = {};
    size_t _size = 0;
    std::string _name;
};

}  // namespace eng
