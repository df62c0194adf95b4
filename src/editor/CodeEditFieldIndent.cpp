// Automatic indentation from the syntax definition's block markers, as whitespace in the text
// (in steps of the text's own indentation) or, in visual mode, as a drawing offset of each line.

#include "editor/CodeEditField.h"
#include "editor/GapBuffer.h"
#include "editor/HighlightDefinition.h"
#include "editor/LineHighlighter.h"
#include "editor/LineManager.h"
#include "editor/TextLine.h"
#include "skintext/SelectionIndent.h"

namespace {

int leadingWhitespace(const QString& text)
{
    int n = 0;
    while (n < text.size() && (text.at(n) == u' ' || text.at(n) == u'\t'))
        ++n;
    return n;
}

bool isNameStart(QChar c)
{
    return c.isLetter() || c == u'_' || c == u':';
}

// A start tag written over several lines opens its block on the line where it ends, the line
// with its ">"; the element itself begins on the line with the tag's "<", and that line is
// the one its content and its closing line are indented from. Answers that line for a block
// that starts on startLine: the nearest line above with a "<" when that "<" begins a start
// tag that no ">" outside quotes closes before startLine; startLine itself otherwise, and
// always when startLine holds a "<" before its first ">" (a tag that begins there).
int tagBeginningLine(LineManager* lm, GapBuffer* buffer, int startLine)
{
    const auto textOf = [lm, buffer](int index) {
        const TextLine* line = lm->getLine(index);
        return line ? buffer->getText(line->Offset(), line->Length()) : QString();
    };
    const QString start = textOf(startLine);
    const qsizetype close = start.indexOf(u'>');
    const qsizetype open = start.indexOf(u'<');
    if (close < 0 || (open >= 0 && open < close))
        return startLine;
    for (int i = startLine - 1; i >= 0; --i) {
        const QString text = textOf(i);
        const qsizetype lt = text.lastIndexOf(u'<');
        if (lt < 0) {
            if (text.contains(u'>'))
                return startLine; // a tag ended above: the block's line is no continuation
            continue;
        }
        if (lt + 1 >= text.size() || !isNameStart(text.at(lt + 1)))
            return startLine;
        QChar quote;
        for (int j = i; j < startLine; ++j) {
            const QString part = j == i ? text.mid(lt + 1) : textOf(j);
            for (const QChar c : part) {
                if (!quote.isNull()) {
                    if (c == quote)
                        quote = QChar();
                } else if (c == u'"' || c == u'\'') {
                    quote = c;
                } else if (c == u'>') {
                    return startLine;
                }
            }
        }
        return i;
    }
    return startLine;
}

} // namespace

// The lines below find their openers through the block flags, which an edit of the line's
// whitespace clears until the line is coloured again: it is coloured at once, before the
// walk goes on.
void CodeEditField::recolourIndentedLine(int line)
{
    if (mSyntaxDefinition)
        highLighter()->HighlightLine(line, nullptr);
}

CodeEditField::TypedPlace CodeEditField::typedPlace(int offset)
{
    TypedPlace place;
    place.line = lines()->getLineNumberForOffset(offset, 0);
    if (TextLine* line = lines()->getLine(place.line)) {
        place.column = offset - line->Offset();
        place.blanks = leadingWhitespace(TextStorage()->getText(line->Offset(), place.column));
    }
    return place;
}

// A line that closes a block is lined up with the line that opened it while keys are typed in
// its end tag or after it, its own leading blanks replaced; a key typed in those blanks or
// before the tag changes only what was typed, as in other editors' fields. Whether the line
// closes a block is read from the line as the key left it, not from its colouring before.
void CodeEditField::alignClosingLine(const TypedPlace& place)
{
    if (!AutoIndentNewLines || place.line != mCaretline || place.column <= place.blanks)
        return;
    // A line too long to colour closes no block: it is not read again for every key.
    if (const TextLine* line = lines()->getLine(mCaretline);
        !line || line->Length() > TextLine::LongLineLimit)
        return;
    recolourIndentedLine(mCaretline);
    TextLine* line = lines()->getLine(mCaretline);
    if (line && line->isBlockEnd && IndentLine_private(mCaretline, false))
        InvalidateLine(mCaretline);
}

// The line Return made takes its indentation: a line that begins with an end tag lines up with
// the line where its start tag begins, in place of the blanks it came with; any other keeps
// them behind the indentation of the line above (one step deeper after a start tag). The two
// lines of the break are coloured first, so that the block flags the opener is found by are
// the text's as the key left it.
void CodeEditField::indentNewLine()
{
    if (!AutoIndentNewLines || !lines()->getLine(mCaretline))
        return;
    for (const int i : {mCaretline - 1, mCaretline}) {
        // A line too long to colour closes and opens no block.
        if (const TextLine* line = lines()->getLine(i); line && line->Length() <= TextLine::LongLineLimit)
            recolourIndentedLine(i);
    }
    if (IndentLine_private(mCaretline, false))
        InvalidateLine(mCaretline);
}

QString CodeEditField::indentStr(int levels)
{
    return levels > 0 ? QString(levels, QChar(9)) : QString();
}

QString CodeEditField::indentUnit()
{
    return SelectionIndent::NewStep(Text());
}

QString CodeEditField::typedTab()
{
    // A text with no indented line yet gets a tab.
    const QString step = SelectionIndent::IndentedStep(Text());
    return step.isEmpty() ? QString(QChar(9)) : step;
}

void CodeEditField::IndentSelectedLines(bool outdent)
{
    if (mReadOnly)
        return;
    LineManager* lm = lines();
    const int start = mSelStart;
    const int end = mSelStart + mSelLength;
    const int first = std::max(lm->getLineNumberForOffset(start, 0), 0);
    int last = std::max(lm->getLineNumberForOffset(end, 0), first);
    // A selection that ends at the start of a line leaves that line out.
    TextLine* lastLine = lm->getLine(last);
    const bool endsAtLineStart = mSelLength > 0 && last > first && lastLine && lastLine->Offset() == end;
    if (endsAtLineStart)
        --last;
    const QString step = indentUnit();
    const bool stepIsBlanks = step.count(QLatin1Char(' ')) == step.size();
    GapBuffer* buffer = TextStorage();
    CurrentEventID = NewUndoEventID();
    const int eventID = CurrentEventID;
    const bool wasIgnoring = mIgnorerepaint;
    setIgnoreRepaint(true);
    for (int i = first; i <= last; ++i) {
        TextLine* line = lm->getLine(i);
        if (!line)
            break;
        const QString text = buffer->getText(line->Offset(), line->Length() - line->delimiterLength);
        if (!outdent) {
            if (!text.isEmpty())
                Replace_private(line->Offset(), 0, step, eventID, true, true);
            continue;
        }
        int n = 0;
        if (text.startsWith(step)) {
            n = static_cast<int>(step.size());
        } else if (text.startsWith(QChar(9))) {
            n = 1;
        } else {
            const int most = stepIsBlanks ? static_cast<int>(step.size()) : 4;
            while (n < most && n < text.size() && text.at(n) == QLatin1Char(' '))
                ++n;
        }
        if (n > 0)
            Replace_private(line->Offset(), n, QString(), eventID, true, true);
    }
    if (mSelLength > 0) {
        TextLine* from = lm->getLine(first);
        TextLine* to = lm->getLine(last);
        if (from && to) {
            const int selEnd = to->Offset() + to->Length() - (endsAtLineStart ? 0 : to->delimiterLength);
            changeSelection(from->Offset(), std::max(selEnd - from->Offset(), 0), false);
        }
    }
    CurrentEventID = 0;
    for (int i = first; i <= last; ++i)
        InvalidateLine(i);
    setIgnoreRepaint(wasIgnoring);
    updateDesiredColumn(-1);
}

bool CodeEditField::IndentLine_private(int lineIndex, bool reindent)
{
    // Visual indentation writes no whitespace, so it needs no step.
    return IndentLine_private(lineIndex, reindent, mIndentVisually ? QString() : indentUnit());
}

bool CodeEditField::IndentLine_private(int lineIndex, bool reindent, const QString& step)
{
    LineManager* lm = lines();
    TextLine* line = lm->getLine(lineIndex);
    if (!line)
        return true;
    HighlightDefinition* definition = mSyntaxDefinition.get();
    if (!definition) {
        line->setIndent(0);
        return false;
    }
    GapBuffer* buffer = TextStorage();
    const QString delimiter = LineDelimiter();
    QString text = buffer->getText(line->Offset(), line->Length());
    if (!delimiter.isEmpty() && text.endsWith(delimiter))
        text.chop(delimiter.size());
    const int w = leadingWhitespace(text);
    QString trimmed = text.mid(w);
    bool changed = false;
    int kept = w;
    if (reindent && w > 0 && mIndentVisually) {
        if (CurrentEventID < 1)
            CurrentEventID = NewUndoEventID();
        Replace_private(line->Offset(), w, QString(), CurrentEventID, true, true);
        line = lm->getLine(lineIndex);
        if (!line)
            return true;
        text = trimmed;
        kept = 0;
        changed = true;
    }

    TextLine* reference = nullptr;
    QString extra;
    const bool blockEnd = definition->IsBlockEnd(trimmed);
    if (blockEnd) {
        const int start = lm->previousBlockStartLine(lineIndex, false);
        reference = start < 0 ? nullptr : lm->getLine(tagBeginningLine(lm, buffer, start));
        if (mIndentVisually) {
            const int target = reference ? reference->indent() : 0;
            if (target != line->indent()) {
                line->setIndent(target);
                changed = true;
            }
            return changed;
        }
    } else {
        int levels = 0;
        TextLine* above = lineIndex > 0 ? lm->getLine(lineIndex - 1) : nullptr;
        reference = above;
        if (above) {
            const QString previous = buffer->getText(above->Offset(), above->Length());
            levels = definition->IsLineContinuation(previous);
            if (levels < 1) {
                if (above->isContinuedFromLine >= 0) {
                    reference = lm->getLine(above->isContinuedFromLine);
                    levels = 0;
                } else {
                    levels = definition->IsBlockStart(previous);
                    // The new line goes one level deeper than the line the tag begins on.
                    if (levels > 0)
                        reference = lm->getLine(tagBeginningLine(lm, buffer, lineIndex - 1));
                }
                line->isContinuedFromLine = -1;
            } else if (above->isContinuedFromLine < 0) {
                line->isContinuedFromLine = lineIndex - 1;
            } else {
                levels = 0;
                line->isContinuedFromLine = above->isContinuedFromLine;
            }
        }
        if (mIndentVisually) {
            const int target = reference ? reference->indent() + levels * IndentPixels : 0;
            if (target != line->indent()) {
                line->setIndent(target);
                changed = true;
            }
            return changed;
        }
        // New indentation, a new line's or the whole text's, is made of the text's own step.
        if (levels > 0)
            extra = step.repeated(levels);
    }

    line->setIndent(0);
    const QString oldWhitespace = text.left(kept);
    QString base;
    if (reference) {
        const QString referenceText = buffer->getText(reference->Offset(), reference->Length());
        base = referenceText.left(leadingWhitespace(referenceText));
    }
    const QString whitespace = base + extra;
    // A line that closes a block is aligned with its opener whatever it had before; only a
    // fresh line keeps the whitespace it came with, behind the computed indentation.
    // Prepending on a closing line would indent it again at every key typed in it. A closing
    // line whose opener is not found keeps its own, unless the whole text is re-indented.
    const QString target = reindent   ? whitespace
                           : blockEnd ? (reference ? whitespace : oldWhitespace)
                                      : whitespace + oldWhitespace;
    if (target != oldWhitespace) {
        if (CurrentEventID < 1)
            CurrentEventID = NewUndoEventID();
        Replace_private(line->Offset(), kept, target, CurrentEventID, true, true);
        changed = true;
    }
    return changed;
}

QString CodeEditField::reindentStep()
{
    if (mIndentVisually)
        return QString();
    // The whitespace visual indentation took away comes back in the step it was written in.
    if (!mStepBeforeVisual.isEmpty())
        return mStepBeforeVisual;
    return indentUnit();
}

void CodeEditField::ReindentText()
{
    ReindentText(0, LineCount() - 1);
}

void CodeEditField::ReindentText(int fromLine, int toLine)
{
    if (CurrentEventID < 1)
        CurrentEventID = NewUndoEventID();
    const bool wasIgnoring = mIgnorerepaint;
    setIgnoreRepaint(true);
    bool any = false;
    const QString step = reindentStep();
    for (int i = fromLine; i <= toLine; ++i) {
        if (IndentLine_private(i, true, step)) {
            InvalidateLine(i);
            recolourIndentedLine(i);
            any = true;
        }
    }
    setIgnoreRepaint(wasIgnoring);
    if (any)
        Highlight();
}

void CodeEditField::ReindentLinesFrom(int fromLine, int toLine)
{
    if (CurrentEventID < 1)
        CurrentEventID = NewUndoEventID();
    setIgnoreRepaint(true);
    bool processed = false;
    const QString step = reindentStep();
    for (int i = fromLine; i <= LineCount() - 1; ++i) {
        const bool changed = IndentLine_private(i, !mIndentVisually, step);
        if (!changed && i > toLine)
            break;
        InvalidateLine(i);
        if (changed)
            recolourIndentedLine(i);
        processed = true;
        if (!mKeepEntireTextIndented)
            break;
    }
    setIgnoreRepaint(false);
    if (processed) {
        Highlight();
        Redraw();
    }
}
