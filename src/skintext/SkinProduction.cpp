/*
 * Turns a skin's text into the lines written for one platform, and derives the output file's path
 * from the picture's. Lines walks the text once with a single on/off flag: directive lines set the
 * flag and are dropped, other lines are kept while it is on. For an "#if " line it asks Condition,
 * which splits the directive into a constant's name, an operator and a value, and appends its
 * messages to the list that the caller of Lines handed in. Nothing is kept between calls.
 */
#include "skintext/SkinProduction.h"

#include "document/SkinTextFile.h"
#include "platform/Strings.h"

#include <QDir>
#include <QFileInfo>

namespace {

using Strings::CI;

void removeFirst(QString& text, QLatin1String what)
{
    const qsizetype at = text.indexOf(what, 0, CI);
    if (at >= 0)
        text.remove(at, what.size());
}

} // namespace

namespace SkinProduction {

QString OutputPath(const QString& picturePath)
{
    // Without this an empty path would still give a file name, a bare ".xml".
    if (picturePath.isEmpty())
        return QString();
    const QFileInfo picture(picturePath);
    // Only the last suffix is replaced: "deck.v2.png" gives "deck.v2.xml".
    return picture.absoluteDir().filePath(picture.completeBaseName() + QStringLiteral(".xml"));
}

bool Condition(const QString& directive, int index, const QMap<QString, QString>& constants,
               QStringList& errors)
{
    QString line = directive.trimmed();
    removeFirst(line, QLatin1String("#if "));
    removeFirst(line, QLatin1String("then"));
    removeFirst(line, QLatin1String("#elseif"));

    bool negate = false, greater = false, greaterEqual = false, equal = false, less = false,
         lessEqual = false, notEqual = false;
    QString name, value;
    bool haveName = false, haveValue = false;
    // Words are told apart by spaces alone, so an operator needs one on each side. "#if Version >=
    // 600 then" leaves "Version >= 600": the first word is the name, ">=" sets its flag and 600
    // becomes the value.
    for (const QString& word : line.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const auto is = [&](const char* text) { return word.compare(QLatin1String(text), CI) == 0; };
        if (is("not"))
            negate = true;
        else if (!haveName) {
            name = word;
            haveName = true;
        } else if (is(">"))
            greater = true;
        else if (is(">="))
            greaterEqual = true;
        else if (is("=") || is("=="))
            equal = true;
        else if (is("<"))
            less = true;
        else if (is("<="))
            lessEqual = true;
        else if (is("<>") || is("!="))
            notEqual = true;
        else if (!haveValue) {
            value = word;
            haveValue = true;
        }
    }

    const QString n = QString::number(index);
    const QString notParsed = QStringLiteral("Error: Line ") + n + QStringLiteral(" not parsed.");
    if (!constants.contains(name)) {
        errors.append(QStringLiteral("Error line ") + n + QStringLiteral(": Constant ") + name +
                      QStringLiteral(" does not exist."));
        return false;
    }
    const QString v = constants.value(name);
    if (v.isEmpty()) {
        errors.append(QStringLiteral("Error: Constant ") + name + QStringLiteral(" has no value."));
        return false;
    }
    const bool isTrue = Strings::EqualsCI(v, QLatin1String("True"));
    if (isTrue || Strings::EqualsCI(v, QLatin1String("False"))) {
        if (!haveValue && notEqual) {
            errors << QStringLiteral("Error line ") + n + QStringLiteral(": no value after != or <>")
                   << notParsed;
            return false;
        }
        if (!haveValue && equal) {
            errors << QStringLiteral("Error line ") + n + QStringLiteral(": no value after = or ==")
                   << notParsed;
            return false;
        }
        // A boolean constant may stand without an operator: with Debug = True, "#if Debug" holds
        // and "#if not Debug" does not.
        if (!equal && !notEqual)
            return isTrue != negate;
        if (equal)
            return Strings::EqualsCI(value, v);
        return !Strings::EqualsCI(value, v);
    }
    // The constant is the left side, so a positive order means that it is greater than the value
    // in the directive.
    const int order = Strings::CompareCI(v, value);
    if (equal)
        return order == 0;
    if (greater)
        return order > 0;
    if (greaterEqual)
        return order >= 0;
    if (less)
        return order < 0;
    if (lessEqual)
        return order <= 0;
    if (notEqual)
        return order != 0;
    // Reached by a constant that is not boolean and has no operator after it, as in "#if Version".
    errors.append(notParsed);
    return false;
}

QStringList Lines(const QString& text, const QString& target, const QString& fileName,
                  const QMap<QString, QString>& constants, QStringList& errors)
{
    const bool signed_ = fileName.compare(QLatin1String("pages.xml"), CI) != 0;
    const QString signature = QString::fromLatin1(SkinTextFile::Signature);
    QStringList lines = SkinTextFile::Lines(text);
    if (signed_)
        SkinTextFile::InsertTopSignature(lines);

    QStringList out;
    // One flag serves the whole text, so blocks do not nest: the first "#end" turns the output on
    // again.
    bool on = true;
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        const auto has = [&](const char* marker) { return line.contains(QLatin1String(marker), CI); };
        // Tested before "#if ", which such a line contains too; otherwise "target" would be looked
        // up as a constant.
        if (has("#if target")) {
            on = line.contains(target, CI);
        } else if (has("#if ")) {
            on = Condition(line, i, constants, errors);
        } else if (has("#else")) {
            // A condition that failed with a message counts as false, so the lines after its
            // "#else" are written.
            on = !on;
        } else if (has("#end")) {
            on = true;
        } else if (on) {
            // The closing signature goes in just before the end tag, and only when that tag stands
            // alone on its line.
            if (signed_ && line.trimmed().compare(QLatin1String("</Skin>"), CI) == 0)
                out.append(signature);
            // Escaped as the document saver escapes, so the file reads back as it was written.
            out.append(SkinTextFile::EscapeBareAmpersands(line));
        }
    }
    return out;
}

} // namespace SkinProduction
