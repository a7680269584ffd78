#pragma once

#include <vector>

#include "engine/base/Object.h"
#include "engine/render/Sprite.h"

// One occurrence of a keyword in a label's text: the character indexes it covers
// (StartIndex up to, not including, EndIndex) and the character sprites drawn for it.
class KeywordIndex : public eng::Object {
public:
    static eng::RefPtr<KeywordIndex> create(unsigned int startIndex, unsigned int endIndex);

    unsigned int getStartIndex() const { return _startIndex; }
    void setStartIndex(unsigned int index) { _startIndex = index; }
    unsigned int getEndIndex() const { return _endIndex; }
    void setEndIndex(unsigned int index) { _endIndex = index; }
    const std::vector<eng::RefPtr<eng::Sprite>>& getKeyWordSprites() const { return _keyWordSprites; }
    void setKeyWordSprites(const std::vector<eng::RefPtr<eng::Sprite>>& sprites) { _keyWordSprites = sprites; }
    void addKeyWordSprite(eng::Sprite* sprite) { _keyWordSprites.emplace_back(sprite); }

private:
    KeywordIndex(unsigned int startIndex, unsigned int endIndex);

    unsigned int _startIndex;
    unsigned int _endIndex;
    std::vector<eng::RefPtr<eng::Sprite>> _keyWordSprites;
};
