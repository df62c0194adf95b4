#pragma once

#include "MainWindowTestSupport.h"
#include "canvas/PanView.h"
#include "controls/InfoStrip.h"
#include "document/SkinDocument.h"
#include "editor/CodeEditField.h"
#include "grid/AttrGridBox.h"
#include "skin/PPTListModule.h"
#include "skin/PictureSelection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// The main window opened on a small skin of our own (tests/data/main_window/sync_skin.xml
// and its picture, 200 x 120) in the test's Documents folder.
class SyncFixture : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        Language::ReadLanguage();           // the English captions
        ASSERT_TRUE(PPTListModule::Open()); // the element templates, as start-up reads them
    }

    void TearDown() override
    {
        MainWindowFixture::TearDown();
        // Later tests start from the shipped templates.
        ASSERT_TRUE(PPTListModule::Open());
    }

    QString docs(const QString& name) const { return folders.documents() + QLatin1Char('/') + name; }

    QString copyData(const QString& relative, const QString& name) const
    {
        const QString target = docs(name);
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::remove(target);
        QFile::copy(TestFolders::dataFile(relative), target);
        return target;
    }

    // Opens the window with the skin and its picture loaded and nothing changed.
    MainWindow& openSkin()
    {
        MainWindow& w = open();
        skinPath = copyData(QStringLiteral("main_window/sync_skin.xml"), QStringLiteral("Sync.xml"));
        copyData(QStringLiteral("main_window/sync_skin.png"), QStringLiteral("Sync.png"));
        w.OpenFile(skinPath, true, true);
        return w;
    }

    QString status(int part) const { return window->macBar()->PartText(part); }

    // Gives the property grid a small template whose type row reads type, with the position
    // rows the canvas writes.
    void setGridType(const QString& type)
    {
        const QString definition =
            QStringLiteral(
                "<AttrGridBox version=\"1.6.0\"><name>%1</name><contents>"
                "<header><name>Type</name><caption>Type</caption>"
                "<param type=\"1\"><name>Type</name><caption>Type</caption><value>%1</value></param>"
                "</header>"
                "<param type=\"1\"><name>x</name><caption>x</caption></param>"
                "<param type=\"1\"><name>y</name><caption>y</caption></param>"
                "<param type=\"1\"><name>width</name><caption>width</caption></param>"
                "<param type=\"1\"><name>height</name><caption>height</caption></param>"
                "</contents></AttrGridBox>")
                .arg(type);
        ASSERT_TRUE(window->GetAttrGrid().LoadFromXML(definition, false, false));
        ASSERT_EQ(window->GetAttrGrid().CellValue(QStringLiteral("Type.Type"), false), type);
    }

    // Selects whole lines (0-based, both included) with their line ends, as a user dragging
    // over them in the gutter would.
    void selectLines(int first, int last)
    {
        CodeEditField& e = *window->Skin_EditField();
        int length = 0;
        for (int i = first; i <= last; ++i)
            length += int(e.GetLine(i).size());
        e.changeSelection(e.CharPosAtLineNum(first), length, false);
    }

    void setCanvasSelection(int x1, int y1, int x2, int y2)
    {
        PanView& c = *window->Skin_Canvas();
        PictureSelection& s = *c.Selection();
        s.X1 = x1;
        s.Y1 = y1;
        s.X2 = x2;
        s.Y2 = y2;
        c.Selected = true;
    }

    QString skinPath;
};
