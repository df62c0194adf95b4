#include "main_window/DocumentFiles.h"
#include "main_window/MainWindow.h"
#include "main_window/MainWindowDocumentHost.h"

#include "app/App.h"
#include "canvas/PanView.h"
#include "controls/InfoStrip.h"
#include "document/RecoveryCopy.h"
#include "editor/CodeEditField.h"
#include "language/Language.h"
#include "platform/Folders.h"
#include "platform/Host.h"
#include "platform/Strings.h"
#include "settings/INI_Read_Write.h"
#include "settings/SettingsTable.h"
#include "skin/Module1.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QMouseEvent>
#include <QWindowStateChangeEvent>

namespace {

bool endsWithCI(const QString& name, const QString& ending)
{
    return name.endsWith(ending, Qt::CaseInsensitive);
}

} // namespace

QString MainWindow::VersionText()
{
    const QString blanks = QStringLiteral("     ");
    if (INI_Read_Write::Software_Version.isEmpty())
        return QStringLiteral("Version ") + App::VersionNumber + blanks;
    return QStringLiteral("Version ") + App::VersionNumber + QStringLiteral(" for ") +
           INI_Read_Write::Software_Version + blanks;
}

void MainWindow::Event_Open()
{
    if (mOpened)
        return;
    mOpened = true;

    Module1::mTitle = windowTitle();
    Init(true, false);

    Module1::ShowOnce(Language::Messages[39], 1, 0, this);

    writeStatus(4, VersionText(), 2);

    // Every program keeps its own recovery copy: those left behind by programs that ended
    // without saving are offered, the launch document's first. The one copy older versions
    // kept for every program is offered unless the last settings write said the text had no
    // unsaved changes ("0", "no" or "false"): an older version's file may lack the key, and a
    // missing flag reads as set. Every quit writes the key, so the copy is offered once. The
    // settings are written just after each copy, so a copy newer than them means they could
    // not be written (a full disk) and still speak of an older state: that copy is offered
    // then too.
    const QFileInfo settings(Folders::settingsFile());
    bool offerOldCopy = false;
    if (settings.exists()) {
        const QString changed = SettingsTable::TextHasChanged().lookUpInFile(settings);
        const QFileInfo copyInfo(RecoveryCopy::OldPath());
        const bool settingsBehind = copyInfo.isFile() && copyInfo.lastModified() > settings.lastModified();
        offerOldCopy = INI_Read_Write::Str2Bool(changed) || settingsBehind;
    }
    const QString launchDocument =
        App::OpenFile.isEmpty() ? QString() : QFileInfo(App::OpenFile).absoluteFilePath();
    const bool recovered = OfferRecovery(launchDocument, offerOldCopy);
    // The recovered text is not replaced by the skin of the last session; the setting
    // itself (and its button) stays as the user left it.
    if (settings.exists() && !recovered && INI_Read_Write::AutoOpenSkin && !Document.isEmpty())
        OpenFile(Document, true, false);

    if (mSkinEditField->Text().isEmpty())
        showHeaderOfEmptyText(QStringLiteral("Skin"));

    OpenDate = QDateTime::currentDateTime();
    // A recovered text has never been saved: no digest of a saved text stands for it, so the
    // close guard and the launch document below still see it as changed.
    MD5Value = recovered ? QString() : mDocumentHost->editorTextDigest();

    // A recovered text stays in the window and nothing more is asked: the launch document is
    // not opened over it (its copy, when it had one, was offered first).
    const QString launch = recovered ? QString() : App::OpenFile;
    if (!launch.isEmpty()) {
        const bool known = endsWithCI(launch, QStringLiteral("bmp")) ||
                           endsWithCI(launch, QStringLiteral("xml")) ||
                           endsWithCI(launch, QStringLiteral("vxproj"));
        if (known && mDocs->reportMissingFile(launch)) {
            // Said with its name and reason; nothing else is opened in its place.
        } else if (endsWithCI(launch, QStringLiteral("bmp"))) {
            if (!SaveProtectionBeforeOpening())
                Open_Picture(launch, true);
        } else if (endsWithCI(launch, QStringLiteral("xml")) ||
                   endsWithCI(launch, QStringLiteral("vxproj"))) {
            if (!SaveProtectionBeforeOpening())
                OpenFile(launch, true, false);
        } else {
            Host::instance().alert(Language::Messages[17]);
        }
    }
    // An argument that looked like an option and named no file is said, never dropped unseen.
    if (!App::NotFiles.isEmpty()) {
        QStringList quoted;
        for (const QString& argument : App::NotFiles)
            quoted.append(QLatin1Char('"') + argument + QLatin1Char('"'));
        Host::instance().alert(
            (quoted.size() == 1 ? QStringLiteral("%1 is not a file, so it was not opened.")
                                : QStringLiteral("%1 are not files, so they were not opened."))
                .arg(quoted.join(QStringLiteral(", "))),
            QStringLiteral(
                "The program takes no options: name a skin text, a project or a picture (after \"--\" "
                "when its name starts with \"-\")."));
        App::NotFiles.clear();
    }
}

bool MainWindow::Event_CancelClose(bool)
{
    return SaveProtection();
}

void MainWindow::Event_Close()
{
    // Said once, at the end: the settings of this session are lost, and the next start will
    // not find them.
    if (!INI_Read_Write::WriteConfig()) {
        QString message = Language::Lng(QStringLiteral("SettingsNotSaved"));
        if (message == QLatin1String("SettingsNotSaved"))
            message = QStringLiteral("The settings could not be saved: the next start will not find the "
                                     "settings of this session.");
        Host::instance().alert(message, INI_Read_Write::WriteConfigError());
    }
    // The text was saved or declined on the way here: no copy of it is left behind.
    RecoveryCopy::Discard();
    App::Quit();
}

void MainWindow::quit()
{
    close();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (mClosed) {
        event->accept();
        return;
    }
    if (mClosing || Event_CancelClose(false)) {
        event->ignore();
        return;
    }
    mClosing = true;
    Event_Close();
    mClosing = false;
    mClosed = true;
    event->accept();
}

void MainWindow::Event_Restore()
{
    mSkinCanvas->update();
}

bool MainWindow::Event_MouseDown(int, int)
{
    mSkinCanvas->setFocus(Qt::MouseFocusReason);
    return false;
}

void MainWindow::Event_MouseMove(int, int) {}

void MainWindow::mousePressEvent(QMouseEvent* event)
{
    if (Event_MouseDown(event->position().toPoint().x(), event->position().toPoint().y()))
        event->accept();
    else
        event->ignore();
}

void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::FontChange && mMacBar && mMacBar->PartCount() > 0)
        fitToSystemFont();
    if (event->type() == QEvent::WindowStateChange) {
        const auto* change = static_cast<QWindowStateChangeEvent*>(event);
        if ((change->oldState() & Qt::WindowMinimized) && !(windowState() & Qt::WindowMinimized))
            Event_Restore();
    }
}

void MainWindow::Init(bool readSettings, bool readLanguage)
{
    if (readSettings)
        ReadConfig();
    if (readLanguage) {
        Language::ReadLanguage();
        SetLanguage(true);
    }
}

// Captions already built keep their language until the program starts again, except the menu
// bar's, which are given again.
void MainWindow::SetLanguage(bool)
{
    TranslateMenuBar();
}

void MainWindow::ReadConfig()
{
    INI_Read_Write::ReadConfig();
}
