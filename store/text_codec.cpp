/*
 * Converts between Windows-1252 bytes and Unicode text held as UTF-8 or UTF-16. The two
 * NextCodePoint overloads decode input and turn malformed parts into U+FFFD. ByteOf maps each code
 * point back to a byte through the identity ranges or kHighControls. Convert joins them and
 * reports what ByteOf refuses; the lossy and strict public functions differ only in whether that
 * report empties the result. AppendUtf8 serves the other direction and the message helpers.
 */
#include "store/text_codec.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace kolv {
namespace {

// Unicode code points of the bytes 0x80 to 0x9F; the undefined ones keep their own value.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Writes cp in the fewest UTF-8 bytes for its range; for example 0xE9 gives 0xC3 0xA9 (0xC0 |
// 0x03, then 0x80 | 0x29). Callers in this file pass no value above U+10FFFF, so the four-byte
// lead needs at most three payload bits.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

constexpr char32_t kReplacement = 0xFFFD;

bool IsSurrogate(char32_t cp) { return cp >= 0xD800 && cp <= 0xDFFF; }

// Decodes one UTF-8 sequence at `i`, advancing it; malformed input yields U+FFFD: a stray or
// missing continuation byte, an overlong form (such as C0 BC for '<'), a surrogate, or a value
// beyond U+10FFFF.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(s[i++]);
    if (lead < 0x80) return lead;
    int extra = 0;
    char32_t cp = 0;
    // The lead byte fixes how many continuation bytes follow and which of its bits are payload; a
    // continuation byte (0x80 to 0xBF) or 0xF8 and up as a lead is refused after consuming only
    // that byte.
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
    } else {
        return kReplacement;
    }
    for (int k = 0; k < extra; ++k) {
        // A missing continuation ends the sequence without consuming the offending byte, so the
        // next call decodes it as a lead of its own.
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            return kReplacement;
        }
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    // kLeast holds the smallest value each length may encode, which refuses overlong forms; F4 90
    // 80 80 builds 4, 0x110, 0x4400 and then 0x110000, above U+10FFFF, so it is refused.
    if (cp < kLeast[extra] || IsSurrogate(cp) || cp > 0x10FFFF) return kReplacement;
    return cp;
}

// Decodes one UTF-16 character at `i`, advancing it; an unpaired surrogate yields U+FFFD.
char32_t NextCodePoint(std::u16string_view s, std::size_t& i) {
    const char32_t unit = s[i++];
    if (!IsSurrogate(unit)) return unit;
    // Only a high surrogate (D800 to DBFF) followed by a low one pairs; a lone low surrogate, or a
    // high one at the end or before a non-low unit, consumes one unit. D83D DE00 gives 0x10000 +
    // (0x3D << 10) + 0x200 = 0x1F600.
    if (unit >= 0xDC00 || i >= s.size() || s[i] < 0xDC00 || s[i] > 0xDFFF) return kReplacement;
    const char32_t low = s[i++];
    return 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
}

// The Windows-1252 byte of a code point, or -1.
int ByteOf(char32_t cp) {
    // Code points below 0x80 and from 0xA0 to 0xFF are their own byte; anything else is searched
    // in kHighControls, so a value at index k gives 0x80 + k and every other code point gets -1.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
    for (std::size_t k = 0; k < kHighControls.size(); ++k) {
        if (kHighControls[k] == cp) return static_cast<int>(0x80 + k);
    }
    return -1;
}

// Converts text of either form; `refused` collects what has no byte, each character once.
template <typename Text>
std::string Convert(Text text, bool& lossless, std::u32string* refused) {
    std::string out;
    // Each code point takes at least one unit of input and becomes at most one byte, so the output
    // never outgrows this reservation.
    out.reserve(text.size());
    lossless = true;
    for (std::size_t i = 0; i < text.size();) {
        const char32_t cp = NextCodePoint(text, i);
        const int byte = ByteOf(cp);
        if (byte >= 0) {
            out.push_back(static_cast<char>(byte));
            continue;
        }
        lossless = false;
        if (refused && std::find(refused->begin(), refused->end(), cp) == refused->end()) {
            refused->push_back(cp);
        }
    }
    return out;
}

template <typename Text>
std::optional<std::string> ConvertStrict(Text text, std::u32string* refused) {
    // Cleared first because Convert only appends, so a successful call leaves `refused` empty.
    if (refused) refused->clear();
    bool lossless = true;
    std::string out = Convert(text, lossless, refused);
    if (!lossless) return std::nullopt;
    return out;
}

}  // namespace

std::string Cp1252ToUtf8(std::string_view cp1252) {
    std::string out;
    out.reserve(cp1252.size());
    for (char c : cp1252) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            out.push_back(c);
        } else if (b < 0xA0) {
            AppendUtf8(out, kHighControls[b - 0x80]);
        } else {
            AppendUtf8(out, b);
        }
    }
    return out;
}

std::string Utf8ToCp1252(std::string_view utf8, bool* lossless) {
    bool all = true;
    std::string out = Convert(utf8, all, nullptr);
    if (lossless) *lossless = all;
    return out;
}

std::string Utf16ToCp1252(std::u16string_view utf16, bool* lossless) {
    bool all = true;
    std::string out = Convert(utf16, all, nullptr);
    if (lossless) *lossless = all;
    return out;
}

std::optional<std::string> Utf8ToCp1252Strict(std::string_view utf8, std::u32string* refused) {
    return ConvertStrict(utf8, refused);
}

std::optional<std::string> Utf16ToCp1252Strict(std::u16string_view utf16, std::u32string* refused) {
    return ConvertStrict(utf16, refused);
}

std::string CodePointsToUtf8(std::u32string_view codePoints) {
    std::string out;
    for (char32_t cp : codePoints) {
        // Surrogates and values above U+10FFFF become U+FFFD, which keeps AppendUtf8 within its
        // four-byte range.
        AppendUtf8(out, IsSurrogate(cp) || cp > 0x10FFFF ? kReplacement : cp);
    }
    return out;
}

bool IsControlCharacter(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F); }

std::optional<char32_t> FirstUnstorableCharacter(std::string_view utf8) {
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t cp = NextCodePoint(utf8, i);
        // The control test is needed because ByteOf accepts C0 controls and DEL as bytes of their
        // own.
        if (IsControlCharacter(cp) || ByteOf(cp) < 0) return cp;
    }
    return std::nullopt;
}

std::string DescribeCharacter(char32_t cp) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string code = "U+";
    const int digits = cp > 0xFFFF ? 6 : 4;
    // Four hex digits, or six above U+FFFF: 0x1F600 reads 0, 1, F, 6, 0, 0 from shift 20 down,
    // giving U+01F600.
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) code += kHex[(cp >> shift) & 0xF];
    return IsControlCharacter(cp) ? code + " (a control character)" : code;
}

std::size_t Utf8CharacterCount(std::string_view utf8) {
    std::size_t count = 0;
    for (const char c : utf8) {
        // Each byte not of the form 10xxxxxx starts a character: 'a' C3 A9 counts 2.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    }
    return count;
}

bool FitsCp1252(std::string_view utf8) {
    bool lossless = true;
    Utf8ToCp1252(utf8, &lossless);
    return lossless;
}

}  // namespace kolv
