#pragma once
// Conversion between the Windows-1252 bytes of data files and reports and the UTF-8 text that the
// windows work with. Conversion happens only where text enters or leaves a widget.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kolv {

// Windows-1252 to UTF-8. The five bytes that Windows-1252 leaves undefined map to the C1 control
// characters of the same value, so every byte survives a round trip.
std::string Cp1252ToUtf8(std::string_view cp1252);

// UTF-8 to Windows-1252, lossy: for free text, where dropping is intended and the user is told.
// Characters that Windows-1252 cannot hold are dropped; `lossless`, when given, tells whether any
// were. A malformed or overlong UTF-8 sequence counts as a character it cannot hold.
std::string Utf8ToCp1252(std::string_view utf8, bool* lossless = nullptr);

// The same from UTF-16 (a QString's own form); an unpaired surrogate counts as a character
// Windows-1252 cannot hold.
std::string Utf16ToCp1252(std::u16string_view utf16, bool* lossless = nullptr);

// UTF-8 to Windows-1252, strict: for names and everything else that must be stored exactly as
// typed. Returns the bytes, or nothing when any character has no Windows-1252 byte; `refused`,
// when given, then lists those characters, each once, in the order they first occur (a malformed
// sequence as U+FFFD). On success `refused` is left empty.
std::optional<std::string> Utf8ToCp1252Strict(std::string_view utf8,
                                              std::u32string* refused = nullptr);

// The same from UTF-16; an unpaired surrogate is listed as U+FFFD.
std::optional<std::string> Utf16ToCp1252Strict(std::u16string_view utf16,
                                               std::u32string* refused = nullptr);

// The number of characters, not bytes, of a UTF-8 text, as typed input is measured.
std::size_t Utf8CharacterCount(std::string_view utf8);

// Whether every character of the UTF-8 text has a Windows-1252 byte.
bool FitsCp1252(std::string_view utf8);

// C0 controls (tab and line ends among them), DEL and the C1 controls: never part of a stored
// name or value.
bool IsControlCharacter(char32_t cp);

// The first character of the UTF-8 text that a stored name may not hold: a control character or
// one without a Windows-1252 byte (a malformed sequence as U+FFFD). The reserved characters are
// HasReservedCharacter's (store/data_file.h).
std::optional<char32_t> FirstUnstorableCharacter(std::string_view utf8);

// A character as a message names it, in ASCII so that any message can hold it: U+03A9, or
// U+001B (a control character).
std::string DescribeCharacter(char32_t cp);

// Characters as UTF-8 text, for a message that names the refused ones.
std::string CodePointsToUtf8(std::u32string_view codePoints);

}  // namespace kolv
