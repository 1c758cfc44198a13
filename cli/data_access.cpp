#include "cli/data_access.h"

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

std::optional<SampleListing> FindSample(std::string_view document, std::string_view nameUtf8) {
    // A name with a character no data file can hold names no sample.
    const std::optional<std::string> name = Utf8ToCp1252Strict(nameUtf8);
    if (!name) return std::nullopt;
    for (const SampleListing& sample : ScanSamples(document)) {
        if (sample.name == *name) return sample;
    }
    return std::nullopt;
}

std::string OutputField(std::string_view cp1252) {
    std::string text = Cp1252ToUtf8(cp1252);
    for (char& c : text) {
        if (c == '\r' || c == '\n' || c == '\t') c = ' ';
    }
    return text;
}

}  // namespace kolv::cli
