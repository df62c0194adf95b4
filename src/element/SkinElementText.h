#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Reading one element of the skin text the way the canvas and the editor meet: by tag and
// attribute, on the text as the user typed it, which need not be well-formed XML.
namespace SkinElementText {

// Offset of the start tag "<name" at or after from, letter case ignored; -1 when there is none.
// A prefix of a longer tag name ("<down" in "<downselected") is no match, nor a tag inside a
// comment or a CDATA section.
int FindTag(const QString& text, const QString& name, int from = 0);

// The tag that opens at offset start: up to and including its ">" (a ">" inside a quoted value
// ends nothing), or up to where it stops when it lost its ">".
QString TagAt(const QString& text, int start);

// The value of the attribute name in one tag as written, between either quotes or without
// quotes. Absent: no value (nor for a value without quotes that holds a quote).
std::optional<QString> Attribute(const QString& tag, const QString& name);

// The name of the first tag of a line (its first markup; empty when that is no tag).
QString FirstTagName(const QString& line);

// The lines of a text whose line ends may be CR, LF or CR LF.
QStringList Lines(const QString& text);

// A language text with its first placeholder replaced.
QString ReplaceFirst(const QString& text, const QString& placeholder, const QString& value);

} // namespace SkinElementText
