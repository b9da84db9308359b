#include "plugins/weblinks/WebForm.h"

#include <QFocusEvent>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <algorithm>
#include <string>

#include "controls/Button.h"

namespace tnr::linkboard {

namespace {

// The window is designed in twips, 15 to a pixel.
QRect Twips(int left, int top, int width, int height) { return {left / 15, top / 15, width / 15, height / 15}; }
QPoint TwipsAt(int left, int top) { return {left / 15, top / 15}; }

const QColor kPanel(224, 232, 240);
const QColor kLine(79, 119, 192);

// The window's own icon: a globe in the blue of its panel's border.
QIcon WebIcon() {
  QIcon icon;
  for (int size : {16, 32}) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal m = size / 16.0;
    const QRectF ball(m, m, size - 2 * m, size - 2 * m);
    p.setPen(QPen(kLine, m));
    p.setBrush(kPanel);
    p.drawEllipse(ball);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(ball.adjusted(ball.width() * 0.28, 0, -ball.width() * 0.28, 0));
    p.drawLine(QPointF(ball.center().x(), ball.top()), QPointF(ball.center().x(), ball.bottom()));
    p.drawLine(QPointF(ball.left(), ball.center().y()), QPointF(ball.right(), ball.center().y()));
    p.drawLine(QPointF(ball.left() + 2 * m, ball.top() + ball.height() * 0.27),
               QPointF(ball.right() - 2 * m, ball.top() + ball.height() * 0.27));
    p.drawLine(QPointF(ball.left() + 2 * m, ball.bottom() - ball.height() * 0.27),
               QPointF(ball.right() - 2 * m, ball.bottom() - ball.height() * 0.27));
    p.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QLatin1String(name));
  label->setTextFormat(Qt::PlainText);  // an "&" is a plain character here
  return label;
}

Button* MakeButton(QWidget* parent, const char* name, const QString& text, QRect place) {
  auto* button = new Button(parent);
  button->setObjectName(QLatin1String(name));
  button->SetButtonText(text);
  button->setGeometry(place);
  return button;
}

// A hint sized to its text; a text wider than the room left of the window's right edge (a wider
// font than the window was designed with) wraps into a second line there.
void FitHint(QLabel* hint, int windowWidth) {
  const int room = windowWidth - hint->x() - 3;
  const int wide = hint->fontMetrics().horizontalAdvance(hint->text()) + 2;
  hint->setWordWrap(wide > room);
  const int width = std::min(wide, room);
  hint->resize(width, hint->wordWrap() ? hint->heightForWidth(width) : hint->sizeHint().height());
}

// The program keeps the names in Windows-1252: a character it lacks comes back as "?".
bool KeptAsTyped(const QString& name) {
  const std::string ansi = plugins::AnsiOf(name);
  return std::count(ansi.begin(), ansi.end(), '?') == name.count(QLatin1Char('?'));
}

}  // namespace

void ShortcutTextBox::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  if (!hasSelectedText()) end(false);
}

WebForm::WebForm(const plugins::HostObject& host, const plugins::HostFont& font, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      host_(host) {
  setObjectName(QStringLiteral("WebForm"));
  setWindowIcon(WebIcon());
  setFixedSize(Twips(0, 0, 8145, 5880).size());
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  setAutoFillBackground(true);
  // Designed for an 8-point font: the hints end just inside the window's right edge.
  QFont designed = QDialog::font();
  designed.setPointSize(8);
  setFont(designed);

  List1 = new QListWidget(this);
  List1->setObjectName(QStringLiteral("List1"));
  List1->setGeometry(Twips(60, 60, 4575, 3855));
  QPalette listColours = List1->palette();
  listColours.setColor(QPalette::Text, kLine);
  listColours.setColor(QPalette::Base, Qt::white);
  List1->setPalette(listColours);

  Label3 = MakeLabel(this, "Label3", QStringLiteral("Display name"));
  Label3->setGeometry(Twips(90, 4050, 1305, 255));
  Text2 = new ShortcutTextBox(this);
  Text2->setObjectName(QStringLiteral("Text2"));
  Text2->setGeometry(Twips(60, 4320, 4545, 285));
  Label2 = MakeLabel(this, "Label2", QStringLiteral("Location"));
  Label2->setGeometry(Twips(90, 4680, 1245, 255));
  Text1 = new ShortcutTextBox(this);
  Text1->setObjectName(QStringLiteral("Text1"));
  Text1->setGeometry(Twips(60, 4950, 8025, 285));

  Add = MakeButton(this, "Add", QStringLiteral("Add"), Twips(4950, 4290, 735, 315));
  AddHint = MakeLabel(this, "AddHint", QStringLiteral("Adds a new web page shortcut"));
  AddHint->move(TwipsAt(5790, 4350));
  Del = MakeButton(this, "Del", QStringLiteral("Delete"), Twips(4950, 3600, 735, 315));
  DelHint = MakeLabel(this, "DelHint", QStringLiteral("Deletes checked shortcuts"));
  DelHint->move(TwipsAt(5790, 3660));
  OK = MakeButton(this, "OK", QStringLiteral("OK"), Twips(5850, 5400, 975, 375));
  Cancel = MakeButton(this, "Cancel", QStringLiteral("Cancel"), Twips(6900, 5400, 975, 375));
  Del->hide();
  DelHint->hide();

  // The window's load: the host font on its labels and buttons; the hints fit their texts.
  plugins::ApplyHostFont(this, font);
  plugins::ApplyHostFontToControls(this, font);
  FitHint(AddHint, width());
  FitHint(DelHint, width());

  // Nothing is selected until Setup has filled the list.
  Text1->setEnabled(false);
  Text2->setEnabled(false);

  const auto listClick = [this] {
    if (!deleting_) ListClick();
  };
  connect(List1, &QListWidget::currentRowChanged, this, listClick);
  connect(List1, &QListWidget::itemSelectionChanged, this, listClick);
  connect(List1, &QListWidget::itemChanged, this, [this] { ItemChecked(); });
  connect(Text1, &QLineEdit::textChanged, this, &WebForm::TextChanged1);
  connect(Text2, &QLineEdit::textChanged, this, &WebForm::TextChanged2);
  connect(Add, &Button::Click, this, &WebForm::AddClick);
  connect(Del, &Button::Click, this, &WebForm::DelClick);
  connect(OK, &Button::Click, this, &WebForm::OKClick);
  connect(Cancel, &Button::Click, this, &WebForm::CancelClick);
}

WebForm::~WebForm() = default;

const cWebFav* WebForm::WorkItem(int row) const {
  return row >= 0 && row < WorkCount() ? workLinks_[static_cast<size_t>(row)].get() : nullptr;
}

cWebFav* WebForm::Selected() const {
  const int row = List1->currentRow();
  const bool selected = row >= 0 && List1->item(row) && List1->item(row)->isSelected();
  return selected ? const_cast<cWebFav*>(WorkItem(row)) : nullptr;
}

void WebForm::Setup() {
  hostLinks_ = host_.Favourites();
  const int n = hostLinks_.Count();
  for (int i = 1; i <= n; ++i) {
    QObject* item = hostLinks_.Item(i);
    auto link = std::make_unique<cWebFav>();
    if (item) {
      link->SetFilter(item->property("Filter").toInt());
      link->SetName(item->property("Name").toString());
      link->SetURL(item->property("URL").toString());
    }
    workLinks_.push_back(std::move(link));
  }
  List1->clear();
  for (const auto& link : workLinks_) {
    auto* row = new QListWidgetItem(link->Name(), List1);
    row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
    row->setCheckState(Qt::Unchecked);
  }
  if (List1->count() > 0) List1->setCurrentRow(0);
  ListClick();
}

void WebForm::ListClick() {
  cWebFav* link = Selected();
  // With no row selected an edit has nowhere to go: the boxes wait, empty, for a selection.
  Text1->setEnabled(link != nullptr);
  Text2->setEnabled(link != nullptr);
  if (!link) {
    Text1->clear();
    Text2->clear();
    return;
  }
  // Copies first: each setText writes its box back into the item.
  const QString url = link->URL();
  const QString name = link->Name();
  Text1->setText(url);
  Text2->setText(name);
}

void WebForm::TextChanged1(const QString& text) {
  if (cWebFav* link = Selected()) link->SetURL(text);
}

void WebForm::TextChanged2(const QString& text) {
  cWebFav* link = Selected();
  if (!link) return;
  link->SetName(text);
  List1->item(List1->currentRow())->setText(text);
}

void WebForm::ItemChecked() {
  bool any = false;
  for (int row = 0; row < List1->count(); ++row) any = any || List1->item(row)->checkState() == Qt::Checked;
  ShowDelete(any);
}

void WebForm::ShowDelete(bool shown) {
  Del->setVisible(shown);
  DelHint->setVisible(shown);
}

void WebForm::AddClick() {
  workLinks_.push_back(std::make_unique<cWebFav>());
  auto* row = new QListWidgetItem(QString(), List1);
  row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
  row->setCheckState(Qt::Unchecked);
  List1->setCurrentRow(List1->count() - 1);
  // Through the change handlers the new item takes both defaults.
  Text1->setText(QStringLiteral("http://www."));
  Text1->selectAll();
  Text2->setText(QStringLiteral("<blank>"));
  Text2->selectAll();
  Text2->setFocus();
}

void WebForm::DelClick() {
  const cWebFav* selected = Selected();
  deleting_ = true;
  // From the last row up, so that the rows still to be visited keep their places.
  for (int row = List1->count() - 1; row >= 0; --row) {
    if (List1->item(row)->checkState() != Qt::Checked) continue;
    if (workLinks_[static_cast<size_t>(row)].get() == selected) selected = nullptr;
    delete List1->takeItem(row);
    workLinks_.erase(workLinks_.begin() + row);
  }
  int stays = -1;
  for (int row = 0; row < WorkCount(); ++row)
    if (workLinks_[static_cast<size_t>(row)].get() == selected) stays = row;
  List1->setCurrentRow(stays);
  if (stays < 0) List1->clearSelection();
  deleting_ = false;
  ShowDelete(false);
  ListClick();
}

void WebForm::OKClick() {
  // A name the program's list cannot keep is said before it is changed, and may be edited still.
  QStringList changed;
  for (const auto& link : workLinks_)
    if (!KeptAsTyped(link->Name())) changed << QStringLiteral("\"") + link->Name() + QStringLiteral("\"");
  if (!changed.isEmpty() &&
      QMessageBox::question(this, windowTitle(),
                            QStringLiteral("The list of web pages cannot keep some letters of these names; they "
                                           "will show as \"?\":\n") +
                                changed.join(QStringLiteral(", ")) + QStringLiteral("\n\nKeep the names so?"),
                            QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
    return;
  const int m = hostLinks_.Count();
  for (int k = 0; k < m; ++k) hostLinks_.Remove(1);
  // A record the program took is its own from then on; one it refused goes with the holder.
  QObject holder;
  for (const auto& link : workLinks_) {
    auto* record = new cWebFav(&holder);
    record->SetFilter(link->Filter());
    record->SetName(link->Name());
    record->SetURL(link->URL());
    hostLinks_.Add(record);
  }
  workLinks_.clear();
  hostLinks_ = plugins::FavouritesList();
  accept();
}

void WebForm::CancelClick() {
  workLinks_.clear();
  hostLinks_ = plugins::FavouritesList();
  reject();
}

void WebForm::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  QPainter p(this);
  const QRect panel = Twips(0, 15, 8115, 5295);
  p.fillRect(panel, kPanel);
  p.setPen(kLine);
  p.drawRect(panel.adjusted(0, 0, -1, -1));
}

void WebForm::mousePressEvent(QMouseEvent* event) {
  raise();
  activateWindow();
  QDialog::mousePressEvent(event);
}

}  // namespace tnr::linkboard
