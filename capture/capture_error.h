#pragma once
// The one exception type of the capture library: a number, a source and a description, as the
// host program shows them to the user.
#include <QString>
#include <stdexcept>

namespace vistrap {

// Number of every failure of the JPEG writer.
inline constexpr int kJpegErrorNumber = 26001;

class CaptureError : public std::runtime_error {
  public:
    CaptureError(int number, const QString& source, const QString& description);

    int Number() const { return number_; }
    const QString& Source() const { return source_; }
    const QString& Description() const { return description_; }

  private:
    int number_;
    QString source_;
    QString description_;
};

// The base name of the executable that hosts the library ("kolvware" for the program).
QString HostExecutableName();

}  // namespace vistrap
