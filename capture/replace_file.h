#pragma once
// Writing a file so that the old one stays in place until the new content is complete.

#include <QByteArray>
#include <QString>

namespace vistrap {

enum class ReplaceResult { Written, CannotWrite, CannotReplace };

// Writes data to a temporary file beside path and renames it over path. The old file's
// permission bits carry over; its times do not, so that backup and sync tools see the change.
// In a folder where no new file may be created but the file itself may be written, the file is
// written in place instead (not atomic, but the only way to save there).
ReplaceResult WriteReplacing(const QString& path, const QByteArray& data);

}  // namespace vistrap
