// Pictures of bank windows as a user meets them: a user window of each model and a preset
// window, in two themes, saved under the build folder for a person to look at.
#include "PictureRig.h"
#include "SyxFormTestSupport.h"
#include "controls/XPSlider.h"
#include "foundation/FontChoice.h"

namespace tnr::testing {
namespace {

using FormPictureRig = WithProgramLook<FormRig>;

struct Look {
  const char* name;
  int32_t menuTheme;
  int32_t systemTheme;
  int32_t shading;
};
constexpr Look kLooks[] = {{"office2003", 2, 4, 0}, {"office2007", 5, 3, 3}};

void ApplyLook(FormPictureRig& rig, const Look& look) {
  rig.themes.CurrentMenuTheme = look.menuTheme;
  rig.themes.CurrentSystemTheme = look.systemTheme;
  rig.themes.CurrentShadingScheme = look.shading;
  rig.themes.SetShadingColours();
}

struct Placed {
  const char* file;
  int32_t bank, num;
};

const std::vector<Placed>& PatchesOf(int32_t model) {
  static const std::map<int32_t, std::vector<Placed>> kPlaced = {
      {kGT3, {{"gt3/patch-650-1.syx", 0, 0}, {"gt3/patch-650-2.syx", 0, 2}, {"gt3/patch-650-1.syx", 2, 1}}},
      {kGT5, {{"gt5/patch-654-1.syx", 0, 0}, {"gt5/patch-654-1.syx", 0, 4}, {"gt5/patch-654-1.syx", 1, 2}}},
      {kGT6, {{"gt6/patch-898-1.syx", 0, 0}, {"gt6/patch-898-1.syx", 0, 3}, {"gt6/patch-898-1.syx", 3, 1}}},
      {kGT8, {{"gt8/patch-1241-1.syx", 0, 0}, {"gt8/patch-1241-1.syx", 1, 1}, {"gt8/patch-1241-1.syx", 128, 0}}},
      {kGT10, {{"gt10/patch-2045-1.syx", 0, 0}, {"gt10/patch-2045-2.syx", 0, 1}, {"gt10/patch-1763-1.syx", 2, 3}}},
  };
  return kPlaced.at(model);
}

TestForm& UserWindowOf(FormPictureRig& rig, int32_t model) {
  TestForm& f = rig.UserForm(model, {});
  for (const Placed& p : PatchesOf(model))
    f.Document().AppendPatch(std::make_unique<cPatch>(FixturePatch(p.file, p.bank, p.num)));
  f.Document().RebuildPatchMap();
  f.Document().SetWindowCaption();
  f.Document().DrawPatchBoxes();
  f.Commands().ClickPatch(0, 0);
  return f;
}

TEST(SyxFormPictures, UserWindowsOfEachModelAndAPresetWindow) {
  for (const Look& look : kLooks) {
    FormPictureRig rig;
    ApplyLook(rig, look);
    for (int32_t model : kAllModels) {
      TestForm& f = UserWindowOf(rig, model);
      f.resize(f.width(), 420);
      f.show();
      SavePicture(f, QString("bank-gt%1-%2.png").arg(model).arg(look.name));
      // The grid, its scroll bar and the details panel sit side by side within the window.
      EXPECT_LE(f.Details()->x() + f.Details()->width(), f.centralWidget()->width());
      EXPECT_EQ(f.Grid().x() + f.Grid().width(), f.ScrollBar().x());
    }
    TestForm& presets = rig.PresetForm(kGT10);
    presets.SetPatchIndex(6);
    presets.resize(presets.width(), 420);
    presets.show();
    SavePicture(presets, QString("bank-presets-gt10-%1.png").arg(look.name));
  }
}

// How many pixel rows the letters of `text` cover, written in `font`.
int InkHeight(const QFont& font, const QString& text) {
  QImage drawn(400, 100, QImage::Format_ARGB32_Premultiplied);
  drawn.fill(Qt::transparent);
  {
    QPainter p(&drawn);
    p.setFont(font);
    p.drawText(QPoint(10, 70), text);
  }
  int top = drawn.height(), bottom = -1;
  for (int y = 0; y < drawn.height(); ++y)
    for (int x = 0; x < drawn.width(); ++x)
      if (qAlpha(drawn.pixel(x, y)) > 0) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  return bottom - top + 1;
}

// Every name stands in its box with at least two pixels of the box's own colour between its
// letters and the outline at the sides, and one above and below, at every size the font dialog offers, plain and bold: the longest
// names of the narrow GT-5 boxes and of the wide GT-8 ones, and names with the letters that reach
// highest and lowest. A name that fits is written at its full height. Measured on the window as
// drawn: the letters are what changes in the box when its name is taken away.
TEST(SyxFormPictures, EveryNameKeepsClearOfItsBoxAtEveryFontSize) {
  struct Case {
    int32_t model;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {kGT5, {"BLUES OD CR", "WWWWWWWWWWW", "INIT PATCH", "(Mgjpqy|_Q)"}},
      {kGT8, {"BLUES OD CRUNCH", "WWWWWWWWWWWWWWWW", "INIT PATCH", "(Mgjpqy|_Q[]}{)"}},
  };
  std::vector<std::string> crowded;
  for (const Case& c : cases)
    for (int size = kFontDialogSmallest; size <= kFontDialogLargest; ++size)
      for (const int32_t weight : {400, 700}) {
        FormPictureRig rig;
        rig.font.Size = static_cast<float>(size);
        rig.font.Weight = weight;
        std::vector<Place> places;
        for (size_t i = 0; i < c.names.size(); ++i) places.push_back({1, static_cast<int32_t>(i), false, c.names[i]});
        TestForm& f = rig.UserForm(c.model, places);
        PatchList& grid = f.Grid();
        // The names as the patches hold them, in the unit's letters.
        std::vector<QString> held;
        for (size_t i = 0; i < c.names.size(); ++i)
          held.push_back(QString::fromLatin1(f.Document().onePatch(static_cast<int32_t>(i + 1))->Name().c_str()));
        const QImage named = grid.grab().toImage().convertToFormat(QImage::Format_RGB32);
        for (size_t i = 0; i < c.names.size(); ++i) f.Document().onePatch(static_cast<int32_t>(i + 1))->SetName("");
        grid.DrawPatchBoxes();
        const QImage blank = grid.grab().toImage().convertToFormat(QImage::Format_RGB32);
        for (size_t i = 0; i < c.names.size(); ++i) {
          const std::string what = "GT-" + std::to_string(c.model) + " \"" + held[i].toStdString() + "\" at " +
                                   std::to_string(size) + " pt" + (weight > 400 ? " bold" : "");
          // The outline is the box's outermost ring.
          const QRect box = grid.BoxRect(1, static_cast<int32_t>(i));
          const QRect room = box.adjusted(3, 2, -3, -2);
          QRect letters;
          for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
              if (named.pixel(x, y) != blank.pixel(x, y)) letters |= QRect(x, y, 1, 1);
          if (letters.isNull()) {
            crowded.push_back(what + " is not written");
            continue;
          }
          if (!room.contains(letters))
            crowded.push_back(what + " reaches its box's edge (letters " + std::to_string(letters.left() - box.left()) +
                              ".." + std::to_string(letters.right() - box.left()) + " by " +
                              std::to_string(letters.top() - box.top()) + ".." + std::to_string(letters.bottom() - box.top()) +
                              " in a box of " + std::to_string(box.width()) + " by " + std::to_string(box.height()) + ")");
          // Not set smaller than the room asks: as high as the letters are in the font, or
          // nearly the room's height.
          QFont font(QApplication::font().family());
          font.setPointSizeF(size);
          font.setWeight(static_cast<QFont::Weight>(weight));
          const int natural = InkHeight(font, held[i]);
          if (letters.height() < (natural <= room.height() ? natural - 1 : room.height() - 2))
            crowded.push_back(what + " is set smaller than it needs (" + std::to_string(letters.height()) +
                              " pixels high, " + std::to_string(natural) + " in its font)");
        }
        if (c.model == kGT8 && (size == 8 || size == 10 || size == 14) && weight == 400) {
          for (size_t i = 0; i < c.names.size(); ++i) f.Document().onePatch(static_cast<int32_t>(i + 1))->SetName(c.names[i]);
          grid.DrawPatchBoxes();
          SavePicture(grid, QString("grid-names-gt8-%1pt.png").arg(size));
        }
      }
  for (const std::string& c : crowded) ADD_FAILURE() << c;
}

}  // namespace
}  // namespace tnr::testing
