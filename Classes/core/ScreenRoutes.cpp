/*
 * Keeps one slot per route with a plain pointer to its newest membership: construction fills the
 * slot, destruction empties it, and calls look it up there.
 */
#include "ScreenRoutes.h"

#include <array>
#include <cstddef>
#include <utility>

namespace {
std::array<ScreenRoutes::Membership*, static_cast<size_t>(ScreenRoutes::Route::kCount)> members{};

ScreenRoutes::Membership*& memberOf(ScreenRoutes::Route route) {
    return members[static_cast<size_t>(route)];
}
}  // namespace

ScreenRoutes::Membership::Membership(Route route, std::function<void()> call) : _route(route), _call(std::move(call)) {
    memberOf(route) = this;
}

ScreenRoutes::Membership::~Membership() {
    // A newer member may already hold the slot, and an older one leaving must not empty it.
    if (memberOf(_route) == this) memberOf(_route) = nullptr;
}

bool ScreenRoutes::call(Route route) {
    Membership* member = memberOf(route);
    if (!member) return false;
    // A copy: the call may end the member's screen.
    std::function<void()> run = member->_call;
    run();
    return true;
}

bool ScreenRoutes::hasMember(Route route) {
    return memberOf(route) != nullptr;
}
