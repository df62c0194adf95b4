// The skin canvas's events: the pointer and the selection in the status strip, the selection
// on its way to the property grid, the logo's proportions, the zoom label and the preview,
// double clicks, element overlays and dropped pictures.
#include "main_window/MainWindow.h"

#include "document/SkinDocument.h"

#include "app/FileTypes1.h"
#include "canvas/DisplayObjectInvisible.h"
#include "canvas/DisplaySkinPannel.h"
#include "canvas/PanView.h"
#include "controls/Splitter.h"
#include "editor/CodeEditField.h"
#include "grid/AttrGridBox.h"
#include "language/Language.h"
#include "platform/Strings.h"
#include "skin/Module1.h"
#include "skin/PictureSelection.h"
#include "skin/TextSelection.h"

#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <vector>

void MainWindow::Skin_Canvas_Open()
{
    // No picture yet: nothing to draw and nothing to select until one is loaded.
    mSkinCanvas->AllowRefresh = false;
    // A bar the picture does not need is hidden and the canvas takes its place.
    mSkinCanvas->SetScrollbars(mHScrollBar, mVScrollbar, true);
    mSkinCanvas->AcceptFileDrop(FileTypes1::Picture().Suffixes());
}

bool MainWindow::Skin_Canvas_MouseDown(int, int, int px, int py)
{
    // An element overlay whose element is gone from the text selects nothing, so it takes no
    // press either: the press goes to what lies below it, another overlay or the picture, where
    // it starts a rectangle. It takes presses again once its element is back (an edit undone).
    const std::function<void(const std::vector<std::shared_ptr<DisplayObject>>&)> offerPress =
        [&](const std::vector<std::shared_ptr<DisplayObject>>& objects) {
            for (const std::shared_ptr<DisplayObject>& object : objects) {
                if (!object)
                    continue;
                // An overlay moved into another is among its children.
                offerPress(object->Child);
                auto* overlay = dynamic_cast<DisplayObjectInvisible*>(object.get());
                const auto* lines = overlay ? std::any_cast<TextSelection>(&overlay->Tag) : nullptr;
                if (!lines || !overlay->InObject(px, py, -1))
                    continue;
                overlay->Selectable = overlayLines(*lines).has_value();
                // Picked by an earlier press, it would take this one as the start of a move.
                if (!overlay->Selectable)
                    overlay->Selected = false;
            }
        };
    offerPress(mSkinCanvas->DisplayObjects);
    return false;
}

void MainWindow::Skin_Canvas_MouseMove(int, int, int px, int py)
{
    if (px >= 0)
        writeStatus(2, QStringLiteral("X:Y = %1:%2").arg(px).arg(py), 0);
}

void MainWindow::Skin_Canvas_MouseDrag(int x, int y, int px, int py)
{
    // Drawing a rectangle wants the grid in view: a collapsed grid pane opens again.
    if (mSplitter2->Minimized)
        mSplitter2->ToggleMinimized(true, false);
    Skin_Canvas_MouseMove(x, y, px, py);
}

void MainWindow::Skin_Canvas_MouseExit()
{
    writeStatus(2, QString(), 0);
}

void MainWindow::Skin_Canvas_MouseUp(int, int)
{
    if (!mSkinCanvas->Selected)
        return;
    if (!Strings::EqualsCI(GetAttrGrid().CellValue(QStringLiteral("Type.Type"), false),
                           QStringLiteral("Logo")))
        return;
    LogoSelection(document().logo_width);
    // The canvas repaints once the burst of changes is over.
    mSkinRedrawTimer->start();
}

void MainWindow::Skin_Canvas_SelChanged(int, int, int, int, bool byUser)
{
    const std::shared_ptr<PictureSelection> selection = mSkinCanvas->Selection();
    writeStatus(3, mSkinCanvas->Selected && selection ? selection->SelectionText() : QString(), 0);
    // Restarting the single-shot timer on every change writes the grid once, after a drag.
    if (!mSkinCanvas->BackGround().isNull())
        mPropertyTimer->start();
    if (!byUser)
        return;
    // Drawn while an element is edited, the rectangle is its place; else the user's own.
    mRectangleOfElement = mEditedElement.has_value();
    // A new rectangle drawn by hand drops the marks of the element shown before; panel
    // layers and element overlays stay.
    auto& objects = mSkinCanvas->DisplayObjects;
    for (int i = int(objects.size()) - 1; i >= 0; --i) {
        DisplayObject* object = objects[size_t(i)].get();
        if (!dynamic_cast<DisplaySkinPannel*>(object) && !dynamic_cast<DisplayObjectInvisible*>(object))
            objects.erase(objects.begin() + i);
    }
}

void MainWindow::Skin_Canvas_ZoomChanged(int zoom)
{
    showZoomText(Language::Lng(QStringLiteral("Zoom:")) + QLatin1Char(' ') + QString::number(zoom) +
                 QLatin1Char('%'));
    // The preview steps along its own list of 100, 200 and 400 %; moving past either end
    // does nothing, so two steps reach the end from anywhere.
    std::vector<int> steps;
    if (zoom >= 400)
        steps = {1, 1};
    else if (zoom == 200)
        steps = {-1, -1, 1};
    else if (zoom <= 100)
        steps = {-1, -1};
    for (const int step : steps)
        mPreview->ChangeZoom(step, false);
}

bool MainWindow::Skin_Canvas_DblClick(int, int, int px, int py)
{
    if (!mSkinCanvas->BackGround().isNull()) {
        if (mSkinCanvas->InSelection(px, py) && mSkinCanvas->Selected) {
            Write_XML2();
            return true;
        }
        return false;
    }
    if (!SaveProtectionBeforeOpening())
        Open_Picture(QString(), true);
    return true;
}

void MainWindow::Skin_Canvas_ObjectSelected(const std::shared_ptr<DisplayObject>& object)
{
    const auto* overlay = dynamic_cast<const DisplayObjectInvisible*>(object.get());
    if (!overlay)
        return;
    const auto* lines = std::any_cast<TextSelection>(&overlay->Tag);
    if (!lines)
        return;
    // The element's lines where they stand now: lines typed or removed above it since the pass
    // have moved them. An element that is gone selects nothing.
    const std::optional<std::pair<int, int>> found = overlayLines(*lines);
    if (!found)
        return;
    const auto [first, last] = *found;
    CodeEditField& editor = *mSkinEditField;
    const int start = editor.CharPosAtLineNum(first);
    int length = 0;
    for (int i = first; i <= last; ++i)
        length += int(editor.GetLine(i).length());
    editor.setSelStart(start);
    editor.setSelLength(length);
    editor.ViewToLines(first, last);
}

void MainWindow::Skin_Canvas_DropObject(const QMimeData& item, Qt::DropAction)
{
    // Only the first item of a drag counts.
    QString file;
    if (const QList<QUrl> urls = item.urls(); !urls.isEmpty() && urls.first().isLocalFile())
        file = urls.first().toLocalFile();
    const QImage picture = file.isEmpty() ? qvariant_cast<QImage>(item.imageData()) : QImage();
    if (file.isEmpty() && picture.isNull())
        return;
    if (SaveProtectionBeforeOpening())
        return;
    if (!file.isEmpty()) {
        Open_Picture(file, true);
        return;
    }
    mSkinCanvas->setBackGround(Picture(picture));
    document().Skin_Width = picture.width();
    document().Skin_Height = picture.height();
    mSkinCanvas->AllowRefresh = true;
    mSkinCanvas->repaint();
}
