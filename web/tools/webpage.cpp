// Writes the page's index.html from its template, with the window's caption
// as the title and the window's size for the viewport, from the layout the
// desktop window uses: the page shows them before its script has run, or
// when it cannot run.
// Usage: stubwell_webpage TEMPLATE OUTPUT
#include "front/layout.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>

namespace {

std::string EscapeHtml(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

void ReplaceAll(std::string& text, std::string_view key, const std::string& value)
{
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
        text.replace(at, key.size(), value);
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: stubwell_webpage TEMPLATE OUTPUT\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in) {
        std::fprintf(stderr, "stubwell_webpage: cannot read %s\n", argv[1]);
        return 1;
    }
    ReplaceAll(page, "@CAPTION@", EscapeHtml(WindowCaption));
    ReplaceAll(page, "@WIDTH@", std::to_string(ClientWidth));
    ReplaceAll(page, "@HEIGHT@", std::to_string(ClientHeight));
    std::ofstream out(argv[2], std::ios::binary);
    out << page;
    out.close();
    if (!out) {
        std::fprintf(stderr, "stubwell_webpage: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
