#include "web/module/canvaspixels.h"

#include "front/scaling.h"
#include "front/screenfit.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

// R, G, B, A of the picture's pixel under each device pixel of a canvas k
// times the picture's size, within r.
std::vector<std::uint8_t> Expected(const Pixels& picture, int k, const PixelRect& r)
{
    std::vector<std::uint8_t> bytes;
    for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x) {
            const std::uint32_t argb = picture.pixels[std::size_t(y / k) * picture.width + std::size_t(x / k)];
            for (const int shift : {16, 8, 0, 24})
                bytes.push_back(std::uint8_t(argb >> shift));
        }
    }
    return bytes;
}

std::vector<std::uint8_t> Bytes(const std::uint8_t* at, std::size_t count)
{
    return {at, at + count};
}

// Every byte different, so that a swapped or shifted channel shows.
Pixels Numbered(int width, int height, std::uint32_t offset)
{
    Pixels p = MakePixels(width, height, 0);
    for (std::size_t i = 0; i < p.pixels.size(); ++i)
        p.pixels[i] = 0x01020304u * std::uint32_t(i + 1) + offset;
    return p;
}

// Odd widths and odd places, at one to one and in blocks: the whole canvas
// first, then a change, whose device pixels alone are given again.
TEST(CanvasPixels, ShowsEachPixelsChannelsInImageDataOrder)
{
    struct Case {
        int width, height, k;
        PixelRect changed;
    };
    for (const Case c : {Case{7, 5, 1, {1, 1, 4, 3}}, Case{7, 5, 1, {2, 0, 4, 5}}, Case{6, 4, 1, {0, 3, 6, 4}},
                         Case{7, 5, 2, {3, 1, 6, 4}}, Case{5, 3, 3, {0, 0, 1, 1}}}) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " at " << c.k);
        Pixels picture = Numbered(c.width, c.height, 0);
        CanvasPixels canvas;
        const int w = c.width * c.k, h = c.height * c.k;
        const std::uint8_t* all = canvas.Show(picture, w, h, {});
        EXPECT_EQ(Bytes(all, std::size_t(w) * h * 4), Expected(picture, c.k, {0, 0, w, h}));

        const Pixels changed = Numbered(c.width, c.height, 0x80808080u);
        for (int y = c.changed.top; y < c.changed.bottom; ++y)
            for (int x = c.changed.left; x < c.changed.right; ++x)
                picture.pixels[std::size_t(y) * c.width + x] = changed.pixels[std::size_t(y) * c.width + x];
        all = canvas.Show(picture, w, h, c.changed);
        EXPECT_EQ(Bytes(all, std::size_t(w) * h * 4), Expected(picture, c.k, {0, 0, w, h}));
        const PixelRect device{c.changed.left * c.k, c.changed.top * c.k, c.changed.right * c.k, c.changed.bottom * c.k};
        const PixelRect& r = canvas.Changed();
        EXPECT_EQ((std::array{r.left, r.top, r.right, r.bottom}),
                  (std::array{device.left, device.top, device.right, device.bottom}));
        const std::size_t count = std::size_t(r.right - r.left) * (r.bottom - r.top) * 4;
        EXPECT_EQ(Bytes(canvas.ChangedBytes(), count), Expected(picture, c.k, device));
    }
}

TEST(CanvasPixels, PutsAWholePictureInBlocksAsACanvasOfThatSizeShowsIt)
{
    const Pixels picture = Numbered(5, 3, 0);
    for (const int k : {1, 2, 3}) {
        SCOPED_TRACE(testing::Message() << "at " << k);
        const int w = picture.width * k, h = picture.height * k;
        std::vector<std::uint8_t> bytes(std::size_t(w) * h * 4);
        PutBlocks(picture, k, bytes.data());
        EXPECT_EQ(bytes, Expected(picture, k, {0, 0, w, h}));
    }
}

// At a size that is no whole multiple, the shared scaling's device pixels,
// each in ImageData's order; odd widths leave a pixel after the pairs.
TEST(CanvasPixels, ShowsTheScaledPixelsInImageDataOrder)
{
    const Pixels picture = Numbered(7, 5, 0);
    for (const auto& [width, height] : {std::pair{11, 8}, std::pair{10, 7}, std::pair{5, 4}}) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        ScaledPixels scaled;
        ShowScaled(scaled, View(picture), FillPlacement(width, height, picture.width));
        std::vector<std::uint8_t> expected;
        for (const std::uint32_t argb : scaled.device.pixels)
            for (const int shift : {16, 8, 0, 24})
                expected.push_back(std::uint8_t(argb >> shift));
        CanvasPixels canvas;
        EXPECT_EQ(Bytes(canvas.Show(picture, width, height, {}), std::size_t(width) * height * 4), expected);
    }
}

// Changes shown area by area give the bytes a showing of the whole picture
// gives, and only the device pixels over them are listed: at one to one, in
// blocks, scaled, and scaled again after a showing at another size, in
// which the picture changed.
TEST(CanvasPixels, ShowsChangedAreasApartAsTheWholeShowsThem)
{
    const std::vector<Rect> areas{{0, 0, 2, 1}, {5, 3, 2, 2}};
    struct Case {
        int width, height;
        bool scaled;
    };
    for (const Case c : {Case{7, 5, false}, Case{14, 10, false}, Case{11, 8, true}, Case{10, 7, true}}) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        Pixels picture = Numbered(7, 5, 0);
        CanvasPixels canvas;
        canvas.ShowAreas(picture, c.width, c.height, {});
        ASSERT_EQ(canvas.Changes().size(), 1u);
        // Changed while the canvas showed it at another size.
        picture.pixels[std::size_t(2) * 7 + 3] ^= 0x00ffffffu;
        canvas.ShowAreas(picture, 21, 15, {{3, 2, 1, 1}});
        canvas.ShowAreas(picture, c.width, c.height, {});

        const Pixels changed = Numbered(7, 5, 0x80808080u);
        for (const Rect& r : areas)
            for (int y = r.top; y < r.top + r.height; ++y)
                for (int x = r.left; x < r.left + r.width; ++x)
                    picture.pixels[std::size_t(y) * 7 + x] = changed.pixels[std::size_t(y) * 7 + x];
        const std::size_t size = std::size_t(c.width) * c.height * 4;
        const std::vector<std::uint8_t> shown = Bytes(canvas.ShowAreas(picture, c.width, c.height, areas), size);
        CanvasPixels whole;
        EXPECT_EQ(shown, Bytes(whole.Show(picture, c.width, c.height, {}), size));

        // Apart, and each over its own change: none reaches the middle of
        // the picture.
        ASSERT_EQ(canvas.Changes().size(), areas.size());
        for (const PixelRect& r : canvas.Changes())
            EXPECT_FALSE(r.left <= c.width / 2 && c.width / 2 < r.right && r.top <= c.height / 2 && c.height / 2 < r.bottom);
        if (!c.scaled) {
            const int k = c.width / 7;
            const PixelRect& first = canvas.Changes()[0];
            EXPECT_EQ((std::array{first.left, first.top, first.right, first.bottom}), (std::array{0, 0, 2 * k, k}));
        }
    }
}

} // namespace
