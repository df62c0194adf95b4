// The skin canvas's contextual menu: element commands for the selection, panel layers, the
// element at the clicked point and the picture.
#include "main_window/MainWindow.h"
#include "platform/Strings.h"

#include "canvas/DisplaySkinPannel.h"
#include "canvas/PanView.h"
#include "controls/Splitter.h"
#include "document/SkinTextFile.h"
#include "editor/CodeEditField.h"
#include "grid/AttrGridBox.h"
#include "language/Language.h"
#include "platform/XmlNode.h"
#include "skin/PictureSelection.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPointF>

#include <algorithm>
#include <cmath>

namespace {

using Strings::CI;

QString lng(const char* key)
{
    return Language::Lng(QLatin1String(key));
}

bool captionIs(const QString& caption, const char* key)
{
    return caption.compare(lng(key), CI) == 0;
}

QAction* addItem(QMenu* menu, const char* key, const QString& shortcut = QString())
{
    QAction* item = menu->addAction(lng(key));
    if (!shortcut.isEmpty())
        item->setProperty("shortcutText", shortcut);
    return item;
}

// The names of the element's children that are state pictures: everything but the
// position, size, text and cue children. Nothing when the text is no element.
QStringList stateChildren(const QString& elementText)
{
    // Read as the command that places the state reads it: every bare "&" (as in "Pitch && tempo")
    // is the character itself.
    const std::unique_ptr<XmlNode> element = XmlNode::parse(SkinTextFile::EscapeBareAmpersands(elementText));
    QStringList names;
    if (!element)
        return names;
    for (const XmlNode* child : element->elements()) {
        if (!QStringLiteral("pos,size,text,cue").contains(child->name(), CI))
            names << child->name();
        // A slider's fader holds states of its own ("fader/down").
        if (child->name().compare(QLatin1String("fader"), CI) == 0)
            for (const XmlNode* state : child->elements())
                if (!QStringLiteral("pos,size").contains(state->name(), CI))
                    names << child->name() + QLatin1Char('/') + state->name();
    }
    return names;
}

} // namespace

bool MainWindow::Skin_Canvas_ConstructContextualMenu(QMenu* base, int x, int y)
{
    if (dynamic_cast<Splitter*>(QApplication::focusWidget()))
        return false;
    PanView& canvas = *mSkinCanvas;
    const QString type = GetAttrGrid().CellValue(QStringLiteral("Type.Type"), false);
    const QString selected = mSkinEditField->SelText().trimmed();

    if (canvas.Selected && !canvas.BackGround().isNull()) {
        // The editor holds an element of the grid's type ("<button" for Button): it can be
        // replaced, and its state pictures moved to the selection.
        // The panel grid's type is spelled "Pannel" and names a "<panel" as well.
        const auto names = [&](const QString& name) {
            return !name.isEmpty() && selected.indexOf(name, 0, CI) == 1;
        };
        const bool panel = Strings::EqualsCI(type, "pannel") || Strings::EqualsCI(type, "panel");
        // A grid laid for a new element is added, never written over the selected one.
        if (!mLoadedGrid.newElement &&
            (names(type) || (panel && (names(QStringLiteral("panel")) || names(QStringLiteral("pannel")))))) {
            addItem(base, "ReplaceElement", QStringLiteral("DblClick"));
            for (const QString& name : stateChildren(selected))
                base->addAction(lng("Replace") + QStringLiteral(" \"") + name + QLatin1Char('"'));
            base->addSeparator();
        } else {
            addItem(base, "InsertElement", QStringLiteral("DblClick"));
        }
        addItem(base, "InsertSizePos");
        addItem(base, "InsertSize");
        addItem(base, "InsertPosition");
        base->addSeparator();
    }

    const double realX = (x + canvas.scrollDeltaX()) / canvas.Unit();
    const double realY = (y + canvas.scrollDeltaY()) / canvas.Unit();
    const int px = int(std::floor(realX));
    const int py = int(std::floor(realY));
    bool layers = false;
    for (const std::shared_ptr<DisplayObject>& object : canvas.DisplayObjects) {
        if (!dynamic_cast<DisplaySkinPannel*>(object.get()))
            continue;
        layers = true;
        if (object->InObject(px, py, 0)) {
            addItem(base, "HidePannelLayer")->setData(QPointF(realX, realY));
            break;
        }
    }
    if (layers) {
        addItem(base, "Hide All Pannel Layers");
        base->addSeparator();
    }
    addItem(base, "Find Element for position")->setData(QStringLiteral("%1,%2").arg(px).arg(py));
    base->addSeparator();
    if (!PicturePath.isEmpty())
        addItem(base, "Reload Picture");
    addItem(base, "Open Picture");
    return false;
}

bool MainWindow::Skin_Canvas_ContextualMenuAction(QAction* item)
{
    PanView& canvas = *mSkinCanvas;
    const QString caption = item->text();
    const QString replacePrefix = lng("Replace") + QStringLiteral(" \"");
    if (captionIs(caption, "InsertElement") || captionIs(caption, "ReplaceElement")) {
        Write_XML2();
    } else if (caption.startsWith(replacePrefix, CI)) {
        const QString child = caption.section(QLatin1Char('"'), 1, 1);
        const PictureSelection& s = *canvas.Selection();
        ReplaceXML(child, s.RealX(), s.RealY());
    } else if (captionIs(caption, "InsertSizePos")) {
        Write_XML(QStringLiteral("sizepos"));
    } else if (captionIs(caption, "InsertSize")) {
        Write_XML(QStringLiteral("size"));
    } else if (captionIs(caption, "InsertPosition")) {
        Write_XML(QStringLiteral("pos"));
    } else if (captionIs(caption, "HidePannelLayer")) {
        const QPointF point = item->data().toPointF();
        const int px = int(std::floor(point.x()));
        const int py = int(std::floor(point.y()));
        auto& objects = canvas.DisplayObjects;
        for (int i = int(objects.size()) - 1; i >= 0; --i) {
            const std::shared_ptr<DisplayObject> layer = objects[size_t(i)];
            if (!dynamic_cast<DisplaySkinPannel*>(layer.get()) || !layer->InObject(px, py, 0))
                continue;
            // The topmost layer under the point, or the nested layer of it that holds the point.
            const std::shared_ptr<DisplayObject> hit = layer->MouseDown(px, py);
            if (const std::shared_ptr<DisplayObject> parent = hit ? hit->Parent() : nullptr) {
                auto& siblings = parent->Child;
                siblings.erase(std::remove(siblings.begin(), siblings.end(), hit), siblings.end());
            } else {
                objects.erase(objects.begin() + i);
            }
            break;
        }
        canvas.repaint();
    } else if (captionIs(caption, "Hide All Pannel Layers")) {
        auto& objects = canvas.DisplayObjects;
        objects.erase(std::remove_if(objects.begin(), objects.end(),
                                     [](const std::shared_ptr<DisplayObject>& object) {
                                         return dynamic_cast<DisplaySkinPannel*>(object.get()) != nullptr;
                                     }),
                      objects.end());
        canvas.repaint();
    } else if (captionIs(caption, "Find Element for position")) {
        const PictureSelection& s = *canvas.Selection();
        // A click without a drag leaves a selection one pixel wide: the clicked point is meant.
        if (s.Width() < 2) {
            const QString point = item->data().toString();
            ShowFindElementWindow(point.section(QLatin1Char(','), 0, 0).toInt(),
                                  point.section(QLatin1Char(','), 1, 1).toInt(), 0, 0);
        } else {
            ShowFindElementWindow(s.X1, s.Y1, s.Width(), s.Height());
        }
    } else if (captionIs(caption, "Reload Picture")) {
        Open_Picture(PicturePath, false);
    } else if (captionIs(caption, "Open Picture")) {
        if (!SaveProtectionBeforeOpening())
            Open_Picture(QString(), true);
    }
    return true;
}
