#pragma once

#include <string>
#include <string_view>

// Text put into HTML or XML (the page's index.html, the pictures' SVG), as
// character data or a quoted attribute value.
inline std::string EscapedMarkup(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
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
