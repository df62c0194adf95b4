#include "main_window/MainWindow.h"

#include "canvas/PanView.h"
#include "editor/CodeEditField.h"
#include "platform/CooperativeThread.h"
#include "platform/Folders.h"
#include "settings/INI_Read_Write.h"
#include "skin/Module1.h"
#include "skin/SkinModule.h"

#include <QFileInfo>
#include <QSaveFile>

void MainWindow::Skin_XML_Timer_Action()
{
    mSkinXMLThread->Run();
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
    if (text.trimmed().isEmpty())
        return false;
    // The recovery copy: the document's path (empty without one), then the text as it stands.
    QSaveFile copy(Folders::applicationFile(QStringLiteral("temp.xml")));
    if (copy.open(QIODevice::WriteOnly)) {
        const QString path = Document.isEmpty() ? QString() : QFileInfo(Document).absoluteFilePath();
        copy.write((path + Module1::RC + text).toUtf8());
        copy.commit();
    }
    INI_Read_Write::WriteConfig();
    return false;
}
