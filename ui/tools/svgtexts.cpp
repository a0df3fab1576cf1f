// Writes a picture's SVG with its words in one language, for the build to
// render (see ui/picturetexts.h):
//   stubwell_svgtexts CODE IN.svg OUT.svg
// Every text of the picture must be found in the SVG, so that the two cannot
// drift apart.
#include "ui/picturetexts.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

int main(int argc, char* argv[])
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: stubwell_svgtexts CODE IN.svg OUT.svg\n");
        return 2;
    }
    const std::string_view code = argv[1];
    if (!SetLanguage(code) && code != "en") {
        std::fprintf(stderr, "stubwell_svgtexts: no catalogue for %s\n", argv[1]);
        return 2;
    }
    const std::filesystem::path in = argv[2];
    std::ifstream input(in, std::ios::binary);
    const std::string svg((std::istreambuf_iterator<char>(input)), std::istreambuf_iterator<char>());
    if (!input || svg.empty()) {
        std::fprintf(stderr, "stubwell_svgtexts: cannot read %s\n", argv[2]);
        return 1;
    }
    const std::string translated = TranslatedSvg(svg, in.stem().string());
    if (translated.empty()) {
        std::fprintf(stderr, "stubwell_svgtexts: %s lacks a text of ui/picturetexts.h\n", argv[2]);
        return 1;
    }
    std::ofstream output(argv[3], std::ios::binary);
    output << translated;
    output.close();
    if (!output) {
        std::fprintf(stderr, "stubwell_svgtexts: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
