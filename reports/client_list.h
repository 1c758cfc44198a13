#pragma once
// The client list: the clients' names and two-line addresses that the template report prints,
// kept in "clients.dat" in the program's data folder, shared by all data files. The file is
// Windows-1252 text, a run of records
//   <SCLIENT>~<CN~name>ECL~~<A1~line 1>EA1~~<A2~line 2>EA2~<ECLIENT>
// with no separators inside a record; the program writes one record per line.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kolv {

inline constexpr std::string_view kClientListFileName = "clients.dat";

// The first entry of the client box, which stands for no client.
inline constexpr std::string_view kClientPlaceholder = " Select a Client";

// The entries of the client box for the list's text (the file's content, empty when the file is
// missing): the placeholder, then the name of every record in file order, duplicates included.
std::vector<std::string> ClientEntries(std::string_view clientList);

struct ClientAddress {
    std::string line1;
    std::string line2;
    friend bool operator==(const ClientAddress&, const ClientAddress&) = default;
};

// The address of the first record with the chosen entry's name; empty for the placeholder and for
// a name without a record. Each line is read inside that record only.
ClientAddress ClientAddressOf(std::string_view clientList, std::string_view entry);

// The fields of a client as the panel names them.
enum class ClientField { Name, AddressLine1, AddressLine2 };

// The first field that holds one of the characters "<", ">", ";" or "~", which would break the
// file, or nothing when the client can be stored.
std::optional<ClientField> ClientFieldWithReservedCharacter(std::string_view name,
                                                            std::string_view line1,
                                                            std::string_view line2);

// The list's text after adding a client, which is also the whole new content of the file: the
// record of the trimmed name and address lines appended directly behind the content, then CR LF.
// Call it only for a client that ClientFieldWithReservedCharacter accepts.
std::string AddClient(std::string_view clientList, std::string_view name, std::string_view line1,
                      std::string_view line2);

}  // namespace kolv
