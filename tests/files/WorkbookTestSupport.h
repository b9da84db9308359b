#pragma once
// Shared by the workbook tests: a workbook read back with libzip and Qt's XML reader, its cells as
// text, a recorded progress window, and a spreadsheet program's CSV of a workbook.
#include <gtest/gtest.h>
#include <zip.h>

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "files/ExportProgress.h"
#include "files/XlsxWorkbook.h"

namespace tnr::testing {

struct ReadBook {
  std::string error;             // empty when the workbook was read
  std::vector<SheetCell> cells;  // in the sheet's order; numbers with a date style are kDate
  bool formula = false;          // any cell of the sheet holds a formula
};

inline std::optional<QByteArray> ZipEntry(zip_t* z, const char* name) {
  zip_stat_t st;
  if (zip_stat(z, name, 0, &st) != 0) return std::nullopt;
  zip_file_t* f = zip_fopen(z, name, 0);
  if (!f) return std::nullopt;
  QByteArray bytes(static_cast<qsizetype>(st.size), '\0');
  const zip_int64_t got = zip_fread(f, bytes.data(), st.size);
  zip_fclose(f);
  if (got != static_cast<zip_int64_t>(st.size)) return std::nullopt;
  return bytes;
}

// Stored strings write a character as "_xHHHH_" (an underscore of the text itself as "_x005F_").
inline QString DecodeCharacterCodes(const QString& s) {
  QString out;
  for (qsizetype p = 0; p < s.size(); ++p) {
    if (s[p] == '_' && p + 6 < s.size() && s[p + 1] == 'x' && s[p + 6] == '_') {
      bool ok = false;
      const uint code = s.mid(p + 2, 4).toUInt(&ok, 16);
      if (ok) {
        out += QChar(static_cast<char16_t>(code));
        p += 6;
        continue;
      }
    }
    out += s[p];
  }
  return out;
}

// "F12" -> row 12, column 6.
inline bool CellReference(const QString& ref, int32_t& row, int32_t& column) {
  column = 0;
  qsizetype p = 0;
  while (p < ref.size() && ref[p] >= 'A' && ref[p] <= 'Z')
    column = column * 26 + (ref[p++].unicode() - 'A' + 1);
  bool ok = false;
  row = ref.mid(p).toInt(&ok);
  return ok && column > 0 && row > 0;
}

// The shared strings and the first sheet of an .xlsx file.
inline ReadBook ReadWorkbook(const std::string& path) {
  ReadBook book;
  int err = 0;
  zip_t* z = zip_open(path.c_str(), ZIP_RDONLY, &err);
  if (!z) {
    book.error = "not a zip archive";
    return book;
  }
  const auto strings = ZipEntry(z, "xl/sharedStrings.xml");
  const auto sheet = ZipEntry(z, "xl/worksheets/sheet1.xml");
  zip_close(z);
  if (!sheet) {
    book.error = "no sheet";
    return book;
  }

  std::vector<QString> shared;
  if (strings) {
    QXmlStreamReader x(*strings);
    int depthInSi = 0;
    while (!x.atEnd()) {
      x.readNext();
      if (x.isStartElement() && x.name() == u"si") {
        shared.emplace_back();
        depthInSi = 1;
      } else if (x.isEndElement() && x.name() == u"si") {
        depthInSi = 0;
      } else if (depthInSi && x.isStartElement() && x.name() == u"t") {
        shared.back() += DecodeCharacterCodes(x.readElementText());
      }
    }
    if (x.hasError()) book.error = "shared strings: " + x.errorString().toStdString();
  }

  QXmlStreamReader x(*sheet);
  SheetCell cell;
  QString type;
  bool styled = false;
  while (!x.atEnd()) {
    x.readNext();
    if (x.isStartElement() && x.name() == u"c") {
      cell = SheetCell{};
      if (!CellReference(x.attributes().value("r").toString(), cell.row, cell.column))
        book.error = "bad cell reference";
      type = x.attributes().value("t").toString();
      styled = x.attributes().value("s").toInt() != 0;
    } else if (x.isStartElement() && x.name() == u"f") {
      book.formula = true;
    } else if (x.isStartElement() && x.name() == u"v") {
      const QString v = x.readElementText();
      if (type == "s") {
        const int k = v.toInt();
        if (k < 0 || k >= static_cast<int>(shared.size())) {
          book.error = "string index out of range";
          continue;
        }
        cell.kind = SheetCell::Kind::kText;
        cell.text = shared[k].toStdString();
      } else if (type.isEmpty() || type == "n") {
        cell.kind = styled ? SheetCell::Kind::kDate : SheetCell::Kind::kNumber;
        cell.number = v.toDouble();
      } else {
        book.error = "cell of type " + type.toStdString();
      }
      book.cells.push_back(cell);
    } else if (x.isStartElement() && x.name() == u"is") {
      book.error = "inline string";
    }
  }
  if (x.hasError()) book.error = "sheet: " + x.errorString().toStdString();
  return book;
}

inline std::string NumberText(double v) { return QString::number(v, 'g', 15).toStdString(); }

// One line per cell: row, column and the text, or "(number ...)" / "(date ...)".
inline std::string CellsText(const std::vector<SheetCell>& cells) {
  std::string out;
  for (const SheetCell& c : cells) {
    out += std::to_string(c.row) + "\t" + std::to_string(c.column) + "\t";
    switch (c.kind) {
      case SheetCell::Kind::kText: out += c.text; break;
      case SheetCell::Kind::kNumber: out += "(number " + NumberText(c.number) + ")"; break;
      case SheetCell::Kind::kDate: out += "(date " + NumberText(c.number) + ")"; break;
    }
    out += "\n";
  }
  return out;
}

// The sheet as a picture: one line per row that holds a cell, its number, then the cells of
// columns 1, 2, ... separated by tabs; a number is written "#13", a date "(date 45000.25)".
inline std::string SheetText(const std::vector<SheetCell>& cells) {
  std::map<int32_t, std::map<int32_t, std::string>> rows;
  for (const SheetCell& c : cells) {
    std::string& at = rows[c.row][c.column];
    switch (c.kind) {
      case SheetCell::Kind::kText: at = c.text; break;
      case SheetCell::Kind::kNumber: at = "#" + NumberText(c.number); break;
      case SheetCell::Kind::kDate: at = "(date " + NumberText(c.number) + ")"; break;
    }
  }
  std::string out;
  for (const auto& [row, columns] : rows) {
    out += std::to_string(row);
    int32_t column = 0;
    for (const auto& [k, text] : columns) {
      for (; column < k; ++column) out += "\t";
      out += text;
    }
    out += "\n";
  }
  return out;
}

// The cells by position.
inline std::map<std::pair<int32_t, int32_t>, SheetCell> CellMap(
    const std::vector<SheetCell>& cells) {
  std::map<std::pair<int32_t, int32_t>, SheetCell> m;
  for (const SheetCell& c : cells) m[{c.row, c.column}] = c;
  return m;
}

class RecordedProgress : public ExportProgress {
 public:
  struct Status {
    std::string text;
    int32_t done, total;
  };
  void Open() override { ++opened; }
  void UpdateStatus(const std::string& text, int32_t done, int32_t total) override {
    shown.push_back({text, done, total});
  }
  void Close() override { ++closed; }
  int opened = 0, closed = 0;
  std::vector<Status> shown;
};

// A CSV file split into rows of fields (comma-separated, fields may be quoted with '"').
inline std::vector<std::vector<std::string>> ParseCsv(const std::string& text) {
  std::vector<std::vector<std::string>> rows(1);
  std::string field;
  bool quoted = false;
  for (size_t p = 0; p < text.size(); ++p) {
    const char c = text[p];
    if (quoted) {
      if (c == '"' && p + 1 < text.size() && text[p + 1] == '"') {
        field += '"';
        ++p;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      rows.back().push_back(field);
      field.clear();
    } else if (c == '\n' || c == '\r') {
      if (c == '\r' && p + 1 < text.size() && text[p + 1] == '\n') ++p;
      rows.back().push_back(field);
      field.clear();
      rows.emplace_back();
    } else {
      field += c;
    }
  }
  if (!field.empty() || !rows.back().empty()) rows.back().push_back(field);
  if (rows.back().empty()) rows.pop_back();
  return rows;
}

}  // namespace tnr::testing
