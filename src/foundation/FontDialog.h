#pragma once
#include <QDialog>

#include "foundation/FontChoice.h"

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLabel;

namespace tnr {

// The program's font dialog: face, style, sizes 6 to 14 points, underline, strikeout and text
// colour, with a sample.
class FontDialog : public QDialog {
  Q_OBJECT
 public:
  FontDialog(const FontChoice& start, QWidget* owner);
  FontChoice Choice() const;

  QFontComboBox* FaceBox() const { return face_; }
  QComboBox* StyleBox() const { return style_; }
  QComboBox* SizeBox() const { return size_; }
  QCheckBox* StrikeOutBox() const { return strikeOut_; }
  QCheckBox* UnderlineBox() const { return underline_; }
  QComboBox* ColourBox() const { return colour_; }

 private:
  void ShowSample();

  QFontComboBox* face_;
  QComboBox* style_;
  QComboBox* size_;
  QCheckBox* strikeOut_;
  QCheckBox* underline_;
  QComboBox* colour_;
  QLabel* sample_;
};

// Shows the font dialog starting from logFont and colour, sized at the owner's screen
// resolution. On OK: true, logFont and colour hold the choice; on cancel nothing changes.
bool ChooseFontDialog(LogFont& logFont, OleColour& colour, QWidget* owner);

}  // namespace tnr
