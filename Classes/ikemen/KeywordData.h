#pragma once

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"
#include "ikemen/KeywordIndex.h"

// How one keyword of a label is drawn, and where it occurs in the current text.
class KeywordData : public eng::Object {
public:
    static eng::RefPtr<KeywordData> create();

    // Offset added to a character's position when the keyword is drawn at a changed scale.
    const eng::Vec2& getFontHosei() const { return _fontHosei; }
    void setFontHosei(const eng::Vec2& hosei) { _fontHosei = hosei; }
    // Factor of the horizontal re-spacing of characters drawn at a changed scale.
    float getFontScaleHosei() const { return _fontScaleHosei; }
    void setFontScaleHosei(float hosei) { _fontScaleHosei = hosei; }
    const eng::Color3B& getFontColor() const { return _fontColor; }
    void setFontColor(const eng::Color3B& color) { _fontColor = color; }
    float getFontScale() const { return _fontScale; }
    void setFontScale(float scale) { _fontScale = scale; }
    // The scale the characters were laid out for.
    float getFontOrgScale() const { return _fontOrgScale; }
    void setFontOrgScale(float scale) { _fontOrgScale = scale; }
    // Recorded with the keyword; drawing does not use it.
    const eng::Vec2& getFontAnchor() const { return _fontAnchor; }
    void setFontAnchor(const eng::Vec2& anchor) { _fontAnchor = anchor; }
    const std::vector<eng::RefPtr<KeywordIndex>>& getKeyWordIndexes() const { return _keyWordIndexes; }
    void setKeyWordIndexes(const std::vector<eng::RefPtr<KeywordIndex>>& indexes) { _keyWordIndexes = indexes; }
    void addKeyWordIndex(KeywordIndex* index) { _keyWordIndexes.emplace_back(index); }
    void clearKeyWordIndexes() { _keyWordIndexes.clear(); }

private:
    KeywordData() = default;

    eng::Vec2 _fontHosei;
    float _fontScaleHosei = 1;
    eng::Color3B _fontColor;
    float _fontScale = 1;
    float _fontOrgScale = 1;
    eng::Vec2 _fontAnchor{0.5f, 0.5f};
    std::vector<eng::RefPtr<KeywordIndex>> _keyWordIndexes;
};
