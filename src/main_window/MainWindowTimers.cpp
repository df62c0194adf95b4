#include "main_window/MainWindow.h"

#include "canvas/PanView.h"
#include "document/RecoveryCopy.h"
#include "document/SkinDocument.h"
#include "editor/BookmarkBar.h"
#include "editor/CodeEditField.h"
#include "editor/GapBuffer.h"
#include "language/Language.h"
#include "main_window/DocumentFiles.h"
#include "main_window/MainWindowDocumentHost.h"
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

struct MainWindow::ParseJob
{
    ParseJob(SkinDocument& document, const QString& path, QStringView first, QStringView second)
        : scan(document, first, second), path(path), first(first), second(second)
    {
    }
    SkinDocument::LectureScan scan;
    QString path;
    QStringView first;
    QStringView second;
    std::unique_ptr<RecoveryCopy::Writer> copy;
};

bool MainWindow::Skin_XML_Thread_Run()
{
    dropParseJob();
    while (Skin_XML_Thread_Step()) {
    }
    return false;
}

bool MainWindow::Skin_XML_Thread_Step()
{
    // Each step does a slice of the work, so the window answers keys and paints in between;
    // the text is read where the editor holds it, never copied. An edit drops the job (see
    // Skin_EditField_TextChanged) and the timer starts a fresh one after the next pause.
    constexpr int kLinesPerStep = 4096;
    if (!mParseJob) {
        ++mParseRuns;
        if (WritingXML)
            return false;
        QStringView first;
        QStringView second;
        GapBuffer* text = mSkinEditField->TextStorage();
        text->spans(0, text->Length(), first, second);
        mParseJob = std::make_shared<ParseJob>(document(), Document, first, second);
        return true;
    }
    ParseJob& job = *mParseJob;
    // The views hold only while the text stands still where they point.
    QStringView first;
    QStringView second;
    GapBuffer* text = mSkinEditField->TextStorage();
    text->spans(0, text->Length(), first, second);
    if (first.data() != job.first.data() || first.size() != job.first.size() ||
        second.data() != job.second.data() || second.size() != job.second.size()) {
        mParseJob.reset();
        return false;
    }
    if (!job.copy) {
        if (job.scan.step(kLinesPerStep))
            return true;
        job.scan.finish();
        // Asked without trimming: a trimmed copy of a 30 MB text is another 60 MB for a yes or no.
        const auto blank = [](QStringView part) {
            return std::all_of(part.cbegin(), part.cend(), [](QChar c) { return c.isSpace(); });
        };
        if (blank(job.first) && blank(job.second)) {
            mParseJob.reset();
            return false;
        }
        // Only unsaved work needs a copy: a text as it was opened or saved has none.
        if (!TextHasChanged()) {
            RecoveryCopy::Discard();
            mParseJob.reset();
            INI_Read_Write::WriteConfig();
            return false;
        }
        job.copy = std::make_unique<RecoveryCopy::Writer>(job.path, job.first, job.second, recoveryState());
    }
    // A copy that cannot be written is skipped without a word: the next parse tries again.
    if (job.copy->step())
        return true;
    const bool copied = job.copy->ok();
    mParseJob.reset();
    // Saved while the copy was being written: it is not needed.
    if (!TextHasChanged())
        RecoveryCopy::Discard();
    mCopyHoldsText = copied && TextHasChanged();
    // The view moved or a block folded while the copy was written: the state follows (the same
    // state is not written twice).
    writeRecoveryState();
    INI_Read_Write::WriteConfig();
    return false;
}

std::optional<RecoveryStateFile::State> MainWindow::recoveryState() const
{
    if (!ProjectFile)
        return std::nullopt;
    const CodeEditField& editor = *mSkinEditField;
    RecoveryStateFile::State state;
    state.scrollPosition = std::max(0, editor.ScrollPosition());
    state.caret = std::max(0, editor.CaretPos());
    state.bookmarks = editor.BookmarkList();
    // Folds still waiting for the text's first colouring (a project just opened) are the ones
    // the user will see.
    state.foldedLines = mDocumentHost->pendingFolds();
    if (state.foldedLines.isEmpty()) {
        const QString folded = mDocumentHost->foldedLines();
        if (!folded.isEmpty())
            for (const QString& line : folded.split(QLatin1Char('|')))
                state.foldedLines.append(line.toInt());
    }
    return state;
}

void MainWindow::recoveryStateChanged()
{
    if (ProjectFile && mRecoveryStateTimer)
        mRecoveryStateTimer->start();
}

void MainWindow::writeRecoveryState()
{
    if (!mCopyHoldsText || !TextHasChanged())
        return;
    if (const std::optional<RecoveryStateFile::State> state = recoveryState())
        RecoveryCopy::WriteState(Document, *state);
}

void MainWindow::dropParseJob()
{
    if (!mParseJob)
        return;
    mSkinXMLThread->Kill();
    mParseJob.reset();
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
        if (Host::instance().message(request) == MessageAnswer::Action) {
            Open_Picture(PicturePath, false);
        } else {
            // No is said to the file as it stands when answered: a save made while the question
            // was open is part of the change declined, so the question does not come back for
            // it. A file gone meanwhile keeps the date the question was asked for, and its
            // absence is reported by the next check.
            const QFileInfo answered(PicturePath);
            SkinPictureDate = answered.exists() ? answered.lastModified() : modified;
        }
    }
    mUpdatePictureTimer->start();
}
