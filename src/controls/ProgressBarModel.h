#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace tnr {

// A rectangle inside the progress bar, in twips.
struct BarPiece {
  int32_t left = 0;
  int32_t top = 0;
  int32_t width = 0;
  int32_t height = 0;
  bool shown = false;
};

// The progress bar's rules: a one-pixel border around a track, and over the track the filled part
// in three pieces (a left end, a stretched middle and a right end, the ends 480 twips wide), which
// is drawn anew only when its width in whole pixels changes. A value of 100 or more hides the bar.
class ProgressBarModel {
 public:
  static constexpr int32_t kEndWidth = 480;

  ProgressBarModel();

  // Lays the parts out for a control of this size (twips) at px, py twips per pixel.
  void Resize(int32_t width, int32_t height, int32_t px, int32_t py);

  // Sets the value in percent. True when the control must repaint and let pending events run.
  bool SetValue(float perCent);
  float Value() const { return value_; }

  bool Visible() const { return visible_; }
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption) { caption_ = std::move(caption); }

  const BarPiece& Track() const { return track_; }
  // Left end, middle and right end of the filled part.
  const std::array<BarPiece, 3>& Pieces() const { return pieces_; }
  int32_t DrawnWidth() const { return drawnWidth_; }

 private:
  int32_t FilledWidth(float perCent) const;
  void LayOutPieces(int32_t filled);

  float value_ = 100;
  bool visible_ = false;
  std::string caption_;
  int32_t px_ = 15;
  int32_t py_ = 15;
  BarPiece track_;
  std::array<BarPiece, 3> pieces_{};
  int32_t drawnWidth_ = 0;
};

}  // namespace tnr
