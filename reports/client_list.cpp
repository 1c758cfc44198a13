/*
 * Reads and extends the client list's text by searching for its tag markers: ClientEntries walks
 * the record starts for names, ClientAddressOf finds a record by its whole name field and reads
 * the address lines inside it, and AddClient appends a record. The caller passes the text in and
 * writes back what AddClient returns; no file is touched here.
 */
#include "reports/client_list.h"

#include "store/data_file.h"
#include "store/document.h"

namespace kolv {

namespace {

constexpr std::string_view kRecordStart = "<SCLIENT>";
constexpr std::string_view kRecordEnd = "<ECLIENT>";
constexpr std::string_view kNameOpen = "~<CN~";
constexpr std::string_view kNameClose = ">ECL~";
constexpr std::string_view kLine1Open = "~<A1~";
constexpr std::string_view kLine1Close = ">EA1~";
constexpr std::string_view kLine2Open = "~<A2~";
constexpr std::string_view kLine2Close = ">EA2~";

}  // namespace

std::vector<std::string> ClientEntries(std::string_view clientList) {
    std::vector<std::string> entries = {std::string(kClientPlaceholder)};
    std::size_t position = Find(clientList, kRecordStart);
    while (position != kNotFound) {
        // Stepping just past the found start marker makes the next Find look for a later record
        // instead of matching the same one again.
        position += 3;
        entries.emplace_back(GetTextView(clientList, position, kNameOpen, kNameClose));
        position = Find(clientList, kRecordStart, position);
    }
    return entries;
}

ClientAddress ClientAddressOf(std::string_view clientList, std::string_view entry) {
    if (entry == kClientPlaceholder) return {};
    // The close tag is part of the search, so the entry "Acme" matches "~<CN~Acme>ECL~" but not
    // the name field of "Acme Ltd"; with duplicate names the first record wins.
    const std::string nameField =
        std::string(kNameOpen) + std::string(entry) + std::string(kNameClose);
    const std::size_t at = Find(clientList, nameField);
    if (at == kNotFound) return {};
    // The record ends where the next one starts.
    const std::size_t next = Find(clientList, kRecordStart, at);
    const std::string_view record =
        clientList.substr(at, next == kNotFound ? kNotFound : next - at);
    return {std::string(GetTextView(record, 0, kLine1Open, kLine1Close)),
            std::string(GetTextView(record, 0, kLine2Open, kLine2Close))};
}

std::optional<ClientField> ClientFieldWithReservedCharacter(std::string_view name,
                                                            std::string_view line1,
                                                            std::string_view line2) {
    // Checked in panel order, so when the name and a line both hold such a character, the name is
    // the field reported.
    if (HasReservedCharacter(name)) return ClientField::Name;
    if (HasReservedCharacter(line1)) return ClientField::AddressLine1;
    if (HasReservedCharacter(line2)) return ClientField::AddressLine2;
    return std::nullopt;
}

std::string AddClient(std::string_view clientList, std::string_view name, std::string_view line1,
                      std::string_view line2) {
    std::string text(clientList);
    text.append(kRecordStart);
    text.append(kNameOpen).append(Trimmed(name)).append(kNameClose);
    text.append(kLine1Open).append(Trimmed(line1)).append(kLine1Close);
    text.append(kLine2Open).append(Trimmed(line2)).append(kLine2Close);
    text.append(kRecordEnd).append("\r\n");
    return text;
}

}  // namespace kolv
