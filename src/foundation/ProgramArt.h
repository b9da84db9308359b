#pragma once
#include <QIcon>
#include <QPixmap>
#include <QSize>

namespace tnr {

// The program's own pictures, drawn from small SVGs kept in the code.
QIcon ProgramIcon();

// While one lives, ProgramIcon() hands out the icon it drew first instead of drawing it again for
// each window: the program holds one for as long as it runs. Without one, each call draws afresh.
class SharedProgramIcon {
 public:
  SharedProgramIcon();
  ~SharedProgramIcon();
  SharedProgramIcon(const SharedProgramIcon&) = delete;
  SharedProgramIcon& operator=(const SharedProgramIcon&) = delete;
};
QPixmap ProgramLogo(QSize size);

}  // namespace tnr
