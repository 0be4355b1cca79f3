// UTF-8 and UTF-16 conversion. Invalid UTF-8 bytes become U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace coinpath::Utf {

std::u16string ToUtf16(std::string_view utf8);
// Lone surrogates are written as their three-byte forms, so any 16-bit sequence round-trips.
std::string ToUtf8(std::u16string_view utf16);
std::u32string ToUtf32(std::string_view utf8);
std::string FromUtf32(std::u32string_view utf32);

}  // namespace coinpath::Utf
