#include "capture/replace_file.h"

#include <QFileInfo>
#include <QSaveFile>

namespace vistrap {

ReplaceResult WriteReplacing(const QString& path, const QByteArray& data) {
    const QFileInfo old(path);
    const bool existed = old.exists();
    const QFileDevice::Permissions permissions = old.permissions();
    QSaveFile file(path);
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size()) {
        file.cancelWriting();
        return ReplaceResult::CannotWrite;
    }
    if (!file.commit()) return ReplaceResult::CannotReplace;
    if (existed) QFile::setPermissions(path, permissions);
    return ReplaceResult::Written;
}

}  // namespace vistrap
