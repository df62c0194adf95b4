#include "main_window/MainWindow.h"

#include "canvas/PanView.h"
#include "controls/InfoStrip.h"
#include "editor/CodeEditField.h"
#include "main_window/DocumentFiles.h"
#include "platform/Host.h"
#include "platform/Picture.h"
#include "platform/Strings.h"
#include "ribbon/CommandBand.h"

#include <QFileInfo>

void MainWindow::Ribbon_Open()
{
    mRibbon->show();
}

void MainWindow::defaultTriggerEvent(int type, const QVariantList& arguments, const MenuEntry* item)
{
    QVariantList args = arguments;
    if (type == 2 && item)
        args.append(QVariant::fromValue(*item));
    mRibbon->TriggerEvent(type, args);
}

std::shared_ptr<MenuEntry> MainWindow::Ribbon_GetMenu(const QString&, const QString&)
{
    return nullptr;
}

void MainWindow::Ribbon_OpenRecent(const QString& file)
{
    const QString lower = file.toLower();
    if (lower.endsWith(QLatin1String(".bmp")) || lower.endsWith(QLatin1String(".png")) ||
        lower.endsWith(QLatin1String(".jpg")) || lower.endsWith(QLatin1String(".jpeg"))) {
        Open_Picture(file, true);
    } else if (!SaveProtection()) {
        OpenFile(file, true, false);
    }
}

void MainWindow::Ribbon_Action(const QString& section, const QString& key)
{
    const QString k = key.toLower();
    if (k == QLatin1String("openxml")) {
        if (!SaveProtection())
            OpenFile(QString(), true, false);
    } else if (k == QLatin1String("save")) {
        if (!Document.isEmpty() && QFileInfo(Document).isFile())
            SaveFile(QFileInfo(Document).absoluteFilePath(), false, QString());
        else
            SaveFile(QString(), true, QString());
    } else if (k == QLatin1String("saveas")) {
        SaveFile(QString(), true, QString());
    } else if (k == QLatin1String("saveas.saveasproject")) {
        SaveFile(QString(), true, QStringLiteral("Project"));
    } else if (k == QLatin1String("saveas.saveasxml")) {
        SaveFile(QString(), true, QStringLiteral("XML"));
    } else if (k == QLatin1String("undo")) {
        mSkinEditField->Undo();
    } else if (k == QLatin1String("redo")) {
        mSkinEditField->Redo();
    } else if (k == QLatin1String("indent")) {
        IndentXML();
    } else if (k == QLatin1String("find")) {
        // The Find and Replace window is not part of this window.
    } else if (k == QLatin1String("new")) {
        if (SaveProtection())
            return;
        mSkinEditField->setText(QString());
        mSkinCanvas->setBackGround(Picture());
        // The picture's file stays known, so "ReloadPic" can bring it back.
        Document.clear();
        SkinName.clear();
        // The empty text is what an unchanged new document holds: closing it asks nothing.
        MD5Value = Strings::Md5Hex(QString());
        mDocs->RefreshAsUnchanged();
    } else if (section.compare(QLatin1String("Skin Elements"), Qt::CaseInsensitive) != 0) {
        writeStatus(0, key, 0);
    }
}

void MainWindow::Ribbon_MenuAction(const QString& section, const QString& key, const MenuEntry& item)
{
    Q_UNUSED(section);
    const QString k = key.toLower();
    if (k == QLatin1String("select")) {
        mSkinEditField->setFocus(Qt::OtherFocusReason);
        if (item.tag == QLatin1String("SelectAll")) {
            mSkinEditField->SelectAll();
            mSkinEditField->Redraw();
        }
        return;
    }
    if (k == QLatin1String("switchpage")) {
        mDocs->SwitchPage(item.tag.toInt());
        return;
    }
    if (k == QLatin1String("edit")) {
        if (item.tag == QLatin1String("Cut")) {
            Host::instance().setClipboardText(mSkinEditField->SelText());
            mSkinEditField->setSelText(QString());
        } else if (item.tag == QLatin1String("Copy")) {
            Host::instance().setClipboardText(mSkinEditField->SelText());
        } else if (item.tag == QLatin1String("Paste")) {
            const QString text = Host::instance().clipboardText();
            if (!text.isEmpty())
                mSkinEditField->setSelText(text);
        } else if (item.tag == QLatin1String("Erase")) {
            mSkinEditField->setSelText(QString());
        }
        mSkinEditField->setFocus(Qt::OtherFocusReason);
        return;
    }
    writeStatus(0, key + QLatin1Char(' ') + item.text, 0);
}
