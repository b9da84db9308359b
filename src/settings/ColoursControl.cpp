/*
 * Builds the appearance settings panel from four framed groups of radio and check choices, colour
 * swatches and free captions, all placed in twips and driven by the ColourSettings rules object
 * the base class owns. The constructor first places every control and collects each option's
 * pictures and labels in parts_. It then gives the rules their callbacks for applying the font,
 * refreshing swatches, colour and font dialogs and always-on-top, and only then calls Start with
 * parts_. After that it watches each option and connects swatch clicks and the buttons to the
 * rules. Captions that belong to no single choice reach the rules through eventFilter, and
 * LayOutMenuGroup moves the menu group's columns when captions in the applied font grow wider.
 */
#include "settings/ColoursControl.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "controls/Button.h"
#include "controls/CheckGlyph.h"
#include "model/Ansi.h"
#include "foundation/CommonDialogs.h"
#include "foundation/FontDialog.h"
#include "foundation/PanelNames.h"
#include "foundation/ShellPainting.h"

namespace tnr {

namespace {

using Settings = ColourSettings;


constexpr int32_t kHelpMenuTheme = 1427;
constexpr int32_t kHelpPanelTheme = 1428;  // also the system theme emulation
constexpr int32_t kHelpBoxes = 1430;       // empty-box options and the menu and toolbar grid
constexpr int32_t kHelpShading = 1431;

// The four groups: a title strip and, below it, the shaded frame.
constexpr int32_t kLeft = 45, kLeftWidth = 2655;
constexpr int32_t kRight = 2745, kRightWidth = 4800;
constexpr int32_t kTopHeading = 45, kBottomHeading = 2160;
constexpr TwipsRect kShadingFrame{kLeft, 315, kLeftWidth, 1800};
constexpr TwipsRect kBoxFrame{kRight, 315, kRightWidth, 1800};
constexpr TwipsRect kTaskFrame{kLeft, 2430, kLeftWidth, 1740};
constexpr TwipsRect kMenuFrame{kRight, 2430, kRightWidth, 1740};

// The rows of the two upper groups: a swatch's top; a check picture sits 30 twips lower.
constexpr int32_t RowTop(int row) { return 405 + 285 * row; }
// Rows are 285 twips apart and a swatch is 255 tall, leaving 30 twips between stacked swatches;
// for example, row 3's swatch spans 1260 to 1515.
constexpr int32_t kSwatchHeight = 255;
constexpr int32_t kGlyphDrop = 30;

// Rows on screen of each radio choice, by choice index.
constexpr std::array<int, 5> kShadeRows = {4, 0, 1, 2, 3};             // Custom last
// Task panel choices step 270 twips down from 2535, so choice 1, placed on row 2, has its top at
// 2535 + 540 = 3075.
constexpr std::array<int, 3> kPanelRows = {0, 2, 1};                   // Office 2000, 2003, XP
// Menu theme and emulation choices step 240 twips down from 2535; for example, choice 0 here on
// row 2 sits at 3015.
constexpr std::array<int, 6> kMenuRows = {2, 5, 3, 0, 1, 4};           // Windows, Whidbey first
constexpr std::array<int, 5> kEmulationRows = {1, 2, 3, 0, 4};         // Auto first
constexpr std::array<const char*, 5> kShadeNames = {"Custom", "Blue", "Green", "Red", "Silver"};
constexpr std::array<const char*, 3> kPanelNames = {"Office 2000", "Office XP", "Office 2003"};
constexpr std::array<const char*, 6> kMenuNames = {"Office 2000", "Office XP", "Office 2003",
                                                   "Windows",     "Whidbey",   "Office 2007"};
constexpr std::array<const char*, 5> kEmulationNames = {"Blue", "Olive", "Silver", "Auto", "Media"};
constexpr std::array<const char*, 5> kBoxDescriptions = {"Empty patches", "Stored patches", "Current patch",
                                                         "Copy & move", "Preset patches"};

// The group of menu and toolbar styles: two columns of choices, then the grid of menu bar and
// toolbar boxes with a column per window kind. The columns move right as far as the captions in
// the program font need (the grid no further than the group's edge).
constexpr int32_t kMenuThemeLeft = 2835, kEmulationLeft = 4245;
// These lefts are only minimums: LayOutMenuGroup takes the larger of each one and the measured
// right edge of the captions to its left plus kColumnGap.
constexpr int32_t kGridRowCaptionLeft = 5205;
constexpr int32_t kGridFirstColumn = 6600, kGridSpacing = 345;
constexpr int32_t kGridCaptionsTop = 2535, kGridMenusTop = 2805, kGridToolbarsTop = 3075;
constexpr int32_t kColumnGap = 90;

// The buttons sit 90 twips under the dividing line, at 4245 + 90 = 4335.
constexpr int32_t kButtonTop = ColoursControl::kLineY + 90;
// A caption starts this far right of its picture.
constexpr int32_t kCaptionGap = 240;

// The settings keep the older Windows default face; here that is the system's own.
QString FaceOf(const std::string& ansiName) {
  // Names arrive as ANSI text; an empty name or the listed legacy face (compared
  // case-insensitively) falls back to the application font's family, and any other name is used
  // trimmed.
  const QString name = QString::fromUtf8(AnsiToUtf8(ansiName)).trimmed();
  if (name.isEmpty() || name.compare(QStringLiteral("MS Sans Serif"), Qt::CaseInsensitive) == 0)
    return QApplication::font().family();
  return name;
}

}  // namespace

ColourSwatch::ColourSwatch(QWidget* parent) : QLabel(parent) {
  setAlignment(Qt::AlignCenter);
  // Centred alignment matches the centred caption that paintEvent draws.
  setMouseTracking(true);
}

void ColourSwatch::SetBackColour(OleColour colour) {
  back_ = colour;
  update();
}

void ColourSwatch::SetTextColour(OleColour colour) {
  text_ = colour;
  update();
}

void ColourSwatch::SetTransparent(bool transparent) {
  transparent_ = transparent;
  update();
}

void ColourSwatch::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // A transparent swatch skips the fill so the panel shows through, but its frame and caption are
  // still drawn.
  if (!transparent_) p.fillRect(rect(), ToQColor(back_));
  p.setPen(QColor(96, 96, 96));
  // Shrinking by one pixel keeps the frame's right and bottom lines inside the widget.
  p.drawRect(rect().adjusted(0, 0, -1, -1));
  if (text().isEmpty()) return;
  p.setFont(font());
  p.setPen(ToQColor(text_));
  p.drawText(rect(), Qt::AlignCenter, text());
}

void ColourSwatch::mousePressEvent(QMouseEvent* event) {
  // Only a left-button press arms a click; any other press disarms it.
  pressed_ = event->button() == Qt::LeftButton;
  event->accept();
}

void ColourSwatch::mouseReleaseEvent(QMouseEvent* event) {
  // A click needs an armed press and a left release inside the swatch, so dragging out before
  // releasing cancels it.
  const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressed_ = false;
  event->accept();
  if (click) emit Clicked();
}

// colours_ copies the services struct: themes and appearance stay references to shared state, and
// the redraw function is copied.
ColoursControl::ColoursControl(const SettingsPanelServices& services, const ColoursPanelServices& colours,
                               QWidget* parent)
    : SettingsPanel(services,
                    std::make_unique<ColourSettings>(services.registry, colours.themes, colours.appearance), kWidth,
                    kHeight, kLineY, parent),
      colours_(colours) {
  // Panel shading.
  AddHeading("Panel shading", kLeft, kTopHeading, kLeftWidth);
  AddFrame(kShadingFrame);
  // Shading choices take captions 20 to 24 in label4_, one per choice index.
  for (int i = 0; i < 5; ++i)
    AddOptionChoice(Settings::kShadeTheme, 150, RowTop(kShadeRows[static_cast<size_t>(i)]) + kGlyphDrop, 20 + i,
                    kShadeNames[static_cast<size_t>(i)], kHelpShading);
  shadeColour_[0] = AddSwatch("start", 1170, RowTop(4), 660);
  shadeColour_[1] = AddSwatch("end", 1920, RowTop(4), 660);

  // Patch "box" style.
  AddHeading("Patch \"box\" style", kRight, kTopHeading, kRightWidth);
  AddFrame(kBoxFrame);
  const std::array<const char*, 5> boxCaptions = {"Empty", "Stored", "Current", "Copy & Move", "Presets"};
  // Box swatches are indexed like the rules' Swatches(), which RefreshSwatches relies on when it
  // pairs looks[i] with label3_[i].
  for (int i = 0; i < Settings::kSwatchCount; ++i) {
    label3_[static_cast<size_t>(i)] = AddSwatch(boxCaptions[static_cast<size_t>(i)], 2880, RowTop(i), 1230);
    auto* description = new QLabel(QString::fromUtf8(kBoxDescriptions[static_cast<size_t>(i)]), this);
    description->setObjectName(QStringLiteral("Label2"));
    description->move(Px(4215), Px(RowTop(i) + 45));
  }
  // The two check options are recorded as captions 13 and 1.
  AddOptionChoice(Settings::kClearPresets, 5805, RowTop(0) + kGlyphDrop, 13, "Transparent", kHelpBoxes);
  AddOptionChoice(Settings::kHidePresets, 5805, RowTop(1) + kGlyphDrop, 1, "No text", kHelpBoxes);
  for (int i = 0; i < 2; ++i) {
    // The mark swatches carry no text and sit on rows 3 and 4, beside captions kAddedCaption and
    // kAddedCaption + 1.
    patchModColour_[static_cast<size_t>(i)] = AddSwatch("", 5805, RowTop(3 + i), 300);
    AddCaption(Settings::kAddedCaption + i, i == 0 ? "Added" : "Modified", 6195, RowTop(3 + i) + 45);
  }
  auto* hint = new QLabel(QStringLiteral("Click on boxes to change colours"), this);
  hint->setObjectName(QStringLiteral("Label1"));
  hint->move(Px(2880), Px(RowTop(5) + 30));

  // Task panel style.
  AddHeading("Task panel style", kLeft, kBottomHeading, kLeftWidth);
  AddFrame(kTaskFrame);
  // Task panel choices take captions 4 to 6; keep-on-top below takes caption 0 and help id 0.
  for (int i = 0; i < 3; ++i)
    AddOptionChoice(Settings::kPanelTheme, 150, 2535 + 270 * kPanelRows[static_cast<size_t>(i)], 4 + i,
                    kPanelNames[static_cast<size_t>(i)], kHelpPanelTheme);
  AddOptionChoice(Settings::kKeepOnTop, 150, 3465, 0, "Keep main panel on top", 0);

  // Menu & Toolbar style.
  AddHeading("Menu & Toolbar style", kRight, kBottomHeading, kRightWidth);
  AddFrame(kMenuFrame);
  // Menu themes take captions 7 to 12 and emulations 15 to 19, so caption 14 is left unset.
  for (int i = 0; i < 6; ++i)
    AddOptionChoice(Settings::kMenuTheme, kMenuThemeLeft, 2535 + 240 * kMenuRows[static_cast<size_t>(i)], 7 + i,
                    kMenuNames[static_cast<size_t>(i)], kHelpMenuTheme);
  for (int i = 0; i < 5; ++i)
    AddOptionChoice(Settings::kEmulation, kEmulationLeft, 2535 + 240 * kEmulationRows[static_cast<size_t>(i)], 15 + i,
                    kEmulationNames[static_cast<size_t>(i)], kHelpPanelTheme);
  // These row captions belong to no single choice, so AddCaption gives them the event filter
  // rather than making them an option's label.
  CheckLabel* showMenus = AddCaption(Settings::kShowMenusCaption, "Show menus", kGridRowCaptionLeft, kGridMenusTop - 15);
  CheckLabel* showToolbars =
      AddCaption(Settings::kShowToolbarsCaption, "Show toolbars", kGridRowCaptionLeft, kGridToolbarsTop - 15);
  const std::array<const char*, 3> kinds = {"syx", "txt", "zip"};
  for (int k = 0; k < 3; ++k) {
    AddCaption(Settings::kSyxCaption + k, kinds[static_cast<size_t>(k)], kGridFirstColumn + kGridSpacing * k,
               kGridCaptionsTop - 15);
    // Each kind gets two glyphs, one on the menus row and one on the toolbars row, stored under
    // kShowMenuSyx + k and kShowTbarSyx + k respectively.
    for (bool menus : {true, false}) {
      auto* glyph = new CheckGlyph(this);
      glyph->move(Px(kGridFirstColumn + kGridSpacing * k), Px(menus ? kGridMenusTop : kGridToolbarsTop));
      glyph->SetHelpId(kHelpBoxes);
      OptionParts& parts = parts_[static_cast<size_t>((menus ? Settings::kShowMenuSyx : Settings::kShowTbarSyx) + k)];
      parts.images.push_back(glyph);
      // The three boxes of a row share its caption.
      parts.labels.push_back(menus ? showMenus : showToolbars);
    }
  }

  // The buttons below the line.
  setDefaults_ = new Button(this);
  setDefaults_->SetButtonText(QStringLiteral("Defaults"));
  setDefaults_->setGeometry(Px(225), Px(kButtonTop), Px(975), Px(375));
  modifyFont_ = new Button(this);
  modifyFont_->SetButtonText(QStringLiteral("Font"));
  modifyFont_->setGeometry(Px(1455), Px(kButtonTop), Px(975), Px(375));
  AddOkCancel();

  // Every callback is assigned before Start receives parts_, so any of them the rules call from
  // Start is already set.
  ColourSettings& rules = Rules();
  rules.applyFont = [this] {
    ApplyFont(kLabelsFont);
    // Labels are resized for the new font, except swatches, which keep the fixed geometry
    // AddSwatch gave them; the menu group is then re-laid because caption widths have changed.
    for (QLabel* l : findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
      if (!qobject_cast<ColourSwatch*>(l)) l->adjustSize();
    LayOutMenuGroup();
  };
  rules.refreshSwatches = [this] { RefreshSwatches(); };
  rules.redrawPatchBoxes = [this] {
    if (colours_.redrawPatchBoxes) colours_.redrawPatchBoxes();
  };
  rules.repaint = [this] { update(); };
  // Any index but 0 selects the second swatch, so no index can reach past either two-element
  // array.
  rules.showMarkColour = [this](int i, OleColour c) { patchModColour_[i == 0 ? 0 : 1]->SetBackColour(c); };
  rules.showShadeColour = [this](int i, OleColour c) { shadeColour_[i == 0 ? 0 : 1]->SetBackColour(c); };
  rules.chooseColour = [this](OleColour& c) { return ChooseColour(c, this, colours_.themes); };
  rules.chooseFont = [this](LogFont& f, OleColour& c) { return ChooseFontDialog(f, c, window()); };
  rules.pixelsPerInch = [this] { return window()->logicalDpiY(); };
  rules.setAlwaysOnTop = [this](bool onTop) { SetAlwaysOnTop(window(), onTop); };
  rules.Start(parts_);

  for (int o = 0; o < Settings::kOptionCount; ++o) {
    // A copy, so clearing the grid options' labels below affects only what WatchOption sees, while
    // parts_ keeps the shared row captions.
    OptionParts parts = parts_[static_cast<size_t>(o)];
    // The grid's boxes light by their pictures alone.
    if (o >= Settings::kShowMenuSyx) parts.labels.clear();
    WatchOption(parts, rules.OptionObject(static_cast<Settings::Option>(o)));
  }
  for (int i = 0; i < Settings::kSwatchCount; ++i)
    connect(label3_[static_cast<size_t>(i)], &ColourSwatch::Clicked, this, [this, i] { Rules().PickSwatchColour(i); });
  for (int i = 0; i < 2; ++i) {
    connect(patchModColour_[static_cast<size_t>(i)], &ColourSwatch::Clicked, this,
            [this, i] { Rules().PickMarkColour(i); });
    connect(shadeColour_[static_cast<size_t>(i)], &ColourSwatch::Clicked, this,
            [this, i] { Rules().PickShadeColour(i); });
  }
  connect(setDefaults_, &Button::Click, this, [this] { Rules().SetDefaults(); });
  connect(modifyFont_, &Button::Click, this, [this] { Rules().ModifyFont(); });
  connect(OkButton(), &Button::Click, this, [this] { Rules().Ok(); });
}

// AddChoice appends one picture and one label to the option's parts, and that new label becomes
// caption number caption. The caption number must be below kCaptionCount, and the slot holds null
// if the label is not a CheckLabel.
void ColoursControl::AddOptionChoice(Settings::Option o, int32_t left, int32_t top, int caption, const char* text,
                                     int32_t help) {
  OptionParts& parts = parts_[static_cast<size_t>(o)];
  AddChoice(parts, left, top, text, help);
  label4_[static_cast<size_t>(caption)] = dynamic_cast<CheckLabel*>(parts.labels.back());
}

// The caption is stored at label4_[k], replacing anything there, and mouse clicks on it reach
// eventFilter.
CheckLabel* ColoursControl::AddCaption(int k, const char* text, int32_t left, int32_t top) {
  auto* label = new CheckLabel(this);
  label->setText(QString::fromUtf8(text));
  label->move(Px(left), Px(top));
  label->setMouseTracking(true);
  label->installEventFilter(this);
  label4_[static_cast<size_t>(k)] = label;
  return label;
}

// Each column starts at its fixed minimum or kColumnGap right of the widest caption before it,
// whichever is further; for example, if the widest theme caption ends at 4300, the emulation
// column moves from 4245 to 4390.
void ColoursControl::LayOutMenuGroup() {
  auto rightOf = [](const std::vector<CheckRadioLabel*>& labels) {
    int32_t right = 0;
    for (CheckRadioLabel* l : labels) right = std::max(right, l->Bounds().left + l->Bounds().width);
    return right;
  };
  auto moveColumn = [](const OptionParts& parts, int32_t left) {
    for (CheckRadioPicture* p : parts.images) p->SetLeft(left);
    // A caption keeps its kCaptionGap offset from its picture wherever the column moves.
    for (CheckRadioLabel* l : parts.labels) l->SetLeft(left + kCaptionGap);
  };
  const int32_t emulation = std::max(kEmulationLeft, rightOf(parts_[Settings::kMenuTheme].labels) + kColumnGap);
  moveColumn(parts_[Settings::kEmulation], emulation);
  CheckLabel* menus = label4_[Settings::kShowMenusCaption];
  CheckLabel* toolbars = label4_[Settings::kShowToolbarsCaption];
  const int32_t rowCaptions =
      std::max(kGridRowCaptionLeft, rightOf(parts_[Settings::kEmulation].labels) + kColumnGap);
  menus->SetLeft(rowCaptions);
  toolbars->SetLeft(rowCaptions);
  // This is the furthest the first grid column may go so that the third glyph ends 60 twips inside
  // the frame: 2745 + 4800 − 60 − 2 × 345 = 6795, less the glyph's width in twips.
  const int32_t lastFits = kMenuFrame.left + kMenuFrame.width - 60 - CheckGlyph::kSize * kTwipsPerPixel - 2 * kGridSpacing;
  // The first grid column goes kColumnGap right of the wider row caption, but not left of
  // kGridFirstColumn; lastFits caps it, so long captions can be overlapped but the frame's edge is
  // never passed.
  const int32_t first =
      std::min(lastFits, std::max(kGridFirstColumn, std::max(menus->Bounds().left + menus->Bounds().width,
                                                             toolbars->Bounds().left + toolbars->Bounds().width) +
                                                        kColumnGap));
  for (int k = 0; k < 3; ++k) {
    const int32_t column = first + kGridSpacing * k;
    for (int o : {Settings::kShowMenuSyx + k, Settings::kShowTbarSyx + k})
      parts_[static_cast<size_t>(o)].images.front()->SetLeft(column);
    // The kinds' captions stand centred over their columns.
    CheckLabel* c = label4_[static_cast<size_t>(Settings::kSyxCaption + k)];
    // CheckGlyph::kSize is in pixels here, so the centring is done in pixels: the column's pixel
    // left, plus half the glyph, minus half the caption's width, with y unchanged.
    c->move(Px(column) + CheckGlyph::kSize / 2 - c->width() / 2, c->y());
  }
}

ColourSwatch* ColoursControl::AddSwatch(const char* text, int32_t left, int32_t top, int32_t width) {
  auto* swatch = new ColourSwatch(this);
  swatch->setText(QString::fromUtf8(text));
  swatch->setGeometry(Px(left), Px(top), Px(width), Px(kSwatchHeight));
  return swatch;
}

// Returns null for an index outside the option's pictures or for a picture that is not a
// CheckGlyph.
CheckGlyph* ColoursControl::Picture(Settings::Option o, int index) const {
  const auto& images = parts_[static_cast<size_t>(o)].images;
  return index >= 0 && static_cast<size_t>(index) < images.size() ? dynamic_cast<CheckGlyph*>(images[index])
                                                                  : nullptr;
}

void ColoursControl::RefreshSwatches() {
  // Looks and the patch list font are re-read on every call, so the swatches follow changes to
  // either.
  const std::array<SwatchLook, Settings::kSwatchCount> looks = Rules().Swatches();
  const PatchListFont& listFont = colours_.themes.ListFont;
  for (size_t i = 0; i < looks.size(); ++i) {
    ColourSwatch* swatch = label3_[i];
    // The patch boxes' face, weight, italic and size; not their underline or strikethrough.
    QFont f = swatch->font();
    f.setFamily(FaceOf(listFont.Name));
    // A weight of zero or less keeps the swatch's current weight, and others are clamped to Qt's 1
    // to 1000 range; a size of zero or less likewise keeps the current size.
    if (listFont.Weight > 0) f.setWeight(static_cast<QFont::Weight>(std::clamp(listFont.Weight, 1, 1000)));
    f.setItalic(listFont.Italic);
    if (listFont.Size > 0) f.setPointSizeF(listFont.Size);
    swatch->setFont(f);
    swatch->SetTransparent(looks[i].transparent);
    swatch->SetBackColour(looks[i].back);
    swatch->SetTextColour(looks[i].text);
    swatch->setText(QString::fromUtf8(AnsiToUtf8(looks[i].caption)));
  }
}

bool ColoursControl::eventFilter(QObject* watched, QEvent* event) {
  const auto type = event->type();
  // Presses, releases and double clicks on the listed captions are all swallowed, so they never
  // reach the label itself; other events and widgets go to the base filter.
  if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease || type == QEvent::MouseButtonDblClick) {
    for (int k : {Settings::kShowMenusCaption, Settings::kShowToolbarsCaption, Settings::kSyxCaption,
                  Settings::kSyxCaption + 1, Settings::kSyxCaption + 2, Settings::kAddedCaption,
                  Settings::kModifiedCaption}) {
      CheckLabel* caption = label4_[static_cast<size_t>(k)];
      if (watched != caption) continue;
      const auto* me = static_cast<QMouseEvent*>(event);
      // A caption's own click: the left button released over it.
      if (type == QEvent::MouseButtonRelease && me->button() == Qt::LeftButton &&
          caption->rect().contains(me->position().toPoint()))
        Rules().CaptionClick(k);
      return true;
    }
  }
  return SettingsPanel::eventFilter(watched, event);
}

// The factory captures services and colours by value, so each panel it creates gets its own copies
// of both structs.
void RegisterColoursPanel(PanelRegistry& registry, const SettingsPanelServices& services,
                          const ColoursPanelServices& colours) {
  if (registry.Has(kColoursPanel)) return;
  registry.Register(kColoursPanel, [services, colours](QWidget* parent) -> DetailPanel* {
    return new ColoursControl(services, colours, parent);
  });
}

}  // namespace tnr
