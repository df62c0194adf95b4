// Files of every size end in a window or a refusal, through the open path the user takes: a
// 50 MB run of zero bytes after a skin, a 50 MB word, a 3 GB file (sparse, so the disk holds
// none of it), and files whose text or lines would not fit in the memory left. A refusal names
// the file's size and the limit it passes, and comes before the file is read: the memory the
// program has ever used stays where it was.

#include "MainWindowTestSupport.h"

#include "document/DocumentSize.h"
#include "editor/CodeEditField.h"
#include "platform/MemoryRoom.h"

#include <QFile>
#include <QFileInfo>

#include <functional>

#include <sys/resource.h>

namespace {

// The most memory the process has held so far, in bytes.
qint64 peakMemory()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return qint64(usage.ru_maxrss) * 1024;
}

class HugeFiles : public MainWindowFixture
{
protected:
    void TearDown() override
    {
        MemoryRoom::setAvailableForTests(std::nullopt);
        MainWindowFixture::TearDown();
    }
    QString docs(const QString& name) const { return folders.documents() + QLatin1Char('/') + name; }

    // The explanation of the refusal the last open gave, empty when it gave none.
    QString refusal() const
    {
        for (const MessageRequest& said : host.messages)
            if (said.icon == MessageRequest::Icon::Stop)
                return said.explanation;
        return QString();
    }
};

constexpr qint64 kMegabyte = 1000 * 1000;

} // namespace

TEST_F(HugeFiles, EveryFileEndsInAWindowOrARefusalNamingItsSize)
{
    QByteArray skin("<skin name=\"huge\" version=\"8\">\n");
    while (skin.size() < 9 * 1024)
        skin += "  <button action=\"deck 1 play\" x=\"10\" y=\"20\" width=\"30\" height=\"40\"/>\n";
    const qint64 threeGigabytes = qint64(3) * 1024 * 1024 * 1024;
    const struct
    {
        const char* name;
        qint64 size;
        std::function<void(QFile&)> fill;
        // The memory the test lets the program see as free (0: the machine's own).
        qint64 room;
        bool opens;
        QStringList named;
    } cases[] = {
        {"3 GB, more than the editor holds",
         threeGigabytes,
         [&](QFile& f) { f.resize(threeGigabytes); },
         0,
         false,
         {DocumentSize::Text(threeGigabytes), DocumentSize::Text(DocumentSize::MostCharacters)}},
        {"50 MB word, more than the memory left",
         50 * kMegabyte,
         [](QFile& f) { f.write(QByteArray(50 * kMegabyte, 'a')); },
         100 * kMegabyte,
         false,
         {DocumentSize::Text(50 * kMegabyte), DocumentSize::Text(150 * kMegabyte),
          DocumentSize::Text(100 * kMegabyte)}},
        {"10 MB of line ends, more lines than the memory left holds",
         10 * kMegabyte,
         [](QFile& f) { f.write(QByteArray(10 * kMegabyte, '\n')); },
         1000 * kMegabyte,
         false,
         {DocumentSize::Text(10 * kMegabyte),
          DocumentSize::Text((10 * kMegabyte + 1) * DocumentSize::LineRecordBytes)}},
        {"a skin, then a 50 MB run of zero bytes",
         50 * kMegabyte + skin.size(),
         [&](QFile& f) {
             f.write(skin);
             f.write(QByteArray(50 * kMegabyte, '\0'));
         },
         0,
         true,
         {}},
        {"50 MB word",
         50 * kMegabyte,
         [](QFile& f) { f.write(QByteArray(50 * kMegabyte, 'a')); },
         0,
         true,
         {}},
    };
    MainWindow& w = open();
    // The refusals are answered; they are the only questions.
    host.setDefaultMessageAnswer(MessageAnswer::Action);
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = docs(QStringLiteral("huge%1.xml").arg(index++));
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            c.fill(file);
        }
        ASSERT_EQ(QFileInfo(path).size(), c.size);
        if (c.room > 0)
            MemoryRoom::setAvailableForTests(c.room);
        else
            MemoryRoom::setAvailableForTests(std::nullopt);
        host.messages.clear();
        const qint64 before = peakMemory();
        w.OpenFile(path, false, false);
        const qint64 grown = peakMemory() - before;
        if (c.opens) {
            EXPECT_EQ(refusal(), QString());
            EXPECT_EQ(w.Skin_EditField()->TextLength(), c.size);
            w.Skin_EditField()->repaint();
            // The bytes, the text (two bytes a character) and the line's layout.
            EXPECT_LT(grown, 8 * c.size);
        } else {
            const QString said = refusal();
            for (const QString& size : c.named)
                EXPECT_TRUE(said.contains(size)) << said.toStdString() << " lacks " << size.toStdString();
            EXPECT_TRUE(said.contains(QFileInfo(path).fileName())) << said.toStdString();
            // Refused before the file is read, or before the editor takes it.
            EXPECT_LT(grown, 4 * c.size + 64 * kMegabyte);
            if (c.size > DocumentSize::MostCharacters)
                EXPECT_LT(grown, 64 * kMegabyte);
        }
        // The disk space goes as soon as the case is done.
        w.Skin_EditField()->setText(QString());
        QFile::remove(path);
    }
}
