/*
 * Checks the small helpers of Module1: colour texts, file names and paths, shortened texts,
 * one-time notices, fitting of buttons and labels, and the view switches. Most are plain calls
 * compared with a table of cases. The notices and switches also work on state that outlives a
 * test: the RunOnce list, the function links in SkinServices and the stored switch values. Tests
 * that set the list or the links put them back at their end, because later tests rely on finding
 * the links empty.
 */
#include "skin/Module1.h"
#include "skin/SkinServices.h"

#include "support/ScriptedHost.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFontMetricsF>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <cmath>

TEST(Module1Test, ColourTextsRoundTrip)
{
    EXPECT_EQ(Module1::Color_to_HTML(QColor(10, 0, 255)), QStringLiteral("#0A00FF"));
    EXPECT_EQ(Module1::Color_to_HTML(QColor(0, 0, 0)), QStringLiteral("#000000"));
    EXPECT_EQ(Module1::Color_HTML_to_Color(QStringLiteral("#0A00FF")), QColor(10, 0, 255));
    // The "#" may be missing, small letters count as well, and characters after the six digits are
    // ignored.
    EXPECT_EQ(Module1::Color_HTML_to_Color(QStringLiteral("0a00ffzz")), QColor(10, 0, 255));
    EXPECT_EQ(Module1::Color_HTML_to_Color(QStringLiteral("#3875D7")),
              Module1::Color_HTML_to_Color(QStringLiteral("3875d7")));
}

TEST(Module1Test, ReplaceExtension)
{
    struct Case
    {
        const char* name;
        const char* extension;
        const char* expected;
    };
    // An empty extension just removes the old one. Note the difference between "a.b.png", which
    // loses only ".png", and "a.b.c", which loses both short parts and becomes "a". A leading dot
    // as in ".hidden" does not start an extension.
    const Case cases[] = {
        {"skin.xml", ".bmp", "skin.bmp"},
        {"a.b.png", "", "a.b"},
        {"picture.jpeg", ".xml", "picture.xml"},
        {"skin.xml.xml", ".bmp", "skin.xml.bmp"},
        {"a.b.c", "", "a"},
        {"Ok-small.png", "", "Ok-small"},
        // Extensions longer than four characters still come off at the last dot.
        {"My skin.vxproj", "", "My skin"},
        // A dot in a folder's name is no extension.
        {"/home/dj/a.b/cd", ".xml", "/home/dj/a.b/cd.xml"},
        {"/home/dj/skin", "", "/home/dj/skin"},
        {".hidden", ".x", ".hidden.x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Module1::ReplaceExtension(QString::fromLatin1(c.name), QString::fromLatin1(c.extension)),
                  QString::fromLatin1(c.expected))
            << c.name;
}

TEST(Module1Test, TrimLongText)
{
    const QString fifty(50, QLatin1Char('a'));
    EXPECT_EQ(Module1::TrimLongText(fifty), fifty);
    // Blanks and tabs at both ends go before the length is measured: 54 characters shrink to 50,
    // which is still within the limit.
    EXPECT_EQ(Module1::TrimLongText(QStringLiteral("  ") + fifty + QStringLiteral("\t ")), fifty);
    const QString fiftyOne = fifty.left(49) + QStringLiteral("bcd"); // 52 letters
    const QString result = Module1::TrimLongText(fiftyOne);
    // 50 letters, three dots and the two letters "cd" make 55, so the result is longer than the 52
    // letters that went in.
    EXPECT_EQ(result.size(), 55);
    EXPECT_EQ(result, fiftyOne.left(50) + QStringLiteral("...cd"));
}

TEST(Module1Test, ShowOnceHonoursTheDismissedNotices)
{
    // This is a reference to the live list, so the assignments below change what ShowOnce sees;
    // the copy in saved brings the old content back.
    QList<int>& runOnce = SkinServices::RunOnce();
    const QList<int> saved = runOnce;
    QList<int> shown;
    SkinServices::ShowNotice = [&shown](const QString&, int id, int, QWidget*) { shown.append(id); };

    struct Case
    {
        QList<int> list;
        int id;
        bool expected;
    };
    // An entry 0 in the list means that notices are on, and every other entry is the id of a
    // dismissed notice. So {0, 1, 4} lets 3 through and stops 4, while {1, 5} has no 0 and stops
    // even 7, which was never dismissed.
    const Case cases[] = {
        {{0, 1, 4}, 3, true}, {{0, 1, 4}, 4, false}, {{1, 5}, 3, false}, // all notices off
        {{1, 5}, 7, false},   {{0}, 1, true},
    };
    for (const Case& c : cases) {
        runOnce = c.list;
        shown.clear();
        EXPECT_EQ(Module1::ShowOnce(QStringLiteral("Hello"), c.id, 0, nullptr), c.expected) << c.id;
        // The return value and the notice go together: true means it was shown exactly once, false
        // that nothing appeared.
        EXPECT_EQ(shown.size(), c.expected ? 1 : 0);
    }
    // The link holds a reference to the local list shown, so it must be gone before the test
    // returns.
    SkinServices::ShowNotice = nullptr;
    runOnce = saved;
}

TEST(Module1Test, ShowOnceWithoutNoticeWindowShowsAPlainMessage)
{
    ScriptedHost host;
    ScopedHost scope(host);
    host.queueMessage(MessageAnswer::Action);
    QList<int>& runOnce = SkinServices::RunOnce();
    const QList<int> saved = runOnce;
    runOnce = {0};
    // With the ShowNotice link empty the text goes to the host as an ordinary message, and the
    // third argument, 2, selects the Stop icon.
    EXPECT_TRUE(Module1::ShowOnce(QStringLiteral("Welcome"), 1, 2, nullptr));
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_EQ(host.messages.first().message, QStringLiteral("Welcome"));
    EXPECT_EQ(host.messages.first().icon, MessageRequest::Icon::Stop);
    runOnce = saved;
}

TEST(Module1Test, RelativePathsUseThePlatformSeparators)
{
    QTemporaryDir root;
    // None of the files below is ever created; the routines work on the texts of the paths. The
    // clean form matters because the resolved path is compared letter by letter.
    const QString base = QDir::cleanPath(root.path());
    struct Case
    {
        QString item;
        QString baseFile;
        QString expected;
    };
    // The base is a file, so its own name does not count as a step. From Skins/Proj/p.vxproj to
    // x.bmp in the root there are two folders to leave, hence "../../x.bmp".
    const Case cases[] = {
        {base + "/Skins/Pics/skin.bmp", base + "/Skins/Proj/skin.vxproj", "../Pics/skin.bmp"},
        {base + "/Skins/skin.bmp", base + "/Skins/skin.vxproj", "skin.bmp"},
        {base + "/Skins/a/b/skin.bmp", base + "/Skins/skin.vxproj", "a/b/skin.bmp"},
        {base + "/x.bmp", base + "/Skins/Proj/p.vxproj", "../../x.bmp"},
        // Components compare with letter case: these are two different folders here.
        {base + "/skins/skin.bmp", base + "/Skins/skin.vxproj", "../skins/skin.bmp"},
    };
    for (const Case& c : cases) {
        const QString relative = Module1::CreateRelativePath(c.item, c.baseFile);
        EXPECT_EQ(relative, QDir::toNativeSeparators(c.expected)) << c.item.toStdString();
        // Resolving it from the base's folder leads back to the item.
        const QString folder = c.baseFile.left(c.baseFile.lastIndexOf(QLatin1Char('/')));
        EXPECT_EQ(Module1::GetFolderItemRelative(relative, folder), c.item);
    }
}

TEST(Module1Test, GetFolderItemRelative)
{
    struct Case
    {
        const char* path;
        const char* base;
        const char* expected; // empty: none
    };
    // Backslash, slash and colon all part the folders, whatever the platform. Three steps up from
    // /Skins/Proj would leave the root, so the result is empty. An absolute path ignores the base,
    // and doubled slashes and "." drop out.
    const Case cases[] = {
        {"..\\Pics\\skin.bmp", "/Skins/Proj", "/Skins/Pics/skin.bmp"},
        {"../Pics/skin.bmp", "/Skins/Proj", "/Skins/Pics/skin.bmp"},
        {"Pics:skin.bmp", "/Skins", "/Skins/Pics/skin.bmp"},
        {"../../../skin.bmp", "/Skins/Proj", ""},
        {"/abs/skin.bmp", "/Skins/Proj", "/abs/skin.bmp"},
        {"a//b/./c", "/Skins", "/Skins/a/b/c"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Module1::GetFolderItemRelative(QString::fromLatin1(c.path), QString::fromLatin1(c.base)),
                  QString::fromLatin1(c.expected))
            << c.path;
    // Without a base the current folder takes its place.
    EXPECT_EQ(Module1::GetFolderItemRelative(QStringLiteral("x.bmp"), QString()),
              QDir::cleanPath(QDir::currentPath()) + QStringLiteral("/x.bmp"));
}

TEST(Module1Test, FixWidthOfPushButtons)
{
    QPushButton button(QStringLiteral("Apply changes"));
    const double text = QFontMetricsF(button.font()).horizontalAdvance(button.text());
    // The text width plus 16 is cut to a whole number before 15 is added: a text 80.6 wide gives
    // 96 + 15 = 111.
    const int wanted = static_cast<int>(text + 16) + 15;

    button.setGeometry(200, 10, 20, 25);
    // The two numbers are the largest and the smallest width, and 0 means no limit. With false as
    // the last argument the left edge stays where it is.
    Module1::fixWidth(button, 0, 0, false);
    EXPECT_EQ(button.width(), wanted);
    EXPECT_EQ(button.x(), 200);
    EXPECT_TRUE(button.toolTip().isEmpty());

    // A minimum above the needed width wins.
    Module1::fixWidth(button, 0, wanted + 50, false);
    EXPECT_EQ(button.width(), wanted + 50);

    // Cut to the maximum: the caption becomes the help tag.
    button.setGeometry(200, 10, 100, 25);
    // With true the right edge stays at 200 + 100 = 300, so the left edge moves by the change in
    // width.
    Module1::fixWidth(button, wanted - 10, 0, true);
    EXPECT_EQ(button.width(), wanted - 10);
    EXPECT_EQ(button.x(), 200 + 100 - (wanted - 10));
    EXPECT_EQ(button.toolTip(), button.text());
}

TEST(Module1Test, FixWidthAndHeightOfLabels)
{
    QLabel label(QStringLiteral("A label of some length"));
    // Labels get the bare text width without padding, rounded up so that the last letter is not
    // cut off.
    const int text = static_cast<int>(std::ceil(QFontMetricsF(label.font()).horizontalAdvance(label.text())));
    label.setGeometry(100, 5, 50, 20);
    Module1::fixWidth(label, 0, true);
    EXPECT_EQ(label.width(), text);
    EXPECT_EQ(label.x(), 100 + 50 - text); // the right edge stays
    EXPECT_TRUE(label.toolTip().isEmpty());

    // 30 is too narrow for the text, so the label is cut and its full text moves to the tool tip,
    // as with buttons.
    Module1::fixWidth(label, 30, false);
    EXPECT_EQ(label.width(), 30);
    EXPECT_EQ(label.toolTip(), label.text());

    // Wrapped at a narrow width the text needs more than one line.
    label.setGeometry(0, 0, 60, 5);
    Module1::fixHeight(label);
    const double lineHeight = QFontMetricsF(label.font()).height();
    // The factor 1.5 proves a second line without fixing how many lines the platform's font needs.
    EXPECT_GT(label.height(), lineHeight * 1.5);
    // Ten pixels more than the text needs keep it on one line, and the height must grow from 5 to
    // exactly that line.
    label.setGeometry(0, 0, text + 10, 5);
    Module1::fixHeight(label);
    EXPECT_EQ(label.height(), static_cast<int>(std::ceil(lineHeight)));
}

TEST(Module1Test, ViewSwitchesStoreAndTellTheMainWindow)
{
    QStringList calls;
    // Without the links (no main window, no ribbon button) the value is only stored.
    Module1::setSelectionChangeColor(true);
    EXPECT_TRUE(Module1::SelectionChangeColor());

    // The links write to the local list calls through a reference, so they have to be cleared
    // before the test ends.
    SkinServices::ChangeTitle = [&calls] { calls << QStringLiteral("title"); };
    SkinServices::LoadZoom = [&calls](bool wide) { calls << QStringLiteral("zoom %1").arg(wide); };
    SkinServices::SetChangeColorSelected = [&calls](bool on) { calls << QStringLiteral("color %1").arg(on); };
    Module1::setFullPathInTitle(true);
    Module1::setUseWideZoom(true);
    Module1::setSelectionChangeColor(false);
    EXPECT_TRUE(Module1::FullPathInTitle());
    EXPECT_TRUE(Module1::UseWideZoom());
    EXPECT_FALSE(Module1::SelectionChangeColor());
    // Each setter calls only its own link, once, and passes on the new value; the title link gets
    // no value.
    EXPECT_EQ(calls, QStringList({"title", "zoom 1", "color 0"}));

    SkinServices::ChangeTitle = nullptr;
    SkinServices::LoadZoom = nullptr;
    SkinServices::SetChangeColorSelected = nullptr;
    // Set back only after the links are empty, so these calls just store the value.
    Module1::setFullPathInTitle(false);
    Module1::setUseWideZoom(false);
}
