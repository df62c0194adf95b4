#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <memory>

class PictureSelection;
class QLabel;
class QPushButton;
class QWidget;

// Program-wide shared state and small routines.
class QTime;

namespace Module1 {

// ---- Shared state ------------------------------------------------------------------------

// Line end used wherever texts are split into lines or joined.
extern QString RC;
// Element filter of the picture highlighter.
extern QString HighlightOption;
// Known actions, sorted: name + "*|*" + description, plus "deck", "temporary" and "reset".
extern QStringList Action_list;
// Text-zone keywords, sorted, and the help text about text zones.
extern QStringList Textzone_list;
extern QString TextzoneHelp;
// Canvas selection colours: the first while SelectionChangeColor is off, the second while on.
extern QColor SelectionColor1;
extern QColor SelectionColor2;
// The canvas selection copied by the copy-selection command.
extern std::shared_ptr<PictureSelection> Copied_Selection;
// The main window's base title.
extern QString mTitle;
// The editor's bookmark bar is shown; the window builds it visible.
extern bool ShowBookmarksBar;
// The manual selection, created at start-up; kept in the settings file.
extern std::shared_ptr<PictureSelection> ManualSelection;
// Last texts of the Find and Replace window.
extern QString FindString;
extern QString ReplaceString;

// Puts the settings the file keeps here (selection colours and switches, the bookmark bar,
// the title and zoom switches) back to the values the program starts with.
void ResetSettingsToStartValues();

// ---- Colours -----------------------------------------------------------------------------

// "#" and six hexadecimal digits (red, green, blue); the "#" is optional, letter case ignored.
QColor Color_HTML_to_Color(const QString& text);
// "#" and six upper-case hexadecimal digits.
QString Color_to_HTML(const QColor& color);

// ---- File names and paths ----------------------------------------------------------------

// Replaces the extension (the dot and up to four characters after it) at the end of a name;
// an empty extension strips it.
QString ReplaceExtension(const QString& name, const QString& extension);
// The path reached from a base folder (the working folder when empty) by a relative path
// whose components are separated by "\" or "/" ("..": the parent). Empty when the path
// climbs above the root. A path starting with "/" is absolute.
QString GetFolderItemRelative(const QString& path, const QString& baseFolder);
// The path of an item relative to the folder of a base file, with the platform's separators;
// the item's absolute path when the two share no root.
QString CreateRelativePath(const QString& item, const QString& base);

// ---- Fitting controls to their texts ------------------------------------------------------

// Height of a label to its word-wrapped text at its current width.
void fixHeight(QLabel& label);
// Width of a label to its text; maxWidth 0 means no limit (otherwise the text becomes the
// help tag). With rightAlign the right edge stays in place.
void fixWidth(QLabel& label, int maxWidth, bool rightAlign);
// Width of a push button to its caption plus 31 pixels, between minWidth and maxWidth
// (0: no maximum; a cut caption becomes the help tag).
void fixWidth(QPushButton& button, int maxWidth, int minWidth, bool rightAlign);

// ---- Texts and notices --------------------------------------------------------------------

// Shows a notice unless all notices are off or the user dismissed this id; true when shown.
bool ShowOnce(const QString& text, int id, int mode, QWidget* owner);
// Trimmed text; above 50 characters: its first 50, "..." and its last 2.
QString TrimLongText(const QString& text);

// ---- Values in one line of XML text -------------------------------------------------------

// The text between `name="` or `name='` (the first occurrence of either, letter case ignored)
// and the next quote of the same kind; empty when absent.
QString XMLStrValue(QStringView line, const QString& name);
// XMLStrValue evaluated by MathsVal, fraction dropped.
int XMLIntValue(QStringView line, const QString& name);

// The text an emulated text zone shows for its format: each word that is a code of the DJ
// application's values (compared whole, letter case ignored) becomes a fixed sample, other words
// are dropped; a format without any code comes back unchanged. The time codes read the local time.
QString ParseTextzoneFormat(const QString& format);
QString ParseTextzoneFormat(const QString& format, const QTime& now);

// ---- Arithmetic expressions ---------------------------------------------------------------

// Value of a whole-number expression with + - * / ^ (powers, then products, then sums, each
// left to right); trailing operators are ignored; a text that is no valid expression gives
// its leading number. Never fails; keeps no state between calls.
double MathsVal(const QString& text);
// Splits a cleaned expression into operators and numbers and evaluates them; sets mathsError
// when the text is no valid expression.
double MathsParse(const QString& text, bool& mathsError);
// Evaluates parallel lists: operators[k] stands in front of numbers[k] (operators[0] is "+").
double MathsCalc(QStringList operators, QStringList numbers);

// ---- Reference lists ----------------------------------------------------------------------

// Rebuilds Action_list from the DJ application's list, else from the shipped one.
void Read_Actions();
// Reads TextzoneHelp and Textzone_list from the text-zone resource.
void Read_Textzone();

// ---- View switches (setters update the main window at once) -------------------------------

bool FullPathInTitle();
void setFullPathInTitle(bool value);
bool UseWideZoom();
void setUseWideZoom(bool value);
bool SelectionChangeColor();
void setSelectionChangeColor(bool value);

// Which wheel direction zooms the canvas in. The canvas reads it as
// CanvasGlobals::Invert_MouseWheel; it lives here so the settings file can reach it.
extern bool Invert_MouseWheel;

} // namespace Module1
