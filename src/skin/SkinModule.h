#pragma once

#include "skin/RelativePosition.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>

class iRemotePage;

// What the program knows about the open skin besides its text.
namespace SkinModule {

// ---- Scanned from the text ----------------------------------------------------------------

// Format version: the value of the last version attribute met by the scan.
extern QString SkinVersion;
// The version's major number as the element editing reads it: its first character ("580"
// is 5); a version that does not start with a digit, or none, reads as 0.
int VersionMajor();
// Number of decks; at least 2 after any scan that met a header line.
extern int nbdecks;
// Panel ids, sorted and without duplicates (letter case ignored), or the single "NoPannels" text.
extern QStringList Pannel;
// True when the last scan met a browser element.
extern bool BrowserInXML;
// Browser fonts, sizes and bold flags: 0 its text line, 1 options, 2 widgets.
extern std::array<QString, 3> B_Text_Font;
extern std::array<int, 3> B_Text_Size;
extern std::array<bool, 3> B_Text_Weight;
// Browser colours: 0 the text line, 1 options.
extern std::array<QColor, 2> B_Text_Color;
extern std::array<QColor, 2> B_Selected_Color;
// 0: the text line's stripes; 1: the options line's "over" colour.
extern std::array<QColor, 2> B_Stripes_Color;
// The widgets line's colours: color, facecolor, lightcolor, shadowcolor, highlightcolor,
// darkshadowcolor, trackcolor1, trackcolor2.
extern std::array<QColor, 8> W_Colors;

// ---- Per document -------------------------------------------------------------------------

// True while the open document is a multi-page remote set.
extern bool iRemote;
extern QList<std::shared_ptr<iRemotePage>> Pages;
extern int CurrentPage;
// The project's named constants; absent until Init.
extern std::optional<QMap<QString, QString>> Constants;
// One entry per state picture, in the order Init creates them.
extern QList<RelativePosition> RelativePos;

// Rebuilds the scanned values (and Module1's skin size) by a line scan of the skin text, which
// need not be well-formed. Values the text does not carry keep what they were. Never throws.
void Lecture(const QString& text);

// Resets the relative positions and the constants for a new document.
void Init();

} // namespace SkinModule
