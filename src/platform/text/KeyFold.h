#pragma once
#include <cstddef>
#include <string>

// The key rule's fold on single characters and on UTF-8 text, with no library behind it: the
// program's own comparisons (KeyText), SQLite's key function and the loadable SQLite module that
// other programs use read this one table, and PostgreSQL's function is written from it.
namespace KeyFold {

// The capital of a small letter of the hospital's code page (Windows-1252) whose capital is in the
// page too; any other character is its own. "µ" and "ß" have no capital there and stay.
constexpr char16_t capitalOf(char16_t c)
{
    if (c >= u'a' && c <= u'z') return char16_t(c - 32);
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return char16_t(c - 0x20);
    switch (c) {
    case 0xFF: return 0x178;  // ÿ
    case 0x153: return 0x152; // œ
    case 0x161: return 0x160; // š
    case 0x17E: return 0x17D; // ž
    default: return c;
    }
}

// The blanks taken off both ends: space, tab and the line ends.
constexpr bool isBlank(char32_t c) { return c == U' ' || (c >= 9 && c <= 13); }

// The fold of UTF-8 text into `out`. Every capital above is two bytes long, as its small letter is.
inline void foldUtf8(const unsigned char* s, std::size_t n, std::string& out)
{
    std::size_t from = 0, to = n;
    while (from < to && isBlank(s[from])) ++from;
    while (to > from && isBlank(s[to - 1])) --to;
    out.assign(reinterpret_cast<const char*>(s + from), to - from);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto b = static_cast<unsigned char>(out[i]);
        if (b >= 'a' && b <= 'z') {
            out[i] = char(b - 32);
        } else if (b >= 0xC2 && b <= 0xDF && i + 1 < out.size() && (static_cast<unsigned char>(out[i + 1]) & 0xC0) == 0x80) {
            const auto c = char16_t(((b & 0x1F) << 6) | (static_cast<unsigned char>(out[i + 1]) & 0x3F));
            const char16_t big = capitalOf(c);
            out[i] = char(0xC0 | (big >> 6));
            out[i + 1] = char(0x80 | (big & 0x3F));
            ++i;
        }
    }
}

} // namespace KeyFold
