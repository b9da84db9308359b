#pragma once
// The appearance panel's surroundings: settings in temporary files, every write to them written
// down, the program's appearance state loaded from them as at a start, and a main window, a bank,
// a text and a zip window that record what the appearance changes ask of them.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "SettingsRig.h"
#include "settings/ColoursControl.h"
#include "foundation/Appearance.h"

namespace tnr::testing {

// The user's settings with every write written down as "section\name".
class RecordingStore : public SettingsStore {
 public:
  explicit RecordingStore(SettingsStore& inner) : inner_(inner) {}
  std::vector<std::string> writes;

  bool SectionExists(const std::string& s) const override { return inner_.SectionExists(s); }
  bool CreateSection(const std::string& s) override { return inner_.CreateSection(s); }
  std::optional<int32_t> GetNumber(const std::string& s, const std::string& n) const override {
    return inner_.GetNumber(s, n);
  }
  std::optional<std::string> GetText(const std::string& s, const std::string& n) const override {
    return inner_.GetText(s, n);
  }
  std::optional<std::string> GetBinary(const std::string& s, const std::string& n) const override {
    return inner_.GetBinary(s, n);
  }
  bool SetNumber(const std::string& s, const std::string& n, int32_t v) override {
    writes.push_back(s + "\\" + n);
    return inner_.SetNumber(s, n, v);
  }
  bool SetText(const std::string& s, const std::string& n, const std::string& v) override {
    writes.push_back(s + "\\" + n);
    return inner_.SetText(s, n, v);
  }
  bool SetBinary(const std::string& s, const std::string& n, const std::string& v) override {
    writes.push_back(s + "\\" + n);
    return inner_.SetBinary(s, n, v);
  }
  bool RemoveValue(const std::string& s, const std::string& n) override {
    writes.push_back("remove " + s + "\\" + n);
    return inner_.RemoveValue(s, n);
  }

 private:
  SettingsStore& inner_;
};

// A window that shows its bars as it is told and writes down each request.
class RecordingWindow : public AppearanceWindow {
 public:
  RecordingWindow(WindowKind kind, std::string name, std::vector<std::string>& log)
      : kind_(kind), name_(std::move(name)), log_(log) {}
  WindowKind Kind() const override { return kind_; }
  void SetCommandBarOptions() override { Note("bars"); }
  void ReDraw() override { Note("redraw"); }
  void SetBackColour(OleColour) override { Note("back"); }
  void SetScrollBarTheme(int32_t theme) override { Note("scroll " + std::to_string(theme)); }
  void SetMenuBarVisible(bool shown) override {
    menus = shown;
    Note(std::string("menus ") + (shown ? "on" : "off"));
  }
  void SetMenusButtonToolTip(const std::string& tip) override { Note("tip " + tip); }
  void SetToolbarVisible(bool shown) override {
    toolbar = shown;
    Note(std::string("toolbar ") + (shown ? "on" : "off"));
  }
  void SetToolbarItemChecked(bool checked) override { Note(std::string("check ") + (checked ? "on" : "off")); }
  int32_t HeightTwips() const override { return 9000; }
  void ApplyPanelLook(const PanelLook& look) override { Note("look " + std::to_string(look.separatorPicture)); }
  void ResetMenuHover() override { Note("hover"); }

  bool menus = true;
  bool toolbar = true;

 private:
  void Note(const std::string& what) { log_.push_back(name_ + ": " + what); }
  WindowKind kind_;
  std::string name_;
  std::vector<std::string>& log_;
};

struct ColoursRig {
  TempSettings settings;
  RecordingStore store{settings.user()};
  MemorySettings machine;
  Registry reg{store, machine};
  Themes themes{reg, SystemColours{}};
  ProgramFont font;
  HoverCapture hover;
  std::vector<int32_t> helps;
  std::vector<std::string> log;
  LoadedWindows loaded;
  Appearance appearance{themes, loaded};
  RecordingWindow main{WindowKind::Main, "main", log};
  RecordingWindow bank{WindowKind::Bank, "bank", log};
  RecordingWindow text{WindowKind::Text, "text", log};
  RecordingWindow zip{WindowKind::Zip, "zip", log};
  int redraws = 0;  // of every bank window's patch boxes

  ColoursRig() {
    FirstRunCopy(reg, [](const std::string&) { return false; }, [](const std::string&) { return false; });
    GetSystemFont(font, nullptr);
    for (AppearanceWindow* w : std::initializer_list<AppearanceWindow*>{&main, &bank, &text, &zip}) loaded.Add(w);
    Load();
  }
  // The appearance state as the program reads it at a start, and the windows showing it.
  void Load() {
    themes.LoadColourSettings();
    themes.SetShadingColours();
    themes.LoadPatchListSettings();
    ShowBars();
  }
  void ShowBars() {
    bank.menus = themes.Bars.BankMenus;
    bank.toolbar = themes.Bars.BankToolbar;
    text.menus = themes.Bars.TextMenus;
    text.toolbar = themes.Bars.TextToolbar;
    zip.menus = themes.Bars.ZipMenus;
    zip.toolbar = themes.Bars.ZipToolbar;
  }
  int32_t Shown() const {
    return WindowBars{bank.menus, bank.toolbar, text.menus, text.toolbar, zip.menus, zip.toolbar}.ToBits();
  }
  SettingsPanelServices Services() {
    return {reg, font, themes, hover, [this](int32_t t) { helps.push_back(t); }};
  }
  ColoursPanelServices Colours() {
    return {themes, appearance, [this] {
              ++redraws;
              log.push_back("grids");
            }};
  }
  // The panel opened; what opening wrote and asked is forgotten.
  ColoursControl& Open(PanelHostWindow& host) {
    ColoursControl& panel = host.Show<ColoursControl>(Services(), Colours());
    store.writes.clear();
    log.clear();
    redraws = 0;
    return panel;
  }
  int32_t Number(const char* name) {
    int32_t v = 0;
    EXPECT_TRUE(reg.GetRegValue(kUser, "Multi", name, v)) << name << " not written";
    return v;
  }
};

// The colour dialog as the user answers it: each call is written down with the colour it
// started at; it answers the colours given in turn, nothing (Cancel) when they run out.
struct ColourAnswers {
  std::vector<OleColour> asked;
  std::vector<OleColour> answers;
  bool operator()(OleColour& colour) {
    asked.push_back(colour);
    if (asked.size() > answers.size()) return false;
    colour = answers[asked.size() - 1];
    return true;
  }
};

}  // namespace tnr::testing
