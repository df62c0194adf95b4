/*
 * Builds and runs the settings page for the skin canvas and the property grid. CreatePicturePage
 * makes the controls and wires them, and has to run before OpenPicturePage, which translates their
 * texts and loads the current values with signals blocked. After that an edit goes straight to its
 * target: the canvas, the property grid or the Module1 settings shared by the program. The
 * remaining methods handle the grid controls and the hidden selection-position controls.
 */
#include "canvas/PanView.h"
#include "controls/ColorPick.h"
#include "grid/AttrGridBox.h"
#include "language/Language.h"
#include "main_window/MainWindow.h"
#include "settings_window/SettingsWindow.h"
#include "skin/Module1.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QTimer>

// The skin canvas's wheel, zoom list, grid and selection colours, the property grid's layout,
// and the selection-position controls that are kept out of sight.

void SettingsWindow::CreatePicturePage()
{
    mMouseWheel =
        checkBox("MouseWheel_CheckBox", QStringLiteral("Invert MouseWheel Axis"), Picture, 21, 48, 272);
    mZoomWide = checkBox("ZoomWide_CheckBox", QStringLiteral("Use more Zoom values"), Picture, 21, 80, 272);
    mShowGrid = checkBox("CheckBox_ShowGrid", QStringLiteral("Show Grid"), Picture, 21, 112, 144);
    label("StaticText15", QStringLiteral("Grid Size"), Picture, 227, 112, 116);
    mGridSize = place(new QLineEdit(this), "TextField_GridSize", Picture, 355, 111, 44, 22);
    // Up to two digits or nothing at all, so the handlers see 0 to 99, with 0 for an empty field
    // as well.
    mGridSize->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,2}")), mGridSize));
    mGridSize->installEventFilter(this);
    mGridColor = place(new ColorPick(this), "ColorPick_GridColor", Picture, 21, 144, 20, 20);
    label("StaticText16", QStringLiteral("Grid Color"), Picture, 45, 144, 156);
    mSelect1 = place(new ColorPick(this), "SelectColor1Pick", Picture, 21, 226, 20, 20);
    label("StaticText13", QStringLiteral("Selection Color 1"), Picture, 45, 226, 156);
    mSelect2 = place(new ColorPick(this), "SelectColor2Pick", Picture, 213, 226, 20, 20);
    label("StaticText14", QStringLiteral("Selection Color 2"), Picture, 237, 226, 162);

    mHierarchical = checkBox("HierarchicalCheckBox", QStringLiteral("Hierarchical"), AttrGrid, 21, 48, 378);
    mFloatingGrid =
        checkBox("AttrGridBox_Required1", QStringLiteral("Floating AttrGrid"), AttrGrid, 21, 80, 378);
    mFloatingGrid->setEnabled(false);

    // Kept beyond the window's right edge and hidden: nothing shows them.
    mSelectionText =
        checkBox("SelectionText_CheckBox", QStringLiteral("Show Element Text"), -1, 654, 129, 272);
    mSelectionText->hide();
    mPositionText = label("PositionStaticText", QStringLiteral("Position:"), -1, 654, 164, 100);
    mPositionText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    mPositionText->hide();
    mPositionCanvas = place(new QWidget(this), "SelectionPositionCanvas", -1, 766, 164, 77, 77);
    mPositionCanvas->installEventFilter(this);
    mPositionCanvas->hide();

    // The colour callbacks below keep this pointer, so the canvas has to exist before the page is
    // made and outlive the callbacks.
    PanView* canvas = mMain.Skin_Canvas();
    connect(mMouseWheel, &QCheckBox::toggled, this, [](bool on) { Module1::Invert_MouseWheel = on; });
    connect(mZoomWide, &QCheckBox::toggled, this, [](bool on) { Module1::setUseWideZoom(on); });
    connect(mShowGrid, &QCheckBox::toggled, this, [this] { CheckBox_ShowGrid_Action(); });
    connect(mGridSize, &QLineEdit::textChanged, this, [this] { TextField_GridSize_TextChange(); });
    mGridColor->ColorChanged = [this, canvas] {
        canvas->GridColor = mGridColor->Couleur;
        canvas->Redisplay();
    };
    // The canvas holds one selection colour at a time and SelectionChangeColor() tells which:
    // false for colour 1, true for colour 2. A pick is stored in every case but reaches the canvas
    // only when its own colour is the one in use.
    mSelect1->ColorChanged = [this, canvas] {
        Module1::SelectionColor1 = mSelect1->Couleur;
        if (!Module1::SelectionChangeColor())
            canvas->SelectionColor = Module1::SelectionColor1;
    };
    mSelect2->ColorChanged = [this, canvas] {
        Module1::SelectionColor2 = mSelect2->Couleur;
        if (Module1::SelectionChangeColor())
            canvas->SelectionColor = Module1::SelectionColor2;
    };
    connect(mHierarchical, &QCheckBox::toggled, this, [this](bool on) {
        AttrGridBox& grid = mMain.GetAttrGrid();
        grid.Hierarchical = on;
        // RowsChanged may be unset, so it is tested before the call.
        if (grid.RowsChanged)
            grid.RowsChanged();
    });
    connect(mSelectionText, &QCheckBox::toggled, this, [this] { SelectionText_CheckBox_Action(); });
}

void SettingsWindow::OpenPicturePage()
{
    mMouseWheel->setText(Language::Lng(QStringLiteral("InvertMouseWheelAxis")));
    mZoomWide->setText(Language::Lng(QStringLiteral("UseMoreZoom")));
    mShowGrid->setText(Language::Lng(QStringLiteral("Show Grid")));
    // The labels have no members and are found by the names given in CreatePicturePage. The result
    // is used without a null test, so a name has to change in both places together.
    findChild<QLabel*>(QStringLiteral("StaticText15"))->setText(Language::Lng(QStringLiteral("Grid Size")));
    findChild<QLabel*>(QStringLiteral("StaticText16"))->setText(Language::Lng(QStringLiteral("Grid Color")));
    const QString selection = Language::Lng(QStringLiteral("Selection Color"));
    findChild<QLabel*>(QStringLiteral("StaticText13"))->setText(selection + QStringLiteral(" 1"));
    findChild<QLabel*>(QStringLiteral("StaticText14"))->setText(selection + QStringLiteral(" 2"));
    mHierarchical->setText(Language::Lng(QStringLiteral("Hierarchical")));
    mFloatingGrid->setText(Language::Lng(QStringLiteral("FloatingAttrGrid")));
    mSelectionText->setText(Language::Lng(QStringLiteral("ShowSelectionText")));
    mPositionText->setText(Language::Lng(QStringLiteral("Position")));

    const PanView& canvas = *mMain.Skin_Canvas();
    // Without the blockers, loading would run the change handlers. The size field would do harm:
    // its handler writes one number to both grid dimensions, so a canvas with a 10 by 20 grid
    // would become 10 by 10 merely by opening the page.
    const QSignalBlocker b1(mMouseWheel), b2(mZoomWide), b3(mShowGrid), b4(mGridSize), b5(mHierarchical);
    mMouseWheel->setChecked(Module1::Invert_MouseWheel);
    mZoomWide->setChecked(Module1::UseWideZoom());
    mShowGrid->setChecked(canvas.ShowGrid());
    mGridSize->setText(QString::number(canvas.gridWidth));
    mGridColor->Couleur = canvas.GridColor;
    mSelect1->Couleur = Module1::SelectionColor1;
    mSelect2->Couleur = Module1::SelectionColor2;
    mHierarchical->setChecked(mMain.GetAttrGrid().Hierarchical);
}

void SettingsWindow::CheckBox_ShowGrid_Action()
{
    mMain.Skin_Canvas()->setShowGrid(mShowGrid->isChecked());
    // The ribbon's grid toggle and this box always agree.
    markRibbonButton("ShowGrid", mShowGrid->isChecked());
    mMain.Skin_Redraw_Timer()->start();
}

// Runs at each change of the text, also when LostFocus refills the field. Typing 16 into an empty
// field applies 1 and then 16, to width and height alike, so the cells stay square. An empty field
// or a zero is passed over and the canvas keeps its last size.
void SettingsWindow::TextField_GridSize_TextChange()
{
    const int size = mGridSize->text().toInt();
    if (size <= 0)
        return;
    PanView& canvas = *mMain.Skin_Canvas();
    canvas.gridWidth = size;
    canvas.gridHeight = size;
    // A hidden grid needs no redraw; the new size is stored and used once the grid is shown.
    if (canvas.ShowGrid())
        mMain.Skin_Redraw_Timer()->start();
}

// Puts the size in use back into a field left empty or at zero. Erasing 16 digit by digit applies
// 1 on the way, so the field then shows 1, not 16.
void SettingsWindow::TextField_GridSize_LostFocus()
{
    if (mGridSize->text().toInt() == 0)
        mGridSize->setText(QString::number(mMain.Skin_Canvas()->gridWidth));
}

void SettingsWindow::SelectionText_CheckBox_Action()
{
    PanView& canvas = *mMain.Skin_Canvas();
    // The change is flagged before the repaint is requested, so the repaint finds it set.
    canvas.setSelectionChange(true);
    canvas.update();
    mPositionCanvas->setVisible(mSelectionText->isChecked());
    mPositionText->setVisible(mSelectionText->isChecked());
}

// Draws a three by three set of boxes into an image and copies it to the widget in one go. Qt
// allows a painter on a widget only while that widget handles its paint event, so this has to be
// called from there.
void SettingsWindow::SelectionPositionCanvas_Paint()
{
    QImage picture(mPositionCanvas->size(), QImage::Format_RGB32);
    // A new QImage has undefined pixels until it is filled.
    picture.fill(Qt::white);
    QPainter g(&picture);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Boxes start at 2, 29 and 56. A one-pixel outline of size 18 covers 19 pixels, so the
            // last one ends at 74, inside the 77 pixel canvas.
            const int x = 2 + column * 27;
            const int y = 2 + row * 27;
            g.fillRect(x + 1, y + 1, 17, 17, Qt::white);
            g.setPen(Qt::black);
            g.drawRect(x, y, 18, 18);
        }
    }
    // Painting on the image has to end before the image is used as a source.
    g.end();
    QPainter target(mPositionCanvas);
    target.drawImage(0, 0, picture);
}

void SettingsWindow::SelectionPositionCanvas_MouseDown()
{
    mPositionCanvas->update();
    PanView& canvas = *mMain.Skin_Canvas();
    canvas.setSelectionChange(true);
    canvas.update();
}
