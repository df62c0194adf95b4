/*
 * Drives the program as a person would, with real key presses and clicks, and then polls the
 * widgets until they show the expected result. The functions returning bool report a missed wait
 * as false instead of stopping, so a walk can decide what to do. Nothing is kept between calls.
 * Key presses name no target, so the editor must already hold the focus when the two caret and
 * selection steps run.
 */
#include "WalkSteps.h"

#include "DesktopProgram.h"
#include "RealInput.h"

#include "canvas/CanvasMath.h"
#include "canvas/PanView.h"
#include "document/SkinTextFile.h"
#include "editor/CodeEditField.h"
#include "main_window/MainWindow.h"
#include "ribbon/CommandBand.h"
#include "support/ChangedSpan.h"

#include <QApplication>
#include <QStringList>
#include <QTimer>
#include <QXmlStreamReader>

#include <cstdlib>
#include <optional>

namespace WalkSteps {

using DesktopProgram::settle;
using DesktopProgram::waitFor;

bool wellFormedSkin(const QString& text)
{
    QString escaped;
    // A leading byte order mark is dropped, so that only the text itself is judged.
    const QString plain = text.startsWith(QChar(0xFEFF)) ? text.mid(1) : text;
    // Escaping goes line by line. The newline added after the last line is harmless, since XML
    // allows white space after the root element.
    for (const QString& line : plain.split(QLatin1Char('\n')))
        escaped += SkinTextFile::EscapeBareAmpersands(line) + QLatin1Char('\n');
    QXmlStreamReader reader(escaped);
    // atEnd() also turns true on the first error, so a broken text ends the loop too.
    while (!reader.atEnd())
        reader.readNext();
    return !reader.hasError();
}

bool selectLinesWithKeys(CodeEditField& editor, int first, int last)
{
    RealInput::key(Qt::Key_Home, Qt::ControlModifier);
    if (first > 0)
        RealInput::key(Qt::Key_Down, Qt::NoModifier, first);
    RealInput::key(Qt::Key_Home);
    RealInput::key(Qt::Key_Down, Qt::ShiftModifier, last - first + 1);
    const int lines = int(editor.Text().count(QLatin1Char('\n'))) + 1;
    const int from = editor.CharPosAtLineNum(first);
    // The last line of the text has no next line to end at, so the selection is then expected to
    // reach the end of the text.
    const int to = last + 1 < lines ? editor.CharPosAtLineNum(last + 1) : editor.TextLength();
    return waitFor(QStringLiteral("lines %1-%2 selected").arg(first + 1).arg(last + 1),
                   [&] { return editor.SelStart() == from && editor.SelLength() == to - from; });
}

bool caretWithKeys(CodeEditField& editor, int position)
{
    const int line = editor.LineNumAtCharPos(position);
    RealInput::key(Qt::Key_Home, Qt::ControlModifier);
    if (line > 0)
        RealInput::key(Qt::Key_Down, Qt::NoModifier, line);
    RealInput::key(Qt::Key_Home);
    if (!waitFor(QStringLiteral("the caret on line %1").arg(line + 1), [&] {
            return editor.LineNumAtCharPos(editor.SelStart()) == line && editor.SelLength() == 0;
        }))
        return false;
    // Counted from where the caret really stands after Home, so a caret that stopped behind the
    // line's start is moved left instead.
    const int along = position - editor.SelStart();
    if (along != 0)
        RealInput::key(along > 0 ? Qt::Key_Right : Qt::Key_Left, Qt::NoModifier, std::abs(along));
    return waitFor(QStringLiteral("the caret at %1").arg(position),
                   [&] { return editor.SelStart() == position && editor.SelLength() == 0; });
}

QPoint shownOnCanvas(const PanView& canvas, int px, int py)
{
    // The product is taken in 64 bits so that a large coordinate cannot overflow. Zoom is a
    // percentage: 200 at zoom 150 gives 300, and with 40 scrolled away the result is 260.
    return {int(qint64(px) * canvas.Zoom() / 100 - canvas.scrollDeltaX()),
            int(qint64(py) * canvas.Zoom() / 100 - canvas.scrollDeltaY())};
}

bool nearTheRectangle(const PanView& canvas, const QPoint& p)
{
    if (!canvas.Selected)
        return false;
    // Tries 25 points, 6 pixels apart and up to 12 away each way. The offsets are added before the
    // conversion to the picture, so the reach on the screen is the same at every zoom.
    for (int dy = -12; dy <= 12; dy += 6)
        for (int dx = -12; dx <= 12; dx += 6)
            if (canvas.InSelection(CanvasMath::toPicture(p.x() + dx + canvas.scrollDeltaX(), canvas.Zoom()),
                                   CanvasMath::toPicture(p.y() + dy + canvas.scrollDeltaY(), canvas.Zoom())))
                return true;
    return false;
}

bool windowAtRest(MainWindow& window)
{
    const auto quiet = [&] {
        return !QApplication::activeModalWidget() && !QApplication::activePopupWidget() &&
               !window.PropertyTimer()->isActive() && !window.Skin_Redraw_Timer()->isActive();
    };
    if (!waitFor(QStringLiteral("the window to be idle"), quiet))
        return false;
    // One quiet moment is not enough: work still queued may start a timer or open a window, so the
    // same test must hold again after a pause.
    settle(30);
    return waitFor(QStringLiteral("the window to be idle"), quiet);
}

bool clickOnRibbon(MainWindow& window, int tab, const QString& section, const QString& button)
{
    if (window.Ribbon()->Value() != tab && !DesktopProgram::showRibbonTab(window, tab))
        return false;
    if (!waitFor(QStringLiteral("the button ") + button + QStringLiteral(" to be laid out"), [&] {
            const std::optional<QPoint> at = DesktopProgram::ribbonButtonPoint(window, section, button);
            return at && at->x() > 4;
        }))
        return false;
    // The point is asked for anew at the click; the wait above has just seen that it exists.
    RealInput::click(window.Ribbon(), *DesktopProgram::ribbonButtonPoint(window, section, button));
    return true;
}

QString whereTheyPart(const QString& before, const QString& now)
{
    const QStringList x = before.split(QLatin1Char('\n'));
    const QStringList y = now.split(QLatin1Char('\n'));
    // value() yields an empty string past the end, so a text that merely grew or shrank is
    // reported with "" on the shorter side.
    const qsizetype line = ChangedSpan::Between(x, y).head;
    return QStringLiteral("from line %1 \"%2\" became \"%3\" (%4 lines, were %5)")
        .arg(line + 1)
        .arg(x.value(line).trimmed().left(100), y.value(line).trimmed().left(100))
        .arg(y.size())
        .arg(x.size());
}

} // namespace WalkSteps
