// Where the compiler has no libFuzzer, each fuzz target is built with this main instead: it runs every file
// named on the command line (and every file under a folder named there) through the target once, so the
// seed corpus and the inputs kept from earlier crashes stay checked by every build.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {
void Run(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}
}  // namespace

int main(int argc, char** argv) {
    size_t ran = 0;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path arg = argv[i];
        if (std::filesystem::is_directory(arg)) {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(arg))
                if (entry.is_regular_file()) Run(entry.path()), ++ran;
        } else if (std::filesystem::is_regular_file(arg)) {
            Run(arg), ++ran;
        } else {
            std::cerr << argv[0] << ": no such input '" << arg.string() << "'\n";
            return 2;
        }
    }
    if (ran == 0) {
        std::cerr << argv[0] << ": no inputs\n";
        return 2;
    }
    std::cout << argv[0] << ": " << ran << " inputs ran without a fault\n";
    return 0;
}
