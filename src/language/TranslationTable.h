#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

// One row of the translation editor: a section line of the English reference (empty key), or
// a key with its English text and the translation being written.
struct TranslationRow
{
    QString Key;
    QString English;
    QString Translation;
};

// The translation editor's rows without any widget: filled from the English reference file,
// checked after each edit, written as a language file and filled again from one.
class TranslationTable
{
public:
    // How a row is shaded; a later kind covers an earlier one.
    enum class Shade {
        Plain,
        Section,       // a section row
        SameAsEnglish, // the translation is still the English text
        Missing,       // no translation, once a file was opened or saved
    };

    // What an opened language file holds, before it replaces anything.
    struct OpenedFile
    {
        // The name its "lang=" line gives; none when it has no such line.
        std::optional<QString> LanguageName;
        // Key and value of every key line, in file order.
        QList<QPair<QString, QString>> Values;
    };

    QList<TranslationRow> Rows;
    // Row numbers of the section rows. Row 0 always counts as one, so it may appear twice.
    QList<int> Headers{0};

    // Rows from the reference text: one per non-blank line, section lines in the English column.
    void Fill(const QString& referenceText);
    bool IsSection(int row) const { return Headers.contains(row); }
    Shade Shading(int row, bool fileOpened) const;
    // The next key row below a row; -1 when only section rows (or nothing) follow.
    int NextKeyRow(int row) const;

    // The messages a translation raises against its English text, in the order they are
    // shown; none when it passes. They only inform: nothing is rejected.
    static QStringList Check(const QString& english, const QString& translation);
    // Occurrences of a token, letter case ignored, without overlaps.
    static int CountToken(const QString& text, const QString& token);

    // The first letter of a translation follows the English text's first word; the rest of
    // the translation keeps its letters.
    static QString Capitalise(const QString& english, const QString& translation);
    // " xml " and " bmp ", in any letter case between two spaces, become " XML " and " BMP ".
    static QString RestoreWords(const QString& line);

    // The lines of the language file for these rows, language line first.
    QStringList SaveLines(const QString& languageName) const;
    // Writes the file in one piece (UTF-8, no byte-order mark, each line ended by lineEnd).
    // False with a reason when it could not be written; an existing file is then untouched.
    bool Save(const QString& path, const QString& languageName, const QString& lineEnd,
              QString* error = nullptr) const;

    // Reads a language file as the editor takes it. Nothing in the table changes.
    static OpenedFile Parse(const QString& text);
    // False with a reason when the file cannot be read or is far too large for a language file.
    static bool Read(const QString& path, OpenedFile& file, QString* error = nullptr);
    static constexpr qint64 MaxFileBytes = 16 * 1024 * 1024;
    // Replaces every translation by the file's value for its key (letter case ignored), or
    // empties it.
    void Apply(const OpenedFile& file);

    // The text between a line's first and second "=" (the rest when it has only one).
    static QString ValueOf(const QString& line);
    // First character "[" and last character, after trimming, "]".
    static bool IsSectionLine(const QString& line);
};
