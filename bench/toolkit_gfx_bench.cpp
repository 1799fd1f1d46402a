// Drawing and text measurement of the toolkit's painter, at the sizes of the
// board: 1300 x 600 pixels, 6 columns of 20 cards.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "toolkit/base/utf.h"
#include "toolkit/gui/graphics/font.h"
#include "toolkit/gui/graphics/nine_patch.h"
#include "toolkit/gui/graphics/painter.h"

namespace {

using namespace tk;

constexpr int kWidth = 1300;
constexpr int kHeight = 600;
constexpr int kColumns = 6;
constexpr int kCardsPerColumn = 20;

// A 22x22 panel like the card background: outline, ring, gradient fill,
// half-transparent outer corners; fixed 3 on every side.
NinePatch cardPatch() {
  // The 22x22 panel is drawn one pixel in from the edges of this 24x24 image, which leaves a
  // one-pixel frame around it for the nine-patch markers.
  Image framed(24, 24);
  for (int y = 0; y < 22; ++y) {
    for (int x = 0; x < 22; ++x) {
      const bool outline = x == 0 || y == 0 || x == 21 || y == 21;
      const bool ring = !outline && (x == 1 || y == 1 || x == 20 || y == 20);
      // The fill darkens by one step every three rows, so the inner rows y = 2..19 go from 0x4F
      // down to 0x4F - 6 = 0x49 in the red channel.
      Color c = outline ? Color::rgb(0x22, 0x21, 0x26)
                : ring  ? Color::rgb(0x82, 0x7D, 0x91)
                        : Color::rgb(0x4F - y / 3, 0x4D - y / 3, 0x59 - y / 3);
      // Only the four outline corners (0,0), (21,0), (0,21) and (21,21) are made half transparent,
      // on top of the outline colour picked above.
      if ((x == 0 || x == 21) && (y == 0 || y == 21)) c = c.withTransparency(128);
      framed.setPixel(x + 1, y + 1, c.toPremultiplied());
    }
  }
  // The black markers at frame positions 4..19 lie over panel pixels 3..18, so panel pixels 0..2
  // and 19..21 fall outside them on each side; that is the fixed 3 named above.
  const std::uint32_t marker = Color::rgb(0, 0, 0).toPremultiplied();
  for (int i = 4; i < 20; ++i) {
    framed.setPixel(i, 0, marker);
    framed.setPixel(0, i, marker);
    framed.setPixel(i, 23, marker);
    framed.setPixel(23, i, marker);
  }
  return NinePatch::fromFramed(framed);
}

// The icon is a disc of pixels whose squared distance from (8,8) is under 49, so x and y both run
// from 2 to 14. Its alpha grows with x, from 16 at x = 2 to 112 at x = 14, and the corners stay
// unset.
Image icon() {
  Image img(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      if ((x - 8) * (x - 8) + (y - 8) * (y - 8) < 49)
        img.setPixel(x, y, Color::rgba(230, 200, 90, x * 8).toPremultiplied());
  return img;
}

// Builds 120 titles, one per card. Each starts with "#1000:" upward and has 6 + i % 7 words, so 6
// to 12 words. For example, i = 1 gives 7 words starting at index 7, "karta", then 10, 13 and so
// on, modulo 18.
std::vector<std::u32string> cardTitles() {
  const char* words[] = {"Naprawić", "eksport",    "raportu", "do",    "pliku",      "ODT",
                         "gdy",      "karta",      "ma",      "długi", "opis",       "i",
                         "wiele",    "komentarzy", "filtr",   "listy", "aktywności", "przeciąganie"};
  std::vector<std::u32string> out;
  for (int i = 0; i < kColumns * kCardsPerColumn; ++i) {
    std::string t = "#" + std::to_string(1000 + i) + ":";
    for (int w = 0; w < 6 + i % 7; ++w) t += std::string(" ") + words[(i * 7 + w * 3) % 18];
    out.push_back(fromUtf8(t));
  }
  return out;
}

// Weight 400 is the regular text; BM_FullBoardRedraw asks for 900 for the bold captions and
// numbers.
FontRef boardFont(int weight = 400) {
  return FontManager::instance().font(FontSpec{"DejaVu Sans", FontFamily::SansSerif, 13, weight, false});
}

// What a full redraw of the board paints: background, column frames and
// captions, and every card (nine-patch, two icons, a bold number, the title
// wrapped to the card width); cards below the window are clipped away.
void drawBoard(Painter& p, const NinePatch& patch, const Image& ic, const Font& bold, const Font& font,
               const std::vector<std::u32string>& titles) {
  p.clear(Color::rgb(0x38, 0x36, 0x3F));
  // 1300 / 6 = 216 in integer division, so the last 4 pixel columns of the target lie outside
  // every column.
  const int columnWidth = kWidth / kColumns;
  for (int c = 0; c < kColumns; ++c) {
    const Rect column(c * columnWidth + 2, 40, columnWidth - 4, kHeight - 42);
    p.drawNinePatch(patch, column);
    p.drawText(bold, U"W toku (20)", Rect(column.x, column.y, column.w, 24), Color::rgb(255, 255, 255),
               kAlignLeft | kAlignVCenter);
    // Clipping to the column shrunk past its caption cuts the cards that run below the window. The
    // clip lasts for this column's loop iteration only.
    ClipScope clip(p, column.shrunk(Insets(3, 26, 3, 3)));
    int y = column.y + 26;
    for (int i = 0; i < kCardsPerColumn; ++i) {
      const std::u32string& title = titles[c * kCardsPerColumn + i];
      const Rect card(column.x + 5, y, column.w - 10, 0);
      // The wrap width is 216 - 4 - 10 - 12 = 190, the same width the measuring benchmarks below
      // pass to layout.
      const TextLayoutRef layout = font.layout(title, card.w - 12, 3);
      const Rect box(card.x, card.y, card.w, 24 + layout->height() + 8);
      // The layout and `y` are still computed for clipped cards, so every card keeps its place;
      // only the painting is skipped.
      if (!p.clippedOut(box)) {
        p.drawNinePatch(patch, box);
        p.drawImage(ic, Point(box.x + 4, box.y + 4));
        p.drawImage(ic, Point(box.right() - 20, box.y + 4));
        p.drawText(bold, U"#1234", Point(box.x + 24, box.y + 5), Color::rgb(255, 255, 255));
        p.drawText(font, *layout, Rect(box.x + 6, box.y + 24, box.w - 12, layout->height()), Color::rgb(255, 255, 255),
                   kAlignLeft | kAlignTop);
      }
      y = box.bottom() + 4;
    }
  }
}

void BM_FullBoardRedraw(benchmark::State& state) {
  // The target image is reused across iterations, while a fresh Painter is made on each pass.
  Image target(kWidth, kHeight);
  const NinePatch patch = cardPatch();
  const Image ic = icon();
  const FontRef bold = boardFont(900);
  const FontRef font = boardFont();
  const auto titles = cardTitles();
  for (auto _ : state) {
    Painter p(target);
    drawBoard(p, patch, ic, *bold, *font, titles);
    // Without this use of the pixels, the painting could be optimized away as having no effect.
    benchmark::DoNotOptimize(target.pixels());
  }
}
BENCHMARK(BM_FullBoardRedraw)->Unit(benchmark::kMillisecond);

void BM_NinePatchCard(benchmark::State& state) {
  Image target(400, 200);
  const NinePatch patch = cardPatch();
  for (auto _ : state) {
    Painter p(target);
    p.drawNinePatch(patch, Rect(10, 10, 205, 90));
    benchmark::DoNotOptimize(target.pixels());
  }
}
BENCHMARK(BM_NinePatchCard)->Unit(benchmark::kMicrosecond);

void BM_DrawTextLine(benchmark::State& state) {
  Image target(600, 40);
  const FontRef font = boardFont();
  const std::u32string text = U"Zażółć gęślą jaźń — the quick brown fox jumps";
  // One measurement renders every glyph of the text beforehand, so the loop times the drawing
  // alone.
  font->textWidth(text);  // glyphs rendered once, as in a running program
  for (auto _ : state) {
    Painter p(target);
    p.drawText(*font, text, Point(4, 4), Color::rgb(255, 255, 255));
    benchmark::DoNotOptimize(target.pixels());
  }
}
BENCHMARK(BM_DrawTextLine)->Unit(benchmark::kMicrosecond);

// Re-measuring 120 card texts, as a filter keystroke does: with the cache
// (the texts are unchanged) and without it.
void BM_Measure120CardsCached(benchmark::State& state) {
  const FontRef font = boardFont();
  const auto titles = cardTitles();
  // Laying out with the same width and line argument as the loop fills the layout cache, so each
  // timed call finds its entry there.
  for (const auto& t : titles) font->layout(t, 190, 3);
  for (auto _ : state) {
    int h = 0;
    for (const auto& t : titles) h += font->layout(t, 190, 3)->height();
    benchmark::DoNotOptimize(h);
  }
}
BENCHMARK(BM_Measure120CardsCached)->Unit(benchmark::kMicrosecond);

void BM_Measure120CardsUncached(benchmark::State& state) {
  const FontRef font = boardFont();
  const auto titles = cardTitles();
  // Measuring widths caches the glyphs but no layouts, and layoutUncached returns a layout by
  // value without storing it, so every timed call lays the text out anew.
  for (const auto& t : titles) font->textWidth(t);  // glyphs cached, layouts not
  for (auto _ : state) {
    int h = 0;
    for (const auto& t : titles) h += font->layoutUncached(t, 190, 3).height();
    benchmark::DoNotOptimize(h);
  }
}
BENCHMARK(BM_Measure120CardsUncached)->Unit(benchmark::kMicrosecond);

// A cold start: a fresh font renders every glyph on first use.
void BM_FirstUseOfAFont(benchmark::State& state) {
  const auto titles = cardTitles();
  for (auto _ : state) {
    state.PauseTiming();
    // Clearing the caches is kept out of the timing, but the font is fetched inside it, so
    // creating the font counts as part of the cold start.
    FontManager::instance().clearCaches();
    state.ResumeTiming();
    const FontRef font = boardFont();
    int h = 0;
    for (const auto& t : titles) h += font->layout(t, 190, 3)->height();
    benchmark::DoNotOptimize(h);
  }
}
BENCHMARK(BM_FirstUseOfAFont)->Unit(benchmark::kMillisecond);

}  // namespace
