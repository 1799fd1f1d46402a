#include <cmath>
#include <limits>

#include "fixture.h"
#include "graphics_support.h"
#include "toolkit/gui/graphics/image.h"
#include "toolkit/gui/graphics/painter.h"
#include "toolkit/gui/widgets/bar_chart.h"
#include "toolkit/gui/widgets/layouts.h"

namespace tk {
namespace {

using velmora::test::ToolkitFixture;

class ChartTest : public ToolkitFixture {
 protected:
  SimpleBarChart* openChart(const std::vector<double>& values) {
    auto root = std::make_unique<VerticalLayout>();
    root->setLayoutWidth(kFill);
    chart_ = root->add(std::make_unique<SimpleBarChart>("chart", TrText(U"Cards per column")));
    for (std::size_t i = 0; i < values.size(); ++i)
      chart_->addBar(values[i], 0x3366CC, U"Column\n" + std::u32string(1, char32_t(U'A' + i)));
    win_ = open(std::move(root), 400, 300);
    return chart_;
  }
  SimpleBarChart* chart_ = nullptr;
  Window* win_ = nullptr;
};

TEST_F(ChartTest, BarsScaleToTheLargestValue) {
  SimpleBarChart* c = openChart({10, 5, 0, 2.5});
  const Rect area = c->chartRect();
  ASSERT_GT(area.h, 0);
  EXPECT_NEAR(double(area.h) / area.w, 0.3, 0.02) << "value axis is 0.3 of the category axis";
  EXPECT_EQ(c->barRect(0).h, area.h);
  EXPECT_NEAR(c->barRect(1).h, area.h / 2.0, 1);
  EXPECT_EQ(c->barRect(2).h, 0);
  EXPECT_NEAR(c->barRect(3).h, area.h / 4.0, 1);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(c->barRect(i).bottom(), area.bottom());
  EXPECT_LT(c->barRect(0).right(), c->barRect(1).x);
}

TEST_F(ChartTest, AllZeroAndOddValuesDrawBarsOfNoHeight) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  for (const std::vector<double>& values : std::vector<std::vector<double>>{{0, 0, 0}, {nan, -3, inf}, {}}) {
    SimpleBarChart* c = openChart(values);
    for (int i = 0; i < c->barCount(); ++i) EXPECT_EQ(c->barRect(i).h, 0) << i;
    Image img(c->rect().right(), c->rect().bottom());
    Painter p(img);
    c->paint(p);  // no division by zero, nothing out of range
    win_->close();
    idle();
  }
}

// Stacked in a column that has more room, each chart is as high as it
// needs; only one that fills takes the rest.
TEST_F(ChartTest, ChartsInAColumnTakeTheirOwnHeight) {
  auto root = std::make_unique<VerticalLayout>();
  root->setLayoutWidth(kFill);
  root->setLayoutHeight(kFill);
  SimpleBarChart* charts[3];
  for (SimpleBarChart*& c : charts) {
    c = root->add(std::make_unique<SimpleBarChart>("chart", TrText(U"Cards")));
    c->addBar(1, 0x3366CC, U"A\n(1)");
  }
  charts[2]->setLayoutHeight(kFill);
  win_ = open(std::move(root), 300, 900);
  for (SimpleBarChart* c : {charts[0], charts[1]}) {
    EXPECT_EQ(c->rect().h, c->measuredMinHeight());
    EXPECT_NEAR(double(c->chartRect().h) / c->chartRect().w, 0.3, 0.02);
  }
  EXPECT_EQ(charts[1]->rect().y, charts[0]->rect().bottom());
  EXPECT_EQ(charts[2]->rect().bottom(), win_->size().h);
}

// A label wider than its slot wraps there: the row under the bars is as tall
// as the tallest label laid out so, and the count on its last line shows.
TEST_F(ChartTest, ALabelThatWrapsInItsSlotShowsWhole) {
  for (const int dpi : {96, 144}) {
    SCOPED_TRACE(dpi);
    setDpiOverride(dpi);
    themeChanged();
    auto root = std::make_unique<VerticalLayout>();
    root->setLayoutWidth(kFill);
    chart_ = root->add(std::make_unique<SimpleBarChart>("chart", TrText(U"Cards")));
    const std::u32string dlugi = U"Zarchiwizowane\n(0)";
    for (int i = 0; i < 6; ++i) chart_->addBar(1, 0x3366CC, i == 3 ? dlugi : U"A\n(1)");
    win_ = open(std::move(root), 420, 600);
    const Font& f = *chart_->style().fontRef;
    const Rect area = chart_->chartRect();
    const int slot = area.w / 6;
    const TextLayoutRef l = f.layout(dlugi, slot);
    ASSERT_GE(l->lines.size(), 3u) << "the label must wrap in its slot for this test";
    // Below the bars: the gap, then every line of the label.
    EXPECT_GE(chart_->contentRect().bottom() + 2, area.bottom() + 2 + l->height());
    // The last line, "(0)", is drawn: text pixels in its band of the slot.
    const Image shot = win_->render();
    const Color tlo = shot.color(area.x + 3 * slot + 1, area.bottom() + 2 + l->height() - 1);
    const int gora = area.bottom() + 2 + l->height() - l->lineHeight;
    int tekst = 0;
    for (int y = gora; y < gora + l->lineHeight && y < shot.height(); ++y) {
      for (int x = area.x + 3 * slot; x < area.x + 4 * slot; ++x) tekst += shot.color(x, y) != tlo ? 1 : 0;
    }
    EXPECT_GT(tekst, 5) << "the count line is cut off";
    win_->close();
    idle();
  }
}

}  // namespace
}  // namespace tk
