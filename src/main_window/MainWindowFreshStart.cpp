// What a newly opened or started document begins with: no element of the one before.
#include "main_window/MainWindow.h"

#include "canvas/PanView.h"
#include "platform/CooperativeThread.h"
#include "skin/PPTListModule.h"
#include "skin/PictureSelection.h"
#include "tools/PictureHighlight_Window.h"

void MainWindow::StartAfresh()
{
    // The rectangle goes first: the grid below would otherwise take its place and size.
    mSkinCanvas->Selected = false;
    mSkinCanvas->setSelection(std::make_shared<PictureSelection>());
    // The objects over the picture were made from the previous document: the highlighter's
    // click targets name its lines, and its panel layers are cut from its picture. A pass still
    // running would go on adding targets of the text it read.
    mPictureHighLighter->Kill();
    // An open highlighter palette shows the new skin's panels and none of the old one's areas.
    if (PictureHighlight_Window* palette = PictureHighlight_Window::Existing())
        palette->DocumentReplaced();
    mSkinCanvas->RemoveObject(-1);
    // The rows shown belong to the previous document's element: they are not kept as the
    // template's values, and every template comes back as shipped.
    mShownGridType.clear();
    startNewElement();
    PPTListModule::RestoreLoaded();
    LoadAttrGrid(QStringLiteral("Button"));
    // The status bar's message, pointer position and selection texts were of that element.
    for (int part = 1; part <= 3; ++part)
        writeStatus(part, QString(), 0);
    mSkinCanvas->update();
}
