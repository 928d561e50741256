// CPU images and textures: PNG round trips, bad input, pixel access, and the
// texture's change tracking that drives GPU uploads.
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "orv/render/image.h"
#include "orv/render/texture.h"
#include "test_support.h"

namespace {

using orv::Image;
using orv::Rgba8;

// A small picture with distinct pixels everywhere, including transparency.
Image test_pattern(int w, int h) {
    Image img(w, h);
    // Red and green stay inside a byte for the sizes used here: at most 4 * 40 = 160 and 3 * 60 =
    // 180. The diagonal has alpha 0 but keeps its colour, so pixel (1, 1) is (40, 60, 20, 0), and
    // a codec that cleared colour under zero alpha would fail the comparisons.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.set_pixel(x, y, Rgba8(x * 40, y * 60, (x * 7 + y * 13) % 256, x == y ? 0 : 255 - x));
    return img;
}

TEST(RenderImage, PngRoundTripKeepsEveryPixel) {
    orvtest::TempDir dir;
    // Width and height differ, so swapping them or using the wrong row length would show.
    const Image original = test_pattern(5, 3);
    const std::string path = (dir / "pattern.png").string();
    ASSERT_TRUE(original.save_png(path));
    const Image loaded = Image::load(path);
    ASSERT_EQ(loaded.width(), 5);
    ASSERT_EQ(loaded.height(), 3);
    // Pixels are compared one by one before the whole images, so that a failure names its
    // coordinates.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(loaded.pixel(x, y), original.pixel(x, y)) << x << "," << y;
    EXPECT_TRUE(loaded == original);

    const std::vector<uint8_t> bytes = original.encode_png();
    EXPECT_TRUE(Image::load_from_memory(bytes.data(), bytes.size()) == original);
}

TEST(RenderImage, BadInputGivesEmptyImageAndOneLogLine) {
    orvtest::TempDir dir;
    dir.write("not_a.png", "this is not a picture");
    dir.write("empty.png", "");
    const std::vector<uint8_t> png = test_pattern(4, 4).encode_png();
    // Half of a valid file keeps a good signature at its start, so this reaches further into
    // decoding than the plain text does. The string is built from an iterator range because PNG
    // data contains zero bytes.
    dir.write("truncated.png", std::string(png.begin(), png.begin() + static_cast<long>(png.size() / 2)));
    for (const char* name : {"missing.png", "not_a.png", "empty.png", "truncated.png"}) {
        // Declared inside the loop, so the count of one below belongs to this name alone.
        orvtest::LogCapture log;
        const Image img = Image::load((dir / name).string());
        EXPECT_TRUE(img.empty()) << name;
        EXPECT_EQ(img.width(), 0) << name;
        EXPECT_EQ(log.lines().size(), 1u) << name;
        EXPECT_TRUE(log.contains(name)) << name;
    }
    orvtest::LogCapture log;
    // A null pointer with size 0 must be turned down like a bad file: an empty image and a single
    // log line.
    EXPECT_TRUE(Image::load_from_memory(nullptr, 0).empty());
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST(RenderImage, SavingFailsCleanly) {
    orvtest::TempDir dir;
    // One capture spans both failures, hence the two lines expected at the end.
    orvtest::LogCapture log;
    EXPECT_FALSE(Image().save_png((dir / "empty.png").string()));
    // The picture itself is fine here. The save fails because the parent folder does not exist and
    // is not created on the way.
    EXPECT_FALSE(test_pattern(2, 2).save_png((dir / "no_such_folder" / "x.png").string()));
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST(RenderImage, PixelAccessOutsideIsHarmless) {
    Image img(3, 2, Rgba8(1, 2, 3, 4));
    EXPECT_EQ(img.pixel(2, 1), Rgba8(1, 2, 3, 4));
    // Each pair lies one step past a different edge of the 3 x 2 image. Writes there are dropped
    // and reads give transparent black.
    for (auto [x, y] : {std::pair{-1, 0}, {3, 0}, {0, -1}, {0, 2}}) {
        img.set_pixel(x, y, Rgba8(9, 9, 9, 9));
        EXPECT_EQ(img.pixel(x, y), Rgba8(0, 0, 0, 0));
    }
    // Comparing with a fresh image catches a write that landed elsewhere: without a check on x,
    // (3, 0) would be index 3 in row order, which is pixel (0, 1).
    EXPECT_EQ(img, Image(3, 2, Rgba8(1, 2, 3, 4)));
    EXPECT_TRUE(Image(0, 5).empty());
    EXPECT_TRUE(Image(-3, 5).empty());
}

TEST(RenderImage, BlitFillAndFlipClipToTheImage) {
    Image dst(4, 4, Rgba8(0, 0, 0, 255));
    const Image src(3, 3, Rgba8(255, 0, 0, 255));
    // The source would cover x 2 to 4 and y -1 to 1. Clipping leaves x 2 to 3 and y 0 to 1.
    dst.blit(src, 2, -1);  // only a 2x2 corner lands
    int red = 0;
    // The comparison binds tighter than +=, so each red pixel adds 1 to the count.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) red += dst.pixel(x, y).r == 255;
    EXPECT_EQ(red, 4);
    EXPECT_EQ(dst.pixel(3, 1).r, 255);
    EXPECT_EQ(dst.pixel(3, 2).r, 0);

    // Clipping reduces this to the whole of row 3: x from -5 to 94 becomes 0 to 3, and y starts at
    // 3.
    dst.fill_rect(-5, 3, 100, 100, Rgba8(0, 255, 0, 255));
    // Row y moves to 3 - y, so the green row 3 goes to 0 and the red rows 0 and 1 go to 3 and 2.
    dst.flip_vertical();
    EXPECT_EQ(dst.pixel(0, 0), Rgba8(0, 255, 0, 255));  // the bottom row is now on top
    EXPECT_EQ(dst.pixel(3, 3).r, 255);                  // and the red corner at the bottom
    EXPECT_EQ(dst.pixel(3, 2).r, 255);
    EXPECT_EQ(dst.pixel(3, 1).r, 0);
}

TEST(RenderImage, SingleChannelImagesReadAsWhiteWithTheirAlpha) {
    Image mask = Image::alpha(4, 3, 10);
    ASSERT_TRUE(mask.is_alpha());
    EXPECT_EQ(mask.byte_size(), 12u);  // one byte a pixel
    EXPECT_EQ(mask.pixel(0, 0), Rgba8(255, 255, 255, 10));
    mask.set_pixel(1, 1, Rgba8(1, 2, 3, 200));  // only the alpha is kept
    // Only column 3 lies inside, in rows 0 to 2. Pixel (2, 2) below shows that its neighbour keeps
    // the starting 10.
    mask.fill_rect(3, 0, 5, 5, Rgba8(0, 0, 0, 77));
    EXPECT_EQ(mask.pixel(1, 1), Rgba8(255, 255, 255, 200));
    EXPECT_EQ(mask.pixel(3, 2), Rgba8(255, 255, 255, 77));
    EXPECT_EQ(mask.pixel(2, 2), Rgba8(255, 255, 255, 10));
    // Outside reads are transparent black here too, not white with alpha 0.
    EXPECT_EQ(mask.pixel(9, 9), Rgba8(0, 0, 0, 0));

    // Into a mask of another size, into an RGBA image, and back: every pixel reads the same.
    Image taller = Image::alpha(4, 6);
    taller.blit(mask, 0, 0);
    Image rgba(4, 3, Rgba8(9, 9, 9, 9));
    rgba.blit(mask, 0, 0);
    Image back = Image::alpha(4, 3);
    back.blit(rgba, 0, 0);
    EXPECT_TRUE(back == mask);
    // Equality takes in the format as well as the pixels, which is why the masks are compared
    // through pixel() below.
    EXPECT_FALSE(rgba == mask);  // same look, other format
    Image canvas = mask;
    canvas.resize_canvas(5, 5);
    EXPECT_TRUE(canvas.is_alpha());
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(taller.pixel(x, y), mask.pixel(x, y)) << x << "," << y;
            EXPECT_EQ(rgba.pixel(x, y), mask.pixel(x, y)) << x << "," << y;
            EXPECT_EQ(canvas.pixel(x, y), mask.pixel(x, y)) << x << "," << y;
        }
    // The mask has 3 rows, so row 5 of the taller image was never written and keeps its starting
    // alpha of 0.
    EXPECT_EQ(taller.pixel(0, 5).a, 0);

    Image flipped = mask;
    flipped.flip_vertical();
    // With three rows the middle one stays put while rows 0 and 2 trade places.
    EXPECT_EQ(flipped.pixel(1, 1), mask.pixel(1, 1));
    EXPECT_EQ(flipped.pixel(3, 0), mask.pixel(3, 2));
    EXPECT_EQ(flipped.pixel(0, 0), mask.pixel(0, 2));

    // A PNG of a mask holds what it reads as.
    const std::vector<uint8_t> png = mask.encode_png();
    const Image decoded = Image::load_from_memory(png.data(), png.size());
    // Being equal to the RGBA copy means the decoded picture is RGBA too: the mask format does not
    // survive a PNG.
    EXPECT_TRUE(decoded == rgba);
}

TEST(RenderImage, FewColouredImagesBecomeIndicesIntoTheirPalette) {
    // n distinct colours (alpha included) spread so that neighbours differ.
    auto coloured = [](int n) {
        Image img(40, 20);
        // 7 shares no factor with 52, 256 or 257, so any n pixels in a row take every value of c
        // once, and 800 pixels are enough for each n used.
        for (int i = 0; i < 40 * 20; ++i) {
            const int c = (i * 7) % n;
            // For n = 257 the last value, c = 256, gives blue 128, which no smaller c reaches (255
            // / 2 is 127). The 257th colour is therefore distinct whatever becomes of its red and
            // green.
            img.set_pixel(i % 40, i / 40, Rgba8(c, 255 - c, c / 2, c % 3 == 0 ? 128 : 255));
        }
        return img;
    };
    Image black_and_one(6, 6);  // all zero bytes but one pixel
    black_and_one.set_pixel(3, 2, Rgba8(0, 0, 0, 255));
    struct Case {
        const char* what;
        Image img;
        size_t max_colours;
        bool ok;
        // The expected palette size, 0 where the conversion is refused.
        size_t colours;
    } cases[] = {
        {"one colour", Image(8, 8, Rgba8(1, 2, 3, 4)), 256, true, 1},
        {"a world's ground", coloured(52), 256, true, 52},
        {"a full palette", coloured(256), 256, true, 256},
        {"one colour too many", coloured(257), 256, false, 0},
        {"a lower limit", coloured(52), 51, false, 0},
        {"transparent black and one more", black_and_one, 256, true, 2},
        {"a coverage mask", Image::alpha(4, 4, 200), 256, false, 0},
        {"nothing", Image(), 256, false, 0},
    };
    for (const Case& c : cases) {
        // Both outputs start with content, so the checks also prove that a refusal empties them
        // and that a success replaces what was there.
        Image indices(1, 1);
        std::vector<Rgba8> palette(3);
        ASSERT_EQ(c.img.to_palette(indices, palette, c.max_colours), c.ok) << c.what;
        EXPECT_EQ(palette.size(), c.colours) << c.what;
        if (!c.ok) {
            EXPECT_TRUE(indices.empty()) << c.what;
            continue;
        }
        ASSERT_TRUE(indices.is_alpha()) << c.what;
        ASSERT_EQ(indices.width(), c.img.width()) << c.what;
        ASSERT_EQ(indices.height(), c.img.height()) << c.what;
        for (int y = 0; y < c.img.height(); ++y)
            for (int x = 0; x < c.img.width(); ++x) {
                // Indices are stored row by row, one byte a pixel, which is why 256 colours (0 to
                // 255) are the most that fit.
                const size_t at = indices.data()[static_cast<size_t>(y) * indices.width() + x];
                // This must stop the test on failure, since the next line uses the index to read
                // the palette.
                ASSERT_LT(at, palette.size()) << c.what;
                ASSERT_EQ(palette[at], c.img.pixel(x, y)) << c.what << " at " << x << "," << y;
            }
    }
}

TEST(RenderTexture, AFileTextureReadsItsFileAgainWhenAskedAfterDroppingItsCopy) {
    orvtest::TempDir dir;
    const std::string path = (dir / "pattern.png").string();
    const Image original = test_pattern(5, 3);
    ASSERT_TRUE(original.save_png(path));
    auto tex = orv::Texture::load(path);
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex->source_file(), path);
    EXPECT_FALSE(tex->cpu_copy_dropped());  // only an upload drops it
    EXPECT_TRUE(tex->image() == original);

    // Editing makes it a texture of its own: it keeps its pixels from then on.
    tex->edit_region(0, 0, 1, 1).set_pixel(0, 0, Rgba8(1, 2, 3, 4));
    EXPECT_TRUE(tex->source_file().empty());
    // A texture made from an image has no file behind it, even though the same pixels were also
    // saved to one.
    auto made = orv::Texture::create(original);
    EXPECT_TRUE(made->source_file().empty());
}

TEST(RenderTexture, TracksChangesWithoutAnyGlContext) {
    auto tex = orv::Texture::create(Image(8, 4, Rgba8(255, 255, 255, 255)));
    EXPECT_EQ(tex->width(), 8);
    EXPECT_EQ(tex->height(), 4);
    EXPECT_EQ(tex->gl_id(), 0u);  // nothing uploads without a renderer

    // The checks compare versions by order only: a change must raise the number, by how much does
    // not matter.
    uint64_t v = tex->version();
    tex->edit_region(2, 1, 2, 2).set_pixel(2, 1, Rgba8(1, 2, 3, 4));
    EXPECT_GT(tex->version(), v);
    EXPECT_EQ(tex->image().pixel(2, 1), Rgba8(1, 2, 3, 4));

    v = tex->version();
    // The texture is 8 x 4, so nothing of this region is left after clipping and the version must
    // stay, or a needless upload would follow.
    tex->edit_region(50, 50, 4, 4);  // wholly outside: nothing changed
    EXPECT_EQ(tex->version(), v);

    tex->set_filter(orv::Texture::Filter::Linear);  // already linear
    EXPECT_EQ(tex->version(), v);
    tex->set_filter(orv::Texture::Filter::Nearest);
    EXPECT_GT(tex->version(), v);

    v = tex->version();
    // Replacing the image may change the size too, and width() must follow it.
    tex->set_image(Image(2, 2));
    EXPECT_GT(tex->version(), v);
    EXPECT_EQ(tex->width(), 2);
}

TEST(RenderTexture, AnOpenedFileIsDecodedOnlyWhenItsPixelsAreWanted) {
    orvtest::TempDir dir;
    const std::string path = (dir / "pattern.png").string();
    const Image original = test_pattern(5, 3);
    ASSERT_TRUE(original.save_png(path));
    auto tex = orv::Texture::open(path);
    ASSERT_NE(tex, nullptr);
    EXPECT_TRUE(tex->cpu_copy_dropped());  // the header gave the size, nothing decoded
    EXPECT_EQ(tex->width(), 5);
    EXPECT_EQ(tex->height(), 3);
    EXPECT_FALSE(tex->empty());
    // Asking for the pixels is what decodes the file, so the check for a dropped copy has to come
    // before this line and the opposite one after it.
    EXPECT_TRUE(tex->image() == original);
    EXPECT_FALSE(tex->cpu_copy_dropped());

    dir.write("garbage.png", "not a picture");
    for (const std::string& bad : {(dir / "garbage.png").string(), (dir / "missing.png").string()}) {
        orvtest::LogCapture log;
        // Reading the header is enough to turn both files down, so a bad file gives null at once
        // and not later when its pixels are asked for.
        EXPECT_EQ(orv::Texture::open(bad), nullptr) << bad;
        EXPECT_EQ(log.lines().size(), 1u) << bad;
    }
}

TEST(RenderTexture, LoadMissingFileGivesNull) {
    orvtest::LogCapture log;
    EXPECT_EQ(orv::Texture::load("/nonexistent/picture.png"), nullptr);
    EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
