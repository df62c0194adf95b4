#include "skin/XMLErrors.h"

#include "platform/Host.h"
#include "platform/Strings.h"
#include "skin/Module1.h"
#include "skin/SkinServices.h"

#include <QSet>

#include <algorithm>
#include <vector>

namespace XMLErrors {

QStringList Error;

namespace {

QString onLine(int index)
{
    return QStringLiteral("on line ") + QString::number(index + 1);
}

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') ||
           c == QLatin1Char('\n');
}

bool isLineEnd(QChar c)
{
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

// A "<" opens a tag only when a name, "/", "!" or "?" follows it; "a < b" in a text is a
// bracket of no tag.
bool opensTag(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_') || c == QLatin1Char(':') || c == QLatin1Char('/') ||
           c == QLatin1Char('!') || c == QLatin1Char('?');
}

bool endsName(QChar c)
{
    return isBlank(c) || c == QLatin1Char('/') || c == QLatin1Char('>') || c == QLatin1Char('<') ||
           c == QLatin1Char('"') || c == QLatin1Char('\'');
}

struct OpenTag
{
    QString name;
    int line;
    // The tag lost its ">" (already reported): it may have been meant to close itself, so
    // no close tag is asked of it.
    bool broken = false;
};

// The kinds of line findings, in the order a line reports them.
enum class Kind { Decks, Bracket, Quote, Outside };

struct LineFinding
{
    int line;
    Kind kind;
    QString message;
};

class Checker
{
public:
    explicit Checker(const QString& text) : mText(text), mSize(text.size())
    {
        mLineStarts.push_back(0);
        for (qsizetype i = 0; i < mSize; ++i) {
            const QChar c = text.at(i);
            if (c == QLatin1Char('\r') && i + 1 < mSize && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            if (isLineEnd(c))
                mLineStarts.push_back(i + 1);
        }
    }

    QStringList run()
    {
        qsizetype pos = 0;
        while (pos < mSize) {
            const QChar c = mText.at(pos);
            if (c == QLatin1Char('<'))
                pos = markup(pos);
            else if (c == QLatin1Char('>'))
                bracket(pos++);
            else
                text(pos++);
        }
        while (!mStack.empty()) {
            missing(mStack.back());
            mStack.pop_back();
        }
        std::stable_sort(mLineFindings.begin(), mLineFindings.end(), [](const auto& a, const auto& b) {
            return a.line != b.line ? a.line < b.line : a.kind < b.kind;
        });
        QStringList findings;
        for (const LineFinding& finding : mLineFindings)
            findings.append(finding.message);
        return findings + mTagFindings;
    }

private:
    int lineOf(qsizetype pos) const
    {
        const auto after = std::upper_bound(mLineStarts.cbegin(), mLineStarts.cend(), pos);
        return static_cast<int>(after - mLineStarts.cbegin()) - 1;
    }

    bool at(qsizetype pos, QLatin1String what) const { return QStringView(mText).mid(pos).startsWith(what); }

    // One finding of a kind per line, as a line-by-line reading would give.
    void lineFinding(int line, Kind kind, const QString& message)
    {
        const qint64 key = qint64(line) * 4 + static_cast<int>(kind);
        if (mReported.contains(key))
            return;
        mReported.insert(key);
        mLineFindings.push_back({line, kind, message});
    }

    void bracket(qsizetype pos) { bracketOnLine(lineOf(pos)); }

    // A document has one root element: whatever stands before it or after its end tag is
    // no part of the skin, and an XML reader refuses the whole file for it.
    void text(qsizetype pos)
    {
        const QChar c = mText.at(pos);
        if (!mStack.empty() || isBlank(c) || c == QChar(0xFEFF))
            return;
        const int line = lineOf(pos);
        lineFinding(line, Kind::Outside,
                    lookup("TextOutsideRoot", "Text outside the root element") + QLatin1Char(' ') +
                        onLine(line));
    }

    void elementOutside(const QString& name, int line)
    {
        QString message = lookup("ElementOutsideRoot", "Element %name outside the root element");
        message.replace(QLatin1String("%name"), name);
        lineFinding(line, Kind::Outside, message + QLatin1Char(' ') + onLine(line));
    }

    static QString lookup(const char* key, const char* fallback)
    {
        const QString name = QLatin1String(key);
        const QString message = SkinServices::Lng(name);
        // Before a language is read the lookup answers with the key.
        return message == name ? QLatin1String(fallback) : message;
    }

    void bracketOnLine(int line)
    {
        lineFinding(line, Kind::Bracket, QStringLiteral("Missing < or > ") + onLine(line));
    }

    void missing(const OpenTag& tag)
    {
        if (tag.broken)
            return;
        mTagFindings.append(QStringLiteral("Missing close tag for ") + tag.name + QLatin1Char(' ') +
                            onLine(tag.line));
    }

    // Skips what opens with `open` and closes with `close`; an opener that is never closed
    // is a bracket of no tag and only the opener is skipped, so the text after it is still
    // checked.
    qsizetype skipSection(qsizetype pos, QLatin1String open, QLatin1String close)
    {
        // Past the last closer of its kind nothing is searched again: a text of many unclosed
        // openers is read once.
        qsizetype& last = mLastCloser[close];
        if (last == -2)
            last = mText.lastIndexOf(close);
        const qsizetype end = pos + open.size() > last ? -1 : mText.indexOf(close, pos + open.size());
        if (end < 0) {
            bracket(pos);
            return pos + open.size();
        }
        return end + close.size();
    }

    qsizetype markup(qsizetype pos)
    {
        if (at(pos, QLatin1String("<!--")))
            return skipSection(pos, QLatin1String("<!--"), QLatin1String("-->"));
        if (at(pos, QLatin1String("<![CDATA[")))
            return skipSection(pos, QLatin1String("<![CDATA["), QLatin1String("]]>"));
        if (at(pos, QLatin1String("<?")))
            return skipSection(pos, QLatin1String("<?"), QLatin1String("?>"));
        if (pos + 1 >= mSize || !opensTag(mText.at(pos + 1))) {
            bracket(pos);
            return pos + 1;
        }
        return tag(pos);
    }

    // Reads one tag from its "<" to the ">" that is outside quoted values, over as many
    // lines as it takes. A "<" met on the way means the tag lost its ">".
    qsizetype tag(qsizetype pos)
    {
        const int startLine = lineOf(pos);
        const bool endTag = mText.at(pos + 1) == QLatin1Char('/');
        const bool declaration = mText.at(pos + 1) == QLatin1Char('!');
        qsizetype k = pos + (endTag || declaration ? 2 : 1);
        while (k < mSize && isBlank(mText.at(k)) && endTag)
            ++k;
        const qsizetype nameStart = k;
        while (k < mSize && !endsName(mText.at(k)))
            ++k;
        const QString name = mText.mid(nameStart, k - nameStart);
        QChar lastSeen;
        bool closed = false;
        while (k < mSize) {
            const QChar c = mText.at(k);
            if (c == QLatin1Char('>')) {
                closed = true;
                break;
            }
            if (c == QLatin1Char('<'))
                break;
            const bool quote =
                c == QLatin1Char('"') || (c == QLatin1Char('\'') && lastSeen == QLatin1Char('='));
            if (quote) {
                // A value ends on its own line; one that runs to the line's end lost its closing
                // quote, and the quote is read as a plain character so the tag can still end.
                qsizetype end = k + 1;
                while (end < mSize && mText.at(end) != c && !isLineEnd(mText.at(end)))
                    ++end;
                if (end < mSize && mText.at(end) == c) {
                    k = end + 1;
                    lastSeen = c;
                    continue;
                }
                const int line = lineOf(k);
                lineFinding(line, Kind::Quote,
                            QStringLiteral("Missing ") + c + QLatin1Char(' ') + onLine(line));
            }
            if (!isBlank(c))
                lastSeen = c;
            ++k;
        }
        if (!closed)
            bracketOnLine(startLine);
        const QString whole = mText.mid(pos, k - pos);
        if (whole.contains(QLatin1String("nbdecks"), Qt::CaseInsensitive))
            decks(pos, whole);
        if (declaration)
            return closed ? k + 1 : k;
        // A tag that lost its ">" after a "/" was meant to close itself.
        const bool selfClosing = lastSeen == QLatin1Char('/');
        if (!endTag && mStack.empty()) {
            if (mRootSeen)
                elementOutside(name, startLine);
            mRootSeen = true;
        }
        if (endTag)
            closeTag(name, startLine);
        else if (!selfClosing)
            mStack.push_back({name, startLine, !closed});
        return closed ? k + 1 : k;
    }

    void decks(qsizetype pos, const QString& whole)
    {
        const qsizetype at = whole.indexOf(QLatin1String("nbdecks"), 0, Qt::CaseInsensitive);
        const int line = lineOf(pos + at);
        // The value is read from the line that holds it.
        const qsizetype start = mLineStarts.at(line);
        const qsizetype end =
            line + 1 < static_cast<int>(mLineStarts.size()) ? mLineStarts.at(line + 1) : mSize;
        const QStringView text = QStringView(mText).mid(start, end - start);
        if (Module1::XMLIntValue(text, QStringLiteral("nbdecks")) < 2)
            lineFinding(line, Kind::Decks,
                        QStringLiteral("nbdecks cannot be smaller than 2, ") + onLine(line));
    }

    // An end tag closes the innermost open tag of its name; the tags opened inside that one
    // were never closed. An end tag whose name no open tag has was written for the innermost
    // one under another name. With nothing open, an end tag is ignored.
    void closeTag(const QString& name, int line)
    {
        if (mStack.empty())
            return;
        auto match = mStack.end();
        for (auto it = mStack.end(); it != mStack.begin();) {
            --it;
            if (it->name.compare(name, Qt::CaseInsensitive) == 0) {
                match = it;
                break;
            }
        }
        if (match == mStack.end()) {
            while (!mStack.empty() && mStack.back().broken)
                mStack.pop_back();
            if (mStack.empty())
                return;
            const QString key = QStringLiteral("CloseTagDoesNotMatch");
            QString message = SkinServices::Lng(key);
            // Before a language is read the lookup answers with the key.
            if (message == key)
                message = QStringLiteral("Close tag %close does not match %open");
            message.replace(QLatin1String("%close"), name)
                .replace(QLatin1String("%open"), mStack.back().name);
            mTagFindings.append(message + QLatin1Char(' ') + onLine(line));
            mStack.pop_back();
            return;
        }
        while (mStack.end() - 1 != match) {
            missing(mStack.back());
            mStack.pop_back();
        }
        mStack.pop_back();
    }

    const QString& mText;
    const qsizetype mSize;
    std::vector<qsizetype> mLineStarts;
    std::vector<OpenTag> mStack;
    bool mRootSeen = false;
    std::vector<LineFinding> mLineFindings;
    QSet<qint64> mReported;
    // The last position of each closer in the text; -2 until it is looked for.
    struct LastCloser
    {
        qsizetype comment = -2;
        qsizetype cdata = -2;
        qsizetype instruction = -2;
        qsizetype& operator[](QLatin1String close)
        {
            return close == QLatin1String("-->")   ? comment
                   : close == QLatin1String("]]>") ? cdata
                                                   : instruction;
        }
    } mLastCloser;
    QStringList mTagFindings;
};

} // namespace

QStringList Check(const QString& text)
{
    return Checker(text).run();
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
