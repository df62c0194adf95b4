#include "main_window/MainWindow.h"

#include "editor/CodeEditField.h"
#include "element/SkinElementText.h"
#include "language/Language.h"
#include "platform/Host.h"
#include "platform/Strings.h"
#include "skin/Module1.h"
#include "skin/TagExtent.h"

#include <QRegularExpression>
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

// How many definitions a line opens, less those it closes.
int definitionChange(const QString& line)
{
    static const QRegularExpression tag(QStringLiteral("<(/?)define(\\s[^>]*)?>"),
                                        QRegularExpression::CaseInsensitiveOption);
    int change = 0;
    for (const QRegularExpressionMatch& m : tag.globalMatch(line)) {
        if (!m.captured(1).isEmpty())
            --change;
        else if (!m.captured(0).endsWith(QLatin1String("/>")))
            ++change;
    }
    return change;
}

bool hasValue(const QString& line, const QString& name)
{
    return line.contains(QLatin1Char(' ') + name + QStringLiteral("=\""), Qt::CaseInsensitive);
}

} // namespace

void MainWindow::FindElement(int x, int y, int w, int h, bool wrapped)
{
    CodeEditField& editor = *mSkinEditField;
    editor.setSelStart(editor.SelStart() + editor.SelLength());
    editor.setSelLength(0);
    const int caretLine = editor.LineNumAtCharPos(editor.SelStart());
    // Commented-out elements are no candidates: each line is read with its comments blanked.
    const QString blanked = TagExtent::BlankComments(editor.Text());
    QStringList lines;
    for (int line = caretLine; line < editor.LineCount(); ++line)
        lines.append(blanked.mid(editor.CharPosAtLineNum(line), editor.GetLine(line).size()));

    QString openName;
    int startIndex = 0;
    int ex = 0, ey = 0, ew = 0, eh = 0;
    bool posRead = false;
    bool sizeRead = false;
    // The definitions the search is inside: a template's elements are placed where it is used,
    // so they have no place of their own to be found at.
    int definitions = 0;
    for (int line = 0; line < caretLine; ++line)
        definitions +=
            definitionChange(blanked.mid(editor.CharPosAtLineNum(line), editor.GetLine(line).size()));
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        if (!openName.isEmpty() && line.contains(QStringLiteral("</") + openName, Qt::CaseInsensitive)) {
            // Only an element that says where it is can be the one at the place.
            if (posRead && ex <= x && ey <= y && x + w <= ex + ew && y + h <= ey + eh) {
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
            definitions += definitionChange(line);
            const QString name = SkinElementText::FirstTagName(line);
            if (definitions <= 0 && !name.isEmpty() && !name.startsWith(QLatin1Char('/')) &&
                kElementList.contains(QLatin1Char('<') + name + QLatin1Char(' '), Qt::CaseInsensitive)) {
                openName = name;
                startIndex = i;
                ex = ey = ew = eh = 0;
                posRead = sizeRead = false;
                // A start tag may place its element itself.
                if (hasValue(line, QStringLiteral("x")) && hasValue(line, QStringLiteral("y"))) {
                    ex = valueAfterBlank(line, QStringLiteral("x"));
                    ey = valueAfterBlank(line, QStringLiteral("y"));
                    posRead = true;
                }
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
