#include "capture/capture_error.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace vistrap {

CaptureError::CaptureError(int number, const QString& source, const QString& description)
    : std::runtime_error(
          QStringLiteral("%1 (%2): %3").arg(source).arg(number).arg(description).toStdString()),
      number_(number),
      source_(source),
      description_(description) {}

QString HostExecutableName() {
    // The executable's own name, not a display name the host may have set.
    const QString exe = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    if (!exe.isEmpty()) return QFileInfo(exe).fileName();
    if (QCoreApplication::instance() != nullptr) return QCoreApplication::applicationName();
    return QString();
}

}  // namespace vistrap
