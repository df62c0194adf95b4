#include "main_window/MainWindow.h"

#include "editor/CodeEditField.h"
#include "element/EditedElement.h"
#include "element/PlacedElements.h"
#include "element/SkinElementText.h"
#include "element/SkinMarkup.h"
#include "language/Language.h"
#include "platform/Host.h"
#include "platform/Strings.h"
#include "skin/Module1.h"

#include <algorithm>

namespace {

// Blanks and line ends only.
bool blankRun(const QString& text, int from, int to)
{
    for (int i = from; i < to && i < text.size(); ++i)
        if (!text.at(i).isSpace())
            return false;
    return true;
}

} // namespace

void MainWindow::FindElement(int x, int y, int w, int h, bool wrapped)
{
    CodeEditField& editor = *mSkinEditField;
    const QString text = editor.Text();
    // A comment behind an element's end tag belongs to its line.
    const QString blanked = SkinMarkup(text).blankedComments();
    // A selection that is one whole element (the element found last) is searched on from just
    // behind its start, so that the elements placed inside it are reached too; any other
    // selection is searched on from behind its end.
    std::optional<EditedElement> previous =
        editor.SelLength() > 0 ? EditedElement::InText(text, editor.SelStart(), editor.SelLength())
                               : std::nullopt;
    if (previous && blanked.at(previous->start()) != QLatin1Char('<'))
        previous.reset();
    const int previousEnd = editor.SelLength() > 0 ? editor.SelStart() + editor.SelLength() : 0;
    editor.setSelStart(editor.SelStart() + editor.SelLength());
    editor.setSelLength(0);
    const int caretLine = editor.LineNumAtCharPos(editor.SelStart());
    const int from =
        previous ? previous->start() + 1 : std::max(editor.CharPosAtLineNum(caretLine), previousEnd);
    // Read from behind an element's start, the elements it holds stand on their own.
    std::vector<PlacedElements::Element> candidates = PlacedElements::Scan(previous ? text.mid(from) : text);
    for (PlacedElements::Element& element : candidates)
        element.start += previous ? from : 0;
    for (const PlacedElements::Element& element : candidates) {
        if (element.start < from)
            continue;
        if (!(element.x <= x && element.y <= y && x + w <= element.x + element.width &&
              y + h <= element.y + element.height))
            continue;
        // An element's own part (a button's caption text) is none of its own.
        if (previous && !EditedElement::InText(text, element.start, element.length))
            continue;
        // The selection is the element, whole and nothing else: its lines when it has them to
        // itself (from the start of its first line to the start of the line after it), else
        // its tags alone.
        int start = element.start;
        int end = element.start + element.length;
        const int line = editor.LineNumAtCharPos(start);
        const int lineStart = editor.CharPosAtLineNum(line);
        const int lastLine = editor.LineNumAtCharPos(end - 1);
        const int lastStart = editor.CharPosAtLineNum(lastLine);
        const int lastEnd = lastStart + int(editor.GetLine(lastLine).size());
        if (blankRun(text, lineStart, start) && blankRun(blanked, end, lastEnd)) {
            start = lineStart;
            end =
                lastLine + 1 < editor.LineCount() ? editor.CharPosAtLineNum(lastLine + 1) : int(text.size());
        }
        editor.setSelStart(start);
        editor.setSelLength(end - start);
        // The element found shows whole where it fits, not only its first line at the bottom.
        editor.ViewToLines(line, editor.LineNumAtCharPos(std::max(start, end - 1)));
        return;
    }

    // Searched through to the end from the text's start: no element holds the rectangle.
    if (wrapped || caretLine == 0) {
        MessageRequest request;
        request.icon = MessageRequest::Icon::Note;
        request.message = Language::Lng(QStringLiteral("NothingFound"));
        request.parent = this;
        Host::instance().message(request);
        return;
    }
    const QString where = QStringLiteral("x=\"%1\" y=\"%2...").arg(x).arg(y);
    MessageRequest request;
    request.icon = MessageRequest::Icon::Note;
    request.message = SkinElementText::ReplaceFirst(Language::Message(12), QStringLiteral("%value"), where);
    request.actionButton = Language::Lng(QStringLiteral("Yes"));
    request.alternateButton = Language::Lng(QStringLiteral("No"));
    request.parent = this;
    if (Host::instance().message(request) != MessageAnswer::Action)
        return;
    editor.setSelStart(1);
    editor.setSelLength(0);
    FindElement(x, y, w, h, true);
}
