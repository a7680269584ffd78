/*
 * Supplies the shared colours as inline functions that each build an Rgb from a fixed value, and
 * chooses a font family or a text by one language flag.
 */
#pragma once
#include "Canvas.h"

// The pack's shared colours: warm brown ink, cream paper, candy pastels.
namespace palette {
inline Rgb ink() { return hex(0x6b4a3a); }
inline Rgb text() { return hex(0x525c5f); }
inline Rgb cream() { return hex(0xfff8ec); }
inline Rgb white() { return hex(0xffffff); }
inline Rgb pink() { return hex(0xff8fb1); }
inline Rgb pinkDark() { return hex(0xe0607f); }
inline Rgb blue() { return hex(0x6cc7f0); }
inline Rgb blueDark() { return hex(0x3b8fc4); }
inline Rgb mint() { return hex(0x7fd9b8); }
inline Rgb mintDark() { return hex(0x3fae88); }
inline Rgb yellow() { return hex(0xffd45c); }
inline Rgb orange() { return hex(0xffa552); }
inline Rgb orangeDark() { return hex(0xe07b2a); }
inline Rgb grey() { return hex(0xb9b4ad); }
inline Rgb sand() { return hex(0xf6deb0); }
inline Rgb gold() { return hex(0xf4c542); }
}  // namespace palette

// Font families of the two languages.
inline const char* familyFor(bool chinese) { return chinese ? "Noto Sans CJK SC" : "Noto Sans CJK JP"; }
// Mind the order: the flag asks for Chinese, but the Japanese text comes first. The chosen pointer
// is returned as it is, without a copy.
inline const char* pick(bool chinese, const char* japanese, const char* chineseText) {
    return chinese ? chineseText : japanese;
}
