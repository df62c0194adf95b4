#include "skintext/CloneTransform.h"

#include "element/ElementKinds.h"
#include "platform/Strings.h"
#include "skin/Module1.h"

#include <QRegularExpression>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <vector>

namespace {

const QString kLineEnd = QStringLiteral("\n");

qsizetype find(const QString& line, const QString& literal, qsizetype from = 0)
{
    return line.indexOf(literal, from, Qt::CaseInsensitive);
}

bool contains(const QString& line, const char* literal)
{
    return line.contains(QLatin1String(literal), Qt::CaseInsensitive);
}

// A number made whole by dropping its fraction, as text; out-of-range values are held at the
// ends of the 64-bit range rather than wrapping.
QString whole(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    const double limit = 9.0e18;
    return QString::number(qint64(std::clamp(std::trunc(value), -limit, limit)));
}

QString failureLine(int number)
{
    return kLineEnd + QStringLiteral("Error occured on line ") + QString::number(number) +
           QStringLiteral(" of the input XML.");
}

struct Failure
{
    QString message;
};

Failure positionFailure(int number)
{
    return {
        QStringLiteral("XML doesn't seem to be correct. Please verify there are x= and y= values after the "
                       "\"pos\"tag.") +
        failureLine(number)};
}

Failure widthFailure(int number)
{
    return {
        QStringLiteral("X position and width don't seem to be correct, because the element is out of skin "
                       "width.") +
        failureLine(number)};
}

Failure sizeFailure(int number)
{
    return {
        QStringLiteral("XML doesn't seem to be correct. Please verify there is a \"size width\" value for "
                       "the element.") +
        failureLine(number)};
}

Failure generalFailure()
{
    return {QStringLiteral("An error occured")};
}

// The deck attribute rule: a quoted 1 (or else a quoted 2) after the attribute becomes the new
// deck number.
QString deckAttribute(const QString& line, const QString& attribute, const QString& deck)
{
    const qsizetype p = find(line, attribute);
    const double value = Strings::Val(line.mid(p + attribute.size() + 1));
    const QString from = attribute + (value == 1 ? QStringLiteral("\"1\"") : QStringLiteral("\"2\""));
    QString result = line;
    const qsizetype at = find(result, from);
    if (at >= 0)
        result.replace(at, from.size(), attribute + QLatin1Char('"') + deck + QLatin1Char('"'));
    return result;
}

QString deckAction(const QString& line, const QString& deck)
{
    const qsizetype p = find(line, QStringLiteral("deck "));
    const double value = Strings::Val(line.mid(p + 5));
    QString result = line;
    result.replace(value == 1 ? QStringLiteral("deck 1") : QStringLiteral("deck 2"),
                   QStringLiteral("deck ") + deck, Qt::CaseInsensitive);
    return result;
}

// The value of an attribute whose "name=" starts at index at: from after its opening quote up
// to its closing quote (the end of the line when there is none). closing is the index of that
// quote, or the line's length.
double valueAt(const QString& line, qsizetype at, qsizetype* closing)
{
    qsizetype close = line.indexOf(QLatin1Char('"'), at + 3);
    if (close < 0)
        close = line.size();
    *closing = close;
    // Evaluated as the skin's values are everywhere: "200+35" is 235, not 200.
    return Module1::MathsVal(line.mid(at + 3, close - (at + 3)));
}

// A position line's x: everything through the value's opening quote (head), the value, and the
// index of its closing quote. A line without "x=" is the position failure.
struct XValue
{
    QString head;
    double value = 0;
    qsizetype closing = 0;
};

XValue xValue(const QString& line, int number)
{
    const qsizetype px = find(line, QStringLiteral("x="));
    if (px < 0)
        throw positionFailure(number);
    XValue x;
    x.head = line.left(px + 3);
    x.value = valueAt(line, px, &x.closing);
    return x;
}

// A coordinate moved by amount. A plain number gets the amount added (made whole, as before);
// a value written as an expression or with a constant gets the amount written after it, so
// it keeps its form; a value with a sign (placed relative to its parent) keeps its sign.
QString shiftedValue(const QString& value, double amount)
{
    static const QRegularExpression plain(QStringLiteral("^\\s*[+-]?\\d*(\\.\\d*)?\\s*$"));
    const QString trimmed = value.trimmed();
    const bool signed_ = trimmed.startsWith(QLatin1Char('+')) || trimmed.startsWith(QLatin1Char('-'));
    if (plain.match(value).hasMatch()) {
        const QString sum = whole(Strings::Val(value) + amount);
        return signed_ && !sum.startsWith(QLatin1Char('-')) ? QLatin1Char('+') + sum : sum;
    }
    const QString step = whole(amount);
    if (step == QLatin1String("0"))
        return value;
    return value + (step.startsWith(QLatin1Char('-')) ? step : QLatin1Char('+') + step);
}

// A coordinate with a sign is placed relative to its parent.
bool isRelative(const QString& value)
{
    const QString trimmed = value.trimmed();
    return trimmed.startsWith(QLatin1Char('+')) || trimmed.startsWith(QLatin1Char('-'));
}

QString translated(const QString& line, int number, double xAmount, double yAmount, bool parentMoved)
{
    const XValue x = xValue(line, number);
    const qsizetype py = find(line, QStringLiteral("y="));
    if (py < 0)
        throw positionFailure(number);
    qsizetype cy = 0;
    valueAt(line, py, &cy);
    const QString xText = line.mid(x.head.size(), x.closing - x.head.size());
    const QString yText = line.mid(py + 3, cy - (py + 3));
    // A relative coordinate moves with its parent: when that moves too, it is not moved again.
    const double dx = parentMoved && isRelative(xText) ? 0 : xAmount;
    const double dy = parentMoved && isRelative(yText) ? 0 : yAmount;
    return x.head + shiftedValue(xText, dx) + QStringLiteral("\" ") + line.mid(py, 2) + QLatin1Char('"') +
           shiftedValue(yText, dy) + QStringLiteral("\"/>");
}

// One tag of the input with the text before it on its line (see linePieces below).
struct Piece
{
    // The index of the input line the piece stands on.
    int line = 0;
    QString text;
    // The name of the tag that starts in the piece; empty when none does (a comment, the rest
    // of a tag begun on an earlier line, text).
    QString tag;
};

QString mirrored(const std::vector<Piece>& pieces, std::size_t index, const CloneTransform::Options& options,
                 bool previousIsFader)
{
    const QString& line = pieces.at(index).text;
    const int number = pieces.at(index).line + 1;
    const XValue x = xValue(line, number);

    // The element's width: from the next tag when it holds one, else from the previous tag.
    const QString sizeText = QStringLiteral("size width");
    // The job reads the next tag first, so a position that ends the input fails as a whole.
    if (index + 1 >= pieces.size())
        throw generalFailure();
    std::size_t sizeIndex = index + 1;
    if (!contains(pieces.at(sizeIndex).text, "size width")) {
        if (index == 0)
            throw generalFailure();
        sizeIndex = index - 1;
    }
    const QString& sizeLine = pieces.at(sizeIndex).text;
    const qsizetype s = find(sizeLine, sizeText);
    if (s < 0) {
        if (previousIsFader)
            return line;
        throw sizeFailure(number);
    }
    qsizetype close = sizeLine.indexOf(QLatin1Char('"'), s + 12);
    if (close < 0)
        close = sizeLine.size();
    const double width = std::trunc(Module1::MathsVal(sizeLine.mid(s + 12, close - (s + 12))));
    const double newX = std::trunc((options.skinWidth - x.value) - width);
    if (newX < 0 || options.skinWidth < newX + width)
        throw widthFailure(number);
    return x.head + whole(newX) + line.mid(x.closing);
}

// The name of the tag that starts at index at ("pos" for "<pos x=...").
QString tagName(const QString& text, qsizetype at)
{
    qsizetype end = at + 1;
    while (end < text.size() && !text.at(end).isSpace() && text.at(end) != QLatin1Char('>') &&
           text.at(end) != QLatin1Char('/'))
        ++end;
    return text.mid(at + 1, end - at - 1);
}

// Where the tag (or comment) scan stands at the end of a line, so a tag whose attributes
// continue on the next lines is read as one. A quoted value ends with its line, as Check for
// Errors reads it: a quote still open there lost its closing quote, and the next line is read
// from outside any value.
struct ScanState
{
    bool inTag = false;
    bool inComment = false;
    QChar quote;
};

// A line piece: its text and the name of the tag that starts in it.
struct LinePiece
{
    QString text;
    QString tag;
};

// The rules below read one tag per line, the layout of the program's own element writer. A
// line that holds several tags (a whole element written on one line) is cut into one piece
// per tag, each with the text between it and the tag before, so every tag gets the rule its
// own line would have had and the line is put together again from its pieces. A start tag
// closed at once by its own end tag (<pos x="1" y="2"></pos>) stays one piece.
std::vector<LinePiece> linePieces(const QString& line, ScanState& state)
{
    std::vector<LinePiece> result;
    state.quote = QChar();
    qsizetype pieceStart = 0;
    QString pieceTag;
    // Where the last tag of this line ended, and how: the name of a start tag that may be
    // closed at once, or empty.
    qsizetype lastEnd = -1;
    QString openName;
    qsizetype tagStart = -1;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (state.inComment) {
            if (line.mid(i, 3) == QLatin1String("-->")) {
                state.inComment = false;
                i += 2;
                lastEnd = i + 1;
                openName.clear();
            }
            continue;
        }
        if (state.inTag) {
            if (!state.quote.isNull()) {
                if (c == state.quote)
                    state.quote = QChar();
            } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                state.quote = c;
            } else if (c == QLatin1Char('>')) {
                state.inTag = false;
                lastEnd = i + 1;
                openName.clear();
                if (tagStart >= 0 && i > 0 && line.at(i - 1) != QLatin1Char('/')) {
                    const QString name = tagName(line, tagStart);
                    if (!name.isEmpty() && name.at(0).isLetter())
                        openName = name;
                }
            }
            continue;
        }
        if (c != QLatin1Char('<'))
            continue;
        const bool closesTheLast = !openName.isEmpty() &&
                                   line.mid(lastEnd, i - lastEnd).trimmed().isEmpty() &&
                                   line.mid(i, 2) == QLatin1String("</") &&
                                   tagName(line, i + 1).compare(openName, Qt::CaseInsensitive) == 0;
        if (lastEnd >= 0 && !closesTheLast) {
            result.push_back({line.mid(pieceStart, lastEnd - pieceStart), pieceTag});
            pieceStart = lastEnd;
            pieceTag.clear();
        }
        if (line.mid(i, 4) == QLatin1String("<!--")) {
            state.inComment = true;
            i += 3;
        } else {
            state.inTag = true;
            tagStart = i;
            if (pieceTag.isEmpty())
                pieceTag = tagName(line, i);
        }
    }
    result.push_back({line.mid(pieceStart), pieceTag});
    return result;
}

// The elements open around the piece being rewritten, read tag by tag as the pieces go by (a
// start tag may run over several pieces), with whether each was moved by the job.
class OpenElements
{
public:
    struct Element
    {
        QString name;
        bool moved = false;
    };
    // Called with each start tag once its ">" is read: its name, the first and last piece it
    // stands on; the answer is whether the element was moved.
    using StartTag = std::function<bool(const QString& name, std::size_t first, std::size_t last)>;

    bool inComment() const { return mInComment; }
    // Whether an element above the innermost one was moved.
    bool parentMoved() const
    {
        for (std::size_t i = 0; i + 1 < mOpen.size(); ++i)
            if (mOpen[i].moved)
                return true;
        return false;
    }
    // The names of the open elements, outermost first.
    QList<QStringView> names() const
    {
        QList<QStringView> names;
        for (const Element& element : mOpen)
            names.append(element.name);
        return names;
    }
    // Whether any open element was moved.
    bool anyMoved() const
    {
        for (const Element& element : mOpen)
            if (element.moved)
                return true;
        return false;
    }
    void markInnermostMoved()
    {
        if (!mOpen.empty())
            mOpen.back().moved = true;
    }

    // lineStart: the piece is the first of its line, where no quoted value is open.
    void read(std::size_t index, const QString& text, bool lineStart, const StartTag& startTag)
    {
        if (lineStart)
            mQuote = QChar();
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            if (mInComment) {
                if (text.mid(i, 3) == QLatin1String("-->")) {
                    mInComment = false;
                    i += 2;
                }
                continue;
            }
            if (mInTag) {
                mTag += c;
                if (!mQuote.isNull()) {
                    if (c == mQuote)
                        mQuote = QChar();
                } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                    mQuote = c;
                } else if (c == QLatin1Char('>')) {
                    mInTag = false;
                    closeTag(index, startTag);
                }
                continue;
            }
            if (c != QLatin1Char('<'))
                continue;
            if (text.mid(i, 4) == QLatin1String("<!--")) {
                mInComment = true;
                i += 3;
                continue;
            }
            mInTag = true;
            mTag = c;
            mFirst = index;
        }
    }

private:
    void closeTag(std::size_t last, const StartTag& startTag)
    {
        if (mTag.startsWith(QLatin1String("<?")) || mTag.startsWith(QLatin1String("<!")))
            return;
        if (mTag.startsWith(QLatin1String("</"))) {
            const QString name = tagName(mTag, 1);
            for (std::size_t i = mOpen.size(); i-- > 0;) {
                if (mOpen[i].name.compare(name, Qt::CaseInsensitive) == 0) {
                    mOpen.resize(i);
                    break;
                }
            }
            return;
        }
        const QString name = tagName(mTag, 0);
        const bool moved = startTag(name, mFirst, last);
        if (!mTag.endsWith(QLatin1String("/>")))
            mOpen.push_back({name, moved});
    }

    std::vector<Element> mOpen;
    bool mInComment = false;
    bool mInTag = false;
    QChar mQuote;
    QString mTag;
    std::size_t mFirst = 0;
};

bool isAttributeNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('.') || c == QLatin1Char(':') ||
           c == QLatin1Char('-');
}

// The values of the attributes x and y of the start tag that begins at the first "<" of
// pieces[first] and closes in pieces[last]: each as its piece and the range from after its
// opening quote to its closing quote, or no piece (-1) when the tag holds no such attribute.
// The tag is read quote by quote, so an "x=" inside another value (or in the text after the
// tag) is no attribute.
struct TagPlaces
{
    std::pair<std::ptrdiff_t, std::pair<qsizetype, qsizetype>> x{-1, {-1, -1}};
    std::pair<std::ptrdiff_t, std::pair<qsizetype, qsizetype>> y{-1, {-1, -1}};
};

TagPlaces tagPlaces(const std::vector<Piece>& pieces, std::size_t first, std::size_t last)
{
    TagPlaces places;
    QChar quote;
    for (std::size_t p = first; p <= last && p < pieces.size(); ++p) {
        const QString& text = pieces[p].text;
        // A quoted value ends with its line.
        if (p > first && pieces[p].line != pieces[p - 1].line)
            quote = QChar();
        qsizetype i = 0;
        if (p == first) {
            i = text.indexOf(QLatin1Char('<'));
            if (i < 0)
                return places;
            ++i;
        }
        for (; i < text.size(); ++i) {
            const QChar c = text.at(i);
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
                continue;
            }
            if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                quote = c;
                continue;
            }
            if (c == QLatin1Char('>'))
                return places;
            if (c != QLatin1Char('='))
                continue;
            qsizetype nameEnd = i;
            while (nameEnd > 0 && text.at(nameEnd - 1).isSpace())
                --nameEnd;
            qsizetype nameStart = nameEnd;
            while (nameStart > 0 && isAttributeNameChar(text.at(nameStart - 1)))
                --nameStart;
            const QString name = text.mid(nameStart, nameEnd - nameStart);
            const bool isX = name.compare(QLatin1String("x"), Qt::CaseInsensitive) == 0;
            const bool isY = name.compare(QLatin1String("y"), Qt::CaseInsensitive) == 0;
            qsizetype open = i + 1;
            while (open < text.size() && text.at(open).isSpace())
                ++open;
            if ((!isX && !isY) || open >= text.size() || text.at(open) != QLatin1Char('"'))
                continue;
            const qsizetype close = text.indexOf(QLatin1Char('"'), open + 1);
            auto& place = isX ? places.x : places.y;
            if (close >= 0 && place.first < 0)
                place = {std::ptrdiff_t(p), {open + 1, close}};
        }
    }
    return places;
}

// The colour rule: the whole value of the line's first " color=" becomes the chosen colour.
QString recoloured(const QString& line, const QColor& color)
{
    const qsizetype p = find(line, QStringLiteral(" color=\""));
    if (p < 0)
        return line;
    const qsizetype open = p + 8;
    qsizetype close = line.indexOf(QLatin1Char('"'), open);
    if (close < 0)
        close = line.size();
    const QString value = Module1::Color_to_HTML(color);
    return line.left(open) + value + line.mid(close);
}

} // namespace

QString CloneTransform::Output(const Result& result)
{
    // The lines as the input held them: an input that ended with a line end ends the output
    // with one (its last line is empty), and one that did not ends without.
    return result.lines.join(kLineEnd);
}

CloneTransform::Result CloneTransform::Apply(const QString& input, const Options& options)
{
    QString text = input;
    text.replace(QLatin1String("\r\n"), kLineEnd);
    text.replace(QLatin1Char('\r'), kLineEnd);
    Result result;
    const QStringList lines = text.split(kLineEnd);
    std::vector<Piece> pieces;
    ScanState scan;
    for (int i = 0; i < lines.size(); ++i)
        for (const LinePiece& piece : linePieces(lines.at(i), scan))
            pieces.push_back({i, piece.text, piece.tag});
    const auto joined = [&] {
        QStringList out;
        for (const Piece& piece : pieces) {
            if (piece.line == out.size())
                out.append(QString());
            out.last() += piece.text;
        }
        return out;
    };
    bool insideFader = false;
    OpenElements open;
    // A start tag that places its element with x and y attributes is moved like a <pos> child;
    // the parts of an element (<off>, <fader> and the like) use the same attributes for places
    // in the picture, which a move must not touch.
    const OpenElements::StartTag startTag = [&](const QString& name, std::size_t first, std::size_t last) {
        if (!options.translation || !ElementKinds::StandsAsElementInBlock(open.names(), name))
            return false;
        const TagPlaces places = tagPlaces(pieces, first, last);
        if (places.x.first < 0 || places.y.first < 0)
            return false;
        const std::pair<std::size_t, std::pair<qsizetype, qsizetype>> values[] = {
            {std::size_t(places.x.first), places.x.second}, {std::size_t(places.y.first), places.y.second}};
        const bool parentMoved = open.anyMoved();
        // The later value first, so the earlier keeps its place when both stand on one piece.
        const bool xFirst =
            values[0].first < values[1].first ||
            (values[0].first == values[1].first && values[0].second.first < values[1].second.first);
        for (const std::size_t v :
             {xFirst ? std::size_t(1) : std::size_t(0), xFirst ? std::size_t(0) : std::size_t(1)}) {
            QString& text = pieces[values[v].first].text;
            const auto [from, to] = values[v].second;
            const QString value = text.mid(from, to - from);
            const double amount = v == 0 ? options.xAmount : options.yAmount;
            text.replace(from, to - from, shiftedValue(value, parentMoved && isRelative(value) ? 0 : amount));
        }
        return true;
    };
    try {
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const QString line = pieces.at(i).text;
            const bool previousIsFader = i > 0 && contains(pieces.at(i - 1).text, "<fader");
            if (contains(line, "<fader"))
                insideFader = true;
            else if (contains(line, "</fader"))
                insideFader = false;
            const bool comment = open.inComment() || line.trimmed().startsWith(QLatin1String("<!--"));
            QString rewritten = line;
            if (contains(line, "chan=")) {
                if (options.changeDeck)
                    rewritten = deckAttribute(line, QStringLiteral("chan="), options.deck);
            } else if (contains(line, "deck=")) {
                if (options.changeDeck)
                    rewritten = deckAttribute(line, QStringLiteral("deck="), options.deck);
            } else if (contains(line, "deck ")) {
                if (options.changeDeck)
                    rewritten = deckAction(line, options.deck);
            } else if (pieces.at(i).tag.compare(QLatin1String("pos"), Qt::CaseInsensitive) == 0 &&
                       !insideFader && !comment) {
                rewritten = options.translation ? translated(line, pieces.at(i).line + 1, options.xAmount,
                                                             options.yAmount, open.parentMoved())
                                                : mirrored(pieces, i, options, previousIsFader);
                open.markInnermostMoved();
            }
            pieces[i].text = rewritten;
            open.read(i, line, i == 0 || pieces.at(i - 1).line != pieces.at(i).line, startTag);
        }
    } catch (const Failure& failure) {
        result.error = failure.message;
        result.workingLines = joined();
        return result;
    }
    if (options.changeColor) {
        for (Piece& piece : pieces)
            piece.text = recoloured(piece.text, options.color);
    }
    result.lines = joined();
    result.workingLines = result.lines;
    return result;
}
