#pragma once
#include <string>
#include <string_view>

namespace tnr {

// What may be handed to the system to open. Addresses come from the user's web shortcuts and
// paths from the recent files and the program folder: the system must never be asked to run a
// program or open a file of a type we do not name.
enum class OpenTarget {
  Refused,
  WebAddress,     // an http or https address
  LocalDocument,  // a local ".htm", ".html", ".pdf" or ".doc" file
};

OpenTarget ClassifyOpenTarget(std::string_view target);

// A web shortcut's address as it is opened: blanks at either end dropped, and "www." (any case)
// given "https://" in front, as a browser's address bar would.
std::string CompleteWebAddress(std::string_view address);

// Whether a window showing `shown` shows the file `path`. Full paths are compared after resolving
// ".", ".." and links, and two names of one file (hard links) are one file, so that one file never
// opens in two windows under two names; letter case still counts. A text that is no full path (a preset window's name) matches only itself.
bool SameDocumentPath(std::string_view shown, std::string_view path);

// A full path with ".", ".." and links resolved as far as the path exists; other texts unchanged.
std::string CanonicalDocumentPath(std::string_view path);

// The whole path of a document from what a dialog, a list, a drop, a window-state entry or a
// command line names, clean (CleanPath): no ".", "..", or doubled separator in what is shown and
// stored. A relative name is taken from `workingFolder` when that is a full path (the folder a
// command line was typed in); anything else gives "": a bare name is never taken as a file of
// whatever folder the program happens to stand in.
std::string DocumentPath(std::string_view given, std::string_view workingFolder = {});

}  // namespace tnr
