/*
 * Cuts a panel's text out of the skin XML in the editor and lays its picture on the canvas as a
 * layer. PannelLayer passes an id through SearchPannel to SetLayer, which reads the text line by
 * line, moves the canvas selection to the panel, cuts the picture at its down position and puts
 * the layer among the display objects or under a parent panel. SetLayer first calls itself for the
 * parent, so that the parent can be there when the child looks for it.
 */
#include "main_window/MainWindow.h"

#include "canvas/DisplaySkinPannel.h"
#include "canvas/PanView.h"
#include "editor/CodeEditField.h"
#include "element/SkinElementText.h"
#include "platform/Strings.h"
#include "skin/Module1.h"
#include "skin/PictureSelection.h"

#include <QTimer>

namespace {

// Neither spelling contains the other, so both are tested. A closing tag does not match, because
// its slash stands between "<" and the name.
bool isPanelStart(const QString& line)
{
    return line.contains(QLatin1String("<pannel"), Qt::CaseInsensitive) ||
           line.contains(QLatin1String("<panel"), Qt::CaseInsensitive);
}

bool isPanelEnd(const QString& line)
{
    return line.contains(QLatin1String("</pannel>"), Qt::CaseInsensitive) ||
           line.contains(QLatin1String("</panel>"), Qt::CaseInsensitive);
}

// The rest of a down line after `name="`: only its leading number is used.
QString downValue(const QString& line, const QString& name)
{
    const QString key = name + QStringLiteral("=\"");
    const int at = line.indexOf(key, 0, Qt::CaseInsensitive);
    return at < 0 ? QString() : line.mid(at + key.size());
}

} // namespace

// Gives the lines from the opening tag to the first closing tag after it, joined by Module1::RC.
// The id must stand on the same line as the opening tag; an unknown id or a panel that is never
// closed gives an empty string.
QString MainWindow::SearchPannel(const QString& id)
{
    const QStringList lines = SkinElementText::Lines(mSkinEditField->Text());
    const QString idAttribute = QStringLiteral("id=\"") + id + QLatin1Char('"');
    QString result;
    bool started = false;
    for (const QString& line : lines) {
        if (!started) {
            if (isPanelStart(line) && line.contains(idAttribute, Qt::CaseInsensitive)) {
                started = true;
                result = line;
            }
            continue;
        }
        result += Module1::RC + line;
        if (isPanelEnd(line))
            return result;
    }
    return QString();
}

// An id that is not found gives SetLayer an empty text, which has no down line, so no layer is
// added.
void MainWindow::PannelLayer(const QString& id)
{
    SetLayer(SearchPannel(id));
}

void MainWindow::SetLayer(const QString& panelText)
{
    QString id;
    QString group;
    QString parentId;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    QString downX;
    QString downY;
    bool posRead = false;
    bool sizeRead = false;
    bool downFound = false;

    for (const QString& line : SkinElementText::Lines(panelText.trimmed())) {
        if (isPanelStart(line)) {
            id = Module1::XMLStrValue(line, QStringLiteral("id"));
            group = Module1::XMLStrValue(line, QStringLiteral("group"));
            // The parent is named by an attribute spelled like the tag itself: pannel="main" in a
            // <pannel> line, panel="main" in a <panel> line.
            const bool doubleN = line.contains(QLatin1String("<pannel"), Qt::CaseInsensitive);
            parentId =
                Module1::XMLStrValue(line, doubleN ? QStringLiteral("pannel") : QStringLiteral("panel"));
            // A panel naming itself, or a chain of parents that comes back to a panel being
            // placed, would place layers without end: the chain stops at the repeat.
            if (!parentId.isEmpty() && !Strings::EqualsCI(parentId, id) &&
                !mPlacingPanels.contains(parentId.toLower())) {
                // The id is listed only while its parent is being placed, so a later panel can
                // still place the same parent again.
                mPlacingPanels.append(id.toLower());
                SetLayer(SearchPannel(parentId));
                mPlacingPanels.removeLast();
            }
        } else if (line.contains(QLatin1String("size"), Qt::CaseInsensitive)) {
            width = Module1::XMLIntValue(line, QStringLiteral("width"));
            height = Module1::XMLIntValue(line, QStringLiteral("height"));
            sizeRead = true;
        } else if (line.contains(QLatin1String("pos"), Qt::CaseInsensitive)) {
            x = Module1::XMLIntValue(line, QStringLiteral("x"));
            y = Module1::XMLIntValue(line, QStringLiteral("y"));
            posRead = true;
        } else if (line.contains(QLatin1String("down"), Qt::CaseInsensitive)) {
            downX = downValue(line, QStringLiteral("x"));
            downY = downValue(line, QStringLiteral("y"));
            // A signed down value is an offset from the panel's position: with x at 100, "+20"
            // becomes 120. The pos line must therefore come before the down line. The sum is made
            // in 64 bits so that it cannot overflow an int.
            if (downX.startsWith(QLatin1Char('+')) || downX.startsWith(QLatin1Char('-')))
                downX = QString::number(qint64(x) + Strings::ToInt(Strings::Val(downX)));
            if (downY.startsWith(QLatin1Char('+')) || downY.startsWith(QLatin1Char('-')))
                downY = QString::number(qint64(y) + Strings::ToInt(Strings::Val(downY)));
            downFound = true;
        }
    }

    PanView& canvas = *mSkinCanvas;
    std::shared_ptr<PictureSelection> selection = canvas.Selection();
    if (!selection) {
        selection = std::make_shared<PictureSelection>();
        canvas.setSelection(selection);
    }
    // Only what the text gave is written, so a panel without a pos or size line leaves that part
    // of the selection as it was.
    if (posRead) {
        selection->X1 = x;
        selection->Y1 = y;
    }
    if (sizeRead) {
        selection->setWidth(width);
        selection->setHeight(height);
    }
    // Without a down line there is no picture to cut: the selection has moved, but the layers stay
    // as they are.
    if (!downFound)
        return;

    canvas.Selected = true;
    canvas.CenterOnSelection();
    canvas.Selected = false;

    // A panel without a size or a canvas without a picture leaves nothing to show.
    const Picture cut = cutSkinPicture(Strings::ToInt(Strings::Val(downX)),
                                       Strings::ToInt(Strings::Val(downY)), width, height);
    if (cut.isNull())
        return;
    auto layer = std::make_shared<DisplaySkinPannel>(x, y, width, height, cut, id, group);
    layer->HelpTag = QStringLiteral("Pannel: ") + id;

    std::vector<std::shared_ptr<DisplayObject>>& objects = canvas.DisplayObjects;
    // Walking from the end keeps the lower indexes valid when an entry is erased.
    for (int index = int(objects.size()) - 1; index >= 0; --index) {
        auto panel = std::dynamic_pointer_cast<DisplaySkinPannel>(objects[size_t(index)]);
        if (!panel)
            continue;
        const bool sameGroup = Strings::EqualsCI(panel->Group, group);
        // The same panel already lies at this place, so the new layer is dropped.
        if (Strings::EqualsCI(panel->Name, id) && sameGroup && panel->X == x && panel->Y == y)
            return;
        if (sameGroup) {
            // Another panel of the group, or this one at an old position, makes way for the new
            // layer.
            objects.erase(objects.begin() + index);
            continue;
        }
        if (!parentId.isEmpty() && Strings::EqualsCI(panel->Name, parentId)) {
            // A child is held by its parent and is not added to the canvas's own list as well.
            panel->Child.push_back(layer);
            layer->setParent(panel);
            mSkinRedrawTimer->start();
            return;
        }
    }
    objects.push_back(layer);
    mSkinRedrawTimer->start();
}
