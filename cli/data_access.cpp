/*
 * Implements the reading steps shared by the commands. LoadDataFile reads a file and refuses one
 * without the data-file header, FindSamples turns UTF-8 names into stored positions, and
 * LoadSample chains the two for a single name. OutputField and VisibleBytes make stored text
 * harmless for a terminal, both through AppendEscaped. ReportDamage summarizes CheckDataFile's
 * verdict on standard error. Each failure is told to the given error stream before nothing is
 * returned.
 */
#include "cli/data_access.h"

#include <set>

#include "store/data_file_check.h"
#include "store/text_codec.h"

namespace kolv::cli {

std::optional<std::string> LoadDataFile(const std::string& path, std::ostream& err) {
    std::string reason;
    std::optional<std::string> document = ReadWholeFile(path, &reason);
    if (!document) {
        err << "kolvware-cli: cannot read " << path << ": " << reason << '\n';
        return std::nullopt;
    }
    // Every data file begins with its header; anything else (a report, an empty file) is not one.
    if (!document->starts_with(kHeader)) {
        err << "kolvware-cli: " << path << " is not a KOLV-WARE data file (it does not begin with "
            << kHeader << ")\n";
        return std::nullopt;
    }
    return document;
}

std::optional<std::vector<std::size_t>> FindSamples(std::string_view document,
                                                    const std::vector<std::string>& namesUtf8,
                                                    const std::string& path, std::ostream& err) {
    // Names are compared in their stored Windows-1252 form; a name with no such form is left out
    // of the set and so matches no sample.
    std::set<std::string, std::less<>> wanted;
    for (const std::string& name : namesUtf8) {
        if (const std::optional<std::string> stored = Utf8ToCp1252Strict(name)) {
            wanted.insert(*stored);
        }
    }
    std::set<std::string, std::less<>> found;
    std::vector<std::size_t> positions;
    // One pass over the file collects every sample whose name is wanted, so two samples stored as
    // "Well 4" both appear, once each and in file order, even if the name was given twice.
    for (const SampleListing& sample : ScanSamples(document)) {
        if (!wanted.contains(sample.name)) continue;
        positions.push_back(sample.position);
        found.emplace(sample.name);
    }
    bool missing = false;
    // Each given name is checked again so every missing one is reported, not only the first; a
    // name repeated on the command line is reported as often as it is given.
    for (const std::string& name : namesUtf8) {
        const std::optional<std::string> stored = Utf8ToCp1252Strict(name);
        if (stored && found.contains(*stored)) continue;
        err << "kolvware-cli: " << path << " holds no sample named \"" << name << "\"\n";
        missing = true;
    }
    if (missing) return std::nullopt;
    return positions;
}

std::optional<LoadedSample> LoadSample(const std::string& path, const std::string& nameUtf8,
                                       std::ostream& err) {
    std::optional<std::string> document = LoadDataFile(path, err);
    if (!document) return std::nullopt;
    const std::optional<std::vector<std::size_t>> positions =
        FindSamples(*document, {nameUtf8}, path, err);
    if (!positions) return std::nullopt;
    // FindSamples returned positions for the one name, so the list is not empty and front() is the
    // first sample of that name in file order.
    return LoadedSample{std::move(*document), positions->front()};
}

namespace {

// Writes a byte as "\x" and two lowercase hex digits, for example 27 as "\x1b".
void AppendEscaped(std::string& out, unsigned value) {
    constexpr char kHex[] = "0123456789abcdef";
    out += "\\x";
    out += kHex[(value >> 4) & 0xF];
    out += kHex[value & 0xF];
}

}  // namespace

std::string OutputField(std::string_view cp1252) {
    // The text is converted first, so the scan below works on UTF-8, where a C1 control is the
    // byte 0xC2 followed by one of 0x80 to 0x9F.
    const std::string utf8 = Cp1252ToUtf8(cp1252);
    std::string text;
    text.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c == '\r' || c == '\n' || c == '\t') {
            text += ' ';
        } else if (c < 0x20 || c == 0x7F) {
            AppendEscaped(text, c);
        } else if (c == 0xC2 && i + 1 < utf8.size() &&
                   static_cast<unsigned char>(utf8[i + 1]) < 0xA0) {
            // U+0080 to U+009F, the C1 controls, which terminals obey as escape sequences.
            AppendEscaped(text, static_cast<unsigned char>(utf8[++i]));
        } else {
            text += static_cast<char>(c);
        }
    }
    return text;
}

std::string VisibleBytes(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        // Unlike OutputField this keeps CR, LF and TAB, so a multi-line report keeps its layout,
        // and it works on the raw bytes with no conversion.
        if ((c < 0x20 && c != '\r' && c != '\n' && c != '\t') || (c >= 0x7F && c < 0xA0)) {
            AppendEscaped(text, c);
        } else {
            text += ch;
        }
    }
    return text;
}

bool ReportDamage(std::string_view document, const std::string& path, std::ostream& err) {
    const FileCheck check = CheckDataFile(document);
    if (check.sound()) return false;
    err << "kolvware-cli: " << path << " is damaged";
    // With no sample named as damaged, the first problem of the check is shown instead.
    if (check.damagedSamples.empty()) {
        err << ": " << OutputField(ProblemLine(check.problems.front()));
    } else {
        // At most three names are listed; with five damaged samples of twelve the message reads "5
        // of its 12 samples are damaged (A, B, C, ...)".
        constexpr std::size_t kNamed = 3;
        err << ": " << check.damagedSamples.size() << " of its " << check.sampleCount
            << " samples are damaged (";
        for (std::size_t i = 0; i < check.damagedSamples.size() && i < kNamed; ++i) {
            err << (i == 0 ? "" : ", ") << OutputField(check.damagedSamples[i]);
        }
        err << (check.damagedSamples.size() > kNamed ? ", ...)" : ")");
    }
    err << "; kolvware-cli check names every problem\n";
    return true;
}

}  // namespace kolv::cli
