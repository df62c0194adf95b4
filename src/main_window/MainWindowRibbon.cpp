#include "main_window/MainWindow.h"
#include "platform/Strings.h"

#include "app/About_Window.h"
#include "app/CheckForUpdate_Window.h"
#include "app/ContactWindow.h"
#include "app/Translate_Window.h"
#include "canvas/PanView.h"
#include "controls/InfoStrip.h"
#include "document/SkinDocument.h"
#include "editor/CodeEditField.h"
#include "element/ElementKinds.h"
#include "element/SkinHeaderText.h"
#include "grid/AttrGridBox.h"
#include "language/Language.h"
#include "main_window/DocumentFiles.h"
#include "platform/Folders.h"
#include "platform/Graphics.h"
#include "platform/Host.h"
#include "platform/Picture.h"
#include "ribbon/CommandBand.h"
#include "ribbon/RibbonButton.h"
#include "settings/INI_Read_Write.h"
#include "skin/Module1.h"
#include "skin/PictureSelection.h"
#include "skin/SkinServices.h"
#include "skin/XMLErrors.h"
#include "tools/SkinEmulator.h"

#include <QFileInfo>
#include <QFontInfo>
#include <QScopedValueRollback>
#include <QTimer>

namespace {

// The pressed look of a toggle follows its setting's new value.
void markToggle(CommandBand& ribbon, const char* name, bool selected)
{
    if (const auto button = ribbon.GetButton(QLatin1String(name)))
        button->Selected = selected;
    ribbon.Redisplay();
}

// The editor's text sizes are pixels; size 0 stands for the platform's default font, so a step
// starts from that font's pixel size. A step goes on pixel by pixel until the line pitch
// changes (a size whose glyphs round to the same height would show no change), down to 1.
void stepTextSize(CodeEditField& editor, int direction)
{
    int size = editor.TextSize();
    if (size <= 0)
        size = qMax(1, QFontInfo(Graphics::font(editor.TextFont(), 0)).pixelSize());
    const int pitch = editor.TextHeight();
    for (int tries = 0; tries < 4 && size + direction >= 1; ++tries) {
        size += direction;
        editor.setTextSize(size);
        if (editor.TextHeight() != pitch)
            break;
    }
}

} // namespace

QStringList MainWindow::UserGuidePlaces()
{
    const QString name = QStringLiteral("/Vexlor - User Guide.pdf");
    return {Folders::resources() + name, Folders::application() + name};
}

QString MainWindow::UserGuidePath()
{
    for (const QString& place : UserGuidePlaces())
        if (QFileInfo(place).isFile())
            return place;
    return QString();
}

void MainWindow::OpenUserGuide()
{
    const QString guide = UserGuidePath();
    if (!guide.isEmpty() && Host::instance().openWithDefaultApplication(guide))
        return;
    MessageRequest request;
    request.icon = MessageRequest::Icon::Caution;
    request.message = guide.isEmpty() ? QStringLiteral("The user guide could not be found.")
                                      : QStringLiteral("The user guide could not be opened.");
    request.explanation = guide.isEmpty() ? QStringLiteral("It was looked for here:") + Module1::RC +
                                                UserGuidePlaces().join(Module1::RC)
                                          : QStringLiteral("No program opens it here:") + Module1::RC + guide;
    Host::instance().message(request);
}

void MainWindow::LoadEmulator(const QString& text, const Picture& picture, bool pageSwitch)
{
    SkinEmulator* emulator = SkinEmulator::Shared();
    emulator->Pages = document().Pages;
    emulator->Load(text, picture, pageSwitch);
}

void MainWindow::defaultTriggerEvent(int type, const QVariantList& arguments, const MenuEntry* item)
{
    QVariantList args = arguments;
    if (type == 2 && item)
        args.append(QVariant::fromValue(*item));
    // Only the keyboard's shortcuts come this way: the command runs through its button, and
    // the ribbon stays on the tab the user is on.
    mRibbon->TriggerEvent(type, args, true);
}

void MainWindow::Ribbon_Action(const QString& section, const QString& key)
{
    using Row = std::pair<const char*, std::function<void()>>;
    CodeEditField& editor = *mSkinEditField;
    PanView& canvas = *mSkinCanvas;
    // Compared whole and without regard to letter case, in this order; the first match runs.
    const Row rows[] = {
        {"SectionOptions",
         [&] {
             if (Strings::EqualsCI(section, "XML Options"))
                 ShowSettingsWindow(1);
             else if (Strings::EqualsCI(section, "Selection"))
                 ShowSettingsWindow(2);
         }},
        {"New",
         [&] {
             if (mDocs->SaveProtectionBeforeNew())
                 return;
             mDocs->NewDocument();
             // A new skin starts from its header, as an empty start does.
             showHeaderOfEmptyText(QStringLiteral("Skin"));
             // A new document has no picture to try in the emulator.
             if (const auto button = mRibbon->GetButton(QStringLiteral("Emulator"))) {
                 button->Visible = false;
                 mRibbon->Redisplay();
             }
         }},
        {"OpenXML", [&] { _FileOpenXML_Action(); }},
        {"OpenPic", [&] { _FileOpenPicture_Action(); }},
        {"ReloadPic", [&] { _FileReloadPicture_Action(); }},
        {"AutoOpen",
         [&] {
             INI_Read_Write::AutoOpenSkin = !INI_Read_Write::AutoOpenSkin;
             markToggle(*mRibbon, "AutoOpen", INI_Read_Write::AutoOpenSkin);
         }},
        {"Save", [&] { _FileSave_Action(); }},
        {"SaveAs", [&] { _FileSaveAs_Action(); }},
        {"SaveAs.SaveAsProject", [&] { SaveFile(QString(), true, QStringLiteral("Project")); }},
        {"SaveAs.SaveAsXML", [&] { SaveFile(QString(), true, QStringLiteral("XML")); }},
        {"Emulator",
         [&] {
             // The emulator shows a skin on its picture; without one there is nothing to show.
             if (!canvas.BackGround().isNull())
                 LoadEmulator(editor.Text(), canvas.BackGround(), false);
             else
                 Host::instance().alert(
                     QStringLiteral("The emulator shows the skin on its picture, and this skin "
                                    "has no picture open."),
                     QStringLiteral("Open the skin's picture first."));
         }},
        {"Find", [&] { ShowFindWindow(); }},
        {"Undo", [&] { _EditUndo_Action(); }},
        {"Redo", [&] { _EditRedo_Action(); }},
        {"Comment", [&] { CommentXML(); }},
        {"Indent", [&] { IndentXML(); }},
        {"InvisibleChar",
         [&] {
             editor.setDisplayInvisibleCharacters(!editor.DisplayInvisibleCharacters());
             markToggle(*mRibbon, "InvisibleChar", editor.DisplayInvisibleCharacters());
         }},
        {"Convert", [&] { ConvertXMLv6(); }},
        {"Foldall",
         [&] {
             // Folding switched off folds nothing: the status strip says why, and where it is
             // switched on, until the user's next gesture (the one that goes to switch it on).
             if (!editor.EnableLineFoldings()) {
                 showRefusal(1, Language::Lng(QStringLiteral("FoldingIsOff")));
                 return;
             }
             editor.FoldAllLines();
             editor.Redraw();
             recoveryStateChanged();
         }},
        {"Unfoldall",
         [&] {
             editor.UnfoldAllLines();
             editor.Redraw();
             recoveryStateChanged();
         }},
        {"XMLLarger", [&] { stepTextSize(editor, 1); }},
        {"XMLSmaller", [&] { stepTextSize(editor, -1); }},
        {"Clone", [&] { ShowCloneElementsWindow(); }},
        {"Matrix", [&] { ShowPictureHighlighter(); }},
        {"Relative",
         [&] {
             ShowRelativeSkinWindow();
             // The relative positions are part of a project file.
             projectChangedBesidesText();
         }},
        {"Stats", [&] { SkinStatistics(); }},
        {"Errors",
         [&] {
             // The check selects the line of its first finding in this window's editor before
             // it lists the findings.
             const QScopedValueRollback<std::function<void(int)>> selectLine(
                 SkinServices::SelectEditorLine, [&editor](int line) { editor.SelectLine(line, true); });
             XMLErrors::Verify(editor.Text());
         }},
        {"Center", [&] { canvas.CenterOnSelection(); }},
        {"FindElement",
         [&] {
             const PictureSelection& s = *canvas.Selection();
             ShowFindElementWindow(s.X1, s.Y1, s.Width(), s.Height());
         }},
        {"Previous", [&] { _SelectionPreviousSelection_Action(); }},
        {"Next", [&] { _SelectionNextSelection_Action(); }},
        {"ChangeColor",
         [&] {
             // The setter marks the "ChangeColor" button.
             Module1::setSelectionChangeColor(!Module1::SelectionChangeColor());
             canvas.SelectionColor =
                 Module1::SelectionChangeColor() ? Module1::SelectionColor2 : Module1::SelectionColor1;
             canvas.setSelectionChange(true);
             mSkinRedrawTimer->setSingleShot(true);
             mSkinRedrawTimer->start();
         }},
        {"ShowGrid",
         [&] {
             canvas.setShowGrid(!canvas.ShowGrid());
             markToggle(*mRibbon, "ShowGrid", canvas.ShowGrid());
             mSkinRedrawTimer->setSingleShot(true);
             mSkinRedrawTimer->start();
         }},
        {"CopySelection", [&] { _SelectionCopySelection_Action(); }},
        {"PasteSelection", [&] { _SelectionPasteSelection_Action(); }},
        {"Settings", [&] { ShowSettingsWindow(-1); }},
        {"Translate", [&] { Translate_Window::ShowWindow(this); }},
        {"Help", [] { OpenUserGuide(); }},
        {"VideoTutorial", [&] { OpenVideoTutorial(); }},
        {"Contact", [] { ContactWindow::ShowWindow(); }},
        {"Update", [&] { CheckForUpdate_Window::ShowWindow(this); }},
        {"About", [&] { About_Window::ShowWindow(this); }},
    };
    for (const Row& row : rows) {
        if (Strings::EqualsCI(key, row.first)) {
            row.second();
            return;
        }
    }

    if (!Strings::EqualsCI(section, "Skin Elements")) {
        writeStatus(0, key, 0);
        return;
    }

    const bool hasPicture = !canvas.BackGround().isNull();
    if (Strings::EqualsCI(key, "Apply")) {
        if (!readyToApply())
            return;
        // Apply writes the selected element; it never lays a rectangle or switches the grid.
        // Without a rectangle on the picture the element keeps its own position.
        const QString element = editor.SelText();
        if (hasPicture && !canvas.Selected && mEditedElement && mEditedElement->ownPlace().positioned())
            showElementPlace(*mEditedElement);
        // An element already in the text needs no rectangle: the rows the user changed are
        // written where it stands. Only a new element is placed by its rectangle.
        const bool loaded = !mLoadedGrid.lines.empty() && mLoadedGrid.selection == element;
        // The skin grid writes the skin's header, which has no rectangle.
        const bool header =
            Strings::EqualsCI(GetAttrGrid().CellValue(QStringLiteral("Type.Type"), false), "Skin");
        // The first element of a text that is nothing but a header has nothing to stand
        // beside: its rows place it, as with no picture open.
        if (hasPicture && !canvas.Selected && !loaded && !header &&
            !SkinHeaderText::Find(editor.Text()).headerOnly) {
            showRefusal(0, Language::Lng(QStringLiteral("ApplyNeedsARectangle")));
            Host::instance().beep();
            return;
        }
        Write_XML2();
        return;
    }
    const QSize size = ElementKinds::DefaultSize(key, canvas.BackGround().width());
    if (size.isEmpty())
        return;
    // Only on a picture with no rectangle shown: an element key never takes over a rectangle
    // (the selected element's place, or one drawn for it) nor the grid that goes with it. The
    // status strip says why nothing was laid, and what to do.
    if (!hasPicture || canvas.Selected) {
        showRefusal(1, Language::Lng(hasPicture ? QStringLiteral("ElementKeyNeedsAnEmptyPlace")
                                                : QStringLiteral("ElementKeyNeedsAPicture")));
        Host::instance().beep();
        return;
    }
    canvas.PasteSelection(size.width(), size.height());
    LoadNewElementGrid(key);
}

void MainWindow::Ribbon_OpenRecent(const QString& file)
{
    if (!QFileInfo::exists(file)) {
        Host::instance().alert(Language::Message(15));
        Remove_Recent(file);
        return;
    }
    // Judged by the path's last letters, with or without a point before them.
    const QString path = QFileInfo(file).absoluteFilePath();
    if (path.right(3).compare(QLatin1String("bmp"), Qt::CaseInsensitive) == 0) {
        if (!SaveProtectionBeforeOpening())
            Open_Picture(path, true);
    } else if (path.right(3).compare(QLatin1String("xml"), Qt::CaseInsensitive) == 0 ||
               path.right(6).compare(QLatin1String("vxproj"), Qt::CaseInsensitive) == 0) {
        if (!SaveProtectionBeforeOpening())
            mDocs->OpenRecentFile(path);
    }
}
