/*
 * Hands the bytes and the path, encoded for the file system, to kolv::WriteFileSafely; any failure
 * text it returns becomes CannotWrite and is dropped.
 */
#include "capture/replace_file.h"

#include <QFile>
#include <string_view>

#include "store/file_write.h"

namespace vistrap {

ReplaceResult WriteReplacing(const QString& path, const QByteArray& data) {
    const std::optional<std::string> failure = kolv::WriteFileSafely(
        QFile::encodeName(path).toStdString(),
        std::string_view(data.constData(), static_cast<std::size_t>(data.size())));
    return failure ? ReplaceResult::CannotWrite : ReplaceResult::Written;
}

}  // namespace vistrap
