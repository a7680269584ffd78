#pragma once
#include <memory>

#include "Canvas.h"
#include "NamakoLooks.h"

// Pages with text: the eleven tutorial pop-ups, the four help pages, the staff credits and the
// profile; and the plain pieces: speech box, door wing and scroll bars.
class PageArt {
public:
    static constexpr int kTutorials = 11;
    static std::unique_ptr<Canvas> tutorial(int number, bool chinese, const NamakoLooks& looks);  // 1…11
    static std::unique_ptr<Canvas> help(int page, bool zh, const NamakoLooks& looks);             // 1…4
    static std::unique_ptr<Canvas> staff(bool chinese);
    static std::unique_ptr<Canvas> profile(bool chinese, const NamakoLooks& looks);
    static std::unique_ptr<Canvas> speechBox();
    static std::unique_ptr<Canvas> door();
    // Scroll bar nine-slice pictures of 10 × 20 pixels.
    static std::unique_ptr<Canvas> scrollBar(bool vertical);
};
