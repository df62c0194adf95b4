#include "main_window/MainWindow.h"

#include "canvas/PanView.h"
#include "editor/BookmarkBar.h"
#include "editor/CodeEditField.h"
#include "main_window/DocumentFiles.h"
#include "platform/CooperativeThread.h"
#include "platform/Folders.h"
#include "settings/INI_Read_Write.h"
#include "skin/Module1.h"
#include "skin/SkinModule.h"

#include <QFileInfo>
#include <algorithm>

void MainWindow::Skin_XML_Timer_Action()
{
    mSkinXMLThread->Run();
    mBookmarkBar1->UpdateBookmarks();
}

void MainWindow::Skin_Redraw_Timer_Action()
{
    mSkinCanvas->repaint();
}

bool MainWindow::Skin_XML_Thread_Run()
{
    ++mParseRuns;
    if (WritingXML)
        return false;
    const QString text = mSkinEditField->Text();
    SkinModule::Lecture(text);
    // Asked without trimming: a trimmed copy of a 30 MB text is another 60 MB for a yes or no.
    if (std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSpace(); }))
        return false;
    // A copy that cannot be written is skipped without a word: the next parse tries again.
    DocumentFiles::WriteRecoveryCopy(Document, text);
    INI_Read_Write::WriteConfig();
    return false;
}
