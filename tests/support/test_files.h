#pragma once
// Files in tests that use Qt: whole files read and written as bytes, and the fixture files in
// tests/data (KOLV_TEST_DATA_DIR).

#include <QByteArray>
#include <QFile>
#include <QString>
#include <string_view>

namespace kolv::testing {

// The file's bytes; empty when it cannot be read.
inline QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

// Writes the bytes as the whole file; false when they could not all be written.
inline bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
inline bool WriteBytes(const QString& path, std::string_view bytes) {
    return WriteBytes(path, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}
inline bool WriteBytes(const QString& path, const char* bytes) {
    return WriteBytes(path, std::string_view(bytes));
}

// The path of a fixture file of tests/data.
inline QString FixturePath(const char* name) {
    return QStringLiteral(KOLV_TEST_DATA_DIR "/") + QLatin1String(name);
}

}  // namespace kolv::testing
