// The dark theme file: its structure, element counts and order, and that every
// drawable it names is carried by the program, by the toolkit, or knowingly by nobody.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <map>
#include <regex>
#include <set>
#include <vector>

#include "artfiles/art_files.h"
#include "artfiles/resource_table.h"

namespace artfiles {
namespace {

// Fixture that parses theme_ciemny.xml from the resource root before each test and collects the
// root's style children, so every test works on a freshly loaded document.
class Theme : public ::testing::Test {
 protected:
  void SetUp() override {
    auto path = resourceRoot() / "theme_ciemny.xml";
    // parse_declaration keeps the XML declaration as the first child, which
    // DeclarationAndRootStyle reads.
    auto result = doc_.load_file(path.c_str(), pugi::parse_default | pugi::parse_declaration);
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a failed
    // load; the message gives pugixml's reason and the byte offset.
    ASSERT_TRUE(result) << result.description() << " at " << result.offset;
    root_ = doc_.document_element();
    // Only direct children of the root named "style", in file order; both SLIDER elements are
    // kept.
    for (pugi::xml_node s : root_.children("style")) styles_.push_back(s);
  }

  // The first style element with this id.
  pugi::xml_node style(const std::string& id) const {
    // Linear search. When no style has the id, the returned node is empty and tests as false;
    // attribute() and children() on it give empty results, so callers may chain on it.
    for (pugi::xml_node s : styles_)
      if (id == s.attribute("id").value()) return s;
    return {};
  }

  // Attributes of an element except the given ones, as name -> value.
  static std::map<std::string, std::string> attributes(pugi::xml_node n, std::set<std::string> except = {}) {
    // A std::map orders entries by name, so comparisons ignore attribute order in the file.
    std::map<std::string, std::string> out;
    for (pugi::xml_attribute a : n.attributes())
      if (!except.count(a.name())) out[a.name()] = a.value();
    return out;
  }

  // Owns the parsed tree; root_ and styles_ are handles into it and stay usable only while doc_
  // lives.
  pugi::xml_document doc_;
  pugi::xml_node root_;
  std::vector<pugi::xml_node> styles_;
};

TEST_F(Theme, DeclarationAndRootStyle) {
  pugi::xml_node decl = doc_.first_child();
  ASSERT_EQ(decl.type(), pugi::node_declaration);
  EXPECT_STREQ(decl.attribute("version").value(), "1.0");
  EXPECT_STREQ(decl.attribute("encoding").value(), "utf-8");
  EXPECT_STREQ(root_.name(), "theme");
  // An exact map, so an added or missing root attribute fails as well as a changed value.
  EXPECT_EQ(attributes(root_),
            (std::map<std::string, std::string>{
                {"id", "theme_ciemny"},
                {"fontSize", "10pt"},
                {"fontFace", "Helvetica Neue,Verdana,Arial,DejaVu Sans,Liberation Sans,Helvetica,Roboto,Droid Sans"},
                {"fontFamily", "SansSerif"},
                {"textColor", "#FFFFFF"}}));
  // Collects names only, not counts: the root may hold any number of these three element kinds and
  // nothing else.
  std::set<std::string> childKinds;
  for (pugi::xml_node n : root_.children())
    if (n.type() == pugi::node_element) childKinds.insert(n.name());
  EXPECT_EQ(childKinds, (std::set<std::string>{"color", "drawable", "style"}));
}

// (owner: "theme" or a style id, id, value) of every element of a kind, in file order.
std::vector<std::vector<std::string>> entries(pugi::xml_node root, const char* kind) {
  // Root-level elements of the kind come first, then those of each style in style order, so the
  // result is grouped rather than in strict file order. Only direct children of styles are read,
  // not elements inside a state, and a missing id or value attribute gives "".
  std::vector<std::vector<std::string>> out;
  for (pugi::xml_node n : root.children(kind))
    out.push_back({"theme", n.attribute("id").value(), n.attribute("value").value()});
  for (pugi::xml_node s : root.children("style"))
    for (pugi::xml_node n : s.children(kind))
      out.push_back({s.attribute("id").value(), n.attribute("id").value(), n.attribute("value").value()});
  return out;
}

// A vector comparison, so order and duplicates matter as well as values.
TEST_F(Theme, ColoursInOrder) {
  const std::vector<std::vector<std::string>> expected = {
      {"theme", "window_background", "#38363F"},
      {"theme", "dialog_background", "#38363F"},
      {"theme", "edit_background", "#242228"},
      {"theme", "edit_caret", "#FFFFFF"},
      {"theme", "edit_caret_replace", "#88928e9e"},
      {"theme", "editor_matching_bracket_highlight", "#5e5b6aB0"},
      {"theme", "editor_selection_focused", "#7E5FCA"},
      {"theme", "editor_selection_normal", "#726D80"},
      {"theme", "editor_left_pane_background", "#F4F4F4"},
      {"theme", "editor_left_pane_background2", "#38363F"},
      {"theme", "editor_left_pane_background3", "#F0F0F0"},
      {"theme", "editor_left_pane_line_number_text", "#4060D0"},
      {"theme", "editor_left_pane_line_number_background", "#F8F8F8"},
      {"theme", "editor_left_pane_line_icon_color_breakpoint", "#FF0000"},
      {"theme", "editor_left_pane_line_icon_color_bookmark", "#0000FF"},
      {"theme", "editor_left_pane_line_icon_color_error", "#80FF0000"},
      {"theme", "grid_selection_color", "#38363f"},
      {"theme", "grid_selection_color_row", "#38363f"},
      {"theme", "grid_cell_background_fixed", "#242228"},
      {"theme", "grid_cell_border_color", "#0038363f"},
      {"theme", "grid_cell_border_color_header", "#0038363f"},
      {"theme", "grid_cell_background_header", "#403e4a"},
      {"theme", "grid_cell_background_header_selected", "#5a5474"},
      {"theme", "file_dialog_dir_name_color", "#FFFFFF"},
      {"theme", "sample_color_rgb", "#8CF"},
      {"theme", "sample_color_argb", "#48CF"},
      {"theme", "sample_color_rrggbb", "#80C0F0"},
      {"theme", "sample_color_aarrggbb", "#4080C0F0"},
      {"SIMPLE_BAR_CHART", "chart_background_color", "#262626"},
      {"SIMPLE_BAR_CHART", "chart_axis_color", "#505255"},
      {"SIMPLE_BAR_CHART", "chart_segment_tag_color", "#505255"},
  };
  EXPECT_EQ(entries(root_, "color"), expected);
}

// Drawable values may be ids, colours or a ".tiled" name; note() in EveryDrawableIsAccountedFor
// later sorts them out.
TEST_F(Theme, DrawableMappingsAndLength) {
  const std::vector<std::vector<std::string>> expected = {
      {"theme", "btn_check", "btn_check_ciemny"},
      {"theme", "btn_radio", "btn_radio_ciemny"},
      {"theme", "scrollbar_button_up", "scrollbar_btn_up_ciemny"},
      {"theme", "scrollbar_button_down", "scrollbar_btn_down_ciemny"},
      {"theme", "scrollbar_button_left", "scrollbar_btn_left_ciemny"},
      {"theme", "scrollbar_button_right", "scrollbar_btn_right_ciemny"},
      {"theme", "scrollbar_indicator_vertical", "scrollbar_indicator_vertical_ciemny"},
      {"theme", "scrollbar_indicator_horizontal", "scrollbar_indicator_horizontal_ciemny"},
      {"GROUP_BOX", "group_box_frame_up_left", "group_box_frame_up_left_ciemny"},
      {"GROUP_BOX", "group_box_frame_up_right", "group_box_frame_up_right_ciemny"},
      {"GROUP_BOX", "group_box_frame_bottom", "group_box_frame_bottom_ciemny"},
      {"PROGRESS_BAR", "progress_bar_gauge", "#4080FF"},
      {"PROGRESS_BAR", "progress_bar_gauge_animation", "progress_bar_gauge_animation.tiled"},
      {"PROGRESS_BAR", "progress_bar_indeterminate", "#80C080"},
      {"PROGRESS_BAR", "progress_bar_indeterminate_animation", "progress_bar_gauge_animation.tiled"},
  };
  EXPECT_EQ(entries(root_, "drawable"), expected);
  // Length elements exist only under TAB_UP_BUTTON_DARK, holding overlap 2.
  EXPECT_EQ(entries(root_, "length"), (std::vector<std::vector<std::string>>{{"TAB_UP_BUTTON_DARK", "overlap", "2"}}));
}

TEST_F(Theme, StylesInFileOrder) {
  const std::vector<std::string> expected = {"BUTTON",
                                             "BUTTON_TRANSPARENT",
                                             "BUTTON_CHECK_TRANSPARENT",
                                             "RADIO_LIKE_BUTTON",
                                             "BUTTON_LABEL",
                                             "BUTTON_LABEL_LINK",
                                             "BUTTON_IMAGE",
                                             "SWITCH",
                                             "CHECKBOX",
                                             "CHECKBOX_IMAGE",
                                             "CHECKBOX_LABEL",
                                             "RADIOBUTTON",
                                             "RADIOBUTTON_IMAGE",
                                             "RADIOBUTTON_LABEL",
                                             "TEXT",
                                             "MULTILINE_TEXT",
                                             "HSPACER",
                                             "VSPACER",
                                             "BUTTON_NOMARGINS",
                                             "SCROLLBAR",
                                             "SLIDER",
                                             "SCROLLBAR_BUTTON",
                                             "SCROLLBAR_BUTTON_TRANSPARENT",
                                             "SLIDER",
                                             "PAGE_SCROLL",
                                             "TAB_DOWN_DARK",
                                             "TAB_DOWN_BUTTON_DARK",
                                             "TAB_UP_DARK",
                                             "TAB_UP_BUTTON_DARK",
                                             "TAB_UP_BUTTON_DARK_TEXT",
                                             "TAB_UP",
                                             "TAB_UP_BUTTON_TEXT",
                                             "TAB_UP_BUTTON",
                                             "TAB_HOST",
                                             "TAB_WIDGET",
                                             "MAIN_MENU",
                                             "MAIN_MENU_ITEM",
                                             "MENU_ITEM",
                                             "MENU_SEPARATOR",
                                             "MENU_ICON",
                                             "MENU_LABEL",
                                             "MAIN_MENU_LABEL",
                                             "MENU_ACCEL",
                                             "TRANSPARENT_BUTTON_BACKGROUND",
                                             "POPUP_MENU",
                                             "LIST_ITEM",
                                             "COMBO_BOX",
                                             "COMBO_BOX_BODY",
                                             "COMBO_BOX_BUTTON",
                                             "EDIT_LINE",
                                             "EDIT_BOX",
                                             "EDIT_BOX_LICENCJE",
                                             "LOG_WIDGET",
                                             "LIST_BOX",
                                             "EDIT_BOX_NO_FRAME",
                                             "STRING_GRID",
                                             "FILE_DIALOG_GRID",
                                             "STATUS_LINE",
                                             "DOCK_HOST",
                                             "DOCK_HOST_BODY",
                                             "DOCK_WINDOW",
                                             "FLOATING_WINDOW",
                                             "DOCK_WINDOW_CAPTION",
                                             "DOCK_WINDOW_CAPTION_ALERT",
                                             "DOCK_WINDOW_CAPTION_LABEL",
                                             "DOCK_WINDOW_BODY",
                                             "TOOLBAR_HOST",
                                             "TOOLTIP",
                                             "TOOLBAR",
                                             "TOOLBAR_BUTTON",
                                             "TOOLBAR_CONTROL",
                                             "TOOLBAR_SEPARATOR",
                                             "TREE_ITEM",
                                             "TREE_ITEM_EXPAND_ICON",
                                             "TREE_ITEM_ICON",
                                             "TREE_ITEM_BODY",
                                             "TREE_ITEM_LABEL",
                                             "SETTINGS_TREE",
                                             "SETTINGS_PAGES",
                                             "SETTINGS_PAGE_TITLE",
                                             "RESIZER_VERTICAL",
                                             "RESIZER_HORIZONTAL",
                                             "GROUP_BOX",
                                             "GROUP_BOX_CAPTION",
                                             "PROGRESS_BAR",
                                             "SIMPLE_BAR_CHART",
                                             "WPIS_VIEW",
                                             "WPIS_VIEW_FUNK_30",
                                             "WPIS_VIEW_FUNK_90",
                                             "WPIS_VIEW_BLAD_30",
                                             "WPIS_VIEW_BLAD_90",
                                             "WPIS_VIEW_INFR_30",
                                             "WPIS_VIEW_INFR_90",
                                             "WPIS_VIEW_WYDA_30",
                                             "WPIS_VIEW_WYDA_90",
                                             "WPIS_VIEW_MILESTONE_30",
                                             "WPIS_VIEW_MILESTONE_90",
                                             "WPIS_VIEW_INNE_30",
                                             "WPIS_VIEW_INNE_90"};
  std::vector<std::string> ids;
  // Ids in the order styles_ holds them, which is file order.
  for (pugi::xml_node s : styles_) ids.push_back(s.attribute("id").value());
  EXPECT_EQ(ids, expected);
  // 99 elements but only 98 distinct ids, the difference being the repeated SLIDER.
  EXPECT_EQ(ids.size(), 99u);
  EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), 98u);

  // The second SLIDER is empty, so the first one's values stand.
  std::vector<pugi::xml_node> sliders;
  for (pugi::xml_node s : styles_)
    if (std::string(s.attribute("id").value()) == "SLIDER") sliders.push_back(s);
  ASSERT_EQ(sliders.size(), 2u);
  EXPECT_EQ(attributes(sliders[0], {"id"}),
            (std::map<std::string, std::string>{{"backgroundImageId", "slider_background"}, {"align", "Center"}}));
  EXPECT_TRUE(attributes(sliders[1], {"id"}).empty());
  // Checks child nodes as well as attributes, so a state added under the second SLIDER would fail
  // here.
  EXPECT_FALSE(sliders[1].first_child());
}

// Walks the styles once in file order, collecting parent links, checking state conditions and
// counting state elements.
TEST_F(Theme, ParentsAndStates) {
  // The program's own styles, which must stand alone: no parent attribute and no states, except
  // RADIO_LIKE_BUTTON, which has exactly one state.
  const std::set<std::string> own = {"WPIS_VIEW",
                                     "WPIS_VIEW_BLAD_30",
                                     "WPIS_VIEW_BLAD_90",
                                     "WPIS_VIEW_FUNK_30",
                                     "WPIS_VIEW_FUNK_90",
                                     "WPIS_VIEW_INFR_30",
                                     "WPIS_VIEW_INFR_90",
                                     "WPIS_VIEW_WYDA_30",
                                     "WPIS_VIEW_WYDA_90",
                                     "WPIS_VIEW_INNE_30",
                                     "WPIS_VIEW_INNE_90",
                                     "WPIS_VIEW_MILESTONE_30",
                                     "WPIS_VIEW_MILESTONE_90",
                                     "DOCK_WINDOW_CAPTION_ALERT",
                                     "EDIT_BOX_LICENCJE",
                                     "RADIO_LIKE_BUTTON"};
  // Condition names allowed on a state element, each with the value "true" or "false".
  const std::set<std::string> stateNames = {"state_pressed",   "state_focused",       "state_default", "state_hovered",
                                            "state_selected",  "state_checkable",     "state_checked", "state_enabled",
                                            "state_activated", "state_window_focused"};
  const std::map<std::string, std::string> expectedParents = {
      {"BUTTON_LABEL_LINK", "BUTTON_LABEL"},   {"CHECKBOX_IMAGE", "BUTTON_IMAGE"},
      {"CHECKBOX_LABEL", "BUTTON_LABEL"},      {"RADIOBUTTON", "CHECKBOX"},
      {"RADIOBUTTON_IMAGE", "CHECKBOX_IMAGE"}, {"RADIOBUTTON_LABEL", "CHECKBOX_LABEL"}};
  std::set<std::string> defined;
  std::map<std::string, std::string> parents;
  int states = 0;
  for (pugi::xml_node s : styles_) {
    std::string id = s.attribute("id").value();
    // The if-initialiser is true only when the attribute exists, so styles without a parent add
    // nothing to parents.
    if (pugi::xml_attribute parent = s.attribute("parent")) {
      parents[id] = parent.value();
      // defined holds only ids seen earlier in the file, so a parent that is defined later, or
      // never, fails here.
      EXPECT_TRUE(defined.count(parent.value())) << id << " names a parent defined after it";
    }
    defined.insert(id);
    int own_states = 0;
    for (pugi::xml_node st : s.children("state")) {
      ++own_states;
      int conditions = 0;
      for (pugi::xml_attribute a : st.attributes()) {
        std::string name = a.name();
        // Other attributes on a state, such as textColor or backgroundImageId, are values the
        // state applies, not conditions.
        if (name.rfind("state_", 0) != 0) continue;
        ++conditions;
        EXPECT_TRUE(stateNames.count(name)) << id << ": " << name;
        EXPECT_TRUE(std::string(a.value()) == "true" || std::string(a.value()) == "false") << id;
      }
      // Each state needs at least one state_ attribute.
      EXPECT_GT(conditions, 0) << id;
    }
    states += own_states;
    if (own.count(id)) {
      EXPECT_TRUE(s.attribute("parent").empty()) << id;
      EXPECT_EQ(own_states, id == "RADIO_LIKE_BUTTON" ? 1 : 0) << id;
    }
  }
  // An exact map: only these six styles may name a parent.
  EXPECT_EQ(parents, expectedParents);
  // The total across every style element.
  EXPECT_EQ(states, 37);
}

// Checks every attribute of the root, each style and each state against the known names, and
// checks the value notation per attribute name.
TEST_F(Theme, AttributeNamesAndValueNotations) {
  const std::set<std::string> known = {
      "id",       "parent",      "backgroundImageId", "backgroundColor", "textColor",  "margins",     "padding",
      "minWidth", "maxWidth",    "minHeight",         "maxHeight",       "fontSize",   "layoutWidth", "layoutHeight",
      "align",    "textFlags",   "fontFace",          "fontFamily",      "fontWeight", "alpha",       "focusRectColors",
      "maxLines", "layoutWeight"};
  // Accepts 3, 4, 6 or 8 hex digits after "#". For example, "#8CF" and "#5e5b6aB0" match, while
  // "#12345" does not.
  const std::regex colour("#([0-9A-Fa-f]{3}|[0-9A-Fa-f]{4}|[0-9A-Fa-f]{6}|[0-9A-Fa-f]{8})");
  // A bare integer, points or percent: "10pt", "120%" and "100" match, while "1.5pt" does not.
  const std::regex dimension("[0-9]+(pt|%)?");
  // Four comma-separated integers, each optionally in points, with no spaces or percent; "2,2,2,2"
  // and "3pt,3pt,3pt,3pt" both match.
  const std::regex rect("[0-9]+(pt)?,[0-9]+(pt)?,[0-9]+(pt)?,[0-9]+(pt)?");
  auto check = [&](pugi::xml_node n, const std::string& where) {
    for (pugi::xml_attribute a : n.attributes()) {
      std::string name = a.name(), value = a.value();
      // State conditions are validated in ParentsAndStates, not here.
      if (name.rfind("state_", 0) == 0) continue;
      EXPECT_TRUE(known.count(name)) << where << ": " << name;
      // focusRectColors may also be "@null"; any other value must be a colour.
      if (name == "textColor" || name == "backgroundColor" || (name == "focusRectColors" && value != "@null")) {
        EXPECT_TRUE(std::regex_match(value, colour)) << where << ": " << name << "=" << value;
      }
      if (name == "margins" || name == "padding") {
        EXPECT_TRUE(std::regex_match(value, rect)) << where << ": " << value;
      }
      if (name == "minWidth" || name == "maxWidth" || name == "minHeight" || name == "maxHeight" ||
          name == "fontSize") {
        EXPECT_TRUE(std::regex_match(value, dimension)) << where << ": " << value;
      }
      if (name == "layoutWidth" || name == "layoutHeight") {
        // Only these two keywords are accepted, so a numeric width fails.
        EXPECT_TRUE(value == "FILL_PARENT" || value == "WRAP_CONTENT") << where << ": " << value;
      }
      if (name == "align") {
        EXPECT_TRUE(value == "Center" || value == "Left|VCenter") << where;
      }
    }
  };
  check(root_, "theme");
  for (pugi::xml_node s : styles_) {
    check(s, s.attribute("id").value());
    for (pugi::xml_node st : s.children("state")) check(st, std::string(s.attribute("id").value()) + " state");
  }
  // The value column of colour elements, including those under styles, must use the same colour
  // notation.
  for (const auto& e : entries(root_, "color")) EXPECT_TRUE(std::regex_match(e[2], colour)) << e[1];
}

// Every id used as a background image, whether by a style, one of its states or a drawable
// element, must belong to exactly one of three sets: files the program ships, toolkit resources,
// or the list of ids nothing provides.
TEST_F(Theme, EveryDrawableIsAccountedFor) {
  std::set<std::string> program;
  // The same id set as the selector test: base names in "res" and "mdpi" with their extensions
  // stripped by idOf.
  for (const ExpectedFile& f : expectedFiles())
    if (f.directory == "res" || f.directory == "mdpi") program.insert(idOf(f.name));
  // Carried by the toolkit's standard resources.
  const std::set<std::string> toolkit = {
      "switch",          "btn_background",    "dock_window_caption_background", "dock_window_caption_background_down",
      "tab_btn_dark_up", "tab_btn_dark_down", "toolbar_control_background"};
  // Named by the theme but carried by nobody: nothing is drawn.
  const std::set<std::string> nobody = {
      "slider_background",         "tab_up_backgrond_selected",     "main_menu_background",
      "main_menu_item_background", "popup_window_background",       "toolbar_host_background",
      "toolbar_background",        "progress_bar_background_frame", "progress_bar_gauge_animation.tiled"};
  std::set<std::string> named;
  auto note = [&](const std::string& value) {
    // @null and colours name no image.
    if (value == "@null" || value.rfind('#', 0) == 0) return;
    named.insert(value);
  };
  for (pugi::xml_node s : styles_) {
    note(s.attribute("backgroundImageId").value());
    for (pugi::xml_node st : s.children("state")) note(st.attribute("backgroundImageId").value());
  }
  for (const auto& e : entries(root_, "drawable")) note(e[2]);
  // Styles and states without backgroundImageId add "" through note(); erasing it keeps that from
  // counting as a name.
  named.erase("");
  // Requiring the count sum to equal 1 rejects both an unaccounted id and an id listed in two
  // sets.
  for (const std::string& id : named) EXPECT_TRUE(program.count(id) + toolkit.count(id) + nobody.count(id) == 1) << id;
  // Keeps the nobody list current: an entry that is no longer named, or that now has a program
  // file, fails.
  for (const std::string& id : nobody) {
    EXPECT_TRUE(named.count(id)) << id;
    EXPECT_FALSE(program.count(id)) << id;
  }
  for (const std::string& id : toolkit) EXPECT_FALSE(program.count(id)) << id << " would replace the toolkit's";
}

// Checks that the program's styles exist and that derived styles equal their base style apart from
// the attributes named.
TEST_F(Theme, ProgramStylesAndTheirDerivedForms) {
  for (const char* id :
       {"WPIS_VIEW", "DOCK_WINDOW", "DOCK_WINDOW_CAPTION", "DOCK_WINDOW_CAPTION_LABEL", "DOCK_WINDOW_CAPTION_ALERT",
        "DOCK_WINDOW_BODY", "BUTTON_TRANSPARENT", "BUTTON_CHECK_TRANSPARENT", "TOOLBAR_BUTTON", "EDIT_BOX_LICENCJE"})
    EXPECT_TRUE(style(id)) << id;
  EXPECT_FALSE(style("DOCK_WINDOW_CAPTION_PANEL")) << "resolves to the root style";

  // The attributes every WPIS_VIEW variant must share, apart from the background image.
  const auto card = attributes(style("WPIS_VIEW"), {"id", "backgroundImageId"});
  EXPECT_EQ(card, (std::map<std::string, std::string>{{"layoutWidth", "FILL_PARENT"},
                                                      {"layoutHeight", "FILL_PARENT"},
                                                      {"padding", "0,0,0,0"},
                                                      {"margins", "2,2,2,2"}}));
  // For BLAD and 30, the style WPIS_VIEW_BLAD_30 must equal card and use the selector
  // wpis_view_background_ciemny_blad_30.
  for (const char* type : {"BLAD", "FUNK", "INFR", "WYDA", "INNE", "MILESTONE"})
    for (const char* level : {"30", "90"}) {
      std::string id = std::string("WPIS_VIEW_") + type + "_" + level;
      std::string lower = std::string(type) + "_" + level;
      // The cast to unsigned char keeps std::tolower defined for bytes above 127.
      for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
      // ASSERT ends the test at the first missing variant instead of reporting two further
      // mismatches for it.
      ASSERT_TRUE(style(id)) << id;
      EXPECT_EQ(attributes(style(id), {"id", "backgroundImageId"}), card) << id;
      EXPECT_EQ(std::string(style(id).attribute("backgroundImageId").value()), "wpis_view_background_ciemny_" + lower);
    }

  // Returns the attributes of a style minus id and the given names; a missing style yields an
  // empty map.
  auto without = [&](const char* id, std::set<std::string> except) {
    except.insert("id");
    return attributes(style(id), except);
  };
  // The two captions differ only in their background image, as do EDIT_BOX_LICENCJE and EDIT_BOX.
  EXPECT_EQ(without("DOCK_WINDOW_CAPTION_ALERT", {"backgroundImageId"}),
            without("DOCK_WINDOW_CAPTION", {"backgroundImageId"}));
  EXPECT_EQ(without("EDIT_BOX_LICENCJE", {"backgroundImageId"}), without("EDIT_BOX", {"backgroundImageId"}));
  // Both grids must match EDIT_BOX attribute for attribute, background included.
  EXPECT_EQ(without("STRING_GRID", {}), without("EDIT_BOX", {}));
  EXPECT_EQ(without("FILE_DIALOG_GRID", {}), without("EDIT_BOX", {}));
  // Since each side drops a different attribute, this requires EDIT_BOX_NO_FRAME to have no
  // background image and EDIT_BOX no background colour, with everything else equal.
  EXPECT_EQ(without("EDIT_BOX_NO_FRAME", {"backgroundColor"}), without("EDIT_BOX", {"backgroundImageId"}));
  // EDIT_BOX has none of these three font attributes; LOG_WIDGET adds them and is otherwise
  // identical.
  EXPECT_EQ(without("LOG_WIDGET", {"fontFace", "fontSize", "fontFamily"}), without("EDIT_BOX", {}));
  EXPECT_EQ(without("RADIOBUTTON_LABEL", {"parent"}), without("CHECKBOX_LABEL", {"parent"}));
  // MULTILINE_TEXT is TEXT plus maxLines.
  EXPECT_EQ(without("MULTILINE_TEXT", {"maxLines"}), without("TEXT", {}));
  // Each resizer sets only its own axis limits: the horizontal one has no height limits and the
  // vertical one no width limits, and everything else agrees.
  EXPECT_EQ(without("RESIZER_HORIZONTAL", {"minWidth", "maxWidth"}),
            without("RESIZER_VERTICAL", {"minHeight", "maxHeight"}));
}

// Pins single attribute values, reading state values by their zero-based position among a style's
// state children.
TEST_F(Theme, ValuesTheEdgeCasesRelyOn) {
  // Returns "<no state>" when the style is missing or has too few states, and "" when the state
  // lacks the attribute, so neither case can pass by accident.
  auto stateValue = [&](const char* id, int index, const char* attribute) {
    int i = 0;
    for (pugi::xml_node st : style(id).children("state"))
      if (i++ == index) return std::string(st.attribute(attribute).value());
    return std::string("<no state>");
  };
  EXPECT_EQ(stateValue("BUTTON", 1, "textColor"), "#00ACACAC");  // the opaque grey #ACACAC
  EXPECT_EQ(std::string(style("PAGE_SCROLL").attribute("backgroundColor").value()), "#FFFFFFFF");
  EXPECT_EQ(stateValue("PAGE_SCROLL", 0, "backgroundColor"), "#C0404080");
  EXPECT_EQ(stateValue("BUTTON_LABEL_LINK", 1, "textColor"), "#7e5fca");
  EXPECT_EQ(stateValue("BUTTON_LABEL_LINK", 1, "textFlags"), "Underline");
  EXPECT_EQ(stateValue("TOOLBAR_BUTTON", 0, "backgroundImageId"), "@null");
  EXPECT_EQ(stateValue("TAB_UP", 0, "backgroundImageId"), "tab_up_backgrond_selected");
  EXPECT_EQ(std::string(style("RADIO_LIKE_BUTTON").attribute("margins").value()), "3pt,3pt,3pt,3pt");
  EXPECT_EQ(std::string(style("HSPACER").attribute("layoutWeight").value()), "100");
  // The percent form of fontSize, which the dimension pattern above also accepts.
  EXPECT_EQ(std::string(style("SETTINGS_PAGE_TITLE").attribute("fontSize").value()), "120%");
}

}  // namespace
}  // namespace artfiles
