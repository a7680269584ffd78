#pragma once

#include <string>

// What the simulated host shows over the game while it waits for the player.
struct HostPrompt {
    enum class Kind { AdPop, Review, ExitAd, MovieAd, Purchase };

    Kind kind = Kind::AdPop;
    std::string productId;  // Purchase
    std::string priceText;  // Purchase
    float shownSeconds = 0;
};
