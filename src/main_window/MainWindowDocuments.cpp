#include "main_window/MainWindow.h"

#include "editor/CodeEditField.h"
#include "main_window/DocumentFiles.h"
#include "main_window/SkinTextPrinter.h"
#include "settings/INI_Read_Write.h"

// The window's document members hand over to the document code, which keeps the document's
// state and shows it through the window (MainWindowDocumentHost).

void MainWindow::OpenFile(const QString& file, bool openPicture, bool noRecent)
{
    mDocs->OpenFile(file, openPicture, noRecent);
}

QString MainWindow::OpenXML(const QString& file, bool forPageList)
{
    return mDocs->OpenXML(file, forPageList);
}

bool MainWindow::SaveFile(const QString& path, bool askName, const QString& kind)
{
    const bool saved = mDocs->SaveFile(path, askName, kind);
    // "Produce Skin when saving Project": a saved project also writes the chosen platform's skin
    // text beside its picture.
    if (saved && ProjectFile && INI_Read_Write::AutoProduce && !PicturePath.isEmpty())
        Produce(INI_Read_Write::AutoProduceOS.startsWith(QLatin1String("Windows"), Qt::CaseInsensitive)
                    ? QStringLiteral("Windows")
                    : QStringLiteral("MacOS"));
    return saved;
}

bool MainWindow::SaveProtection()
{
    return mDocs->SaveProtection();
}

bool MainWindow::SaveProtectionBeforeOpening()
{
    return mDocs->SaveProtectionBeforeOpening();
}

void MainWindow::ChangeTitle()
{
    mDocs->ChangeTitle();
}

bool MainWindow::TextHasChanged()
{
    return mDocs->TextHasChanged();
}

void MainWindow::setTextHasChanged(bool value)
{
    mDocs->setTextHasChanged(value);
}

void MainWindow::Open_Picture(const QString& file, bool alsoOpenXml)
{
    mDocs->Open_Picture(file, alsoOpenXml);
}

void MainWindow::print()
{
    SkinTextPrinter::PrintWithDialog(mSkinEditField->Text(), mSkinEditField->DisplayLineNumbers(),
                                     PrinterSetupString, this);
}

void MainWindow::PageSetup()
{
    PrinterSetupString = SkinTextPrinter::PageSetup(PrinterSetupString, this);
}
