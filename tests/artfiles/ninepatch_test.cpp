// Nine-patch geometry: one marker run per side at the fixed edges and insets of
// each image, a clean frame, and the frame colours of the four families.
#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

#include "artfiles/art_files.h"

namespace artfiles {
namespace {

// One row per nine-patch image. The picture size excludes the one-pixel marker frame, so the file
// measures (width+2)×(height+2).
struct NinePatchRow {
  const char* name;
  const char* directory;
  int width, height;          // the picture, without the marker frame
  std::array<int, 4> fixed;   // left, top, right, bottom: outside the stretch runs
  std::array<int, 4> insets;  // left, top, right, bottom: outside the content runs
};

// k3 and k0 are the common uniform values for fixed edges and insets.
constexpr std::array<int, 4> k3{3, 3, 3, 3};
constexpr std::array<int, 4> k0{0, 0, 0, 0};

const NinePatchRow kNinePatches[] = {
    {"btn_normal_ciemny", "res", 22, 22, k3, k3},
    {"btn_hover_ciemny", "res", 22, 22, k3, k3},
    {"btn_default_ciemny", "res", 22, 22, k3, k3},
    {"btn_disabled_ciemny", "res", 22, 22, k3, k3},
    {"btn_pressed_ciemny", "res", 22, 22, k3, k3},
    {"editbox_background_normal_ciemny", "res", 22, 22, k3, k3},
    {"editbox_background_focus_ciemny", "res", 22, 22, k3, k3},
    {"editbox_background_disabled_focus_ciemny", "res", 22, 22, k3, k3},
    {"editbox_background_disabled_ciemny", "res", 22, 22, k3, k3},
    {"scrollbar_btn_background_normal_ciemny", "res", 22, 22, k3, k3},
    {"scrollbar_btn_background_hover_ciemny", "res", 22, 22, k3, k3},
    {"scrollbar_btn_background_pressed_ciemny", "res", 22, 22, k3, k3},
    {"scrollbar_btn_background_disabled_ciemny", "res", 22, 22, k3, k3},
    {"popup_menu_background_normal_ciemny", "res", 22, 22, k3, k3},
    {"dock_window_background_normal_ciemny", "res", 22, 22, k3, k0},
    {"dock_window_background_focused_ciemny", "res", 22, 22, k3, k0},
    {"scrollbar_background_normal_ciemny", "res", 22, 22, k3, k0},
    {"wpis_view_background_normal_ciemny", "res", 22, 22, k3, k0},
    {"wpis_view_background_normal_ciemny_funk_30", "res", 22, 22, k3, k0},
    {"wpis_view_background_normal_ciemny_funk_90", "res", 22, 22, k3, k0},
    {"wpis_view_background_normal_ciemny_blad_30", "res", 22, 22, k3, k0},
    {"wpis_view_background_normal_ciemny_blad_90", "res", 22, 22, k3, k0},
    {"wpis_view_background_normal_ciemny_infr_30", "res", 22, 22, k3, k0},
    {"wpis_view_background_normal_ciemny_infr_90", "res", 22, 22, k3, k0},
    {"wpis_view_background_normal_ciemny_wyda_30", "res", 22, 22, k3, k0},
    {"wpis_view_background_normal_ciemny_wyda_90", "res", 22, 22, k3, k0},
    {"wpis_view_background_normal_ciemny_milestone_30", "res", 22, 22, k3, k0},
    {"wpis_view_background_normal_ciemny_milestone_90", "res", 22, 22, k3, k0},
    {"wpis_view_background_normal_ciemny_inne_30", "res", 22, 22, k3, k0},
    {"wpis_view_background_normal_ciemny_inne_90", "res", 22, 22, k3, k0},
    {"dock_window_caption_background_normal_ciemny", "res", 22, 14, {3, 4, 3, 2}, {0, 3, 0, 0}},
    {"dock_window_caption_background_focused_ciemny", "res", 22, 14, {3, 4, 3, 2}, {0, 3, 0, 0}},
    {"dock_window_caption_background_normal_red", "res", 22, 14, {3, 4, 3, 2}, {0, 3, 0, 0}},
    {"tab_btn_up_normal_ciemny", "res", 22, 22, k3, k3},
    {"tab_btn_up_hover_ciemny", "res", 22, 22, k3, k3},
    {"tab_btn_up_selected_ciemny", "res", 22, 22, k3, {3, 4, 3, 4}},
    {"tooltip_background_ciemny", "mdpi", 22, 24, {4, 5, 6, 6}, {5, 4, 5, 6}},
    {"menu_separator_ciemny", "mdpi", 27, 6, {4, 5, 4, 0}, {6, 1, 6, 0}},
    {"group_box_frame_up_left_ciemny", "res", 22, 18, {9, 11, 9, 1}, {10, 12, 0, 1}},
    {"group_box_frame_up_right_ciemny", "res", 22, 18, {7, 11, 11, 1}, {0, 12, 10, 1}},
    {"group_box_frame_bottom_ciemny", "res", 64, 24, {9, 2, 9, 11}, {18, 0, 17, 13}},
    {"tab_up_background_ciemny", "res", 35, 37, {2, 3, 3, 2}, {2, 2, 3, 0}},
    {"tab_btn_up_focused_ciemny", "res", 35, 71, {3, 7, 3, 0}, {4, 7, 5, 2}},
    {"tab_btn_up_focused_selected_ciemny", "res", 35, 71, {3, 7, 3, 0}, {4, 7, 5, 2}},
};

std::optional<Png> load(const char* directory, const std::string& name) {
  // Entries in "res" lie directly in the root, as in the manifest test.
  auto path = std::string(directory) == "res" ? resourceRoot() / name : resourceRoot() / directory / name;
  auto bytes = readFile(path);
  if (!bytes) return std::nullopt;
  return decodePng(*bytes, nullptr);
}

// Markers are opaque black; any other frame pixel that is not fully transparent counts as stray.
const Rgba kMarker{0, 0, 0, 255};

// Runs of marker pixels along one frame side; a frame pixel that is neither a
// marker nor fully transparent yields the run {-1, -1}.
std::vector<std::pair<int, int>> markerRuns(const std::vector<Rgba>& line) {
  // start is -1 while no run is open.
  std::vector<std::pair<int, int>> runs;
  int start = -1;
  // The loop goes one step past the end so that a run reaching the last pixel is still closed. For
  // example, transparent, black, black, transparent gives {{1,2}}.
  for (int i = 0; i <= int(line.size()); ++i) {
    bool marker = i < int(line.size()) && line[i] == kMarker;
    // A stray pixel returns {{-1,-1}}, which no expected run can equal.
    if (i < int(line.size()) && !marker && line[i].a != 0) return {{-1, -1}};
    if (marker && start < 0) start = i;
    if (!marker && start >= 0) {
      runs.push_back({start, i - 1});
      start = -1;
    }
  }
  return runs;
}

// Forty-four rows match the nine-patch count in the resource table test.
TEST(NinePatch, TableCoversAll44Images) { EXPECT_EQ(std::size(kNinePatches), 44u); }

TEST(NinePatch, MarkerRunsMatchFixedEdgesAndInsets) {
  for (const NinePatchRow& row : kNinePatches) {
    SCOPED_TRACE(row.name);
    auto png = load(row.directory, std::string(row.name) + ".9.png");
    ASSERT_TRUE(png);
    const int w = row.width, h = row.height;
    // These are ASSERTs because the reads below index the image with w and h.
    ASSERT_EQ(png->width, std::uint32_t(w + 2));
    ASSERT_EQ(png->height, std::uint32_t(h + 2));
    std::vector<Rgba> top, bottom, left, right;
    // The frame sides skip the corners: x runs from 1 to w and y from 1 to h, so run positions are
    // picture coordinates.
    for (int x = 1; x <= w; ++x) {
      top.push_back(png->at(x, 0));
      bottom.push_back(png->at(x, h + 1));
    }
    for (int y = 1; y <= h; ++y) {
      left.push_back(png->at(0, y));
      right.push_back(png->at(w + 1, y));
    }
    const auto [fl, ft, fr, fb] = row.fixed;
    const auto [il, it, ir, ib] = row.insets;
    using Runs = std::vector<std::pair<int, int>>;
    // The top run spans from fl to w-fr-1 inclusive. For a 22-wide picture with fixed 3 that is
    // {3,18}, leaving three fixed columns on each side.
    EXPECT_EQ(markerRuns(top), (Runs{{fl, w - fr - 1}})) << "top: horizontal stretch";
    // For example, dock_window_caption is 14 high with top 4 and bottom 2, which gives {4,11}.
    EXPECT_EQ(markerRuns(left), (Runs{{ft, h - fb - 1}})) << "left: vertical stretch";
    // For example, group_box_frame_bottom is 64 wide with insets 18 and 17, which gives {18,46}.
    EXPECT_EQ(markerRuns(bottom), (Runs{{il, w - ir - 1}})) << "bottom: content columns";
    // For example, menu_separator is 6 high with insets 1 and 0, which gives {1,5}.
    EXPECT_EQ(markerRuns(right), (Runs{{it, h - ib - 1}})) << "right: content rows";
    // The four frame corners must be fully transparent.
    for (auto [x, y] : {std::pair{0, 0}, {w + 1, 0}, {0, h + 1}, {w + 1, h + 1}})
      EXPECT_EQ(png->at(x, y).a, 0) << "frame corner " << x << "," << y;
  }
}

// Colours are "#RRGGBB" text for rgb(), and each one must be fully opaque.
struct FrameColours {
  const char* name;
  const char* outline;
  const char* ring;
  const char* topFill;     // row 2
  const char* bottomFill;  // the last fill row
  // For 22-high pictures this is row 19, for the 14-high captions row 13, and for the tab buttons
  // row 20.
  int bottomFillRow;
};

// Picture coordinates: outline in column 0, ring in column 1, fill sampled in column 10.
const FrameColours kFrames[] = {
    {"btn_normal_ciemny", "#222126", "#787486", "#625D6F", "#3A3842", 19},
    {"btn_hover_ciemny", "#222126", "#B1AEBA", "#918D9D", "#605D6D", 19},
    {"btn_pressed_ciemny", "#5F5C6C", "#3F3D47", "#49445E", "#81779A", 19},
    {"btn_default_ciemny", "#222126", "#C6C4CC", "#696476", "#3C3A43", 19},
    {"btn_disabled_ciemny", "#494949", "#4C4C4C", "#636363", "#323232", 19},
    {"scrollbar_btn_background_normal_ciemny", "#222126", "#787486", "#625E6E", "#3A3842", 19},
    {"scrollbar_btn_background_hover_ciemny", "#222126", "#B1AEBA", "#918D9D", "#605D6D", 19},
    {"editbox_background_normal_ciemny", "#222126", "#787486", "#242228", "#242228", 19},
    {"editbox_background_focus_ciemny", "#222126", "#7E5FCA", "#242228", "#242228", 19},
    {"editbox_background_disabled_ciemny", "#494949", "#4C4C4C", "#636363", "#636363", 19},
    {"editbox_background_disabled_focus_ciemny", "#494949", "#7E5FCA", "#636363", "#636363", 19},
    {"popup_menu_background_normal_ciemny", "#222126", "#878395", "#242228", "#242228", 19},
    {"tab_btn_up_normal_ciemny", "#222126", "#605D6B", "#33313A", "#393842", 20},
    {"tab_btn_up_hover_ciemny", "#222126", "#B1AEBA", "#918D9D", "#615E6E", 20},
    {"tab_btn_up_selected_ciemny", "#222126", "#787486", "#635E70", "#3A3842", 20},
    {"dock_window_background_normal_ciemny", "#222126", "#565361", "#42404D", "#393740", 19},
    {"scrollbar_background_normal_ciemny", "#222126", "#565361", "#403E4A", "#403E4A", 19},
    {"wpis_view_background_normal_ciemny", "#222126", "#827D91", "#4F4D59", "#45424D", 19},
    {"wpis_view_background_normal_ciemny_blad_30", "#222126", "#827D91", "#5D4C56", "#53404A", 19},
    {"wpis_view_background_normal_ciemny_blad_90", "#222126", "#827D91", "#824D55", "#7A454C", 19},
    {"wpis_view_background_normal_ciemny_funk_30", "#222126", "#827D91", "#52554C", "#484940", 19},
    {"wpis_view_background_normal_ciemny_funk_90", "#222126", "#827D91", "#616C38", "#59632F", 19},
    {"wpis_view_background_normal_ciemny_infr_30", "#222126", "#827D91", "#4E5865", "#444C59", 19},
    {"wpis_view_background_normal_ciemny_infr_90", "#222126", "#827D91", "#537383", "#4B6B7A", 19},
    {"wpis_view_background_normal_ciemny_wyda_30", "#222126", "#827D91", "#564F54", "#4C4348", 19},
    {"wpis_view_background_normal_ciemny_wyda_90", "#222126", "#827D91", "#6C5751", "#644F48", 19},
    {"wpis_view_background_normal_ciemny_inne_30", "#222126", "#827D91", "#60575B", "#564B4F", 19},
    {"wpis_view_background_normal_ciemny_inne_90", "#222126", "#827D91", "#8A6E64", "#82665B", 19},
    {"wpis_view_background_normal_ciemny_milestone_30", "#222126", "#827D91", "#575165", "#4D4559", 19},
    {"wpis_view_background_normal_ciemny_milestone_90", "#222126", "#827D91", "#6D5E84", "#65567B", 19},
    {"dock_window_caption_background_normal_ciemny", "#222126", "#565361", "#696476", "#575562", 13},
    {"dock_window_caption_background_normal_red", "#222126", "#565361", "#AA273B", "#911D27", 13},
};

TEST(NinePatch, FamiliesHaveTheirOutlineRingAndFill) {
  for (const FrameColours& f : kFrames) {
    SCOPED_TRACE(f.name);
    auto png = load("res", std::string(f.name) + ".9.png");
    ASSERT_TRUE(png);
    // pic adds one to each coordinate to step over the marker frame.
    auto pic = [&](int x, int y) { return toString(png->at(x + 1, y + 1)); };
    // The left edge is sampled at picture row 10: the outline is in column 0 and the ring in
    // column 1.
    EXPECT_EQ(pic(0, 10), toString(rgb(f.outline)));
    EXPECT_EQ(pic(1, 10), toString(rgb(f.ring)));
    // The top edge is sampled at column 10: the outline is in row 0, the ring in row 1 and the
    // fill starts in row 2.
    EXPECT_EQ(pic(10, 0), toString(rgb(f.outline)));
    EXPECT_EQ(pic(10, 1), toString(rgb(f.ring)));
    EXPECT_EQ(pic(10, 2), toString(rgb(f.topFill)));
    EXPECT_EQ(pic(10, f.bottomFillRow), toString(rgb(f.bottomFill)));
    // at(1,1) is in file coordinates, so this is the picture's top-left pixel, which must be at
    // least partly transparent.
    EXPECT_LT(png->at(1, 1).a, 255) << "the outer corner is softened";
  }
}

TEST(NinePatch, TabsEndInTheirOwnBottomRow) {
  // These three tab buttons must end in a bottom row of one colour, which differs for the selected
  // tab.
  for (auto [name, colour] : {std::pair{"tab_btn_up_normal_ciemny", "#787486"},
                              {"tab_btn_up_hover_ciemny", "#787486"},
                              {"tab_btn_up_selected_ciemny", "#38363F"}}) {
    auto png = load("res", std::string(name) + ".9.png");
    ASSERT_TRUE(png);
    // File row 22 is picture row 21, the last row of the 22-high pictures; x+1 steps over the left
    // frame column, and all 22 columns are checked.
    for (int x = 0; x < 22; ++x) EXPECT_EQ(toString(png->at(x + 1, 22)), toString(rgb(colour))) << name << " " << x;
  }
}

}  // namespace
}  // namespace artfiles
