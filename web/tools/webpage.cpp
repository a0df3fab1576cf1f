// Writes the page's index.html from its template, with the window's caption
// as the title and the window's size for the viewport, from the layout the
// desktop window uses: the page shows them before its script has run, or
// when it cannot run. Also writes the web app manifest, which lets browsers
// install the page as an app in a window of its own, and the window's layout
// and texts in every language, from which the build writes the window's
// markup into index.html (web/tools/windowmarkup.py).
// Usage: stubwell_webpage TEMPLATE OUTPUT MANIFEST FRONTS
#include "core/catalogue.h"
#include "front/layout.h"
#include "front/markup.h"
#include "web/module/frontjson.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>

namespace {

// What search engines and app stores show under the name.
constexpr std::string_view Description =
    "A pull-tab lottery demonstration: buy tickets from a box of 400 and watch the odds and the seller's profit change as it empties.";

// The icons are rendered from the program's icon when the page is built
// (web/CMakeLists.txt); the maskable one is the icon inside the safe zone
// of a square filled with the window's colour. start_url and scope are
// relative to the manifest, so that the page installs from any path.
std::string Manifest()
{
    char colour[8];
    std::snprintf(colour, sizeof colour, "#%06x", unsigned(WindowColour));
    return std::string(R"({
  "name": "Stubwell Prize",
  "short_name": "Stubwell",
  "description": ")") + std::string(Description) + R"(",
  "start_url": "./",
  "scope": "./",
  "display": "standalone",
  "background_color": ")" + colour + R"(",
  "theme_color": ")" + colour + R"(",
  "icons": [
    {"src": "icon-192.png", "sizes": "192x192", "type": "image/png"},
    {"src": "icon-512.png", "sizes": "512x512", "type": "image/png"},
    {"src": "icon-maskable-512.png", "sizes": "512x512", "type": "image/png", "purpose": "maskable"}
  ]
}
)";
}

bool Write(const char* path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
    out.close();
    if (!out)
        std::fprintf(stderr, "stubwell_webpage: cannot write %s\n", path);
    return bool(out);
}

void ReplaceAll(std::string& text, std::string_view key, const std::string& value)
{
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
        text.replace(at, key.size(), value);
}

// An object of the layouts by language code, English first.
std::string Fronts()
{
    std::string json = "{";
    for (int i = 0; i < LanguageCount(); ++i) {
        SetLanguage(LanguageCode(i));
        json += (i > 0 ? ",\n\"" : "\"") + std::string(LanguageCode(i)) + "\":" + FrontJson();
    }
    SetLanguage("en");
    return json + "}\n";
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: stubwell_webpage TEMPLATE OUTPUT MANIFEST FRONTS\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in) {
        std::fprintf(stderr, "stubwell_webpage: cannot read %s\n", argv[1]);
        return 1;
    }
    ReplaceAll(page, "@CAPTION@", EscapedMarkup(WindowCaption));
    ReplaceAll(page, "@WIDTH@", std::to_string(ClientWidth));
    ReplaceAll(page, "@HEIGHT@", std::to_string(ClientHeight));
    ReplaceAll(page, "@DESCRIPTION@", EscapedMarkup(Description));
    const bool written = Write(argv[2], page) && Write(argv[3], Manifest());
    return written && Write(argv[4], Fronts()) ? 0 : 1;
}
