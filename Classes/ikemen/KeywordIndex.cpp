/*
 * Creates the record of one keyword occurrence; its sprite list starts empty and is filled later.
 */
#include "KeywordIndex.h"

eng::RefPtr<KeywordIndex> KeywordIndex::create(unsigned int startIndex, unsigned int endIndex) {
    return eng::RefPtr<KeywordIndex>(new KeywordIndex(startIndex, endIndex));
}

KeywordIndex::KeywordIndex(unsigned int startIndex, unsigned int endIndex)
    : _startIndex(startIndex), _endIndex(endIndex) {}
