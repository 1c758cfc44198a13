#pragma once
// KOLV_TRANSLATABLE(context, text) is `text`: a caption the core defines and the windows show
// through QCoreApplication::translate(context, text). The core stays free of Qt; the translations
// source target tells lupdate to read the macro as QT_TRANSLATE_NOOP, so the text is listed for
// translators under `context` like every tr() text.

#define KOLV_TRANSLATABLE(context, text) text
