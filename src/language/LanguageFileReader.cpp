/*
 * Takes a language file apart in separate steps: readName looks only at the head of the file,
 * readText fetches the whole text with uniform line ends, and parse sorts its lines into keys and
 * numbered messages. parse splits at exactly the lineEnd it is given, so it needs the same one
 * that readText was called with. Each of the three clears the error text first and sets it before
 * returning false.
 */
#include "language/LanguageFileReader.h"

#include "language/LangDictionary.h"
#include "platform/Strings.h"
#include "platform/TextFile.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace {

// The part of a line between its first and its second "=" (to the end without a second);
// empty without any "=".
QString betweenEquals(const QString& line)
{
    const qsizetype first = line.indexOf(QLatin1Char('='));
    if (first < 0)
        return QString();
    // A value ends at a second "=": "Open=Open file=x" gives "Open file", so no text can itself
    // contain that sign.
    const qsizetype second = line.indexOf(QLatin1Char('='), first + 1);
    return second < 0 ? line.mid(first + 1) : line.mid(first + 1, second - first - 1);
}

QString uniformLineEnds(QString text, const QString& lineEnd)
{
    // Pairs go first; otherwise "\r\n" would turn into two line ends and add a blank line.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (lineEnd != QLatin1String("\n"))
        text.replace(QLatin1Char('\n'), lineEnd);
    return text;
}

bool startsWithMessage(const QString& line)
{
    return line.left(7).compare(QLatin1String("Message"), Qt::CaseInsensitive) == 0;
}

} // namespace

QString LanguageFileReader::NameFromLine(const QString& line)
{
    QString name = betweenEquals(line);
    // From "[Lang=French]" the part after "=" is "French]", cut here to "French".
    const qsizetype close = name.indexOf(QLatin1Char(']'));
    if (close >= 0)
        name.truncate(close);
    return name.trimmed();
}

bool LanguageFileReader::readName(const QString& path)
{
    mName.clear();
    mError.clear();
    QFile file(path);
    // Only a regular file is read: a pipe or a device would block the start for ever.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        mError = QStringLiteral("Cannot read %1").arg(path);
        return false;
    }
    // The name sits in the first two lines; a huge file is not read whole for them.
    QStringDecoder decoder(QStringConverter::Utf8);
    const QString head = decoder.decode(file.read(64 * 1024));
    const QList<QStringView> lines = TextFile::SplitLineViews(head);
    for (qsizetype i = 0; i < lines.size() && i < 2; ++i) {
        mName = NameFromLine(lines.at(i).toString());
        if (!mName.isEmpty())
            break;
    }
    return true;
}

bool LanguageFileReader::readText(const QString& path, const QString& lineEnd, QString& text)
{
    mError.clear();
    if (!QFileInfo(path).isFile() || !TextFile::ReadText(path, text)) {
        mError = QStringLiteral("Cannot read %1").arg(path);
        return false;
    }
    text = uniformLineEnds(text, lineEnd);
    return true;
}

bool LanguageFileReader::parse(const QString& text, const QString& lineEnd, LangDictionary& texts,
                               std::array<QString, MessageCount>& messages)
{
    mError.clear();
    const QStringList lines = text.split(lineEnd);
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const QString line = lines.at(index).trimmed();
        const bool message = startsWithMessage(line);
        if (!message) {
            // Section lines, the "[Lang=" line among them, are no keys.
            if (line.contains(QLatin1Char('=')) && !line.startsWith(QLatin1Char('['))) {
                const qsizetype equals = line.indexOf(QLatin1Char('='));
                texts.insert(line.left(equals), betweenEquals(line));
            }
            continue;
        }
        // An empty message line is passed over before its number is looked at, so it neither
        // clears an earlier text nor stops the parse.
        if (betweenEquals(line).isEmpty())
            continue;
        QString rest = line;
        const qsizetype open = rest.indexOf(QLatin1String("Message("), 0, Qt::CaseInsensitive);
        // "Message(" has 8 characters: "Message(12)=Hello" becomes "12)=Hello", which puts the
        // number in front for Val.
        if (open >= 0)
            rest.remove(open, 8);
        const double number = Strings::Val(rest);
        // Guards the array index below. The cast there drops a fraction, so 52.5 would still land
        // in entry 52.
        if (number < 0 || number >= MessageCount) {
            mError = QStringLiteral("Line %1: message number %2 is outside 0 to %3")
                         .arg(index + 1)
                         .arg(Strings::Str(number))
                         .arg(MessageCount - 1);
            return false;
        }
        QString expanded = line;
        // The backslash and n of the file become real line ends only now, after the split, so one
        // message can span several lines.
        expanded.replace(QLatin1String("\\n"), lineEnd);
        messages[static_cast<size_t>(number)] = betweenEquals(expanded);
    }
    return true;
}
