#include "skin/XMLErrors.h"

#include "platform/Host.h"
#include "platform/Strings.h"
#include "platform/TextFile.h"
#include "skin/Module1.h"
#include "skin/SkinServices.h"

#include <vector>

namespace XMLErrors {

QStringList Error;

namespace {

QString onLine(int index)
{
    return QStringLiteral("on line ") + QString::number(index + 1);
}

bool has(QStringView line, QLatin1String what)
{
    return line.contains(what, Qt::CaseInsensitive);
}

// Blanks out comments. Comments may hold any text and may run over several lines; without this
// a well-formed skin with comments would get findings. A "<!--" that no "-->" follows anywhere
// in the text opens no comment: blanking the rest of the text would hide every later fault, so
// it is checked as written. `lastClose` is the position in the text of its last "-->" (-1: none)
// and `lineStart` that of the line. Returns the line itself when it holds no comment text, else
// the kept text in `storage`.
QStringView withoutComments(QStringView line, qsizetype lineStart, qsizetype lastClose, bool& inComment,
                            QString& storage)
{
    if (!inComment && !line.contains(QLatin1String("<!--")))
        return line;
    storage.clear();
    qsizetype pos = 0;
    while (pos < line.size()) {
        if (inComment) {
            const qsizetype end = line.indexOf(QLatin1String("-->"), pos);
            if (end < 0) {
                pos = line.size();
            } else {
                pos = end + 3;
                inComment = false;
            }
        } else {
            const qsizetype start = line.indexOf(QLatin1String("<!--"), pos);
            if (start < 0 || lineStart + start + 4 > lastClose) {
                storage += line.mid(pos);
                pos = line.size();
            } else {
                storage += line.mid(pos, start - pos);
                pos = start + 4;
                inComment = true;
            }
        }
    }
    return storage;
}

// The first blank or tab from a position; -1 when there is none. Both separate a name from
// its attributes, as the re-indenter reads them.
qsizetype separatorFrom(QStringView line, qsizetype from)
{
    for (qsizetype k = from; k < line.size(); ++k) {
        if (line.at(k) == QLatin1Char(' ') || line.at(k) == QLatin1Char('\t'))
            return k;
    }
    return -1;
}

// The name of the tag at the first "<": up to the first blank or tab when one comes before the
// next ">" (or no ">" follows), else up to that ">".
QStringView tagNameAtFirst(QStringView line, qsizetype open)
{
    const qsizetype start = open + 1;
    const qsizetype blank = separatorFrom(line, start);
    const qsizetype close = line.indexOf(QLatin1Char('>'), start);
    if (blank >= 0 && (close < 0 || blank < close))
        return line.mid(start, blank - start);
    if (close >= 0)
        return line.mid(start, close - start);
    return line.mid(start);
}

struct OpenTag
{
    QString name;
    int line;
};

class Checker
{
public:
    QStringList lineFindings;
    QStringList tagFindings;

    void checkLine(QStringView line, int index)
    {
        if (has(line, QLatin1String("nbdecks")) && Module1::XMLIntValue(line, QStringLiteral("nbdecks")) < 2)
            lineFindings.append(QStringLiteral("nbdecks cannot be smaller than 2, ") + onLine(index));
        if (has(line, QLatin1String("widgets")) && !line.contains(QLatin1String("/>")))
            mWidgets = true;
        // The lines of a widgets element written over several lines are exempt.
        if (!mWidgets && line.count(QLatin1Char('<')) != line.count(QLatin1Char('>')))
            lineFindings.append(QStringLiteral("Missing < or > ") + onLine(index));
        if (mWidgets && line.contains(QLatin1String("/>")))
            mWidgets = false;
        if (line.count(QLatin1Char('"')) % 2 != 0)
            lineFindings.append(QStringLiteral("Missing \" ") + onLine(index));
    }

    void checkTags(QStringView line, int index)
    {
        const qsizetype open = line.indexOf(QLatin1Char('<'));
        if (open < 0)
            return;
        // Declarations, processing instructions and document types open no element.
        if (open + 1 < line.size() &&
            (line.at(open + 1) == QLatin1Char('?') || line.at(open + 1) == QLatin1Char('!')))
            return;
        const QStringView name = tagNameAtFirst(line, open);
        const qsizetype endTag = line.indexOf(QLatin1String("</"));
        if (endTag >= 0) {
            // An element opened and closed on one line.
            if (line.count(QLatin1Char('<')) >= 2 && !name.isEmpty() && closesOnLine(line, name))
                return;
            const qsizetype close = line.indexOf(QLatin1Char('>'), endTag + 2);
            // "</button >" is a well-formed end tag of button.
            const QStringView endName =
                (close < 0 ? line.mid(endTag + 2) : line.mid(endTag + 2, close - endTag - 2)).trimmed();
            if (mStack.empty())
                return;
            const OpenTag innermost = mStack.back();
            mStack.pop_back();
            if (endName.compare(innermost.name, Qt::CaseInsensitive) != 0)
                missing(innermost);
        } else if (!line.contains(QLatin1String("/>"))) {
            if (name.compare(QLatin1String("widgets"), Qt::CaseInsensitive) != 0)
                mStack.push_back({name.toString(), index});
        }
    }

    void finish()
    {
        while (!mStack.empty()) {
            missing(mStack.back());
            mStack.pop_back();
        }
    }

private:
    static bool closesOnLine(QStringView line, QStringView name)
    {
        for (qsizetype at = line.indexOf(QLatin1String("</")); at >= 0;
             at = line.indexOf(QLatin1String("</"), at + 2)) {
            if (line.mid(at + 2).startsWith(name, Qt::CaseInsensitive))
                return true;
        }
        return false;
    }

    void missing(const OpenTag& tag)
    {
        tagFindings.append(QStringLiteral("Missing close tag for ") + tag.name + QLatin1Char(' ') +
                           onLine(tag.line));
    }

    bool mWidgets = false;
    std::vector<OpenTag> mStack;
};

} // namespace

QStringList Check(const QString& text)
{
    const QList<QStringView> lines = TextFile::SplitLineViews(text);
    Checker checker;
    bool inComment = false;
    QString storage;
    const qsizetype lastClose = text.lastIndexOf(QLatin1String("-->"));
    for (int i = 0; i < lines.size(); ++i) {
        const QStringView raw = lines.at(i);
        const QStringView line =
            withoutComments(raw, raw.data() - text.constData(), lastClose, inComment, storage);
        checker.checkLine(line, i);
        checker.checkTags(line, i);
    }
    checker.finish();
    // Line findings come first, so the editor selects the first line that is itself faulty.
    return checker.lineFindings + checker.tagFindings;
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

} // namespace XMLErrors
