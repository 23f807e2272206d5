#pragma once
// The window's design, as data: every control with its kind, container, place,
// size, caption, font and design state; the menu bar; the tab order. The form
// takes its design state from this table and the Qt view builds the window from it.
#include <cstdint>
#include <string_view>
#include <vector>

#include "ui/control.h"

namespace ui {

inline constexpr std::string_view kWindowName = "FrSkillNPC";
inline constexpr std::string_view kWindowCaption = "Kelmo ZodudoZarav Database Editor";
inline constexpr std::string_view kSecondInstanceCaption = "２重起動";
// The client area below the menu bar, in twips; 15 twips make one pixel at 96 dpi.
inline constexpr int kClientWidthTwips = 8940;
inline constexpr int kClientHeightTwips = 3810;
inline constexpr int kTwipsPerPixel = 15;
inline constexpr std::string_view kFontFace = "ＭＳ Ｐゴシック";
// The hidden frame that holds the shown record's code lists and value boxes.
inline constexpr std::string_view kModelFrameName = "Frame1D";
// The record list: the one visible editor without a caption label of its own.
inline constexpr std::string_view kRecordListControl = "List1N";

enum class Align { Left, Right };

struct Colour {
  enum class Source { Default, Rgb, SystemButtonText };
  Source source = Source::Default;
  uint8_t red = 0, green = 0, blue = 0;
};
inline constexpr Colour kDefaultColour{};
inline constexpr Colour rgb(uint8_t r, uint8_t g, uint8_t b) {
  return Colour{Colour::Source::Rgb, r, g, b};
}
inline constexpr Colour kButtonTextColour{Colour::Source::SystemButtonText, 0, 0, 0};

struct LayoutEntry {
  std::string_view name;  // "Text0", "Label0(3)", ...
  ControlKind kind;
  std::string_view container;    // kWindowName, "Frame1" or "Frame1D"
  int left, top, width, height;  // twips, relative to the container
  std::string_view caption;      // labels, frames and buttons; empty otherwise
  double fontSize = 0;           // points, bold; 0 for controls that are never shown
  Align align = Align::Left;
  bool transparent = false;
  Colour foreground = kDefaultColour;
  Colour background = kDefaultColour;
  bool hidden = false;
  bool disabled = false;
  bool readOnly = false;
  int maxLength = 0;  // 0: no limit
};

struct MenuLayout {
  std::string_view name;      // empty for a separator
  std::string_view parent;    // empty for a top menu
  std::string_view caption;   // "&" marks the access key
  std::string_view shortcut;  // "Ctrl+W", or empty
  bool disabled = false;      // the design state
};

// A line between two groups of a menu's entries: no control, no caption.
constexpr bool isSeparator(const MenuLayout& m) {
  return m.name.empty();
}

// In the order the controls stand in the window's design.
const std::vector<LayoutEntry>& formLayout();
// Top menus first, each followed by its entries, in menu-bar order.
const std::vector<MenuLayout>& menuLayout();
// The controls that can take the focus, first to last.
const std::vector<std::string_view>& tabOrder();

const LayoutEntry* findLayout(std::string_view name);

// Whether entry is a caption label, a member of the label array Label0 that names
// the editor after it.
bool isCaptionLabel(const LayoutEntry& entry);

}  // namespace ui
