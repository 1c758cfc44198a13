// kolvware-cli chart: the ZIP chart of a sample drawn exactly as the program prints it, into a
// PNG, a JPEG or a PDF file. No window is opened: the drawing runs on Qt's offscreen platform.

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <algorithm>
#include <cctype>

#include "capture/dib_section.h"
#include "capture/jpeg_writer.h"
#include "cli/command.h"
#include "cli/data_access.h"
#include "cli/gui_session.h"
#include "store/file_write.h"
#include "zipchart/chart_model.h"
#include "zipchart/page_paint.h"

namespace kolv::cli {

namespace {

// Resolution used when --dpi is not given; the option's range check holds --dpi between kMinDpi
// and kMaxDpi, so RenderPage only sees values from 24 to 600.
constexpr double kDefaultDpi = 96;
constexpr double kMinDpi = 24;
constexpr double kMaxDpi = 600;
// Fixed quality passed to SaveDibToJpeg for every JPEG; the command's footer promises the same
// figure.
constexpr int kJpegQuality = 90;

enum class OutputKind { Png, Jpeg, Pdf, Unknown };

// Picks the format from the file name's last suffix, compared without regard to case, so "Well
// 7.PNG" is a PNG and "chart.jpeg" a JPEG; a name with no suffix or any other suffix is Unknown.
OutputKind KindOf(const std::string& path) {
    std::string suffix = QFileInfo(QString::fromStdString(path)).suffix().toStdString();
    std::transform(suffix.begin(), suffix.end(), suffix.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (suffix == "png") return OutputKind::Png;
    if (suffix == "jpg" || suffix == "jpeg") return OutputKind::Jpeg;
    if (suffix == "pdf") return OutputKind::Pdf;
    return OutputKind::Unknown;
}

// Writes the bytes whole or not at all; on failure returns the reason.
QString WriteFile(const QString& path, const QByteArray& bytes) {
    // WriteFileSafely's optional holds a reason only on failure; an empty QString is the success
    // value every writer here returns.
    const std::optional<std::string> failure = WriteFileSafely(
        QFile::encodeName(path).toStdString(), std::string_view(bytes.constData(), bytes.size()));
    return failure ? QString::fromStdString(*failure) : QString();
}

QString WritePng(const QString& path, const QImage& picture) {
    // Encoding into memory first means a picture that fails to encode leaves no file behind, and
    // the bytes reach the disk in one whole-or-nothing write.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "PNG")) return QStringLiteral("The picture could not be encoded.");
    return WriteFile(path, bytes);
}

QString WriteJpeg(const QString& path, const QImage& picture, double dotsPerInch) {
    // The picture is copied into a DIB section, the form SaveDibToJpeg takes; the resolution is
    // rounded to whole dots per inch before it is passed on.
    vistrap::DibSection dib;
    dib.CreateFromPicture(picture);
    try {
        vistrap::SaveDibToJpeg(dib, path, kJpegQuality, qRound(dotsPerInch));
    } catch (const vistrap::CaptureError& error) {
        // A problem with the target path, when FileWriteProblem finds one, is reported in place of
        // the writer's own description, which is used only when no path problem is found.
        const QString problem = FileWriteProblem(path);
        return problem.isEmpty() ? error.Description() : problem;
    }
    return QString();
}

// The PDF is drawn from the page model rather than from a rendered picture, so --dpi has no effect
// on it.
QString WritePdf(const QString& path, const ChartModel& page) {
    QString reason;
    if (!WritePagePdf(path, page, &reason)) return reason;
    return QString();
}

class ChartCommand final : public Command {
  public:
    void define(CLI::App& command) override {
        command.add_option("FILE", path_, "Data file (.kv5)")->required();
        command.add_option("--sample", sample_, "Sample name as stored")->required();
        command.add_option("-o,--output", output_, "Picture to write: .png, .jpg or .pdf")
            ->required();
        command.add_flag("--bw", blackAndWhite_,
                         "Rings in shades of grey, as for a black and white printer");
        command
            .add_option("--dpi", dpi_, "Resolution of a PNG or JPEG (96 gives 713 x 497 pixels)")
            ->default_val(kDefaultDpi)
            ->check(CLI::Range(kMinDpi, kMaxDpi));
        command.footer(
            "Draws the ZIP chart of a ZIP sample as it is printed: one landscape page in a PDF, "
            "or the page as a PNG or a JPEG of quality 90.\n"
            "Example: kolvware-cli chart wells.kv5 --sample \"Well 7\" -o \"Well 7.png\"");
    }

    int run(std::ostream& out, std::ostream& err) override {
        (void)out;
        // The format is settled before the data file is read, so a wrong suffix ends with the
        // usage exit code without opening the file.
        const OutputKind kind = KindOf(output_);
        if (kind == OutputKind::Unknown) {
            err << "kolvware-cli: " << output_
                << ": the picture must be a .png, .jpg, .jpeg or .pdf file\n";
            return kExitUsage;
        }
        const std::optional<LoadedSample> sample = LoadSample(path_, sample_, err);
        if (!sample) return kExitFailure;
        const ChartModel chart = ZipChartModel(sample->document, sample->position);
        // Only a sample whose model has zipSample set can be charted; any other sample ends here
        // with a failure.
        if (!chart.zipSample) {
            err << "kolvware-cli: " << sample_ << " is not a ZIP sample\n";
            return kExitFailure;
        }

        // The Qt application must exist before anything is drawn and stays alive until run
        // returns, covering rendering and writing in every branch.
        GuiSession session;
        // The page model takes grey shades when --bw is given; PNG and JPEG render this same page
        // at dpi_, so all three formats show one layout.
        const ChartModel page = PageModel(chart, blackAndWhite_);
        const QString target = QString::fromStdString(output_);
        QString problem;
        switch (kind) {
            case OutputKind::Png:
                problem = WritePng(target, RenderPage(page, dpi_));
                break;
            case OutputKind::Jpeg:
                problem = WriteJpeg(target, RenderPage(page, dpi_), dpi_);
                break;
            case OutputKind::Pdf:
                problem = WritePdf(target, page);
                break;
            // Already turned away above; listed so the switch names every kind.
            case OutputKind::Unknown:
                break;
        }
        // Every writer returns an empty string on success, so a non-empty one is the reason to
        // print.
        if (!problem.isEmpty()) {
            err << "kolvware-cli: cannot write " << output_ << ": " << problem.toStdString()
                << '\n';
            return kExitFailure;
        }
        return kExitOk;
    }

  private:
    std::string path_;
    std::string sample_;
    std::string output_;
    bool blackAndWhite_ = false;
    double dpi_ = kDefaultDpi;
};

}  // namespace

std::unique_ptr<Command> MakeChartCommand() { return std::make_unique<ChartCommand>(); }

}  // namespace kolv::cli
