#pragma once

#include <string>

// What the simulated host did by itself, shown briefly at the top of the window (and in headless
// screenshots): a share with where its picture went, a page it would open, a purchase it made.
struct HostNotice {
    enum class Kind { Share, Homepage, MyApps, Purchase };

    Kind kind = Kind::Share;
    std::string text;     // Share: the shared text
    std::string picture;  // Share: where the picture went ("" when it could not be kept)
    std::string page;     // Homepage, MyApps: the page that would open
    std::string price;    // Purchase: the price paid
    std::string productId;  // Purchase
    float shownSeconds = 0;
};
