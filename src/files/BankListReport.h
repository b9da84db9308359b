#pragma once
#include <string>

#include "files/TextSink.h"
#include "model/BankContents.h"

namespace tnr {

// Which patch sits in which place of a bank window: one line per bank with the names centred in
// columns as wide as the model's longest name, and a last line for the temporary patch. The model
// is that of the first patch of the collection; `date` (a date value) is printed under the title.
// The title is the window's file name or caption (UTF-8); the text, ANSI, holds it converted.
// The empty text for an empty collection or a first patch of no known model.
std::string BankListText(const std::string& title, const BankContents& window, double date);

// Builds the list, dated now, and hands it to the sink under `title`; nothing for an empty
// collection.
void WriteBankList(const std::string& title, const BankContents& window, TextSink& sink);

}  // namespace tnr
