#include "main_window/MainWindow.h"

#include "document/RecoveryCopy.h"
#include "document/SkinDocument.h"
#include "editor/CodeEditField.h"
#include "language/Language.h"
#include "platform/Host.h"
#include "skin/Module1.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

bool MainWindow::OfferRecovery(const QString& launchDocument, bool offerOldCopy)
{
    QList<RecoveryCopy::LeftBehind> copies;
    RecoveryCopy::LeftBehind old;
    if (offerOldCopy && RecoveryCopy::OldCopy(old))
        copies.append(old);
    copies.append(RecoveryCopy::LeftBehindCopies(launchDocument));

    for (const RecoveryCopy::LeftBehind& copy : copies) {
        // The question says whose text it is and when it was last written, so a text of
        // another document is not taken for this one's.
        const QString named = copy.document.isEmpty() ? Language::Lng(QStringLiteral("No_Title"))
                                                      : QFileInfo(copy.document).absoluteFilePath();
        QString which = Language::Lng(QStringLiteral("RecoveryCopyOf"));
        if (which == QLatin1String("RecoveryCopyOf"))
            which = QStringLiteral("The unsaved text of \"%1\", last changed on %2.");
        const qsizetype at = which.indexOf(QLatin1String("%1"));
        if (at >= 0)
            which.replace(at, 2, named);
        const qsizetype when = which.indexOf(QLatin1String("%2"), at >= 0 ? at + named.size() : 0);
        if (when >= 0)
            which.replace(when, 2, QLocale().toString(copy.written, QLocale::ShortFormat));

        MessageRequest request;
        request.icon = MessageRequest::Icon::Caution;
        request.message = Language::Messages[3];
        request.explanation = which + Module1::RC + Module1::RC + Language::Messages[4];
        request.actionButton = Language::Lng(QStringLiteral("Yes"));
        request.alternateButton = Language::Lng(QStringLiteral("No"));
        // Escape (or the close box) keeps the copy on disk for the next start and opens nothing.
        request.escapeAnswer = MessageAnswer::Cancel;
        request.parent = this;
        const MessageAnswer answer = Host::instance().message(request);
        if (answer != MessageAnswer::Action) {
            // Declined with No: the text is not wanted any more.
            if (answer == MessageAnswer::Alternate)
                RecoveryCopy::Remove(copy.path);
            continue;
        }
        OpenFile(copy.path, true, false);
        if (!document().Recovered) {
            // Not readable: said by the open; the copy stays for another try.
            continue;
        }
        setTextHasChanged(true);
        // The text is this program's now: its own copy holds it at once, and the one left
        // behind goes as soon as that copy is written.
        RecoveryCopy::TakeOver(copy.path);
        mCopyHoldsText = RecoveryCopy::Write(Document, mSkinEditField->Text());
        // With the editor's state it came back with.
        writeRecoveryState();
        return true;
    }
    return false;
}
