/*
 * Tests the embedded resource registry: lookup by id with implicit extensions, shadowing by later
 * registrations, choice of an image's density variant from a dpi value, and registration that
 * keeps the caller's bytes. The fixture fills the singleton registry with a toolkit table and then
 * a program table, so the order of registration is part of what is checked. Tests that fill the
 * registry clear it before and after, so entries never leak between tests.
 */
#include "toolkit/base/resources.h"

#include <gtest/gtest.h>

namespace tk {
namespace {

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Clearing first keeps entries from an earlier test out of these lookups.
    ResourceRegistry::instance().clear();
    // The toolkit's own table first, then the program's.
    registerResources({{"shared.png", "toolkit", "res"}, {"tab_more.png", "toolkit", "res"}});
    // Each entry is name, data and directory; the data strings are markers that the tests compare,
    // and "never" marks variants that a lookup must not pick.
    registerResources({
        {"blad_kol.png", "base", "mdpi"},
        {"hdpi_blad_kol.png", "hdpi", "hdpi"},
        {"xhdpi_blad_kol.png", "xhdpi", "xhdpi"},
        {"link_plik_w_fstore.png", "fstore", "mdpi"},
        {"tylko_hdpi.png", "base", "mdpi"},
        {"hdpi_tylko_hdpi.png", "hdpi", "hdpi"},
        {"theme_ciemny.xml", "<theme/>", "res"},
        {"hdpi_theme_ciemny.xml", "never", "hdpi"},
        {"btn_normal_ciemny.9.png", "ninepatch", "res"},
        {"btn_check_ciemny.xml", "<selector/>", "res"},
        {"xhdpi_btn_check_ciemny.xml", "never", "xhdpi"},
        {"shared.png", "program", "mdpi"},
        {"en.ini", "A=b", "i18n"},
        {"pomoc_pl_01.txt", "Szybka pomoc\n", "help"},
    });
  }
  void TearDown() override { ResourceRegistry::instance().clear(); }

  static std::string_view dataOf(const EmbeddedResource* e) { return e ? e->data : std::string_view("<none>"); }
};

TEST_F(ResourcesTest, FindsByIdWithTheKnownExtensions) {
  const struct {
    const char* id;
    const char* name;  // nullptr: not found
  } cases[] = {
      {"theme_ciemny", "theme_ciemny.xml"},
      {"btn_normal_ciemny", "btn_normal_ciemny.9.png"},
      {"blad_kol", "blad_kol.png"},
      {"blad_kol.png", "blad_kol.png"},  // a name with its extension is found too
      {"en", nullptr},                   // .ini is no id extension
      {"en.ini", "en.ini"},
      {"pomoc_pl_01", "pomoc_pl_01.txt"},                  // built-in texts
      {"btn_normal_ciemny.9", "btn_normal_ciemny.9.png"},  // id + ".png"
      {"nieznany", nullptr},
      {"", nullptr},
      {"BLAD_KOL", nullptr},  // names are compared exactly
  };
  // Per the cases, ids without an extension are tried with .xml, .9.png, .png and .txt, but not
  // .ini, so "en" fails while "en.ini" matches exactly.
  for (const auto& c : cases) {
    const EmbeddedResource* e = ResourceRegistry::instance().find(c.id);
    if (c.name == nullptr) {
      EXPECT_EQ(e, nullptr) << c.id;
    } else {
      // ASSERT ends the test before e->name would be read through a null pointer.
      ASSERT_NE(e, nullptr) << c.id;
      EXPECT_EQ(e->name, c.name) << c.id;
    }
  }
}

TEST_F(ResourcesTest, LaterEntriesWinAndEveryCandidateIsTriedAtOneEntry) {
  // The program's entry shadows the toolkit's of the same name.
  EXPECT_EQ(dataOf(ResourceRegistry::instance().find("shared")), "program");
  // tab_more exists only in the toolkit table, so the later program table leaves it reachable.
  EXPECT_EQ(dataOf(ResourceRegistry::instance().find("tab_more")), "toolkit");

  // "x.png" registered after "x.xml": the position decides, not the extension.
  registerResources({{"x.xml", "xml", "res"}, {"x.png", "png", "res"}});
  EXPECT_EQ(dataOf(ResourceRegistry::instance().find("x")), "png");
  // x.9.png, registered last, beats both earlier entries for the same id.
  registerResources({{"x.9.png", "ninepatch", "res"}});
  EXPECT_EQ(dataOf(ResourceRegistry::instance().find("x")), "ninepatch");
}

TEST_F(ResourcesTest, ImagesTakeTheirDensityVariant) {
  const struct {
    const char* file;
    int dpi;
    const char* data;
  } cases[] = {
      {"blad_kol.png", 96, "base"},
      {"blad_kol.png", 109, "base"},
      {"blad_kol.png", 110, "hdpi"},
      {"blad_kol.png", 120, "hdpi"},
      {"blad_kol.png", 159, "hdpi"},
      {"blad_kol.png", 160, "xhdpi"},
      {"blad_kol.png", 500, "xhdpi"},
      {"link_plik_w_fstore.png", 96, "fstore"},
      {"link_plik_w_fstore.png", 120, "fstore"},
      {"link_plik_w_fstore.png", 200, "fstore"},
      // No xhdpi variant: the hdpi one serves at 160 and above.
      {"tylko_hdpi.png", 200, "hdpi"},
      // XML drawables are never replaced.
      {"theme_ciemny.xml", 120, "<theme/>"},
      {"btn_check_ciemny.xml", 200, "<selector/>"},
      {"brak.png", 200, "<none>"},
  };
  // Cases follow densityClass: below 110 gives the base file, 110 to 159 the hdpi_ prefixed one,
  // and 160 and up the xhdpi_ one. link_plik_w_fstore.png has no prefixed variants, so it is
  // returned at every dpi.
  for (const auto& c : cases) {
    EXPECT_EQ(dataOf(ResourceRegistry::instance().findImageFile(c.file, c.dpi)), c.data) << c.file << " " << c.dpi;
  }
}

TEST(ResourceNames, ImageNamesAndDensityClasses) {
  EXPECT_TRUE(ResourceRegistry::isImageName("a.png"));
  EXPECT_TRUE(ResourceRegistry::isImageName("a.9.png"));
  EXPECT_TRUE(ResourceRegistry::isImageName("a.JPG"));
  EXPECT_TRUE(ResourceRegistry::isImageName("a.jpeg"));
  EXPECT_FALSE(ResourceRegistry::isImageName("a.xml"));
  EXPECT_FALSE(ResourceRegistry::isImageName("png"));
  // Class 0 ends at 109 and class 2 starts at 160, matching where the image cases switch variant.
  EXPECT_EQ(ResourceRegistry::densityClass(96), 0);
  EXPECT_EQ(ResourceRegistry::densityClass(109), 0);
  EXPECT_EQ(ResourceRegistry::densityClass(110), 1);
  EXPECT_EQ(ResourceRegistry::densityClass(159), 1);
  EXPECT_EQ(ResourceRegistry::densityClass(160), 2);
}

TEST(ResourceRegistration, EntriesAreNotCopied) {
  static const char bytes[] = "payload";
  ResourceRegistry::instance().clear();
  // The length 7 leaves out the terminating null.
  registerResources({{"p.bin", std::string_view(bytes, 7), "res"}});
  const EmbeddedResource* e = ResourceRegistry::instance().find("p.bin");
  ASSERT_NE(e, nullptr);
  // The equal pointer shows the registry keeps a view into the caller's storage, so registered
  // data must outlive its registration; hence the static array.
  EXPECT_EQ(e->data.data(), bytes);
  EXPECT_EQ(e->directory, "res");
  ResourceRegistry::instance().clear();
}

}  // namespace
}  // namespace tk
