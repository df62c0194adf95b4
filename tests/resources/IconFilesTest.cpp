#include "ResourceLists.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QSet>

namespace {

bool isDevicePicture(const QString& name)
{
    return name.contains("iPhone", Qt::CaseInsensitive) || name.contains("iPad", Qt::CaseInsensitive);
}

// Checks the masked form: picture left, grey mask right, something shown, something
// hidden, and more than a flat colour under the shown part.
void expectMasked(const QString& what, const QImage& file, int expectedHeight)
{
    SCOPED_TRACE(what.toStdString());
    ASSERT_FALSE(file.isNull());
    EXPECT_EQ(file.height(), expectedHeight);
    ASSERT_EQ(file.width(), 2 * file.height()) << "picture and mask side by side";
    const int w = file.width() / 2;
    int shown = 0;
    int hidden = 0;
    QSet<QRgb> colours;
    for (int y = 0; y < file.height(); ++y) {
        for (int x = 0; x < w; ++x) {
            const QRgb m = file.pixel(w + x, y);
            ASSERT_TRUE(qRed(m) == qGreen(m) && qGreen(m) == qBlue(m)) << "mask is grey at " << x << "," << y;
            if (qRed(m) < 128) {
                ++shown;
                colours.insert(file.pixel(x, y) & 0xFFFFFF);
            }
            if (qRed(m) == 255)
                ++hidden;
        }
    }
    EXPECT_GT(shown, w * file.height() / 10) << "the mask shows too little";
    EXPECT_GT(hidden, 0) << "the mask hides nothing";
    EXPECT_GE(colours.size(), 3) << "the shown part is a flat square";
}

} // namespace

TEST(IconFiles, EveryLookedUpNameHasItsFileUnderThatExactName)
{
    const QString folder = bundleFile("Icons");
    for (const QString& name : resourceList("icon_names.txt")) {
        const QFileInfo info(folder + "/" + name + ".png");
        EXPECT_TRUE(info.exists()) << name.toStdString();
        if (!isDevicePicture(name)) {
            EXPECT_LT(info.size(), 500000) << name.toStdString() << " would be skipped by the icon store";
        }
    }
}

TEST(IconFiles, NoTwoFilesShareANameInTheCaseInsensitiveStore)
{
    QSet<QString> seen;
    for (const QFileInfo& info : QDir(bundleFile("Icons")).entryInfoList(QDir::Files)) {
        const QString key = info.completeBaseName().toLower();
        EXPECT_FALSE(seen.contains(key)) << info.fileName().toStdString();
        seen.insert(key);
    }
}

TEST(IconFiles, MaskedIconsHaveTheSizeTheirUseImplies)
{
    for (const QString& name : resourceList("icon_names.txt")) {
        if (isDevicePicture(name))
            continue;
        // Menu entries and small ribbon buttons take 16 pixels, large buttons and menu
        // options 32, the About title's logo 64.
        int height = 32;
        if (name.endsWith("-small", Qt::CaseInsensitive))
            height = 16;
        else if (name == "logo_about")
            height = 64;
        expectMasked(name, QImage(bundleFile("Icons/" + name + ".png")), height);
    }
}

TEST(IconFiles, DeviceFramesHoldTheEmulatorScreensAndHomeButtons)
{
    struct Device
    {
        const char* name;
        QRect portraitScreen;  // largest enabled skin size at the portrait offsets
        QRect landscapeScreen; // at the landscape offsets, on the turned picture
        QRect portraitHome;    // open ranges of the home-button test, as a rectangle
        QRect landscapeHome;
    };
    const Device devices[] = {
        {"iPhone", QRect(39, 157, 320, 480), QRect(157, 36, 480, 320), QRect(162, 644, 70, 70),
         QRect(644, 162, 70, 70)},
        {"iPad", QRect(119, 147, 768, 1004), QRect(147, 117, 1004, 768), QRect(474, 1186, 59, 59),
         QRect(1186, 472, 59, 59)},
    };
    for (const Device& d : devices) {
        SCOPED_TRACE(d.name);
        const QImage portrait(bundleFile(QString("Icons/") + d.name + ".png"));
        ASSERT_FALSE(portrait.isNull());
        const QRect frame(QPoint(0, 0), portrait.size());
        const QRect turned(0, 0, portrait.height(), portrait.width());
        EXPECT_TRUE(frame.contains(d.portraitScreen));
        EXPECT_TRUE(turned.contains(d.landscapeScreen));
        EXPECT_TRUE(frame.contains(d.portraitHome));
        EXPECT_TRUE(turned.contains(d.landscapeHome));
        // Turned a quarter anticlockwise, the screen lands exactly at its landscape offsets.
        EXPECT_EQ(portrait.width() - 1 - d.portraitScreen.right(), d.landscapeScreen.top());
        EXPECT_EQ(d.portraitScreen.top(), d.landscapeScreen.left());
        // The home button lies below the screen, not on it.
        EXPECT_FALSE(d.portraitScreen.intersects(d.portraitHome));
        // The screen is dark where the skin goes.
        EXPECT_LT(qGray(portrait.pixel(d.portraitScreen.center())), 40);
    }
}
