#pragma once
#include <QWidget>

#include "controls/ProgressBarModel.h"
#include "foundation/SystemInfo.h"

namespace tnr {

// The skinned progress bar: a grey one-pixel border, a light track and the filled part in three
// pieces with rounded ends, and a caption over it. It hides itself at 100 % (a new bar starts
// there) and lets pending events run whenever its value changes what it shows, so a long loop
// that sets it keeps the program answering.
class ProgressBar : public QWidget {
  Q_OBJECT
 public:
  explicit ProgressBar(QWidget* parent = nullptr);

  void SetValue(float perCent);
  float Value() const { return model_.Value(); }
  void SetCaption(const QString& caption);
  QString Caption() const;
  // The program font's face and size for the caption.
  void SetFont(const ProgramFont& font);

  const ProgressBarModel& Model() const { return model_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  ProgressBarModel model_;
};

}  // namespace tnr
