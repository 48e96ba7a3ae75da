#include <gtest/gtest.h>

#include "engine/render/offscreen_backend.h"
#include "engine/render/renderer.h"

namespace {

struct Frame {
  std::vector<std::uint8_t> rgba;
  int w = 0, h = 0;
  const std::uint8_t* At(int x, int y) const { return rgba.data() + (static_cast<size_t>(y) * w + x) * 4; }
};

TEST(OffscreenBackend, DrawsTexturedAndColouredTrianglesThroughTheView) {
  auto backend = ink::OffscreenBackend::Create(200, 400);
  ASSERT_NE(backend, nullptr);
  ink::View view;  // 7.2 x 12.8 units around the origin on 200 x 400 pixels would stretch,
  view.orthographicSize = 2;  // so use a 2-unit half height: 100 pixels per unit
  view.pixelWidth = 200;
  view.pixelHeight = 400;
  // A 64 x 4 texture: red on the left half, green on the right (big enough that the
  // software rasteriser's sub-texel rounding does not matter).
  std::vector<std::uint8_t> pixels;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 64; ++x) pixels.insert(pixels.end(), {std::uint8_t(x < 32 ? 255 : 0), std::uint8_t(x < 32 ? 0 : 255), 0, 255});
  auto tex = ink::Texture::FromPixels(64, 4, pixels);
  ASSERT_NE(tex, nullptr);

  backend->BeginFrame({0, 0, 0, 1});
  ink::RenderContext ctx(*backend, view);
  ctx.DrawTexture(*tex, {0, 1}, {1, 0.5f}, ink::Affine2{}, {1, 1, 1, 1});
  ink::Mesh square;
  ink::Tessellate::Rect(square, {0, -1}, {0.5f, 0.5f}, {1, 1, 1, 1});
  ctx.DrawMesh(square, ink::Affine2::Translation({0.5f, 0}), {0, 0, 1, 0.5f});  // half-transparent blue
  backend->EndFrame();
  EXPECT_EQ(backend->drawCalls(), 2);

  Frame f;
  ASSERT_TRUE(backend->ReadPixels(f.rgba, f.w, f.h));
  ASSERT_EQ(f.w, 200);
  ASSERT_EQ(f.h, 400);
  // The texture spans x 50..150, y 75..125 (world y 1 is 100 px above the middle).
  EXPECT_GT(f.At(70, 100)[0], 200);
  EXPECT_LT(f.At(70, 100)[1], 60);
  EXPECT_GT(f.At(130, 100)[1], 200);
  EXPECT_LT(f.At(130, 100)[0], 60);
  // The square: world (0.5, -1) is pixel (150, 300), blended half over black.
  const std::uint8_t* sq = f.At(150, 300);
  EXPECT_NEAR(sq[2], 128, 3);
  EXPECT_EQ(sq[0], 0);
  EXPECT_EQ(f.At(10, 10)[2], 0) << "background";

  // Textures of the wrong size are refused rather than read past their end.
  EXPECT_EQ(ink::Texture::FromPixels(2, 2, {1, 2, 3}), nullptr);
  EXPECT_EQ(ink::OffscreenBackend::Create(0, 10), nullptr);
}

}  // namespace
