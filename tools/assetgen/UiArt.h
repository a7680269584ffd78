#pragma once
#include "NamakoLooks.h"
#include "SpriteSheet.h"

// The interface frames of UI_UISheet (Japanese) and UI_ch_UISheet (Chinese): the same frame
// names and sizes, texts in the sheet's language.
class UiArt {
public:
    static void addFrames(SpriteSheet& sheet, bool chinese, const NamakoLooks& looks);
};
