// The "ui-demo" scene in a real window under Xvfb, at a phone size and a tall high-resolution
// size: the first screen is laid out about the middle, the popup is part-way through its zoom,
// and the toggle ends on. Frame times follow the scene's tour (see demos/UiDemoScene.h).

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/render/ImageFile.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

namespace {

struct Size {
    int width;
    int height;
    float scale;  // screen pixels per canvas unit: min(width / 1080, height / 1920)
};

class UiDemoWindowTest : public ::testing::TestWithParam<Size> {
protected:
    testsupport::TempDir dir;

    // Runs the demo for `frames` frames of 0.05 s and loads the last one.
    engine::ImageRgba Shot(int frames) {
        const Size s = GetParam();
        const std::string path = (dir.Path() / ("shot-" + std::to_string(frames) + ".png")).string();
        const auto run = testsupport::RunChild(
            {TW_EXECUTABLE, "--scene", "ui-demo", "--size", std::to_string(s.width) + "x" + std::to_string(s.height),
             "--frames", std::to_string(frames), "--frame-time", "0.05", "--data-dir", dir.Path().string(),
             "--screenshot", path});
        EXPECT_EQ(run.exitCode, 0) << run.output;
        auto image = engine::ImageFile::Load(path);
        if (!image) {
            ADD_FAILURE() << "no screenshot at " << path << "\n" << run.output;
            return {};
        }
        EXPECT_EQ(image->width, s.width);
        EXPECT_EQ(image->height, s.height);
        return *image;
    }

    // Pixel at a canvas point (units from the screen centre, y up).
    static const std::uint8_t* At(const engine::ImageRgba& image, float x, float y) {
        const float scale = GetParam().scale;
        const int px = static_cast<int>(image.width * 0.5f + x * scale);
        const int py = static_cast<int>(image.height * 0.5f - y * scale);
        return &image.pixels[(static_cast<std::size_t>(py) * image.width + px) * 4];
    }

    // First and last column of a row whose pixel passes `test`.
    template <class Test>
    static std::pair<int, int> Extent(const engine::ImageRgba& image, float canvasY, Test test) {
        const int py = static_cast<int>(image.height * 0.5f - canvasY * GetParam().scale);
        int first = -1;
        int last = -1;
        for (int x = 0; x < image.width; ++x) {
            if (test(&image.pixels[(static_cast<std::size_t>(py) * image.width + x) * 4])) {
                if (first < 0) first = x;
                last = x;
            }
        }
        return {first, last};
    }
};

bool Orange(const std::uint8_t* p) { return p[0] > 200 && p[1] > 100 && p[1] < 180 && p[2] < 110; }
bool White(const std::uint8_t* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; }

TEST_P(UiDemoWindowTest, FirstScreenPopupHalfWayAndToggleOn) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY";
    const Size s = GetParam();

    // The first screen: the NEXT button (520 units wide at y = 150) centred on the screen.
    const engine::ImageRgba first = Shot(10);
    ASSERT_FALSE(first.pixels.empty());
    const auto [left, right] = Extent(first, 150.0f, Orange);
    ASSERT_GE(left, 0);
    EXPECT_NEAR(right - left + 1, 520.0f * s.scale, 4.0f);
    EXPECT_NEAR(left, first.width - 1 - right, 3.0f) << "centred";

    // 0.25 s into the popup's 0.5 s zoom: its white panel (800 units at full size) is centred
    // and visibly smaller than at the end.
    const engine::ImageRgba popup = Shot(25);
    ASSERT_FALSE(popup.pixels.empty());
    const auto [cardLeft, cardRight] = Extent(popup, -100.0f, White);
    ASSERT_GE(cardLeft, 0);
    const float ratio = static_cast<float>(cardRight - cardLeft + 1) / (800.0f * s.scale);
    EXPECT_GT(ratio, 0.55f);
    EXPECT_LT(ratio, 0.97f);
    EXPECT_NEAR(cardLeft, popup.width - 1 - cardRight, 3.0f) << "centred";

    // After the tour switched it on, the handle (green) rests at the right end of its travel.
    const engine::ImageRgba on = Shot(70);
    ASSERT_FALSE(on.pixels.empty());
    const std::uint8_t* handle = At(on, 95.0f, -400.0f);
    EXPECT_GT(handle[1], handle[0] + 60) << "green handle on the right";
    EXPECT_GT(handle[1], handle[2] + 60);
    const std::uint8_t* leftEnd = At(on, -128.0f, -400.0f);
    EXPECT_LT(leftEnd[1], 120) << "the left end shows the dark track";
}

INSTANTIATE_TEST_SUITE_P(Sizes, UiDemoWindowTest,
                         ::testing::Values(Size{540, 960, 0.5f}, Size{1080, 2340, 1.0f}),
                         [](const ::testing::TestParamInfo<Size>& p) {
                             return std::to_string(p.param.width) + "x" + std::to_string(p.param.height);
                         });

}  // namespace
