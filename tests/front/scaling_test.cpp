#include "front/scaling.h"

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
