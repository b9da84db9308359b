#pragma once
// The help topics the program raises: the Help buttons of its messages and the right-click help
// of the bank windows' and the editor's controls. Each has its page "<topic>.html" in the help
// folder.

namespace tnr {

// Messages.
constexpr int kHelpTextSavePrompt = 2001;         // save a changed window before it closes?
constexpr int kHelpInitialisationError = 2002;    // the data files did not load
constexpr int kHelpConversionErrors = 2003;       // no conversion warnings to show
constexpr int kHelpUnzipError = 2007;
constexpr int kHelpFileOpenError = 2008;
constexpr int kHelpNoPatchToSave = 2009;
constexpr int kHelpSaveError = 2011;
constexpr int kHelpBufferBusy = 2012;             // a file or a receive still in the way
constexpr int kHelpNoPatchSelected = 2013;        // a patch add-in needs a patch
constexpr int kHelpUnknownFileType = 2014;
constexpr int kHelpNoPatchToConvert = 2022;       // "Convert to text" needs a patch
constexpr int kHelpInternetQuestion = 2025;       // the update check goes online
constexpr int kHelpWorkbookLayoutMissing = 2027;

// The bank window and its sub-windows.
constexpr int kHelpCategoryWindow = 1427;
constexpr int kHelpInfoButton = 1701;             // the details panel's five buttons, in order
constexpr int kHelpGlobalsButton = 1702;
constexpr int kHelpHarmonistButton = 1703;
constexpr int kHelpAutoRiffButton = 1704;
constexpr int kHelpErrorsButton = 1705;
constexpr int kHelpImportedFrom = 1706;
constexpr int kHelpBlockStates = 1709;
constexpr int kHelpPatchNumberName = 1711;
constexpr int kHelpPatchDate = 1712;
constexpr int kHelpDustbin = 1713;
constexpr int kHelpMidiLamp = 1714;
constexpr int kHelpPatchNotes = 1715;
constexpr int kHelpFileCreatedOn = 1751;
constexpr int kHelpFileCreatedBy = 1752;
constexpr int kHelpLastSavedOn = 1753;
constexpr int kHelpLastSavedBy = 1754;
constexpr int kHelpOtherInfo = 1755;
constexpr int kHelpAutoRiffValues = 1760;
constexpr int kHelpOutputSelect = 1770;
constexpr int kHelpGlobalEq = 1771;
constexpr int kHelpGlobalHighEq = 1772;
constexpr int kHelpOutputSettings = 1773;         // GT-5 speaker simulator, GT-10 output choice
constexpr int kHelpNsThreshold = 1774;
constexpr int kHelpGlobalLevels = 1775;
constexpr int kHelpHarmonyValues = 1790;

// The patch editor: the window (F1 and every control without a topic of its own), the type
// selector and the assign selector above the page.
constexpr int kHelpEditor = 1800;
constexpr int kHelpEditorTypes = 1805;
constexpr int kHelpEditorAssigns = 1806;

// Every topic above.
inline constexpr int kHelpTopics[] = {
    kHelpTextSavePrompt,  kHelpInitialisationError, kHelpConversionErrors,  kHelpUnzipError,
    kHelpFileOpenError,   kHelpNoPatchToSave,       kHelpSaveError,         kHelpBufferBusy,
    kHelpNoPatchSelected, kHelpUnknownFileType,     kHelpNoPatchToConvert,  kHelpInternetQuestion,
    kHelpWorkbookLayoutMissing,
    kHelpCategoryWindow,  kHelpInfoButton,          kHelpGlobalsButton,     kHelpHarmonistButton,
    kHelpAutoRiffButton,  kHelpErrorsButton,        kHelpImportedFrom,      kHelpBlockStates,
    kHelpPatchNumberName, kHelpPatchDate,           kHelpDustbin,           kHelpMidiLamp,
    kHelpPatchNotes,      kHelpFileCreatedOn,       kHelpFileCreatedBy,     kHelpLastSavedOn,
    kHelpLastSavedBy,     kHelpOtherInfo,           kHelpAutoRiffValues,    kHelpOutputSelect,
    kHelpGlobalEq,        kHelpGlobalHighEq,        kHelpOutputSettings,    kHelpNsThreshold,
    kHelpGlobalLevels,    kHelpHarmonyValues,
    kHelpEditor,          kHelpEditorTypes,         kHelpEditorAssigns,
};

}  // namespace tnr
