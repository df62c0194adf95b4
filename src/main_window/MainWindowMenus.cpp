/*
 * Connects menu commands to the main window through a router keyed by item name. AddMenuHandlers
 * fills the router and connects the Edit items, HandleMenu passes it a name with the focused
 * widget, and the small action methods then work on the editor, the canvas, the ribbon or the
 * files and answer a bool. Captions and the enabled state of the Edit items are refreshed as the
 * Edit menu opens. The copied picture selection and the flag behind the selection colour are kept
 * in Module1, not in the window.
 */
#include "main_window/MainWindow.h"

#include "app/MenuBar1.h"
#include "app/Translate_Window.h"
#include "canvas/PanView.h"
#include "editor/CodeEditField.h"
#include "editor/SuggestionFollowsText.h"
#include "editor/SuggestionWindow.h"
#include "language/Language.h"
#include "main_window/MenuMnemonics.h"
#include "main_window/MenuRouter.h"
#include "platform/Host.h"
#include "ribbon/CommandBand.h"
#include "ribbon/RibbonButton.h"
#include "ribbon/RibbonTab.h"
#include "settings/INI_Read_Write.h"
#include "skin/IconsModule.h"
#include "skin/Module1.h"
#include "skin/PictureSelection.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QTimer>

#include <utility>

// Answers whatever the router answers. The focus is read once at the start, so it has to be
// replaced by the editor after the completion list gives the keyboard back; otherwise the router
// would be handed a widget of the list that is closing. It may be null when no widget of the
// program has the keyboard.
bool MainWindow::HandleMenu(const QString& itemName)
{
    QWidget* focus = QApplication::focusWidget();
    // The editor's completion list holds the keyboard for the text it completes: a command then
    // acts on that text, which takes the keyboard back as the list closes.
    if (focus && dynamic_cast<SuggestionWindow*>(focus->window()) &&
        SuggestionFollowsText::takeKeyboardBack(*mSkinEditField))
        focus = mSkinEditField;
    return mRouter->dispatch(itemName, focus, this);
}

// Needs mRouter to exist and the menu bar to be in place. Call it once: a second call would
// connect the Edit items twice, so one click would run the command twice, and two F10 shortcuts on
// the same window would be ambiguous to Qt, so neither would fire as activated.
void MainWindow::AddMenuHandlers()
{
    // These methods answer a bool themselves, and that answer is passed on unchanged: a cut
    // without a selection or a cancelled save reaches the router as false.
    const std::pair<const char*, bool (MainWindow::*)()> table[] = {
        {"EditUndo", &MainWindow::_EditUndo_Action},
        {"EditRedo", &MainWindow::_EditRedo_Action},
        {"EditCut", &MainWindow::_EditCut_Action},
        {"EditCopy", &MainWindow::_EditCopy_Action},
        {"EditPaste", &MainWindow::_EditPaste_Action},
        {"EditClear", &MainWindow::_EditClear_Action},
        {"EditSelectAll", &MainWindow::_EditSelectAll_Action},
        {"FileOpenXML", &MainWindow::_FileOpenXML_Action},
        {"FileOpenPicture", &MainWindow::_FileOpenPicture_Action},
        {"FileReloadPicture", &MainWindow::_FileReloadPicture_Action},
        {"FileSave", &MainWindow::_FileSave_Action},
        {"FileSaveAs", &MainWindow::_FileSaveAs_Action},
        {"FileOpenskinatnextstartup", &MainWindow::_FileOpenskinatnextstartup_Action},
        {"SelectionHideSelection", &MainWindow::_SelectionHideSelection_Action},
        {"SelectionNextSelection", &MainWindow::_SelectionNextSelection_Action},
        {"SelectionPreviousSelection", &MainWindow::_SelectionPreviousSelection_Action},
        {"SelectionCopySelection", &MainWindow::_SelectionCopySelection_Action},
        {"SelectionPasteSelection", &MainWindow::_SelectionPasteSelection_Action},
        {"SelectionChangeColor", &MainWindow::_SelectionChangeColor_Action},
    };
    // The handler is init-captured: clang 14 cannot capture a structured binding by name.
    for (const auto& [name, handler] : table)
        mRouter->addHandler(this, QLatin1String(name),
                            [this, handler = handler] { return (this->*handler)(); });
    mRouter->addHandler(this, QStringLiteral("FilePrint"), [this] {
        print();
        return true;
    });
    mRouter->addHandler(this, QStringLiteral("FilePageSetup"), [this] {
        PageSetup();
        return true;
    });
    mRouter->addHandler(this, QStringLiteral("NewNewSkinfromTemplate"), [] { return true; });
    mRouter->addHandler(this, QStringLiteral("Translate"), [this] {
        Translate_Window::ShowWindow(this);
        return true;
    });
    // These commands return nothing, so the wrapper below answers true for them whatever their
    // outcome.
    const std::pair<const char*, std::function<void()>> tools[] = {
        {"XMLIndentSelection", [this] { IndentXML(); }},
        {"XMLComment", [this] { CommentXML(); }},
        {"XMLConvertSkintov6", [this] { ConvertXMLv6(); }},
        {"XMLSkinStatistics", [this] { SkinStatistics(); }},
        {"VideoTutorial", [this] { OpenVideoTutorial(); }},
        {"FileProduceMacOS", [this] { Produce(QStringLiteral("MacOS")); }},
        {"FileProduceWindows", [this] { Produce(QStringLiteral("Windows")); }},
    };
    // Each handler takes its own copy of the function: the table is a local array and is gone when
    // this method returns, long before a command runs.
    for (const auto& [name, run] : tools)
        mRouter->addHandler(this, QLatin1String(name), [run = run] {
            run();
            return true;
        });

    // With another kind of menu bar the router is already filled, so HandleMenu still works; only
    // the F10 key and the connections to the Edit items are left out.
    auto* bar = dynamic_cast<MenuBar1*>(menuBar());
    if (!bar)
        return;
    // F10 opens the first menu, as in the desktop's other programs; the arrows then move on.
    auto* menuKey = new QShortcut(QKeySequence(Qt::Key_F10), this);
    menuKey->setObjectName(QStringLiteral("MenuBarKey"));
    // The first menu is looked up at each press, so a bar that is filled, reordered or hidden
    // later is still read correctly.
    connect(menuKey, &QShortcut::activated, this, [this] {
        const QList<QAction*> menus = menuBar()->actions();
        if (!menus.isEmpty() && !menuBar()->isHidden())
            menuBar()->setActiveAction(menus.first());
    });
    for (const char* name :
         {"EditUndo", "EditRedo", "EditCut", "EditCopy", "EditPaste", "EditClear", "EditSelectAll"}) {
        if (QAction* item = bar->Item(QLatin1String(name))) {
            const QString itemName = QLatin1String(name);
            // The click goes through HandleMenu instead of straight to the action method, so the
            // completion list and the focused widget are taken into account as for any other
            // caller.
            connect(item, &QAction::triggered, this, [this, itemName] { HandleMenu(itemName); });
        }
    }
    if (QAction* editMenu = bar->Item(QStringLiteral("EditMenu")); editMenu && editMenu->menu())
        connect(editMenu->menu(), &QMenu::aboutToShow, this, [this] { Event_EnableMenuItems(); });
}

void MainWindow::Event_EnableMenuItems()
{
    TranslateMenuBar();
    // Cut, Copy and Erase act on the editor's selection: with none they have nothing to do.
    if (auto* bar = dynamic_cast<MenuBar1*>(menuBar())) {
        // A missing editor counts as no selection, so the three items are disabled.
        const bool selected = mSkinEditField && mSkinEditField->SelLength() > 0;
        for (const char* name : {"EditCut", "EditCopy", "EditClear"})
            if (QAction* item = bar->Item(QLatin1String(name)))
                item->setEnabled(selected);
    }
}

// Can be run again at any time: each caption is set afresh from Language, not derived from the
// previous one. Items the bar does not have are skipped.
void MainWindow::TranslateMenuBar()
{
    auto* bar = dynamic_cast<MenuBar1*>(menuBar());
    if (!bar)
        return;
    const auto caption = [bar](const char* name, const char* key) {
        if (QAction* item = bar->Item(QLatin1String(name)))
            item->setText(Language::Lng(QLatin1String(key)));
    };
    const auto icon = [bar](const char* name, const char* icon) {
        if (QAction* item = bar->Item(QLatin1String(name)))
            item->setIcon(QIcon(QPixmap::fromImage(IconsModule::Ico(QLatin1String(icon)).image())));
    };
    caption("EditUndo", "Undo");
    caption("EditRedo", "Redo");
    icon("EditUndo", "Undo-small");
    icon("EditRedo", "Redo-small");
    caption("EditCut", "Cut");
    caption("EditCopy", "Copy");
    caption("EditPaste", "Paste");
    caption("EditClear", "Erase");
    caption("EditSelectAll", "Select All");
    // File and Edit open by Alt with a letter of their own: the ribbon's tabs keep theirs.
    QString taken;
    // The letters have to be gathered from the tab captions before the two menu captions are built
    // below, because those avoid what is in this string. Tabs without a marked letter add nothing.
    for (const auto& tab : mRibbon->Tabs)
        if (const QChar letter = MenuMnemonics::MarkedLetter(tab->Caption); !letter.isNull())
            taken += letter;
    for (const auto& [name, key] : {std::pair{"FileMenu", "File"}, std::pair{"EditMenu", "Edit"}})
        if (QAction* item = bar->Item(QLatin1String(name)))
            item->setText(MenuMnemonics::WithMnemonic(Language::Lng(QLatin1String(key)), taken));
}

bool MainWindow::_EditUndo_Action()
{
    mSkinEditField->Undo();
    return true;
}

bool MainWindow::_EditRedo_Action()
{
    mSkinEditField->Redo();
    return true;
}

bool MainWindow::_EditCut_Action()
{
    if (mSkinEditField->SelLength() == 0)
        return false;
    mSkinEditField->EditCut();
    return true;
}

bool MainWindow::_EditCopy_Action()
{
    // Without this check, copying with nothing selected would replace the clipboard's content with
    // an empty text.
    if (mSkinEditField->SelLength() == 0)
        return false;
    Host::instance().setClipboardText(mSkinEditField->SelText());
    return true;
}

// Leaves the text untouched and answers false.
bool MainWindow::_EditPaste_Action()
{
    return false;
}

bool MainWindow::_EditClear_Action()
{
    mSkinEditField->EditClear();
    return true;
}

bool MainWindow::_EditSelectAll_Action()
{
    setFocus(Qt::OtherFocusReason);
    mSkinEditField->SelectAll();
    mSkinEditField->Redraw();
    return true;
}

bool MainWindow::_FileOpenXML_Action()
{
    // A true answer from the protection check stops the opening. The command still answers true,
    // since it was dealt with either way.
    if (!SaveProtectionBeforeOpening())
        OpenFile(QString(), true, false);
    return true;
}

bool MainWindow::_FileOpenPicture_Action()
{
    if (!SaveProtectionBeforeOpening())
        Open_Picture(QString(), true);
    return true;
}

// Loads the picture at the current path again, without the protection check that precedes the two
// open commands.
bool MainWindow::_FileReloadPicture_Action()
{
    Open_Picture(PicturePath, false);
    return true;
}

// Both answer whether the file was written: a save refused (a question answered No, the name
// dialog cancelled) or failed answers false, and the text stays unsaved.
bool MainWindow::_FileSave_Action()
{
    // A document whose path is set but whose file has since been deleted or moved is saved as a
    // new one would be, exactly as Save As does.
    if (Document.isEmpty() || !QFileInfo(Document).isFile())
        return SaveFile(QString(), true, QString());
    return SaveFile(QFileInfo(Document).absoluteFilePath(), false, QString());
}

bool MainWindow::_FileSaveAs_Action()
{
    return SaveFile(QString(), true, QString());
}

bool MainWindow::_FileOpenskinatnextstartup_Action()
{
    INI_Read_Write::AutoOpenSkin = !INI_Read_Write::AutoOpenSkin;
    // The ribbon's button shows the same setting.
    if (const auto button = mRibbon->GetButton(QStringLiteral("AutoOpen"))) {
        button->Selected = INI_Read_Write::AutoOpenSkin;
        mRibbon->Redisplay();
    }
    return true;
}

bool MainWindow::_SelectionHideSelection_Action()
{
    // Only the flag changes here; the drawing is left to the redraw timer.
    mSkinCanvas->Selected = !mSkinCanvas->Selected;
    mSkinRedrawTimer->start();
    return true;
}

bool MainWindow::_SelectionNextSelection_Action()
{
    mSkinCanvas->GetSelection(1);
    return true;
}

bool MainWindow::_SelectionPreviousSelection_Action()
{
    mSkinCanvas->GetSelection(-1);
    return true;
}

bool MainWindow::_SelectionCopySelection_Action()
{
    // A new object is filled instead of sharing the canvas's pointer, so the stored selection is
    // not the one the canvas goes on using. With no current selection, a freshly constructed one
    // replaces whatever was copied before.
    auto copy = std::make_shared<PictureSelection>();
    if (const std::shared_ptr<PictureSelection> current = mSkinCanvas->Selection())
        copy->Copy(*current);
    Module1::Copied_Selection = copy;
    return true;
}

bool MainWindow::_SelectionPasteSelection_Action()
{
    // Null until something has been copied, and then nothing happens. Only the width and height of
    // the copy are used, not its position.
    if (const std::shared_ptr<PictureSelection> copied = Module1::Copied_Selection)
        mSkinCanvas->PasteSelection(copied->Width(), copied->Height());
    return true;
}

bool MainWindow::_SelectionChangeColor_Action()
{
    // The colour is chosen from the flag before it is flipped, so the order matters. With the flag
    // true, the colour becomes 3399FF and the flag false; the next call then picks FF3399 and sets
    // the flag back to true.
    mSkinCanvas->SelectionColor =
        Module1::SelectionChangeColor() ? QColor(0x33, 0x99, 0xFF) : QColor(0xFF, 0x33, 0x99);
    Module1::setSelectionChangeColor(!Module1::SelectionChangeColor());
    mSkinCanvas->setSelectionChange(true);
    mSkinCanvas->repaint();
    return true;
}
