#pragma once

#include <functional>

// How the core reaches the screens without knowing them: the core names what it needs done (the
// field saved, the host's video answer delivered), and a screen that does it joins that route
// for as long as it lives, through a Membership it holds. Like a live-screen pointer, a route
// answers its newest member and is empty once that member has gone.
class ScreenRoutes {
public:
    // The save steps are listed in the order in which GSUtil::saveGameData writes them.
    enum class Route {
        SaveHuntField,       // the hunt screen's field and its copy of the encyclopedia
        SaveSecretGround,    // the secret ground's copy of the encyclopedia
        SaveEncyclopedia,    // the encyclopedia pager's copies of both collections
        SaveAffectionPanel,  // the affection panel's copy of the voice collection
        MovieAdDone,         // the host played the video advertisement to its end
        MovieAdCancel,       // the host's video advertisement was cancelled
        kCount
    };

    class Membership {
    public:
        Membership(Route route, std::function<void()> call);
        ~Membership();
        Membership(const Membership&) = delete;
        Membership& operator=(const Membership&) = delete;

    private:
        friend class ScreenRoutes;
        Route _route;
        std::function<void()> _call;
    };

    // Runs the route's member; false when the route has none.
    static bool call(Route route);
    static bool hasMember(Route route);
};
