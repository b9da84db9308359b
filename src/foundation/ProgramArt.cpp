/*
 * Draws the program's icon and logo from two SVG texts kept in the code, and hands out the style's
 * standard icons. A count of live SharedProgramArt objects decides whether ProgramIcon() and
 * StyleIcon() keep what they made. If they do, it goes into one shared store, made at the first
 * request and deleted when the last of those objects goes. With none alive, each call draws or
 * reads anew. The logo is never kept.
 */
#include "foundation/ProgramArt.h"

#include <QApplication>
#include <QByteArray>
#include <QPainter>
#include <QSvgRenderer>
#include <map>

namespace tnr {

namespace {

// A stomp box seen from above: a rounded body, a knob and a footswitch, with a wave between.
constexpr char kIconSvg[] = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 64">
<defs><linearGradient id="b" x1="0" y1="0" x2="0" y2="1">
<stop offset="0" stop-color="#4a86d8"/><stop offset="1" stop-color="#1c4f9c"/></linearGradient></defs>
<rect x="6" y="4" width="52" height="56" rx="9" fill="url(#b)" stroke="#123a74" stroke-width="2"/>
<circle cx="32" cy="17" r="7" fill="#e9eef6" stroke="#123a74" stroke-width="1.5"/>
<line x1="32" y1="17" x2="32" y2="11" stroke="#123a74" stroke-width="2" stroke-linecap="round"/>
<path d="M13 33 q4.75 -8 9.5 0 t9.5 0 t9.5 0 t9.5 0" fill="none" stroke="#ffffff" stroke-width="3"
 stroke-linecap="round"/>
<rect x="20" y="42" width="24" height="12" rx="3" fill="#d7dde6" stroke="#123a74" stroke-width="1.5"/>
</svg>)svg";

constexpr char kLogoSvg[] = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 240 56">
<path d="M6 30 q7 -16 14 0 t14 0 t14 0" fill="none" stroke="#2a62b4" stroke-width="4" stroke-linecap="round"/>
<text x="58" y="38" font-family="sans-serif" font-size="30" font-weight="bold" fill="#1c4f9c">Tonarium</text>
<text x="60" y="52" font-family="sans-serif" font-size="10" fill="#4a5a70">GT-3 GT-5 GT-6 GT-8 GT-10</text>
</svg>)svg";

// The pixmap is cleared to transparent first, so the parts the SVG leaves bare show what lies
// behind. The renderer scales the viewBox to the whole pixmap.
QPixmap Render(QSvgRenderer& renderer, QSize size) {
  QPixmap pixmap(size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  renderer.render(&p);
  return pixmap;
}

QIcon DrawIcon() {
  // Read once for all the sizes: reading the SVG costs about half as much as drawing it.
  QSvgRenderer renderer{QByteArray(kIconSvg)};
  QIcon icon;
  // Five square sizes from 16 to 64 pixels give the icon a drawn picture near each size a bar or
  // title bar asks for.
  for (int side : {16, 24, 32, 48, 64}) icon.addPixmap(Render(renderer, QSize(side, side)));
  return icon;
}

struct Shared {
  QIcon programIcon;
  std::map<QStyle::StandardPixmap, QIcon> styleIcons;
};
// How many SharedProgramArt objects are alive. The store is made lazily by a request only while
// this is above zero, and the last destructor deletes it.
int sharers = 0;
Shared* shared = nullptr;

}  // namespace

SharedProgramArt::SharedProgramArt() { ++sharers; }

SharedProgramArt::~SharedProgramArt() {
  if (--sharers > 0) return;
  delete shared;
  shared = nullptr;
}

QIcon ProgramIcon() {
  if (sharers == 0) return DrawIcon();
  if (!shared) shared = new Shared;
  if (shared->programIcon.isNull()) shared->programIcon = DrawIcon();
  return shared->programIcon;
}

QIcon StyleIcon(QStyle::StandardPixmap which) {
  if (sharers == 0) return QApplication::style()->standardIcon(which);
  if (!shared) shared = new Shared;
  // try_emplace adds an empty entry only for a picture not asked for before, and added then says
  // to read it from the style this once.
  auto [it, added] = shared->styleIcons.try_emplace(which);
  if (added) it->second = QApplication::style()->standardIcon(which);
  return it->second;
}

QPixmap ProgramLogo(QSize size) {
  QSvgRenderer renderer{QByteArray(kLogoSvg)};
  return Render(renderer, size);
}

}  // namespace tnr
