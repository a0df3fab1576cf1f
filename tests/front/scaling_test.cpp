#include "front/scaling.h"
#include "front/screenfit.h"

#include <gtest/gtest.h>

namespace {

// A picture of varied pixels, none alike in all four channels.
Pixels Varied(int width, int height)
{
    Pixels picture = MakePixels(width, height, 0);
    for (int i = 0; i < width * height; ++i)
        picture.pixels[i] = 0xff000000u | std::uint32_t(i * 2654435761u >> 8 & 0xffffff);
    return picture;
}

// Scales of laptops' screens, at an origin on and off a device pixel.
const DevicePlacement Placements[] = {
    PlaceOnDevice(0, 0, 12 * 1.25, 9 * 1.25, 1.25),
    PlaceOnDevice(7.5, 3, 7.5 + 12 * 1.5, 3 + 9 * 1.5, 1.5),
    PlaceOnDevice(8.75, 1.75, 8.75 + 12 * 1.75, 1.75 + 9 * 1.75, 1.75),
};

} // namespace

TEST(ShowScaled, AnUpdateAfterChangesGivesWhatScalingAnewGives)
{
    for (const DevicePlacement& at : Placements) {
        Pixels picture = Varied(12, 9);
        ScaledPixels kept;
        ShowScaled(kept, View(picture), at);
        // A pixel inside, one at an edge, and a run across a corner.
        picture.pixels[4 * 12 + 5] = 0xff123456;
        picture.pixels[8 * 12 + 11] = 0xff00ff00;
        for (int x = 0; x < 3; ++x)
            picture.pixels[x] = 0xffff0000;
        ShowScaled(kept, View(picture), at);

        ScaledPixels fresh;
        ShowScaled(fresh, View(picture), at);
        EXPECT_EQ(kept.device.width, fresh.device.width);
        EXPECT_EQ(kept.device.pixels, fresh.device.pixels) << "scale " << at.scale;
    }
}

TEST(ShowScaled, EachDevicePixelTakesTheMeanOfThePictureUnderIt)
{
    // Two columns, black and grey, at 1.5 from the device's corner: device
    // pixel 1 lies half over each.
    Pixels picture = MakePixels(2, 1, 0xff000000);
    picture.pixels[1] = 0xff6464c8;
    ScaledPixels scaled;
    ShowScaled(scaled, View(picture), PlaceOnDevice(0, 0, 3, 1.5, 1.5));
    ASSERT_EQ(scaled.device.width, 3);
    ASSERT_EQ(scaled.device.height, 2);
    EXPECT_EQ(scaled.device.pixels[0], 0xff000000u);
    EXPECT_EQ(scaled.device.pixels[1], 0xff323264u);
    EXPECT_EQ(scaled.device.pixels[2], 0xff6464c8u);
    // The bottom row lies half below the picture; its edge row goes on.
    EXPECT_EQ(scaled.device.pixels[4], 0xff323264u);
}

TEST(FitToScreen, TheLayoutFillsTheScreenAtOneScaleCentredOnWholeDevicePixels)
{
    struct Case {
        int width, height;
        double ratio;
        double scale;
        int left, top;
    };
    const Case cases[] = {
        // Held by its width: the height is left over, above and below.
        {1024, 768, 1, 1024.0 / 787, 0, 13},
        // Held by its height, as wide screens are.
        {1280, 720, 1, 720.0 / 570, 142, 0},
        {1920, 1080, 1, 1080.0 / 570, 214, 0},
        {3840, 2160, 1, 2160.0 / 570, 428, 0},
        // Twice as many device pixels: the offset is floored in them.
        {1920, 1080, 2, 1080.0 / 570, 428, 0},
        {1920, 1080, 1.5, 1080.0 / 570, 321, 0},
        // Smaller than the layout one way: never below 1, and never off the
        // screen's top-left corner.
        {800, 500, 1, 1, 6, 0},
        {600, 400, 1, 1, 0, 0},
    };
    for (const Case& c : cases) {
        const ScreenFit fit = FitToScreen(c.width, c.height, c.ratio);
        EXPECT_EQ(fit.scale, c.scale) << c.width << "x" << c.height;
        EXPECT_EQ(fit.deviceLeft, c.left) << c.width << "x" << c.height << " at " << c.ratio;
        EXPECT_EQ(fit.deviceTop, c.top) << c.width << "x" << c.height << " at " << c.ratio;
    }
}

TEST(ScaledRect, EachEdgeIsRoundedOnItsOwnSoThatNeighboursStillMeet)
{
    // 2.5: halves round up, 1 × 2.5 = 2.5 to 3, 3 × 2.5 = 7.5 to 8.
    const Rect left = ScaledRect({1, 0, 2, 1}, 2.5);
    const Rect right = ScaledRect({3, 0, 2, 1}, 2.5);
    EXPECT_EQ(left.left, 3);
    EXPECT_EQ(left.width, 5);
    EXPECT_EQ(left.left + left.width, right.left);
    EXPECT_EQ(right.width, 5);
    // The board at 1920 x 1080: 320 × 1.8947 = 606.3.
    const Rect board = ScaledRect({0, 0, 320, 320}, 1080.0 / 570);
    EXPECT_EQ(board.width, 606);
    const Rect graph = ScaledRect({5, 350, 450, 95}, 1080.0 / 570);
    EXPECT_EQ(graph.left, 9);
    EXPECT_EQ(graph.top, 663);
    EXPECT_EQ(graph.width, 853);  // 455 × s = 862.1, less 9
    EXPECT_EQ(graph.height, 180); // 445 × s = 843.2, less 663
}
