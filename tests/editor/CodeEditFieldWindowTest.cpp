#include "editor/CodeEditField.h"
#include "editor/HighlightDefinition.h"
#include "editor/LineManager.h"
#include "platform/Folders.h"
#include "platform/TextFile.h"
#include "skin/InitModule.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFocusEvent>
#include <QScrollBar>
#include <QTest>
#include <QWidget>

namespace {

QString readSkin(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

} // namespace

// The editor laid out as in the main window, with its two scroll bars, showing a real skin
// with the editor defaults and the shipped syntax definition: gutter, line numbers, fold markers,
// a folded block, a bookmark and a selection. With
// VEXLOR_EDITOR_SCREENSHOT set to a file name, the window as the screen shows it is saved there.
TEST(CodeEditFieldWindowTest, ARealSkinHighlightedWithGutterFoldsAndSelection)
{
    TestFolders folders;
    const QString text = readSkin(TestFolders::dataFile(QStringLiteral("skin/real_skin.xml")));
    ASSERT_FALSE(text.isEmpty());

    QWidget window;
    window.setWindowTitle(QStringLiteral("Skin XML"));
    window.resize(560 + 15, 420 + 15);
    auto* editor = new CodeEditField(&window);
    editor->setGeometry(0, 0, 560, 420);
    auto* horizontal = new QScrollBar(Qt::Horizontal, &window);
    horizontal->setGeometry(0, 420, 560, 15);
    auto* vertical = new QScrollBar(Qt::Vertical, &window);
    vertical->setGeometry(560, 0, 15, 420);
    editor->SetScrollbars(horizontal, vertical);
    QObject::connect(vertical, &QScrollBar::valueChanged, editor,
                     [editor](int v) { editor->setScrollPosition(v); });
    QObject::connect(horizontal, &QScrollBar::valueChanged, editor, [editor](int v) {
        if (v != editor->ScrollPositionX())
            editor->setScrollPositionX(v);
    });
    auto definition = std::make_shared<HighlightDefinition>();
    ASSERT_TRUE(definition->LoadFromXmlFile(Folders::resources() + QStringLiteral("/Text/XmlHighlight.xml")));
    editor->Open = [editor, definition] {
        editor->ApplyDefaults(InitModule::CodeEditFieldDefaults());
        editor->setSyntaxDefinition(definition);
    };
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    editor->setText(text);
    editor->setDisplayDirtyLines(true);
    editor->AddBookmark(8);
    editor->Insert(editor->lines()->getLine(11)->Offset() + 13, QStringLiteral(" 1"));
    TextLine* line = editor->lines()->getLine(9);
    editor->changeSelection(line->Offset() + 4, line->Length() - 5, false);
    editor->finishHighlighting();
    // The effects panel folded: its marker, the trail and its closing line in italics.
    editor->ToggleLineFold(15);
    editor->Redraw();
    QTest::qWait(50);

    const QImage shot = window.grab().toImage();
    const QByteArray path = qgetenv("VEXLOR_EDITOR_SCREENSHOT");
    if (!path.isEmpty())
        shot.save(QString::fromLocal8Bit(path));
    const int L = editor->LineNumOffset();
    EXPECT_EQ(shot.pixelColor(2, editor->TextHeight() * 5 + 3), QColor(0xEE, 0xEE, 0xEE));
    EXPECT_EQ(shot.pixelColor(L - 1, 200), QColor(0x88, 0x88, 0x88));
    EXPECT_TRUE(editor->lines()->getLine(15)->folded);
    EXPECT_TRUE(editor->lines()->getLine(8)->isBlockStart);
}
