#pragma once

#include "platform/TextFile.h"

#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The encoding that a skin text's XML declaration names ('<?xml version="1.0"
// encoding="windows-1252"?>'), read so that a save never writes bytes that contradict it.
namespace XmlDeclaration {

// Where the declared encoding's name stands in a text: the value of the encoding of the
// declaration that opens the text, between its quotes.
struct EncodingName
{
    qsizetype start = -1;
    qsizetype length = 0;
    QString name;

    bool found() const { return start >= 0; }
};

// The encoding name of the declaration at the text's very start; not found when the text does
// not open with a declaration or its declaration names no encoding.
EncodingName Find(QStringView text);

// The name a declaration gives to what the program writes: "UTF-8", "UTF-16", "UTF-32" or
// "windows-1252"; a Named encoding's own name.
QString NameOf(TextFile::Encoding encoding, const QString& name = QString());

// True when the program reads a text that declares this encoding by its own rules rather than
// through a converter: UTF-8, UTF-16, UTF-32, Windows-1252, and ISO-8859-1 and US-ASCII, whose
// texts are read as UTF-8 or Windows-1252 as their bytes allow (the declaration follows what a
// save writes, below).
bool ReadByOwnRules(QStringView declared);

// The encoding name declared at the start of a document's bytes: written in ASCII, or in
// EBCDIC (whose declaration begins with the bytes 4C 6F A7 94); empty when there is none. On a
// line: a declaration at the start of a line counts too (a project holds its skin text after
// a header of its own), the first one within the first 64 KB.
QString DeclaredIn(QByteArrayView bytes, bool onALine = false);
// The same in a text already read.
QString DeclaredIn(QStringView text, bool onALine = false);

// True when a reader that follows the declared name reads the text, written in the encoding,
// as the same text: the name stands for that encoding, or the text is plain ASCII and both
// encodings write ASCII as it is. A file read as Windows-1252 that declares another
// encoding is written with the bytes it had, so its name stands too, unless it is ISO-8859-1,
// US-ASCII or ISO-8859-15 and the text holds a character whose Windows-1252 byte that
// encoding reads as no character or a control (a euro sign under ISO-8859-1), and none whose
// byte it reads as another character of its own (the file's own bytes, which windows-1252
// would read otherwise).
// A Named encoding stands for the name it was read by, in any letter case and with or without
// its separators.
bool Describes(QStringView declared, TextFile::Encoding written, QStringView text,
               const QString& writtenName = QString());

} // namespace XmlDeclaration
