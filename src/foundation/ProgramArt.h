#pragma once
#include <QIcon>
#include <QPixmap>
#include <QSize>

namespace tnr {

// The program's own pictures, drawn from small SVGs kept in the code.
QIcon ProgramIcon();
QPixmap ProgramLogo(QSize size);

}  // namespace tnr
