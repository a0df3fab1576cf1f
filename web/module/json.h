#pragma once

#include "front/layout.h"

#include <cstdio>
#include <string>
#include <string_view>

// Writes JSON by hand: the data the page reads is a handful of flat records.
class Json {
public:
    Json& Raw(std::string_view s)
    {
        out_ += s;
        return *this;
    }

    Json& String(std::string_view s)
    {
        out_ += '"';
        for (const char c : s) {
            if (c == '"' || c == '\\') {
                out_ += '\\';
                out_ += c;
            } else if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                out_ += escaped;
            } else {
                out_ += c;
            }
        }
        out_ += '"';
        return *this;
    }

    Json& Number(long long n) { return Raw(std::to_string(n)); }

    Json& Colour(Rgb rgb)
    {
        char text[8];
        std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(rgb));
        return String(text);
    }

    Json& Key(std::string_view key)
    {
        Separate();
        String(key).Raw(":");
        first_ = true;
        return *this;
    }

    Json& Open(char bracket)
    {
        Separate();
        out_ += bracket;
        first_ = true;
        return *this;
    }

    Json& Close(char bracket)
    {
        out_ += bracket;
        first_ = false;
        return *this;
    }

    // A value in a list, or after a key.
    template <typename F>
    Json& Item(F write)
    {
        Separate();
        write(*this);
        first_ = false;
        return *this;
    }

    Json& Field(std::string_view key, std::string_view value)
    {
        return Key(key).Item([&](Json& j) { j.String(value); });
    }
    Json& Field(std::string_view key, long long value)
    {
        return Key(key).Item([&](Json& j) { j.Number(value); });
    }
    Json& Field(std::string_view key, int value) { return Field(key, static_cast<long long>(value)); }
    Json& Field(std::string_view key, const Rect& r)
    {
        Key(key).Open('{');
        Field("left", r.left).Field("top", r.top).Field("width", r.width).Field("height", r.height);
        return Close('}');
    }

    std::string Take() { return std::move(out_); }

private:
    void Separate()
    {
        if (!first_)
            out_ += ',';
        first_ = false;
    }

    std::string out_;
    bool first_ = true;
};

// A label's name, place, size and colour, as the window's labels and the
// player's side's give them, in a record the caller has opened: it adds the
// label's texts and closes it.
template <typename Label>
Json& LabelFields(Json& j, const Label& l)
{
    return j.Field("name", l.name)
        .Field("left", l.left)
        .Field("top", l.top)
        .Field("height", l.height)
        .Field("pixelSize", l.pixelSize)
        .Key("colour")
        .Item([&](Json& j) { j.Colour(l.colour); });
}
