#include "skin/XMLErrors.h"

#include "platform/Host.h"
#include "platform/Strings.h"
#include "skin/Module1.h"
#include "skin/SkinFiles.h"
#include "skin/SkinServices.h"

#include <vector>

namespace XMLErrors {

QStringList Error;

namespace {

QString onLine(int index)
{
    return QStringLiteral("on line ") + QString::number(index + 1);
}

bool has(const QString& line, QLatin1String what)
{
    return line.contains(what, Qt::CaseInsensitive);
}

// The lines with their comments blanked out. Comments may hold any text, and a comment may run
// over several lines; without this a well-formed skin with comments would get findings.
QStringList withoutComments(const QStringList& lines)
{
    QStringList result;
    result.reserve(lines.size());
    bool inComment = false;
    for (const QString& line : lines) {
        QString kept;
        int pos = 0;
        while (pos < line.size()) {
            if (inComment) {
                const int end = line.indexOf(QLatin1String("-->"), pos);
                if (end < 0) {
                    pos = line.size();
                } else {
                    pos = end + 3;
                    inComment = false;
                }
            } else {
                const int start = line.indexOf(QLatin1String("<!--"), pos);
                if (start < 0) {
                    kept += QStringView(line).mid(pos);
                    pos = line.size();
                } else {
                    kept += QStringView(line).mid(pos, start - pos);
                    pos = start + 4;
                    inComment = true;
                }
            }
        }
        result.append(kept);
    }
    return result;
}

// The name of the tag at the first "<": up to the first blank when one comes before the next
// ">" (or no ">" follows), else up to that ">".
QString tagNameAtFirst(const QString& line)
{
    const int open = line.indexOf(QLatin1Char('<'));
    if (open < 0)
        return QString();
    const int start = open + 1;
    const int blank = line.indexOf(QLatin1Char(' '), start);
    const int close = line.indexOf(QLatin1Char('>'), start);
    if (blank >= 0 && (close < 0 || blank < close))
        return line.mid(start, blank - start);
    if (close >= 0)
        return line.mid(start, close - start);
    return line.mid(start);
}

void lineChecks(const QStringList& lines, QStringList& found)
{
    bool widgets = false;
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        if (has(line, QLatin1String("nbdecks")) &&
            Module1::XMLIntValue(line, QStringLiteral("nbdecks")) < 2)
            found.append(QStringLiteral("nbdecks cannot be smaller than 2, ") + onLine(i));
        if (has(line, QLatin1String("widgets")) && !line.contains(QLatin1String("/>")))
            widgets = true;
        // The lines of a widgets element written over several lines are exempt.
        if (!widgets && line.count(QLatin1Char('<')) != line.count(QLatin1Char('>')))
            found.append(QStringLiteral("Missing < or > ") + onLine(i));
        if (widgets && line.contains(QLatin1String("/>")))
            widgets = false;
        if (line.count(QLatin1Char('"')) % 2 != 0)
            found.append(QStringLiteral("Missing \" ") + onLine(i));
    }
}

void tagChecks(const QStringList& lines, QStringList& found)
{
    struct OpenTag {
        QString name;
        int line;
    };
    std::vector<OpenTag> stack;
    auto missing = [&found](const OpenTag& tag) {
        found.append(QStringLiteral("Missing close tag for ") + tag.name + QLatin1Char(' ') +
                     onLine(tag.line));
    };
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        const int open = line.indexOf(QLatin1Char('<'));
        if (open < 0)
            continue;
        // Declarations, processing instructions and document types open no element.
        if (open + 1 < line.size() &&
            (line.at(open + 1) == QLatin1Char('?') || line.at(open + 1) == QLatin1Char('!')))
            continue;
        const QString name = tagNameAtFirst(line);
        const int endTag = line.indexOf(QLatin1String("</"));
        if (endTag >= 0) {
            // An element opened and closed on one line.
            if (line.count(QLatin1Char('<')) >= 2 && !name.isEmpty() &&
                line.contains(QStringLiteral("</") + name, Qt::CaseInsensitive))
                continue;
            const int close = line.indexOf(QLatin1Char('>'), endTag + 2);
            // "</button >" is a well-formed end tag of button.
            const QString endName =
                (close < 0 ? line.mid(endTag + 2) : line.mid(endTag + 2, close - endTag - 2)).trimmed();
            if (stack.empty())
                continue;
            const OpenTag innermost = stack.back();
            stack.pop_back();
            if (!Strings::EqualsCI(endName, innermost.name))
                missing(innermost);
        } else if (!line.contains(QLatin1String("/>"))) {
            if (!Strings::EqualsCI(name, QStringLiteral("widgets")))
                stack.push_back({name, i});
        }
    }
    while (!stack.empty()) {
        missing(stack.back());
        stack.pop_back();
    }
}

}  // namespace

QStringList Check(const QString& text)
{
    const QStringList lines = withoutComments(SkinFiles::SplitLines(text));
    QStringList found;
    lineChecks(lines, found);
    tagChecks(lines, found);
    return found;
}

void Verify(const QString& text)
{
    Error = Check(text);
    MessageRequest request;
    if (Error.isEmpty()) {
        request.message = SkinServices::Message(47);
        Host::instance().message(request);
        return;
    }
    const QString& first = Error.first();
    const int at = first.indexOf(QLatin1String("on line "));
    const int lineNumber = Strings::ToInt(Strings::Val(first.mid(at + 8)));
    if (SkinServices::SelectEditorLine)
        SkinServices::SelectEditorLine(lineNumber - 1);
    request.message = Error.join(Module1::RC);
    request.icon = MessageRequest::Icon::Caution;
    Host::instance().message(request);
}

}  // namespace XMLErrors
