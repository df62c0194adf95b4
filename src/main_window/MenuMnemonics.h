#pragma once

#include <QChar>
#include <QString>

// The menu bar's keyboard letters (Alt with the letter underlined in a menu's caption).
namespace MenuMnemonics {

// The letter a caption marks with "&" (in lower case), or a null character when it marks none.
// "&&", and an "&" before anything but a letter or a digit, are the ampersand itself.
QChar MarkedLetter(const QString& caption);

// The caption with one letter marked: the letter it marks already when that one is not taken,
// else the first letter of its text that is not taken. A caption with no free letter comes back
// with no mark. The chosen letter is added to taken (lower case).
QString WithMnemonic(const QString& caption, QString& taken);

// Outside text (a line of the skin, a file's name) as a menu entry's text that shows it whole:
// every "&" doubled, so that the menu marks no letter and shows each "&" as written.
QString Literal(const QString& text);

} // namespace MenuMnemonics
