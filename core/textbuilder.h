#pragma once

#include <array>
#include <cassert>
#include <charconv>
#include <concepts>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

// A decimal separator is one character, as UTF-8. The texts take one of up to
// this many bytes whole; an empty one, or one too long to be a character,
// gives a full stop rather than a cut or an overrun.
inline constexpr std::size_t MaxSeparatorBytes = 16;

// The locale's decimal separator, kept padded to its full room so that it is
// copied by a fixed-size move rather than a call to memcpy.
class DecimalSeparator {
public:
    explicit DecimalSeparator(std::string_view text)
    {
        if (text.empty() || text.size() > MaxSeparatorBytes)
            text = ".";
        size_ = text.size();
        text.copy(bytes_, text.size());
    }

    // Needs room for MaxSeparatorBytes at out.
    char* CopyTo(char* out) const
    {
        std::memcpy(out, bytes_, MaxSeparatorBytes);
        return out + size_;
    }

private:
    char bytes_[MaxSeparatorBytes]{};
    std::size_t size_;
};

// One display text built on the stack, so that a sale's texts cost no heap.
// The longest is a prefix ("You won $") and a 64-bit number, at most 29
// bytes, or a percent of 64-bit hundredths: a sign, 17 digits, the
// separator (whose full room DecimalSeparator::CopyTo writes) and three
// bytes more. 32 + MaxSeparatorBytes holds either.
//
// Each operation writes through a local cursor and stores the length once:
// a char store may alias length_, so appending char by char to text_ would
// reload it after every byte.
class TextBuilder {
public:
    static constexpr std::size_t Capacity = 32 + MaxSeparatorBytes;

    // Whether literal bytes of text and a figure of at most figure bytes,
    // written in any order, fit: each literal may take what the figures
    // leave, less the room a separator's copy writes.
    static consteval bool Holds(std::size_t literal, std::size_t figure)
    {
        return literal + figure + MaxSeparatorBytes <= Capacity;
    }

    std::string_view View() const { return {text_, length_}; }
    std::string String() const { return std::string(View()); }

    // A short literal.
    TextBuilder& operator<<(std::string_view part)
    {
        assert(part.size() <= Capacity - MaxSeparatorBytes - length_);
        std::memcpy(text_ + length_, part.data(), part.size());
        length_ += part.size();
        return *this;
    }

    TextBuilder& operator<<(std::integral auto value)
    {
        length_ = std::size_t(Number(text_ + length_, value) - text_);
        return *this;
    }

    // A percent in hundredths as "00.00%": at least two whole digits.
    void Percent(std::signed_integral auto hundredths, const DecimalSeparator& separator)
    {
        char* out = text_ + length_;
        const auto magnitude = Magnitude(out, hundredths);
        const auto whole = magnitude / 100;
        out = whole < 100 ? TwoDigits(out, whole) : Number(out, whole);
        out = separator.CopyTo(out);
        out = TwoDigits(out, magnitude % 100);
        *out++ = '%';
        length_ = std::size_t(out - text_);
    }

    // Hundredths as "#0.##", trailing zeros dropped.
    void Ratio(std::signed_integral auto hundredths, const DecimalSeparator& separator)
    {
        char* out = text_ + length_;
        const auto magnitude = Magnitude(out, hundredths);
        out = Number(out, magnitude / 100);
        const auto fraction = magnitude % 100;
        if (fraction != 0) {
            out = separator.CopyTo(out);
            if (fraction % 10 == 0)
                *out++ = char('0' + fraction / 10);
            else
                out = TwoDigits(out, fraction);
        }
        length_ = std::size_t(out - text_);
    }

private:
    // "00" to "99" back to back: a text has up to two such pairs, and copying
    // one takes half the instructions of dividing by ten.
    static constexpr std::array<char, 200> DigitPairs = [] {
        std::array<char, 200> pairs{};
        for (int i = 0; i < 100; ++i) {
            pairs[2 * i] = char('0' + i / 10);
            pairs[2 * i + 1] = char('0' + i % 10);
        }
        return pairs;
    }();

    // A 64-bit number has at most 20 characters with its sign.
    static char* Number(char* out, std::integral auto value) { return std::to_chars(out, out + 20, value).ptr; }

    static char* TwoDigits(char* out, std::unsigned_integral auto value)
    {
        assert(value < 100);
        std::memcpy(out, &DigitPairs[2 * value], 2);
        return out + 2;
    }

    // Writes the sign of value and returns its magnitude, unsigned: division
    // by a constant takes fewer instructions without a sign.
    static auto Magnitude(char*& out, std::signed_integral auto value)
    {
        using Unsigned = std::make_unsigned_t<decltype(value)>;
        if (value >= 0)
            return Unsigned(value);
        *out++ = '-';
        return Unsigned(-Unsigned(value));
    }

    char text_[Capacity];
    std::size_t length_ = 0;
};
