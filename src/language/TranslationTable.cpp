/*
 * Holds the translation editor's rows and turns them into a language file and back. Fill builds
 * the rows from the English reference and has to come first, since Apply only sets translations of
 * rows already there and SaveLines walks those rows in order. Opening a file goes through Read,
 * which parses and judges it without touching the table, and then Apply. Shading and NextKeyRow
 * depend on Headers, the row numbers that Fill records. Check only compares texts; Capitalise and
 * RestoreWords act on the output lines, so the rows keep what was typed.
 */
#include "language/TranslationTable.h"

#include "platform/FileWriter.h"
#include "platform/Strings.h"
#include "platform/TextFile.h"
#include "skin/Module1.h"

#include <QFileInfo>
#include <QHash>

namespace {

QString firstWord(const QString& text)
{
    const qsizetype space = text.indexOf(QLatin1Char(' '));
    return space < 0 ? text : text.left(space);
}

// Upper- or lower-cases the first letter at or after a position, leaving every other
// character alone.
QString withFirstLetter(QString text, qsizetype from, bool upper)
{
    // Quotes, digits or signs in front are skipped; a text without a letter comes back unchanged.
    for (qsizetype i = from; i < text.size(); ++i) {
        if (text.at(i).isLetter()) {
            text[i] = upper ? text.at(i).toUpper() : text.at(i).toLower();
            break;
        }
    }
    return text;
}

QString missingLine(qsizetype english, qsizetype translated)
{
    return Module1::RC + QString::number(english - translated) + QStringLiteral(" missing.");
}

QString tokenMessage(const QString& token, int english, int translated)
{
    return QStringLiteral("The translated text needs to have the same amount of \"") + token +
           QStringLiteral("\" strings as the original text.") + missingLine(english, translated);
}

} // namespace

bool TranslationTable::IsSectionLine(const QString& line)
{
    // The start is tested untrimmed, so an indented "[" makes no section line, while blanks after
    // the "]" do no harm.
    return line.startsWith(QLatin1Char('[')) && line.trimmed().endsWith(QLatin1Char(']'));
}

QString TranslationTable::ValueOf(const QString& line)
{
    const qsizetype first = line.indexOf(QLatin1Char('='));
    if (first < 0)
        return QString();
    const qsizetype second = line.indexOf(QLatin1Char('='), first + 1);
    return second < 0 ? line.mid(first + 1) : line.mid(first + 1, second - first - 1);
}

void TranslationTable::Fill(const QString& referenceText)
{
    const QStringList lines = TextFile::SplitLines(referenceText);
    for (const QString& line : lines) {
        if (line.trimmed().isEmpty())
            continue;
        TranslationRow row;
        if (IsSectionLine(line)) {
            row.English = line.trimmed();
            // Taken before the row is appended, so the size is the index this row is about to get.
            Headers.append(int(Rows.size()));
        } else {
            const qsizetype equals = line.indexOf(QLatin1Char('='));
            // A line without "=" becomes a key row with an empty English text.
            row.Key = equals < 0 ? line : line.left(equals);
            row.English = ValueOf(line).trimmed();
        }
        Rows.append(row);
    }
}

TranslationTable::Shade TranslationTable::Shading(int row, bool fileOpened) const
{
    if (row < 0 || row >= Rows.size())
        return Shade::Plain;
    const TranslationRow& r = Rows.at(row);
    Shade shade = Shade::Plain;
    if (IsSection(row))
        shade = Shade::Section;
    // Two empty texts are equal as well, so rows without English text are kept out.
    if (!r.English.isEmpty() && Strings::EqualsCI(r.English, r.Translation))
        shade = Shade::SameAsEnglish;
    if (fileOpened && r.Translation.isEmpty() && !r.English.isEmpty() && !r.Key.isEmpty())
        shade = Shade::Missing;
    return shade;
}

int TranslationTable::NextKeyRow(int row) const
{
    // A start from -1 works too, but row 0 is not returned while Headers keeps its initial 0.
    for (int next = row + 1; next < Rows.size(); ++next) {
        if (!IsSection(next))
            return next;
    }
    return -1;
}

int TranslationTable::CountToken(const QString& text, const QString& token)
{
    // An empty token is found at every position and would keep the loop below running for ever.
    if (token.isEmpty())
        return 0;
    int count = 0;
    qsizetype at = text.indexOf(token, 0, Qt::CaseInsensitive);
    while (at >= 0) {
        ++count;
        at = text.indexOf(token, at + token.size(), Qt::CaseInsensitive);
    }
    return count;
}

QStringList TranslationTable::Check(const QString& english, const QString& translation)
{
    QStringList messages;
    if (translation.isEmpty())
        return messages;
    // The full product name is counted first, so that a translation holding only the short
    // name is told about the full one and nothing else.
    for (const QString& token : {QStringLiteral("Vexlor Tool"), QStringLiteral("Vexlor")}) {
        const int e = CountToken(english, token);
        const int t = CountToken(translation, token);
        // A mismatch ends the whole check, so the counts below are reported only once the product
        // names agree.
        if (e != t)
            return {tokenMessage(token, e, t)};
    }
    const QString skin = QStringLiteral("Skin");
    if (const int e = CountToken(english, skin), t = CountToken(translation, skin); e != t)
        messages << tokenMessage(skin, e, t);
    const QString newLine = QStringLiteral("\\n");
    if (const int e = CountToken(english, newLine), t = CountToken(translation, newLine); e != t)
        messages << QStringLiteral(
                        "The translated text needs to have the same amount of new lines: \"\\n\" as "
                        "the original text.") +
                        missingLine(e, t);
    const QString percent = QStringLiteral("%");
    // Only the signs are counted: "%1 of %2" against "%2 / %1" gives 2 and 2, so the order may
    // change.
    if (const int e = CountToken(english, percent), t = CountToken(translation, percent); e != t)
        messages << QStringLiteral(
                        "The translated text needs to have the same amount of variables: \"%...\" as "
                        "the original text.") +
                        missingLine(e, t);
    if (Strings::EqualsCI(english, QStringLiteral("Translated by Quorim")) &&
        translation.contains(QLatin1String("Quorim"), Qt::CaseInsensitive))
        messages << QStringLiteral("You must put your name or nickname instead of Quorim");
    return messages;
}

QString TranslationTable::Capitalise(const QString& english, const QString& translation)
{
    // Capitals sort before small letters, so a title-cased form smaller than the word means the
    // word starts small: "Open" < "open", and the translation is then lowered too.
    const QString e1 = firstWord(english);
    const QString t1 = firstWord(translation);
    // Only the first letter follows the English text: lowering or title-casing more would
    // destroy the capitals of names and product words elsewhere in the translation.
    if (Strings::TitleCase(e1) < e1)
        return withFirstLetter(translation, 0, false);
    // Raises only a translation that starts small: English "Save" turns "sichern" into "Sichern".
    if (e1 == Strings::TitleCase(e1) && Strings::TitleCase(t1) < t1)
        return withFirstLetter(translation, 0, true);
    return translation;
}

QString TranslationTable::RestoreWords(const QString& line)
{
    QString out = line;
    // Searching without regard to case and writing the same word back is what restores the
    // capitals; the spaces keep words such as "xmlns" out.
    out.replace(QLatin1String(" XML "), QLatin1String(" XML "), Qt::CaseInsensitive);
    out.replace(QLatin1String(" BMP "), QLatin1String(" BMP "), Qt::CaseInsensitive);
    return out;
}

QStringList TranslationTable::SaveLines(const QString& languageName) const
{
    QStringList lines;
    lines << QStringLiteral("[Lang=") + languageName.trimmed() + QLatin1Char(']');
    for (const TranslationRow& row : Rows) {
        // The reference's own language line is replaced by the one above.
        if (row.English.contains(QLatin1String("Lang="), Qt::CaseInsensitive))
            continue;
        // Section lines are copied as they stand, while a key without a translation is left out of
        // the file altogether.
        if (row.English.contains(QLatin1Char('[')) && row.Key.isEmpty())
            lines << row.English;
        else if (!row.Translation.trimmed().isEmpty())
            lines << row.Key + QLatin1Char('=') + Capitalise(row.English, row.Translation);
    }
    // Whole lines pass through, so a key holding " xml " is changed as well.
    for (QString& line : lines)
        line = RestoreWords(line);
    return lines;
}

bool TranslationTable::Save(const QString& path, const QString& languageName, const QString& lineEnd,
                            QString* error) const
{
    FileWriter file(path);
    if (!file.open()) {
        if (error)
            *error = file.error();
        return false;
    }
    const QByteArray end = lineEnd.toUtf8();
    for (const QString& line : SaveLines(languageName)) {
        // A failed write merely ends the loop; the result and the reason are taken from commit,
        // which therefore has to run after it too.
        if (!file.write(line.toUtf8()) || !file.write(end))
            break;
    }
    if (!file.commit()) {
        if (error)
            *error = file.error();
        return false;
    }
    return true;
}

TranslationTable::OpenedFile TranslationTable::Parse(const QString& text)
{
    OpenedFile file;
    const QStringList lines = TextFile::SplitLines(text);
    for (const QString& line : lines) {
        if (line.trimmed().isEmpty())
            continue;
        // Looked for before the section test, which would skip "[Lang=French]". With several such
        // lines the last one gives the name.
        if (line.contains(QLatin1String("lang="), Qt::CaseInsensitive)) {
            QString name = ValueOf(line);
            const qsizetype close = name.indexOf(QLatin1Char(']'));
            if (close >= 0)
                name.remove(close, 1);
            file.LanguageName = name;
        }
        if (IsSectionLine(line))
            continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        file.Values.append({equals < 0 ? line : line.left(equals), ValueOf(line)});
    }
    return file;
}

bool TranslationTable::Read(const QString& path, OpenedFile& file, QString* error)
{
    const QFileInfo info(path);
    // Asked before reading, so an oversized file never gets into memory.
    if (info.isFile() && info.size() > MaxFileBytes) {
        if (error)
            *error = QStringLiteral("The file is too large to be a language file.");
        return false;
    }
    QString text;
    if (!TextFile::ReadText(path, text, error))
        return false;
    // A picture or program opened by mistake is said to be what it is not, rather than
    // emptying every translation.
    OpenedFile parsed = Parse(text);
    // A language name alone is enough to be accepted, even without key lines.
    if (text.contains(QChar(0)) || (parsed.Values.isEmpty() && !parsed.LanguageName)) {
        if (error)
            *error = QStringLiteral("\"%1\" is not a language file: it holds no \"key=text\" lines.")
                         .arg(info.fileName());
        return false;
    }
    // Assigned only after the tests have passed, so the caller's object keeps its content on
    // failure.
    file = std::move(parsed);
    return true;
}

void TranslationTable::Apply(const OpenedFile& file)
{
    // Every row of a key, letter case ignored, so each file line finds its rows at once.
    QHash<QString, QList<int>> rowsOfKey;
    // All translations are emptied first, so rows whose key the file lacks end up blank.
    for (int i = 0; i < Rows.size(); ++i) {
        Rows[i].Translation.clear();
        // Section rows have no key, and a file line without one fills nothing.
        if (!Rows.at(i).Key.isEmpty())
            rowsOfKey[Rows.at(i).Key.toCaseFolded()].append(i);
    }
    for (const auto& [key, value] : file.Values) {
        // When the file repeats a key, the later line overwrites the earlier one in all its rows.
        const auto found = rowsOfKey.constFind(key.toCaseFolded());
        if (found == rowsOfKey.constEnd())
            continue;
        for (int row : *found)
            Rows[row].Translation = value;
    }
}
