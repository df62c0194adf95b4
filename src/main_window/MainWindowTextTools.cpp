#include "main_window/MainWindow.h"

#include "canvas/PanView.h"
#include "document/SkinDocument.h"
#include "document/SkinTextFile.h"
#include "editor/CodeEditField.h"
#include "language/Language.h"
#include "main_window/DocumentFiles.h"
#include "platform/CooperativeThread.h"
#include "platform/Host.h"
#include "platform/Http.h"
#include "settings/INI_Read_Write.h"
#include "settings/UpdateCheck.h"
#include "skin/LinkOpening.h"
#include "skin/Module1.h"
#include "skintext/SelectionIndent.h"
#include "skintext/SelectionIndentJob.h"
#include "skintext/SkinConversion.h"
#include "skintext/SkinProduction.h"
#include "skintext/SkinTextTools.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QPointer>
#include <QProgressBar>
#include <QProgressDialog>
#include <QScrollBar>

// The skin text tools the ribbon reaches: comment, indent, conversion to format 600,
// statistics, the video tutorial, and the production of a platform's skin text.

namespace {

// Indent Selection reads and writes this many characters at once; more run in slices of
// kIndentSlice characters written, behind a progress that can be cancelled.
constexpr qint64 kIndentAtOnce = 4 * 1024 * 1024;
constexpr qint64 kIndentSlice = 256 * 1024;

void showText(const QString& text, MessageRequest::Icon icon = MessageRequest::Icon::Note)
{
    MessageRequest request;
    request.message = text;
    request.icon = icon;
    Host::instance().message(request);
}

// A caution with Yes and No; true for Yes (Escape answers No).
bool askYesNo(const QString& message, const QString& explanation)
{
    MessageRequest request;
    request.icon = MessageRequest::Icon::Caution;
    request.message = message;
    request.explanation = explanation;
    request.actionButton = Language::Lng(QStringLiteral("Yes"));
    request.cancelButton = Language::Lng(QStringLiteral("No"));
    return Host::instance().message(request) == MessageAnswer::Action;
}

bool samePath(const QString& a, const QString& b)
{
    return QDir::cleanPath(QFileInfo(a).absoluteFilePath()) ==
           QDir::cleanPath(QFileInfo(b).absoluteFilePath());
}

// Replaces the text from start, which reads before, by after in one edit over the span that
// differs (none when nothing does), so the undo step holds only what changed.
void replaceChangedSpan(CodeEditField& editor, int start, const QString& before, const QString& after)
{
    if (before == after)
        return;
    qsizetype head = 0;
    while (head < before.size() && head < after.size() && before.at(head) == after.at(head))
        ++head;
    qsizetype tail = 0;
    while (tail < before.size() - head && tail < after.size() - head &&
           before.at(before.size() - 1 - tail) == after.at(after.size() - 1 - tail))
        ++tail;
    editor.setSelStart(start + int(head));
    editor.setSelLength(int(before.size() - head - tail));
    editor.setSelText(after.mid(head, after.size() - head - tail));
}

} // namespace

void MainWindow::CommentXML()
{
    CodeEditField& editor = *mSkinEditField;
    if (editor.SelLength() == 0)
        editor.SelectLine(editor.CaretLine(), false);
    const int start = editor.SelStart();
    const QString before = editor.SelText();
    const QString result = SkinTextTools::ToggleComment(before);
    // The whole selection is replaced, so Undo selects all of it again, markers and all.
    if (result != before) {
        editor.setSelStart(start);
        editor.setSelLength(int(before.size()));
        editor.setSelText(result);
    }
    // The rewritten text is selected, so a second Comment takes the same text back.
    editor.setSelStart(start);
    editor.setSelLength(int(result.size()));
}

void MainWindow::IndentXML()
{
    // One at a time: the one running holds the window behind its progress.
    if (mIndentThread)
        return;
    CodeEditField& editor = *mSkinEditField;
    if (editor.SelLength() == 0)
        return;
    const int firstLine = mVerticalSB->value();
    const QString text = editor.Text();
    const int end = editor.SelStart() + editor.SelLength();
    // The selection's first line is read whole, so its indentation is the one kept.
    const int start = std::max(0, editor.CharPosAtLineNum(editor.LineNumAtCharPos(editor.SelStart())));
    const QString piece = text.mid(start, end - start);
    const QString step = SelectionIndent::NewStep(text);
    const auto job = std::make_shared<SelectionIndentJob>(piece, step);

    // A deep nesting gives every line a step per level: the result is known to be too long
    // before any of it is made.
    const qint64 whole = qint64(text.size()) - piece.size() + job->ResultSize();
    if (whole > CodeEditField::MaxTextLength) {
        const QLocale locale;
        MessageRequest request;
        request.icon = MessageRequest::Icon::Caution;
        request.message =
            QStringLiteral("Indent Selection changed nothing: the indented text would be too long.");
        request.explanation =
            QStringLiteral("Indented, the text would hold %1 characters; the editor holds at most %2.")
                .arg(locale.toString(whole), locale.toString(qint64(CodeEditField::MaxTextLength)));
        request.parent = this;
        Host::instance().message(request);
        return;
    }

    const auto put = [this, start, piece, firstLine](const QString& result) {
        CodeEditField& field = *mSkinEditField;
        replaceChangedSpan(field, start, piece, result);
        field.setSelStart(start);
        field.setSelLength(int(result.size()));
        mVerticalSB->setValue(firstLine);
    };
    if (piece.size() + job->ResultSize() <= kIndentAtOnce) {
        while (job->Advance(kIndentSlice)) {
        }
        put(job->TakeResult());
        return;
    }

    // A long one is written in slices on the event loop behind a progress the user can cancel;
    // the text is replaced only once the result is whole.
    mIndentProgress = new QProgressDialog(QStringLiteral("Indenting the selection..."),
                                          Language::Lng(QStringLiteral("Cancel")), 0, 1000, this);
    mIndentProgress->setObjectName(QStringLiteral("IndentProgress"));
    mIndentProgress->setWindowTitle(QStringLiteral("Indent Selection"));
    mIndentProgress->setWindowModality(Qt::WindowModal);
    mIndentProgress->setAutoReset(false);
    mIndentProgress->setAutoClose(false);
    mIndentProgress->setMinimumDuration(0);
    mIndentThread = new CooperativeThread(this);
    mIndentThread->SetPriority(1);
    const QPointer<QProgressDialog> progress(mIndentProgress);
    mIndentThread->Step = [job, progress] {
        const bool more = job->Advance(kIndentSlice);
        if (progress) {
            progress->setValue(int(job->Written() * 1000 / std::max<qint64>(job->ResultSize(), 1)));
            // The result is whole and goes into the text at once: from here on a Cancel could no
            // longer be honoured, so it is no longer offered.
            if (!more) {
                progress->setLabelText(QStringLiteral("Replacing the selection..."));
                progress->setCancelButtonText(QString());
                progress->repaint();
            }
        }
        return more;
    };
    mIndentThread->Finished = [this, job, put, start, piece] {
        if (mIndentProgress)
            mIndentProgress->deleteLater();
        mIndentProgress = nullptr;
        mIndentThread->deleteLater();
        mIndentThread = nullptr;
        // Cancelled: nothing was changed. Done: the selection is replaced, unless the text was
        // changed behind the progress after all.
        if (!job->Done())
            return;
        const QString now = mSkinEditField->Text();
        if (QStringView(now).mid(start, piece.size()) != piece)
            return;
        put(job->TakeResult());
    };
    connect(mIndentProgress, &QProgressDialog::canceled, mIndentThread, &CooperativeThread::Kill);
    mIndentProgress->show();
    mIndentThread->Run();
}

void MainWindow::ConvertXMLv6()
{
    CodeEditField& editor = *mSkinEditField;
    const QString text = editor.Text();
    // A second run would rewrite converted lines again.
    if (SkinConversion::SkinVersion(text) >= 600) {
        if (!askYesNo(QStringLiteral("This skin is already at format version 600 or later."),
                      QStringLiteral("Converting it again rewrites lines that are already converted. "
                                     "Convert it all the same?")))
            return;
    }
    const SkinConversion::Result result = SkinConversion::ConvertToV600(text);
    // One undoable replacement of the whole text, so Undo brings the old format back.
    editor.disableReset = true;
    editor.setText(result.text);
    editor.disableReset = false;
    setTextHasChanged(true);
    if (!result.warnings.isEmpty())
        showText(result.warnings.join(Module1::RC));
}

void MainWindow::SkinStatistics()
{
    const Picture& picture = mSkinCanvas->BackGround();
    if (picture.isNull())
        return;
    SkinTextTools::StatisticsInput input;
    input.text = mSkinEditField->Text();
    input.lineCount = mSkinEditField->LineCount();
    input.skinWidth = document().Skin_Width;
    input.skinHeight = document().Skin_Height;
    input.pictureWidth = picture.width();
    input.pictureHeight = picture.height();
    input.project = ProjectFile;
    input.totalSeconds = TotalSeconds;
    input.openDate = OpenDate;
    input.now = mDocs->Now();
    showText(SkinTextTools::StatisticsReport(input));
}

void MainWindow::OpenVideoTutorial()
{
    QString address = SkinTextTools::DefaultTutorialAddress();
    const QUrl list = SkinTextTools::TutorialListUrl(UpdateCheck::Server);
    if (UpdateCheck::NetworkAvailable && UpdateCheck::NetworkAvailable() && list.isValid()) {
        const Http::Reply reply = Http::getBlocking(list, UpdateCheck::TimeoutMs);
        address = SkinTextTools::TutorialAddress(reply.ok ? reply.text : QString(), INI_Read_Write::Lang,
                                                 UpdateCheck::Server);
    }
    LinkOpening::open(QUrl(address), this);
}

void MainWindow::Produce(const QString& target)
{
    const QString output = SkinProduction::OutputPath(PicturePath);
    if (output.isEmpty() || samePath(output, PicturePath)) {
        // Never write the skin text over its own picture.
        MessageRequest request;
        request.icon = MessageRequest::Icon::Stop;
        request.message = QStringLiteral("A problem occurred when saving the file.") + Module1::RC +
                          QStringLiteral("Error code = SaveFile");
        request.explanation = QStringLiteral("The skin text would replace its own picture.");
        Host::instance().message(request);
        return;
    }
    if (!Document.isEmpty() && samePath(output, Document)) {
        if (!askYesNo(QStringLiteral("The produced skin replaces the open document \"") +
                          QFileInfo(Document).fileName() + QStringLiteral("\"."),
                      QStringLiteral("Its directive lines are lost in the file. Replace it?")))
            return;
    } else if (!mDocs->holdsProduced(output)) {
        // The skin text beside a project, a page of a remote set or any other file of that name
        // may be the user's own work: it is replaced only when the user says so.
        if (!askYesNo(
                QStringLiteral("\"") + QDir::toNativeSeparators(output) +
                    QStringLiteral("\" is already there, and the platform's skin was not produced into it."),
                QStringLiteral("The produced skin replaces what it holds (a skin text with its directive "
                               "lines, say). Replace it?")))
            return;
    }

    const QMap<QString, QString> constants = document().Constants.value_or(QMap<QString, QString>());
    QStringList errors;
    const QStringList lines = SkinProduction::Lines(mSkinEditField->Text(), target,
                                                    QFileInfo(output).fileName(), constants, errors);
    for (const QString& error : errors)
        showText(error);

    bool abandoned = false;
    const bool written = mDocs->writeProduced(output, lines, &abandoned);
    mProgressBar->hide();
    if (!written && !abandoned)
        mDocs->reportSaveFailure();
}
