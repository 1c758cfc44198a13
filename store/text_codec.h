#pragma once
// Conversion between the Windows-1252 bytes of data files and reports and the UTF-8 text that the
// windows work with. Conversion happens only where text enters or leaves a widget.

#include <string>
#include <string_view>

namespace kolv {

// Windows-1252 to UTF-8. The five bytes that Windows-1252 leaves undefined map to the C1 control
// characters of the same value, so every byte survives a round trip.
std::string Cp1252ToUtf8(std::string_view cp1252);

// UTF-8 to Windows-1252. Characters that Windows-1252 cannot hold are dropped; `lossless`, when
// given, tells whether any were.
std::string Utf8ToCp1252(std::string_view utf8, bool* lossless = nullptr);

// Whether every character of the UTF-8 text has a Windows-1252 byte.
bool FitsCp1252(std::string_view utf8);

}  // namespace kolv
