#pragma once
// Text crosses between the Windows-1252 document and Qt's QString only here.

#include <QString>
#include <optional>
#include <string>
#include <string_view>

#include "store/text_codec.h"

inline QString toQt(std::string_view cp1252) {
    return QString::fromStdString(kolv::Cp1252ToUtf8(cp1252));
}

// Lossy: characters Windows-1252 cannot hold are dropped. Only for text where dropping is intended
// and shown to the user.
inline std::string fromQt(const QString& text) { return kolv::Utf8ToCp1252(text.toStdString()); }

// Strict: nothing when `text` holds a character Windows-1252 cannot hold; those characters are
// listed in `refused` (each once) when it is given. Names and locations go through this form.
inline std::optional<std::string> fromQtStrict(const QString& text,
                                               std::u32string* refused = nullptr) {
    return kolv::Utf16ToCp1252Strict(
        std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                            static_cast<std::size_t>(text.size())),
        refused);
}
