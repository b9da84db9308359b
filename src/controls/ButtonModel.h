#pragma once
#include <cstdint>

namespace tnr {

// Which mouse button a control saw; the skinned controls tell only the left one from the rest.
enum class MouseButton { Left, Other };

// The push button's rules: its face (normal, disabled, held down, pressed, hover), the artwork
// size that fits the control, and what the mouse does to them. Positions are twips of the
// control. The functions that can change the face return true when it must be drawn again.
class ButtonModel {
 public:
  enum Face : int32_t { kNormal = 0, kDisabled = 1, kHeld = 2, kPressed = 3, kHover = 4 };

  // The three artwork sizes in pixels, largest last.
  struct FaceSize {
    int32_t width;
    int32_t height;
  };
  static constexpr FaceSize kSizes[3] = {{49, 21}, {57, 21}, {65, 25}};
  // The caption is 255 twips high whatever the size.
  static constexpr int32_t kCaptionHeight = 255;

  // What a mouse release asks of the control.
  enum class Release { kNothing, kClick, kHelp };

  int32_t FaceState() const { return face_; }
  int32_t SizeSet() const { return sizeSet_; }
  bool HasCapture() const { return capture_; }

  bool Enabled() const { return face_ != kDisabled; }
  bool SetEnabled(bool enabled);
  bool ButtonLockedDown() const { return face_ == kHeld; }
  bool SetButtonLockedDown(bool down);

  // A new control size in twips, at t twips per pixel: picks the largest set that fits (set 0
  // also when none does). True only when the set changed.
  bool Resize(int32_t width, int32_t height, int32_t t);
  // The caption's top in twips: centred on the face of the set in use.
  int32_t CaptionTop(int32_t t) const;

  bool MouseDown(MouseButton button);
  // A pointer move at (x, y) over or, while captured, beside a control of the given size.
  bool MouseMove(int32_t x, int32_t y, int32_t width, int32_t height);
  // The pointer left the control's window: without the capture it would see no more moves.
  bool PointerLeft();
  // A release at (x, y). Without the capture a release beside the control reaches another window
  // and means nothing here. `redraw` tells whether the face changed.
  Release MouseUp(MouseButton button, int32_t x, int32_t y, int32_t width, int32_t height, bool& redraw);

 private:
  bool SetFace(int32_t face);
  bool LoseCapture();

  int32_t face_ = kNormal;
  int32_t sizeSet_ = 0;
  bool capture_ = false;
};

}  // namespace tnr
