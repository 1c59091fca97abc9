// The main of a fuzz target built without libFuzzer (gcc, or clang without
// ZV_FUZZ): every file named on the command line, and every file of every
// folder named there, is handed to the target once, in name order. A
// finding aborts the program like the fuzzer would. No input at all is an
// error, so that a mistyped corpus folder cannot pass for a clean run.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

std::vector<std::filesystem::path> entradas(const char* argumento)
{
    namespace fs = std::filesystem;
    std::vector<fs::path> caminhos;
    if (fs::is_directory(argumento)) {
        for (const auto& e : fs::directory_iterator(argumento))
            if (e.is_regular_file())
                caminhos.push_back(e.path());
        std::sort(caminhos.begin(), caminhos.end());
    } else if (fs::is_regular_file(argumento)) {
        caminhos.emplace_back(argumento);
    }
    return caminhos;
}

} // namespace

int main(int argc, char** argv)
{
    std::size_t total = 0;
    for (int i = 1; i < argc; ++i) {
        for (const auto& caminho : entradas(argv[i])) {
            std::ifstream f(caminho, std::ios::binary);
            const std::string dados((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
            std::fprintf(stderr, "Running: %s\n", caminho.c_str());
            LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(dados.data()), dados.size());
            ++total;
        }
    }
    std::fprintf(stderr, "%zu input(s) replayed\n", total);
    return total == 0 ? 1 : 0;
}
