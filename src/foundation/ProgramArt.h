#pragma once
#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QStyle>

namespace tnr {

// The program's own pictures, drawn from small SVGs kept in the code.
QIcon ProgramIcon();
QPixmap ProgramLogo(QSize size);
// One of the application style's standard pictures.
QIcon StyleIcon(QStyle::StandardPixmap which);

// While one lives, ProgramIcon() and StyleIcon() hand out again what they drew or read first
// instead of doing it anew for each window and bar (the style reads its pictures from image
// files at each call): the program holds one for as long as it runs. Without one, each call
// draws or reads afresh.
class SharedProgramArt {
 public:
  SharedProgramArt();
  ~SharedProgramArt();
  SharedProgramArt(const SharedProgramArt&) = delete;
  SharedProgramArt& operator=(const SharedProgramArt&) = delete;
};

}  // namespace tnr
