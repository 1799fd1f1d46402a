// The resource table: every file under res/, its directory, and for images the
// PNG layout the toolkit's loader relies on.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "artfiles/art_files.h"
#include "artfiles/resource_table.h"

namespace artfiles {
namespace {

namespace fs = std::filesystem;

// Files under res/ that are part of the build, not resources.
bool isBuildFile(const fs::path& path) { return path.filename() == "CMakeLists.txt" || path.extension() == ".cmake"; }

// (directory, base name) of every resource file found under res/.
std::set<std::pair<std::string, std::string>> filesOnDisk() {
  // Each entry is keyed by (directory, base name). Files directly in res/ get the directory "res",
  // the same as the table.
  std::set<std::pair<std::string, std::string>> found;
  const fs::path root = resourceRoot();
  // If res/ is missing, the iterator throws and the test fails.
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file() || isBuildFile(entry.path())) continue;
    fs::path folder = fs::relative(entry.path().parent_path(), root);
    // The root's relative path is ".", which becomes "res". Deeper folders use forward slashes,
    // for example "help_img".
    std::string dir = folder == "." ? "res" : folder.generic_string();
    found.insert({dir, entry.path().filename().string()});
  }
  return found;
}

fs::path pathOf(const ExpectedFile& file) {
  // This mirrors filesOnDisk: entries whose directory is "res" lie directly in the root.
  return file.directory == "res" ? resourceRoot() / file.name : resourceRoot() / file.directory / file.name;
}

TEST(ResourceTable, Has434EntriesByDirectory) {
  std::map<std::string, int> perDirectory;
  std::map<std::string, int> perKind;
  for (const ExpectedFile& f : expectedFiles()) {
    ++perDirectory[f.directory];
    ++perKind[f.kind];
  }
  // Both maps must add up to the same 434 entries. For directories that is 2+74+90+90+99+38+28+13;
  // for kinds it is 2+210+32+44+65+38+28+15.
  EXPECT_EQ(expectedFiles().size(), 434u);
  EXPECT_EQ(perDirectory, (std::map<std::string, int>{{"i18n", 2},
                                                      {"mdpi", 74},
                                                      {"hdpi", 90},
                                                      {"xhdpi", 90},
                                                      {"res", 99},
                                                      {"help_img", 38},
                                                      {"help", 28},
                                                      {"licencje", 13}}));
  EXPECT_EQ(perKind, (std::map<std::string, int>{{"strings", 2},
                                                 {"icon", 210},
                                                 {"xml", 32},
                                                 {"nine-patch", 44},
                                                 {"theme image", 65},
                                                 {"help image", 38},
                                                 {"help page", 28},
                                                 {"licence text", 15}}));
}

TEST(ResourceTable, BaseNamesAndIdsAreUnique) {
  std::set<std::string> names, ids;
  for (const ExpectedFile& f : expectedFiles()) {
    // insert().second is false for a repeat, so each duplicate fails and is named. Base names must
    // be unique across all directories, not only within one.
    EXPECT_TRUE(names.insert(f.name).second) << f.name;
    // The ids that idOf derives from the names must be distinct as well.
    EXPECT_TRUE(ids.insert(idOf(f.name)).second) << f.name;
  }
}

TEST(ResourceTable, FilesUnderResAreExactlyTheTable) {
  auto onDisk = filesOnDisk();
  for (const ExpectedFile& f : expectedFiles()) {
    // Erasing each table entry that is found leaves only files the table lacks. mayBeAbsent lets
    // some entries be missing without failing.
    bool present = onDisk.erase({f.directory, f.name}) > 0;
    if (!present && !mayBeAbsent(f)) ADD_FAILURE() << "missing: " << f.directory << "/" << f.name;
  }
  // Each file left over is on disk but not in the table.
  for (const auto& [dir, name] : onDisk) ADD_FAILURE() << "not in the table: " << dir << "/" << name;
}

TEST(ResourceTable, DensityVariantsHaveTheirBaseImage) {
  std::set<std::string> base;
  for (const ExpectedFile& f : expectedFiles())
    if (f.directory == "res" || f.directory == "mdpi") base.insert(f.name);
  for (const ExpectedFile& f : expectedFiles()) {
    if (f.directory != "hdpi" && f.directory != "xhdpi") continue;
    std::string prefix = f.directory + "_";
    // A density variant must start with its directory and an underscore. For example, "hdpi_x.png"
    // needs the base "x.png" in res or mdpi. The ASSERT stops the test at the first bad name.
    ASSERT_EQ(f.name.rfind(prefix, 0), 0u) << f.name;
    EXPECT_TRUE(base.count(f.name.substr(prefix.size()))) << f.name;
  }
}

TEST(ResourceTable, ImagesAreCompletePngFilesOfTheirSize) {
  for (const ExpectedFile& f : expectedFiles()) {
    // A width of 0 marks entries that are not images.
    if (f.width == 0) continue;
    SCOPED_TRACE(f.directory + "/" + f.name);
    auto bytes = readFile(pathOf(f));
    ASSERT_TRUE(bytes) << "cannot read";
    std::string error;
    auto png = decodePng(*bytes, &error);
    ASSERT_TRUE(png) << error;
    EXPECT_EQ(png->width, std::uint32_t(f.width));
    EXPECT_EQ(png->height, std::uint32_t(f.height));
    EXPECT_EQ(png->bitDepth, 8);
    EXPECT_EQ(png->colourType, f.colourType);
    EXPECT_EQ(png->interlace, 0);
    EXPECT_EQ(png->chunkTypes.front(), "IHDR");
    EXPECT_EQ(png->chunkTypes.back(), "IEND");
  }
}

TEST(ResourceTable, IconsAreDrawnOnATransparentGround) {
  for (const ExpectedFile& f : expectedFiles()) {
    if (f.kind != "icon") continue;
    SCOPED_TRACE(f.directory + "/" + f.name);
    // A missing file reads as empty, which decodePng rejects, so the ASSERT fails instead of the
    // test reading pixels that do not exist.
    auto png = decodePng(readFile(pathOf(f)).value_or(""), nullptr);
    ASSERT_TRUE(png);
    // The top-left and bottom-right pixels must be fully transparent.
    EXPECT_EQ(png->at(0, 0).a, 0);
    EXPECT_EQ(png->at(png->width - 1, png->height - 1).a, 0);
    std::size_t opaque = 0;
    for (const Rgba& p : png->pixels) opaque += p.a == 255;
    // More than one twentieth of the pixels must be fully opaque. For 576 pixels (24×24), 576/20
    // is 28, so at least 29 are needed.
    EXPECT_GT(opaque, png->pixels.size() / 20) << "nearly empty";
  }
}

TEST(ResourceTable, OnlyTheFivePairsShareTheirBytes) {
  std::map<std::string, std::set<std::string>> byContent;
  for (const ExpectedFile& f : expectedFiles())
    if (auto bytes = readFile(pathOf(f))) byContent[*bytes].insert(f.name);
  std::set<std::set<std::string>> shared;
  for (const auto& [bytes, names] : byContent)
    if (names.size() > 1) shared.insert(names);
  const std::set<std::set<std::string>> expected = {
      {"btn_hover_ciemny.9.png", "scrollbar_btn_background_hover_ciemny.9.png"},
      {"btn_pressed_ciemny.9.png", "scrollbar_btn_background_pressed_ciemny.9.png"},
      {"btn_disabled_ciemny.9.png", "scrollbar_btn_background_disabled_ciemny.9.png"},
      {"dock_window_background_normal_ciemny.9.png", "dock_window_background_focused_ciemny.9.png"},
      {"dock_window_caption_background_normal_ciemny.9.png", "dock_window_caption_background_focused_ciemny.9.png"},
  };
  // The shared groups must be exactly these five, with no extra group and none missing.
  EXPECT_EQ(shared, expected);
}

TEST(PngReader, RejectsDamagedFiles) {
  auto good = readFile(resourceRoot() / "mdpi" / "blad_kol.png");
  ASSERT_TRUE(good);
  ASSERT_TRUE(decodePng(*good, nullptr));
  // IEND is the last 12 bytes (no data), so cutting them leaves decodePng with "no IEND".
  std::string truncated = good->substr(0, good->size() - 12);  // without IEND
  std::string badCrc = *good;
  // After the 8-byte signature, 8-byte chunk header and 13 data bytes, byte 30 lies in IHDR's CRC,
  // so the CRC check fails.
  badCrc[30] ^= 1;  // inside IHDR's CRC or data
  // Replacing the first six bytes breaks the signature.
  std::string notPng = "GIF89a" + good->substr(6);
  for (const std::string* bytes : {&truncated, &badCrc, &notPng}) {
    std::string error;
    EXPECT_FALSE(decodePng(*bytes, &error));
    // Each rejection must also set a reason.
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace artfiles
