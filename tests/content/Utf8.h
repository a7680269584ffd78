#pragma once

#include <string>
#include <vector>

namespace content {

// Code points of a UTF-8 text made only of one-byte and three-byte sequences (the game's keyword
// label counts characters by that rule). Answers false, with the byte offset of the first
// offending sequence, for anything else: two- or four-byte characters, stray continuation bytes,
// truncated or overlong sequences, surrogates.
bool decodeOneAndThreeByte(const std::string& text, std::vector<char32_t>& codePoints,
                           size_t& badOffset);

// The code points of a text as far as it decodes by the rule above (for measuring texts that
// are checked for validity elsewhere).
std::u32string codePointsOf(const std::string& text);

// Number of non-overlapping occurrences of `needle` in `text`.
size_t countOccurrences(const std::string& text, const std::string& needle);

}  // namespace content
