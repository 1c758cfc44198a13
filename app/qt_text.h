#pragma once
// Text crosses between the Windows-1252 document and Qt's QString only here.

#include <QString>
#include <string>
#include <string_view>

#include "store/text_codec.h"

inline QString toQt(std::string_view cp1252) {
    return QString::fromStdString(kolv::Cp1252ToUtf8(cp1252));
}

inline std::string fromQt(const QString& text) { return kolv::Utf8ToCp1252(text.toStdString()); }
