// kolv-kill-save: the driver of scripts/kill-test.sh. Saves two large generated documents over
// TARGET in turn, through the program's one save path, until it is killed. With --refs DIR it
// only writes the two documents, as saving writes them, to DIR/a and DIR/b and exits.

#include <iostream>
#include <string>

#include "store/data_file.h"
#include "store/file_write.h"
#include "tools/sample_file_generator.h"

namespace {

std::string Document(std::uint64_t seed) {
    kolv::gen::GeneratorOptions options;
    options.samples = 2000;
    options.seed = seed;
    return kolv::gen::GenerateDocument(options);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string option = argc == 3 ? argv[1] : "";
    if (argc != 2 && option != "--refs" && option != "--once") {
        std::cerr << "usage: kolv-kill-save TARGET | --refs DIR | --once TARGET\n";
        return 2;
    }
    const std::string a = Document(1);
    const std::string b = Document(2);
    if (option == "--once") {
        const auto failure = kolv::WriteFileSafely(argv[2], {a, kolv::kSaveSuffix});
        if (failure) std::cerr << "kolv-kill-save: " << *failure << '\n';
        return failure ? 1 : 0;
    }
    if (option == "--refs") {
        const std::string dir = argv[2];
        const bool ok = !kolv::WriteFileSafely(dir + "/a", {a, kolv::kSaveSuffix}) &&
                        !kolv::WriteFileSafely(dir + "/b", {b, kolv::kSaveSuffix});
        return ok ? 0 : 1;
    }
    for (;;) {
        for (const std::string* document : {&a, &b}) {
            if (const auto failure =
                    kolv::WriteFileSafely(argv[1], {*document, kolv::kSaveSuffix})) {
                std::cerr << "kolv-kill-save: " << *failure << '\n';
                return 1;
            }
        }
    }
}
