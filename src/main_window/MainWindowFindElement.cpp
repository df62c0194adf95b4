#include "main_window/MainWindow.h"

#include "editor/CodeEditField.h"
#include "element/SkinElementText.h"
#include "language/Language.h"
#include "platform/Host.h"
#include "platform/Strings.h"
#include "skin/Module1.h"

#include <QScrollBar>

namespace {

// The element names searched, each between "<" and a blank; both spellings of a panel.
const QString kElementList =
    QStringLiteral("<browser <button <dropzone <grabzone <logo <multibutton <pannel <panel "
                   "<rhythm <rhythmzone <scratch <scratchwave <slider <songpos <textzone "
                   "<video <visual ");

int valueAfterBlank(const QString& line, const QString& name)
{
    const QString key = QLatin1Char(' ') + name + QStringLiteral("=\"");
    const int at = line.indexOf(key, 0, Qt::CaseInsensitive);
    if (at < 0)
        return 0;
    const int start = at + key.size();
    const int end = line.indexOf(QLatin1Char('"'), start);
    return Strings::ToInt(Module1::MathsVal(end < 0 ? line.mid(start) : line.mid(start, end - start)));
}

} // namespace

void MainWindow::FindElement(int x, int y, int w, int h, bool wrapped)
{
    CodeEditField& editor = *mSkinEditField;
    editor.setSelStart(editor.SelStart() + editor.SelLength());
    editor.setSelLength(0);
    const int caretLine = editor.LineNumAtCharPos(editor.SelStart());
    QStringList lines;
    for (int line = caretLine; line < editor.LineCount(); ++line)
        lines.append(editor.GetLine(line));

    QString openName;
    int startIndex = 0;
    int ex = 0, ey = 0, ew = 0, eh = 0;
    bool posRead = false;
    bool sizeRead = false;
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        if (!openName.isEmpty() && line.contains(QStringLiteral("</") + openName, Qt::CaseInsensitive)) {
            if (ex <= x && ey <= y && x + w <= ex + ew && y + h <= ey + eh) {
                const int start = editor.CharPosAtLineNum(caretLine + startIndex);
                int end = editor.CharPosAtLineNum(caretLine + i + 1);
                // The element ends on the last line: the selection runs to the end of the text.
                if (end < 0)
                    end = int(editor.Text().size());
                editor.setSelStart(start);
                editor.setSelLength(end - start);
                mVerticalSB->setValue(mVerticalSB->value() + 5);
                return;
            }
            openName.clear();
            posRead = sizeRead = false;
            continue;
        }
        if (openName.isEmpty()) {
            const QString name = SkinElementText::FirstTagName(line);
            if (!name.isEmpty() && !name.startsWith(QLatin1Char('/')) &&
                kElementList.contains(QLatin1Char('<') + name, Qt::CaseInsensitive)) {
                openName = name;
                startIndex = i;
                ex = ey = ew = eh = 0;
                posRead = sizeRead = false;
            }
            continue;
        }
        if (!posRead && line.contains(QLatin1String("<pos "), Qt::CaseInsensitive)) {
            ex = valueAfterBlank(line, QStringLiteral("x"));
            ey = valueAfterBlank(line, QStringLiteral("y"));
            posRead = true;
        } else if (!sizeRead && line.contains(QLatin1String("<size "), Qt::CaseInsensitive)) {
            ew = valueAfterBlank(line, QStringLiteral("width"));
            eh = valueAfterBlank(line, QStringLiteral("height"));
            sizeRead = true;
        }
    }

    if (wrapped)
        return;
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
