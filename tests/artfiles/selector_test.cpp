// The theme's state selectors: their items in order, and that every drawable
// they name exists.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <set>
#include <sstream>
#include <vector>

#include "artfiles/art_files.h"
#include "artfiles/resource_table.h"

namespace artfiles {
namespace {

// One item per string: its conditions ("!" for a required absence) joined by
// commas, " > " and the drawable without the "@drawable/" prefix.
struct SelectorRow {
  // Base name of the selector file without ".xml", as listed among the resource table's XML files.
  std::string name;
  // Expected item strings in file order. An item with no conditions is written " > drawable", with
  // the leading space that readSelector also produces.
  std::vector<std::string> items;
};

// Builds the ten items of the check or radio selector over btn_<kind>_ images, with hovered
// reusing the focused images. Items seven and eight together match every enabled state, so the
// trailing disabled pair is reached only when enabled is absent.
std::vector<std::string> markItems(const std::string& kind, bool offDisabledFirst) {
  std::string p = "btn_" + kind + "_";
  std::vector<std::string> items = {
      "checked,pressed,enabled > " + p + "on_pressed_ciemny",
      "!checked,pressed,enabled > " + p + "off_pressed_ciemny",
      "checked,focused,enabled > " + p + "on_focused_ciemny",
      "!checked,focused,enabled > " + p + "off_focused_ciemny",
      "checked,hovered,enabled > " + p + "on_focused_ciemny",
      "!checked,hovered,enabled > " + p + "off_focused_ciemny",
      "!checked,enabled > " + p + "off_ciemny",
      "checked,enabled > " + p + "on_ciemny",
  };
  // The two disabled items exclude each other, so their order changes no pick result. It only
  // fixes the file order the comparison test expects: off first for radio, on first for check.
  std::string on = "checked > " + p + "on_disabled_ciemny", off = "!checked > " + p + "off_disabled_ciemny";
  items.push_back(offDisabledFirst ? off : on);
  items.push_back(offDisabledFirst ? on : off);
  return items;
}

// Expected contents of every selector file. Row order does not matter to the tests, but the item
// order inside a row does.
std::vector<SelectorRow> selectorTable() {
  // Conditions are listed in the order their attributes appear in the file, because readSelector
  // keeps attribute order.
  std::vector<SelectorRow> rows = {
      {"btn_background_ciemny",
       {"pressed > btn_pressed_ciemny", "focused,default,enabled > btn_default_ciemny",
        "focused,enabled > btn_normal_ciemny", "enabled,default,hovered > btn_hover_ciemny",
        "enabled,default > btn_default_ciemny", "enabled,hovered > btn_hover_ciemny", "enabled > btn_normal_ciemny",
        " > btn_disabled_ciemny"}},
      {"btn_background_check_transparent_ciemny",
       {"checked > btn_pressed_ciemny", "pressed > btn_pressed_ciemny", "focused,default,enabled > btn_default_ciemny",
        "focused,enabled > btn_normal_ciemny", "enabled,default > btn_default_ciemny",
        "enabled,hovered > btn_hover_ciemny", "enabled > btn_normal_ciemny", " > btn_disabled_ciemny"}},
      {"btn_background_transparent_ciemny",
       {"!enabled > @null", "focused > @null", "pressed > btn_pressed_ciemny", "hovered,enabled > btn_hover_ciemny",
        " > @null"}},
      {"combobox_background_ciemny",
       {"pressed > btn_pressed_ciemny", "focused,default,enabled > btn_default_ciemny",
        "focused,enabled > btn_default_ciemny", "enabled,default > btn_default_ciemny",
        "enabled,hovered > btn_hover_ciemny", "enabled > btn_normal_ciemny", " > btn_disabled_ciemny"}},
      {"toolbar_button_background_ciemny",
       {"!enabled,focused > btn_hover_ciemny", "hovered,focused > btn_hover_ciemny", "focused > btn_hover_ciemny",
        "pressed > btn_pressed_ciemny", "checked > btn_pressed_ciemny", "hovered > btn_hover_ciemny", " > @null"}},
      {"menu_item_background_ciemny",
       {"!enabled,focused > btn_disabled_ciemny", "focused > btn_hover_ciemny", "selected > btn_normal_ciemny",
        "hovered > #0048435d", " > @null"}},
      {"list_item_background_ciemny",
       {"!enabled,focused > btn_disabled_ciemny", "focused > btn_pressed_ciemny", "selected > btn_normal_ciemny",
        "hovered > #0048435d", " > @null"}},
      {"editbox_background_ciemny",
       {"focused,!enabled > editbox_background_disabled_focus_ciemny", "focused > editbox_background_focus_ciemny",
        "!enabled > editbox_background_disabled_ciemny", " > editbox_background_normal_ciemny"}},
      {"editbox_licencje_background_ciemny",
       {"focused,!enabled > editbox_background_focus_ciemny", "focused > editbox_background_focus_ciemny",
        "!enabled > editbox_background_normal_ciemny", " > editbox_background_normal_ciemny"}},
      {"scrollbar_btn_background_ciemny",
       {"pressed > scrollbar_btn_background_pressed_ciemny", "focused,enabled > scrollbar_btn_background_normal_ciemny",
        "enabled,hovered > scrollbar_btn_background_hover_ciemny", "enabled > scrollbar_btn_background_normal_ciemny",
        " > scrollbar_btn_background_disabled_ciemny"}},
      {"scrollbar_btn_transparent_background_ciemny",
       {"pressed > scrollbar_btn_background_pressed_ciemny", "focused,enabled > scrollbar_btn_background_normal_ciemny",
        "enabled,hovered > scrollbar_btn_background_hover_ciemny", "enabled > @null", " > @null"}},
      {"scrollbar_background_ciemny", {" > scrollbar_background_normal_ciemny"}},
      {"tab_btn_up_ciemny",
       {"selected > tab_btn_up_selected_ciemny", "hovered > tab_btn_up_hover_ciemny", " > tab_btn_up_normal_ciemny"}},
      {"dock_window_background_ciemny",
       {"window_focused > dock_window_background_focused_ciemny", " > dock_window_background_normal_ciemny"}},
      {"dock_window_caption_background_ciemny",
       {"window_focused > dock_window_caption_background_focused_ciemny",
        " > dock_window_caption_background_normal_ciemny"}},
      {"dock_window_caption_background_alert",
       {"window_focused > dock_window_caption_background_normal_red", " > dock_window_caption_background_normal_red"}},
      {"wpis_view_background_ciemny",
       {"window_focused > wpis_view_background_normal_ciemny", " > wpis_view_background_normal_ciemny"}},
      {"btn_check_ciemny", markItems("check", false)},
      {"btn_radio_ciemny", markItems("radio", true)},
  };
  // Twelve generated rows (six types times two levels) in which focused and unfocused windows name
  // the same image. Together with the 19 rows above they make the 31 the first test asserts.
  for (const char* type : {"blad", "funk", "infr", "wyda", "inne", "milestone"})
    for (const char* level : {"30", "90"}) {
      std::string suffix = std::string(type) + "_" + level;
      // Type "blad" and level "30" give selector wpis_view_background_ciemny_blad_30, pointing at
      // wpis_view_background_normal_ciemny_blad_30.
      std::string image = "wpis_view_background_normal_ciemny_" + suffix;
      rows.push_back({"wpis_view_background_ciemny_" + suffix, {"window_focused > " + image, " > " + image}});
    }
  return rows;
}

// One parsed <item>. Its conditions use the same "!" notation as SelectorRow, and text is the
// joined form compared against the table.
struct Item {
  std::vector<std::string> conditions;
  std::string drawable;
  std::string text;
};

// Reads a selector file; fails the test on malformed content.
std::vector<Item> readSelector(const std::string& name) {
  // The checks use EXPECT rather than ASSERT, so a malformed file records failures but still
  // returns whatever items could be read, and the calling test reports its own mismatch too.
  std::vector<Item> items;
  pugi::xml_document doc;
  auto path = resourceRoot() / (name + ".xml");
  // parse_declaration keeps the <?xml ...?> node in the tree; without it, first_child() would be
  // the root element and the declaration checks would fail.
  auto result = doc.load_file(path.c_str(), pugi::parse_default | pugi::parse_declaration);
  EXPECT_TRUE(result) << name << ": " << result.description();
  pugi::xml_node decl = doc.first_child();
  EXPECT_EQ(decl.type(), pugi::node_declaration) << name;
  EXPECT_STREQ(decl.attribute("version").value(), "1.0") << name;
  EXPECT_STREQ(decl.attribute("encoding").value(), "utf-8") << name;
  pugi::xml_node root = doc.document_element();
  EXPECT_STREQ(root.name(), "selector") << name;
  EXPECT_FALSE(root.attribute("xmlns:android").empty()) << name;
  for (pugi::xml_node node : root.children()) {
    // Comments and whitespace between items are skipped; any element other than item fails.
    if (node.type() != pugi::node_element) continue;
    EXPECT_STREQ(node.name(), "item") << name;
    Item item;
    for (pugi::xml_attribute a : node.attributes()) {
      std::string key = a.name(), value = a.value();
      if (key == "android:drawable") {
        // "@drawable/" is 10 characters, so substr(10) leaves the bare id. "@null" and colour
        // values such as "#0048435d" are kept whole.
        item.drawable = value.rfind("@drawable/", 0) == 0 ? value.substr(10) : value;
      } else {
        const std::string prefix = "android:state_";
        EXPECT_EQ(key.rfind(prefix, 0), 0u) << name << ": " << key;
        // Any value other than "true" counts as a required absence, so
        // android:state_enabled="false" becomes "!enabled".
        item.conditions.push_back((value == "true" ? "" : "!") + key.substr(prefix.size()));
      }
    }
    std::ostringstream text;
    // Joined by commas with no separator before the first; zero conditions give " > drawable".
    for (std::size_t i = 0; i < item.conditions.size(); ++i) text << (i ? "," : "") << item.conditions[i];
    text << " > " << item.drawable;
    item.text = text.str();
    items.push_back(item);
  }
  return items;
}

// The first item whose every condition holds, as the toolkit picks it.
std::string pick(const std::vector<Item>& items, const std::set<std::string>& state) {
  // Tries items in file order. A plain condition needs its name in state, while a "!" condition
  // needs the name missing; an item with no conditions matches any state, and "" means none
  // matched. For example, editbox_background_ciemny with {focused} matches its first item,
  // "focused,!enabled", because enabled is absent.
  for (const Item& item : items) {
    bool all = true;
    for (const std::string& c : item.conditions) {
      bool wantAbsent = c[0] == '!';
      bool has = state.count(wantAbsent ? c.substr(1) : c) > 0;
      // Once any condition fails, all stays false; the loop still visits the remaining conditions.
      all = all && has != wantAbsent;
    }
    if (all) return item.drawable;
  }
  return "";
}

// Compares item text lists exactly, so a changed order, condition, attribute order or drawable in
// any file fails for that row.
TEST(Selectors, ThirtyOneFilesWithTheirItemsInOrder) {
  auto rows = selectorTable();
  ASSERT_EQ(rows.size(), 31u);
  for (const SelectorRow& row : rows) {
    std::vector<std::string> got;
    for (const Item& item : readSelector(row.name)) got.push_back(item.text);
    EXPECT_EQ(got, row.items) << row.name;
  }
}

// Each drawable a selector names must be in the resource table and also present on disk, either as
// a plain PNG or as a nine-patch.
TEST(Selectors, EveryNamedDrawableExists) {
  std::set<std::string> ids;
  // Only base files from "res" and "mdpi" count; density variants carry an hdpi_ or xhdpi_ prefix
  // and would not match a bare id.
  for (const ExpectedFile& f : expectedFiles())
    if (f.directory == "res" || f.directory == "mdpi") ids.insert(idOf(f.name));
  for (const SelectorRow& row : selectorTable())
    for (const Item& item : readSelector(row.name)) {
      // @null and "#" colour values name no file.
      if (item.drawable == "@null" || item.drawable.rfind('#', 0) == 0) continue;
      EXPECT_TRUE(ids.count(item.drawable)) << row.name << " names " << item.drawable;
      auto png = resourceRoot() / (item.drawable + ".png"), nine = resourceRoot() / (item.drawable + ".9.png");
      EXPECT_TRUE(std::filesystem::exists(png) || std::filesystem::exists(nine)) << item.drawable;
    }
}

// Each case picks from the real file with the given state set; any state not listed counts as
// absent.
TEST(Selectors, FirstMatchingItemWins) {
  struct Case {
    const char* selector;
    std::set<std::string> state;
    const char* drawn;
  };
  // The cases sit where order decides the result. The transparent button with focused and pressed
  // hits "focused > @null" before its pressed item. The check with only {checked} lacks enabled,
  // so it falls through to the disabled on image.
  const Case cases[] = {
      {"btn_background_transparent_ciemny", {"focused", "pressed", "enabled"}, "@null"},
      {"btn_background_transparent_ciemny", {"pressed", "enabled"}, "btn_pressed_ciemny"},
      {"btn_background_check_transparent_ciemny", {"checked"}, "btn_pressed_ciemny"},
      {"btn_background_check_transparent_ciemny", {"checked", "hovered", "focused", "enabled"}, "btn_pressed_ciemny"},
      {"list_item_background_ciemny", {"hovered", "enabled"}, "#0048435d"},
      {"menu_item_background_ciemny", {"hovered", "enabled"}, "#0048435d"},
      {"editbox_background_ciemny", {"focused"}, "editbox_background_disabled_focus_ciemny"},
      {"editbox_licencje_background_ciemny", {"focused"}, "editbox_background_focus_ciemny"},
      {"wpis_view_background_ciemny_blad_30", {}, "wpis_view_background_normal_ciemny_blad_30"},
      {"wpis_view_background_ciemny_blad_30", {"window_focused"}, "wpis_view_background_normal_ciemny_blad_30"},
      {"dock_window_caption_background_alert", {}, "dock_window_caption_background_normal_red"},
      {"dock_window_caption_background_alert", {"window_focused"}, "dock_window_caption_background_normal_red"},
      {"btn_check_ciemny", {"checked"}, "btn_check_on_disabled_ciemny"},
      {"btn_check_ciemny", {"hovered", "enabled"}, "btn_check_off_focused_ciemny"},
      {"btn_radio_ciemny", {}, "btn_radio_off_disabled_ciemny"},
      {"toolbar_button_background_ciemny", {"enabled"}, "@null"},
      {"scrollbar_btn_transparent_background_ciemny", {"enabled"}, "@null"},
  };
  for (const Case& c : cases) EXPECT_EQ(pick(readSelector(c.selector), c.state), c.drawn) << c.selector;
}

}  // namespace
}  // namespace artfiles
