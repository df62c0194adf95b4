/*
 * Tells whether the editor's text is unsaved by comparing its digest with MD5Value, the digest
 * SaveFile keeps of what it last wrote. SaveProtection refreshes the changed flag from that
 * comparison, asks the user and saves on request; setTextHasChanged passes each real change of the
 * flag on to the title.
 */
#include "main_window/MainWindow.h"

#include "editor/CodeEditField.h"
#include "language/Language.h"
#include "platform/Host.h"
#include "platform/Strings.h"
#include "skin/Module1.h"

#include <QFileInfo>
#include <QSaveFile>

// The smallest forms of the document flows (opening, saving, the changed state, the title and
// the unsaved-changes prompt) that the window's start-up, shortcuts and close call.

void MainWindow::OpenFile(const QString& file, bool, bool)
{
    Q_UNUSED(file);
}

void MainWindow::OpenXML(const QString& file)
{
    Q_UNUSED(file);
}

bool MainWindow::SaveFile(const QString& path, bool askName, const QString&)
{
    QString target = path;
    if (askName) {
        FileRequest request;
        request.fileName = path;
        request.parent = this;
        target = Host::instance().saveFile(request);
    }
    if (target.isEmpty())
        return false;
    // QSaveFile replaces the target only at commit, so a failed write leaves the former file
    // whole; the path and digest below change only after that.
    QSaveFile file(target);
    const QString text = mSkinEditField->Text();
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit())
        return false;
    Document = QFileInfo(target).absoluteFilePath();
    MD5Value = Strings::Md5Hex(text);
    Recovered = false;
    return true;
}

// Returns true when the caller must stop: the user cancelled, or the save asked for did not
// succeed. False means go on.
bool MainWindow::SaveProtection()
{
    setTextHasChanged(Strings::Md5Hex(mSkinEditField->Text()) != MD5Value);
    if (!TextHasChanged())
        return false;
    MessageRequest request;
    request.icon = MessageRequest::Icon::Caution;
    request.message =
        SkinName.isEmpty()
            ? Language::Messages[5]
            : QString(Language::Messages[6]).replace(QStringLiteral("%skin"), SkinName, Qt::CaseInsensitive);
    request.explanation = Language::Messages[7];
    request.actionButton = Language::Lng(QStringLiteral("Yes"));
    request.cancelButton = Language::Lng(QStringLiteral("Cancel"));
    request.alternateButton = Language::Lng(QStringLiteral("No"));
    request.parent = this;
    switch (Host::instance().message(request)) {
    case MessageAnswer::Action: {
        // A document without a file on disk goes through the name dialog; one that still has its
        // file is written there without asking.
        const bool saved = Document.isEmpty() || !QFileInfo(Document).isFile()
                               ? SaveFile(Language::Lng(QStringLiteral("No_Title")), true, QString())
                               : SaveFile(QFileInfo(Document).absoluteFilePath(), false, QString());
        setTextHasChanged(!saved);
        return !saved;
    }
    case MessageAnswer::Alternate:
        // MD5Value stays as it was, so a later call with the same text finds it changed and asks
        // again.
        setTextHasChanged(false);
        return false;
    case MessageAnswer::Cancel:
        return true;
    }
    return false;
}

void MainWindow::ChangeTitle()
{
    const QString title = Module1::mTitle.isEmpty() ? QStringLiteral("Vexlor Tool") : Module1::mTitle;
    setWindowTitle(mTexthaschanged ? QStringLiteral("* ") + title : title);
}

bool MainWindow::TextHasChanged()
{
    return mTexthaschanged;
}

void MainWindow::setTextHasChanged(bool value)
{
    // An equal value leaves the title alone; a change of Module1::mTitle by itself needs a direct
    // call of ChangeTitle.
    if (value == mTexthaschanged)
        return;
    mTexthaschanged = value;
    ChangeTitle();
}

void MainWindow::Open_Picture(const QString& file, bool)
{
    Q_UNUSED(file);
}

void MainWindow::print() {}
