#pragma once

#include <QString>
#include <array>

class LangDictionary;

// Reads ".lng" language files: the language a file names, and its key and message lines.
class LanguageFileReader
{
public:
    static constexpr int MessageCount = 53;

    // Reads the language name from the first line ("[Lang=" name "]"), or from the second
    // when the first names none. Returns false when the file cannot be read; name() is empty
    // when the file names no language.
    bool readName(const QString& path);
    QString name() const { return mName; }

    // Reads a whole file as UTF-8 (a byte-order mark dropped) with every line end made
    // lineEnd. Returns false when the file cannot be read.
    bool readText(const QString& path, const QString& lineEnd, QString& text);

    // Takes the lines of text (separated by lineEnd) in order: key lines into texts, message
    // lines into messages. Stops at a message line whose number lies outside the table and
    // returns false; what was read before that line stays.
    bool parse(const QString& text, const QString& lineEnd, LangDictionary& texts,
               std::array<QString, MessageCount>& messages);

    // What went wrong, with the line number where there is one.
    QString errorString() const { return mError; }

    // The language name a line gives: from its first "=" to the first "]" (or the second
    // "="), trimmed.
    static QString NameFromLine(const QString& line);

private:
    QString mName;
    QString mError;
};
