#include "main_window/MainWindow.h"

#include "canvas/PanView.h"
#include "document/RecoveryCopy.h"
#include "document/SkinDocument.h"
#include "editor/BookmarkBar.h"
#include "editor/CodeEditField.h"
#include "language/Language.h"
#include "main_window/DocumentFiles.h"
#include "platform/CooperativeThread.h"
#include "platform/Host.h"
#include "settings/INI_Read_Write.h"
#include "skin/Module1.h"

#include <QFileInfo>
#include <QTimer>
#include <algorithm>

void MainWindow::Skin_XML_Timer_Action()
{
    // A parse still running is not started a second time; the next edit arms the timer again.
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
    document().Lecture(text);
    // Asked without trimming: a trimmed copy of a 30 MB text is another 60 MB for a yes or no.
    if (std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSpace(); }))
        return false;
    // A copy that cannot be written is skipped without a word: the next parse tries again.
    RecoveryCopy::Write(Document, text);
    INI_Read_Write::WriteConfig();
    return false;
}

void MainWindow::UpdatePictureTimer_Action()
{
    if (PicturePath.isEmpty() || !SkinPictureDate.isValid()) {
        mUpdatePictureTimer->stop();
        return;
    }
    const QFileInfo picture(PicturePath);
    if (!picture.exists()) {
        // Reported once: "reload" has nothing to read, so asking again every few seconds would
        // only stand in the way. The watch goes on and asks once the file is back.
        if (!mPictureMissingReported) {
            mPictureMissingReported = true;
            Host::instance().alert(picture.absoluteFilePath() + Module1::RC + Module1::RC +
                                   Language::Lng(QStringLiteral("PictureFileMissing")));
        }
        mUpdatePictureTimer->start();
        return;
    }
    mPictureMissingReported = false;
    const QDateTime modified = picture.lastModified();
    if (modified != SkinPictureDate) {
        MessageRequest request;
        request.icon = MessageRequest::Icon::Note;
        request.message = picture.absoluteFilePath() + Module1::RC + Module1::RC + Language::Message(21);
        request.actionButton = Language::Lng(QStringLiteral("Yes"));
        request.alternateButton = Language::Lng(QStringLiteral("No"));
        request.parent = this;
        if (Host::instance().message(request) == MessageAnswer::Action)
            Open_Picture(PicturePath, false);
        else
            SkinPictureDate = modified;
    }
    mUpdatePictureTimer->start();
}
