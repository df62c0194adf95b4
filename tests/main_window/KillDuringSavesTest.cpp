#include "FakeDocumentHost.h"
#include "document/RecoveryCopy.h"
#include "document/SkinDocument.h"
#include "language/Language.h"
#include "main_window/DocumentFiles.h"
#include "platform/Folders.h"
#include "settings/INI_Read_Write.h"
#include "support/ScriptedHost.h"
#include "support/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kElements = 500;

// Version n of the skin: every line names n, so a file mixing two versions or cut short is
// told apart from a whole one.
QString skinText(int n)
{
    QString text = QStringLiteral("<skin v=\"%1\">\n").arg(n);
    for (int i = 0; i < kElements; ++i)
        text += QStringLiteral("  <e n=\"%1\" i=\"%2\"/>\n").arg(n).arg(i);
    return text + QStringLiteral("</skin>");
}

QString readText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Empty when the file holds one whole version of the skin text; otherwise what is wrong.
QString skinProblem(const QString& path)
{
    const QString text = readText(path);
    static const QRegularExpression numbers(QStringLiteral("\\b[vn]=\"(\\d+)\""));
    std::set<QString> versions;
    int elements = 0;
    for (auto it = numbers.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        versions.insert(match.captured(1));
        elements += match.captured(0).startsWith(u'n') ? 1 : 0;
    }
    if (versions.size() != 1)
        return QStringLiteral("%1 versions").arg(versions.size());
    if (elements != kElements)
        return QStringLiteral("%1 elements").arg(elements);
    if (!text.contains(QLatin1String("</skin>")))
        return QStringLiteral("no end");
    return QString();
}

// Empty when the settings file is one whole version (its language names the version and
// its last section is there).
QString settingsProblem(const QString& path)
{
    const QString text = readText(path);
    static const QRegularExpression lang(QStringLiteral("\nLang=v(\\d+)\n"));
    if (!lang.match(text).hasMatch())
        return QStringLiteral("no language line");
    if (!text.contains(QLatin1String("\nAutoUpdate=")))
        return QStringLiteral("cut short");
    return QString();
}

class KillDuringSavesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        INI_Read_Write::ResetToStartValues();
        Language::ReadLanguage();
        host.setDefaultMessageAnswer(MessageAnswer::Cancel);
    }

    QString dir(const QString& name) const { return folders.documents() + QLatin1Char('/') + name; }

    // Saves every file once at version n: a skin, a project (with its plain skin beside it),
    // the settings and the recovery copy.
    void saveRound(int n)
    {
        window.text = skinText(n);
        doc.PicturePath = picture;
        docs.SaveFile(dir(QStringLiteral("skin.xml")), false, QString());
        docs.SaveFile(dir(QStringLiteral("work.vxproj")), false, QString());
        INI_Read_Write::Lang = QStringLiteral("v%1").arg(n);
        INI_Read_Write::WriteConfig();
        RecoveryCopy::Write(dir(QStringLiteral("skin.xml")), window.text);
    }

    TestFolders folders;
    ScriptedHost host;
    ScopedHost scoped{host};
    FakeDocumentHost window;
    SkinDocument doc;
    DocumentFiles docs{doc, window};
    QString picture;
};

TEST_F(KillDuringSavesTest, EveryFileIsAWholeVersionWhereverTheProgramIsKilled)
{
    picture = dir(QStringLiteral("skin.png"));
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(picture));
    saveRound(0);
    const QStringList skins = {dir(QStringLiteral("skin.xml")), dir(QStringLiteral("work.vxproj")),
                               dir(QStringLiteral("work.xml")),
                               RecoveryCopy::Path(dir(QStringLiteral("skin.xml")))};
    for (const QString& file : skins)
        ASSERT_EQ(skinProblem(file), QString()) << file.toStdString();

    std::mt19937 random(34);
    // Round times differ from machine to machine: the kills fall anywhere within about two
    // rounds, measured once.
    const auto start = std::chrono::steady_clock::now();
    saveRound(1);
    const auto round =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    std::uniform_int_distribution<long> delay(0, std::max<long>(1000, 2 * round.count()));

    // 200 kills on a quiet machine; on a loaded one (or under a sanitizer, where a round is many
    // times slower) the test stops after its budget, once it has killed at least 50 times.
    constexpr int kKills = 200;
    constexpr int kFewestKills = 50;
    const auto budget = std::chrono::seconds(60);
    const auto first = std::chrono::steady_clock::now();
    int killedMidWay = 0;
    int kills = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        if (kill >= kFewestKills && std::chrono::steady_clock::now() - first > budget)
            break;
        ++kills;
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            for (int n = 1000 * (kill + 1);; ++n) {
                saveRound(n);
                if (ready[1] >= 0) {
                    (void)!write(ready[1], "r", 1);
                    close(ready[1]);
                    ready[1] = -1;
                }
            }
        }
        close(ready[1]);
        char byte = 0;
        ASSERT_EQ(read(ready[0], &byte, 1), 1);
        close(ready[0]);
        usleep(static_cast<useconds_t>(delay(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        // Each program writes its own recovery copy: the killed one's is looked at.
        QStringList files = skins;
        files[3] = RecoveryCopy::PathOf(dir(QStringLiteral("skin.xml")), child);
        for (const QString& file : files)
            ASSERT_EQ(skinProblem(file), QString()) << "kill " << kill << ": " << file.toStdString();
        ASSERT_EQ(settingsProblem(Folders::settingsFile()), QString()) << "kill " << kill;
        // The files' versions differ when the kill fell between two of them.
        killedMidWay +=
            readText(skins.at(0)).section(u'"', 1, 1) != readText(files.at(3)).section(u'"', 1, 1);
    }
    RecordProperty("kills", kills);
    // The kills did fall in the middle of rounds, not only between them.
    EXPECT_GT(killedMidWay, 0) << "after " << kills << " kills";
}

} // namespace
