// The client list: the entries of the client box, the addresses of a chosen client, the refusal
// of characters that would break the file, and the file text after an add.

#include "reports/client_list.h"

#include <gtest/gtest.h>

namespace kolv {
namespace {

std::string Record(std::string_view name, std::string_view line1, std::string_view line2) {
    return "<SCLIENT>~<CN~" + std::string(name) + ">ECL~~<A1~" + std::string(line1) + ">EA1~~<A2~" +
           std::string(line2) + ">EA2~<ECLIENT>";
}

const std::string kTwoClients = Record("Acme Water", "12 Main St.", "Springfield") + "\r\n" +
                                Record("Brook Farm", "Rural Route 4", "Hillsboro") + "\r\n";

TEST(ClientListTest, EntriesAndAddressesOfTheStoredClients) {
    using Entries = std::vector<std::string>;
    EXPECT_EQ(ClientEntries(kTwoClients),
              (Entries{" Select a Client", "Acme Water", "Brook Farm"}));
    EXPECT_EQ(ClientAddressOf(kTwoClients, "Brook Farm"),
              (ClientAddress{"Rural Route 4", "Hillsboro"}));
    EXPECT_EQ(ClientAddressOf(kTwoClients, "Acme Water"),
              (ClientAddress{"12 Main St.", "Springfield"}));
    // The placeholder and a name without a record empty the address boxes.
    EXPECT_EQ(ClientAddressOf(kTwoClients, kClientPlaceholder), ClientAddress{});
    EXPECT_EQ(ClientAddressOf(kTwoClients, "Acme"), ClientAddress{});
    // A missing or empty file: the placeholder only.
    EXPECT_EQ(ClientEntries(""), Entries{" Select a Client"});
}

TEST(ClientListTest, ARecordWithoutItsAddressDoesNotBorrowTheNextOne) {
    const std::string list = "<SCLIENT>~<CN~Short>ECL~<ECLIENT>\r\n" +
                             Record("Brook Farm", "Rural Route 4", "Hillsboro") + "\r\n";
    EXPECT_EQ(ClientAddressOf(list, "Short"), ClientAddress{});
}

TEST(ClientListTest, AddingAppendsOneTrimmedRecordPerLine) {
    // The first add to a missing file writes one record and one line end.
    const std::string first = AddClient("", "  Acme Water ", " 12 Main St.", "Springfield  ");
    EXPECT_EQ(first, Record("Acme Water", "12 Main St.", "Springfield") + "\r\n");

    // Two adds in one session each end up on their own line.
    const std::string second = AddClient(first, "Brook Farm", "Rural Route 4", "Hillsboro");
    EXPECT_EQ(second, kTwoClients);

    // A name stored twice is listed twice; its address is the first record's.
    const std::string twice = AddClient(second, "Acme Water", "PO Box 9", "Salem");
    EXPECT_EQ(ClientEntries(twice).size(), 4u);
    EXPECT_EQ(ClientEntries(twice).back(), "Acme Water");
    EXPECT_EQ(ClientAddressOf(twice, "Acme Water"), (ClientAddress{"12 Main St.", "Springfield"}));
}

TEST(ClientListTest, BracesAndAccentedLettersAreStoredAsTyped) {
    const std::string name =
        "Caf\xE9 {Nord} \\ S\xFC"
        "d";
    const std::string list = AddClient(kTwoClients, name, "Rue d'\xC9t\xE9", "");
    EXPECT_EQ(ClientFieldWithReservedCharacter(name, "Rue d'\xC9t\xE9", ""), std::nullopt);
    EXPECT_EQ(ClientEntries(list).back(), name);
    EXPECT_EQ(ClientAddressOf(list, name), (ClientAddress{"Rue d'\xC9t\xE9", ""}));
}

TEST(ClientListTest, ReservedCharactersAreRefusedByField) {
    const struct {
        std::string_view name, line1, line2;
        std::optional<ClientField> refused;
    } cases[] = {
        {"Acme", "12 Main St.", "Springfield", std::nullopt},
        {"Acme <East>", "12 Main St.", "Springfield", ClientField::Name},
        {"Acme", "12 Main St.; rear", "Springfield", ClientField::AddressLine1},
        {"Acme", "12 Main St.", "Spring~field", ClientField::AddressLine2},
        {"A>", "x;", "~", ClientField::Name},
        {"Acme", "a>b", "c<d", ClientField::AddressLine1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "|" + std::string(c.line1) + "|" + std::string(c.line2));
        EXPECT_EQ(ClientFieldWithReservedCharacter(c.name, c.line1, c.line2), c.refused);
    }
}

}  // namespace
}  // namespace kolv
