#pragma once

namespace eng {

// Horizontal alignment of the lines of a text.
enum class TextAlignment { Left, Center, Right };

}  // namespace eng
