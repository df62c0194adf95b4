// Bracket matching: the partner of a bracket, counted with nesting of its own kind over the
// raw text, shown as a ring for one paint or as a one-character highlight.

#include "editor/CharSelection.h"
#include "editor/CodeEditField.h"
#include "editor/GapBuffer.h"
#include "editor/LineManager.h"
#include "editor/TextLine.h"
#include "platform/Graphics.h"
#include "platform/Host.h"

namespace {

// Finds the partner of a given bracket and marks it. A forward and a backward search return the
// partner's offset or -1; the two highlight methods run them, hand a hit to markMatchingBracket
// and then call BlockCharsMatched if it is set. In mode 0 the mark is just a stored position,
// which PaintHighlightedBlock reads to draw the ring. The two strings pair by index, so their
// order must agree.
const QString kOpening = QStringLiteral("([{");
const QString kClosing = QStringLiteral(")]}");

} // namespace

// Scans from the character after offset, so -1 starts at the text's beginning. In "(a(b)c)" with
// offset 0, the inner pair takes depth to 1 and back, and the hit at i = 5 gives 0 + 1 + 5 = 6.
// For a known bracket closeChar is filled in even when the result is -1.
int CodeEditField::NextBlockChar(const QString& openChar, int offset, QString& closeChar)
{
    // indexOf finds an empty string at 0, so without the size test empty input would pass for a
    // round bracket.
    const int k = openChar.size() == 1 ? static_cast<int>(kOpening.indexOf(openChar)) : -1;
    if (k >= 0)
        closeChar = kClosing.at(k);
    if (closeChar.isEmpty() || k < 0)
        return -1;
    GapBuffer* t = TextStorage();
    const int length = t->Length();
    if (offset < -1 || offset + 1 >= length)
        return -1;
    // Every bracket of the pair counts, whatever syntax it stands in.
    const QString after = t->getText(offset + 1, length - offset - 1);
    const QChar open = openChar.at(0);
    const QChar close = closeChar.at(0);
    int depth = 0;
    for (int i = 0; i < after.size(); ++i) {
        const QChar c = after.at(i);
        if (c == close) {
            if (depth == 0)
                return offset + 1 + i;
            --depth;
        } else if (c == open) {
            ++depth;
        }
    }
    return -1;
}

int CodeEditField::PreviousBlockChar(const QString& closeChar, int offset, QString& openChar)
{
    const int k = closeChar.size() == 1 ? static_cast<int>(kClosing.indexOf(closeChar)) : -1;
    if (k >= 0)
        openChar = kOpening.at(k);
    if (openChar.isEmpty() || k < 0)
        return -1;
    GapBuffer* t = TextStorage();
    // An offset past the end searches the whole text, where the forward search gives up.
    offset = std::min(offset, t->Length());
    if (offset <= 0)
        return -1;
    // Reversed, i counts back from the character before offset: in "(a(b)c)" with offset 6, the
    // hit at i = 5 gives 6 - 1 - 5 = 0.
    const QString before = Reverse(t->getText(0, offset));
    const QChar open = openChar.at(0);
    const QChar close = closeChar.at(0);
    int depth = 0;
    for (int i = 0; i < before.size(); ++i) {
        const QChar c = before.at(i);
        if (c == open) {
            if (depth == 0)
                return offset - 1 - i;
            --depth;
        } else if (c == close) {
            ++depth;
        }
    }
    return -1;
}

void CodeEditField::markMatchingBracket(int match)
{
    // Mode 0 rings the bracket where it is drawn; the other mode colours the character.
    if (HighlightMatchingBracketsMode == 0) {
        XYAtCharPos(match, blockBeginPosX, blockBeginPosY);
    } else {
        const int line = LineNumAtCharPos(match);
        MatchingBlockHighlight = std::make_shared<CharSelection>(match, 1, line, line, BracketHighlightColor);
        InvalidateLine(line);
    }
}

void CodeEditField::HighlightClosingBlock(const QString& openChar, int offset)
{
    QString closeChar;
    const int match = NextBlockChar(openChar, offset, closeChar);
    if (match < 0)
        return;
    markMatchingBracket(match);
    if (BlockCharsMatched)
        BlockCharsMatched(openChar, offset, closeChar, match);
}

void CodeEditField::HighlightOpeningBlock(const QString& closeChar, int offset)
{
    QString openChar;
    const int match = PreviousBlockChar(closeChar, offset, openChar);
    if (match < 0) {
        // A closing bracket without a partner beeps; an opening one stays silent.
        Host::instance().beep();
        return;
    }
    markMatchingBracket(match);
    // The opening side comes first here too, so match and offset trade places.
    if (BlockCharsMatched)
        BlockCharsMatched(openChar, match, closeChar, offset);
}

void CodeEditField::PaintHighlightedBlock(Graphics& g)
{
    if (!HighlightMatchingBrackets)
        return;
    g.PenWidth = 2;
    g.ForeColor = QColor(0x44, 0x44, 0xFF);
    g.TextFont = mTextFont;
    g.TextSize = mTextSize;
    const double h = g.TextHeight();
    // With a height of 16, a bracket 8 wide and a stored position of 100, 50, the ring starts at
    // 94, 33 and is 20 across.
    const int left = static_cast<int>((blockBeginPosX - 2) - g.StringWidth(QStringLiteral("(")) / 2);
    const int top = static_cast<int>(blockBeginPosY - h - 1);
    g.DrawOval(left, top, static_cast<int>(h + 4), static_cast<int>(h + 4));
    g.PenWidth = 1;
}

int CodeEditField::OpeningBlockLineForLine(int line)
{
    const int b = lines()->previousBlockStartLine(line, true);
    // A result below 1 gives way to the line itself if that starts a block, and is otherwise
    // returned unchanged.
    if (b < 1)
        if (TextLine* l = lines()->getLine(line); l && l->isBlockStart)
            return line;
    return b;
}
