// Key handling of the editor. This holds the plain typing of characters; the command keys
// (deletion, caret motion, paging, autocomplete) and bracket matching join it here.

#include "editor/CodeEditField.h"
#include "platform/Keys.h"

bool CodeEditField::HandleKeyDown(const QString& key)
{
    if (key.size() != 1)
        return false;
    const QChar c = key.at(0);
    // Control characters are commands, not text; Return, Enter and Tab are typed.
    if (c.unicode() < Keys::Space && c != QChar(Keys::Return) && c != QChar(Keys::Enter) &&
        c != QChar(Keys::Tab))
        return false;
    if (c.unicode() == Keys::Delete)
        return false;
    setIgnoreRepaint(true);
    Replace_private(SelStart(), SelLength(), key, -1, false, false);
    setIgnoreRepaint(false);
    Redraw();
    return true;
}

void CodeEditField::HighlightOpeningBlock(const QString&, int) {}

void CodeEditField::HighlightClosingBlock(const QString&, int) {}

void CodeEditField::PaintHighlightedBlock(Graphics&) {}

void CodeEditField::ReindentLinesFrom(int, int) {}
