#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>

// The build lays the guide out in the bundle resources beside the programs; the Help command
// opens it from there.
TEST(UserGuide, TheBuildPutsAPagedPdfInTheBundleResources)
{
    QFile guide(QCoreApplication::applicationDirPath() +
                QStringLiteral("/Resources/Vexlor - User Guide.pdf"));
    ASSERT_TRUE(guide.open(QIODevice::ReadOnly));
    const QByteArray pdf = guide.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_TRUE(pdf.contains("/Title"));
    // Every topic of the guide takes room: more than one page.
    EXPECT_GE(pdf.count("/Type /Page\n"), 2);
}
