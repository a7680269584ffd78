#pragma once

// The touch priorities of the game's screens, first served first. Every layer takes touches one
// at a time; a priority below another's gets the touch before it.
namespace TouchPriority {

inline constexpr int kTutorialButtons = -148;  // the tutorial pop-up's button menu
inline constexpr int kTutorialPopup = -138;    // tutorial pop-ups
inline constexpr int kPagedScroll = -138;      // the paged scroll layer
inline constexpr int kPopupMenu = -130;        // menus inside pop-ups
inline constexpr int kModal = -129;            // modal layers that claim every touch
// Plain menus take the engine's default, -128, and the screens themselves 0.

}  // namespace TouchPriority
