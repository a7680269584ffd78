/*
 * Creates keyword records, which start at scale 1 without occurrences.
 */
#include "KeywordData.h"

eng::RefPtr<KeywordData> KeywordData::create() { return eng::RefPtr<KeywordData>(new KeywordData()); }
