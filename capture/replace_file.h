#pragma once
// Writing a file so that the old one stays in place until the new content is complete.

#include <QByteArray>
#include <QString>

namespace vistrap {

enum class ReplaceResult { Written, CannotWrite };

// Writes data to a temporary file beside path, checks that the disk holds all of it, and renames
// it over path. The old file's permission bits carry over; its times do not, so that backup and
// sync tools see the change. In a folder where no new file may be created but the file itself may
// be written, the file is written in place instead and put back as it was if that fails. On
// CannotWrite the old file is as it was.
ReplaceResult WriteReplacing(const QString& path, const QByteArray& data);

}  // namespace vistrap
